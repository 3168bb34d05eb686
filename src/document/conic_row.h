#pragma once

// A conic item's row: the checks of what the user typed into the conic
// dialog, the equation text and the stored fields.

#include <cstdint>
#include <optional>
#include <string>

#include "document/item_table.h"

namespace zel {

// What the conic dialog holds when its OK button is pressed.
struct ConicInput {
    ItemKind kind = ItemKind::PlainX;  // Circle .. ParabolaY; PlainX while no type is picked
    std::string a = "0", b = "0", r = "1", x = "0", y = "0";
    bool guides = false;  // also draw the directrix or the asymptotes
    bool vertices = false;  // mark the vertices
    bool hidden = false;
    std::uint32_t colour = 0;
    double width = 1;
};

// The numbers of a conic item once its input passed the checks. For the
// circle, (a, b) is the centre and r the radius; for the other kinds a and
// b are the semi-axes (0 for a parabola), r is p of a parabola (0
// otherwise) and (x, y) is the shift of the figure.
struct ConicParameters {
    ItemKind kind = ItemKind::Circle;
    double a = 0, b = 0;
    float r = 0;
    double x = 0, y = 0;
};

// The box a failed check is about.
enum class ConicBox { Type, A, B, R, X, Y };

struct ConicProblem {
    ConicBox box;
    std::string title;
    std::string text;
};

struct ConicCheck {
    std::optional<ConicParameters> parameters;  // set when every check passed
    std::optional<ConicProblem> problem;        // else the first failed check
};

// The checks in their order: the type, a and b as numbers (every type but
// the parabolas, which show no a and b boxes and store 0), then by type
// r > 0 (circle), a > 0 and b > 0 (ellipse, hyperbolas), p not 0
// (parabolas), and X and Y as numbers (every type but the circle). A box
// holds a number or a constant expression, read as the function editor's
// range boxes read it (" 3", "(3)", "３", "pi/2", "√5"). r and p are stored
// as single floats: one the single cannot hold (beyond its range, or a
// value other than 0 that would be stored as 0) fails its check.
ConicCheck checkConic(const ConicInput& input);

// The equation text of field 138, e.g. "(X-1)^2+(Y--2)^2=3^2".
std::string conicEquation(const ConicParameters& p);

// Writes the conic fields of a row: used (the list's entry count once the
// item is stored), hidden, colour, width, kind, a, b, r, the shift (left as
// it is for a circle), the guides flag, the vertex marks (the number 1 when
// chosen, else an empty text, as in a conic stored before the choice
// existed) and the equation text.
void writeConicRow(RowValues& row, const ConicParameters& p, const ConicInput& input, int entryCount);

}  // namespace zel
