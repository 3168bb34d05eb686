#pragma once

// A point item's row: the checks of what the point dialog holds, its list
// line and the stored fields. A point keeps its coordinates as typed
// ("pi/3", "sqr(2)") and their values; its label is a short name such as
// "A", written beside it on the drawing.

#include <cstdint>
#include <optional>
#include <string>

#include "document/item_table.h"

namespace zel {

// What the point dialog holds when its OK button is pressed.
struct PointInput {
    std::string x = "0", y = "0";  // numbers or constant expressions
    std::string label;             // empty: the next free letter
    bool hidden = false;
    std::uint32_t colour = 0;
};

// A point once its input passed the checks.
struct PointParameters {
    std::string xText, yText;  // as typed, blanks around them dropped
    double x = 0, y = 0;
    std::string label;
};

enum class PointBox { X, Y, Label };

struct PointProblem {
    PointBox box;
    std::string title;
    std::string text;
};

struct PointCheck {
    std::optional<PointParameters> parameters;
    std::optional<PointProblem> problem;
};

// The longest label, in characters.
constexpr int kMaxPointLabel = 8;

// The checks in their order: x and y each a number or a constant
// expression with a finite value, the label at most kMaxPointLabel
// characters without quotes or line breaks. An empty label is given
// `freeLabel`.
PointCheck checkPoint(const PointInput& input, const std::string& freeLabel);

// The first of "A", "B", … "Z", "A1", "B1", … that no point of the drawing
// uses as its label.
std::string nextPointLabel(const ItemTable& table);

// A coordinate as the list line shows it: its exact form when it has one
// ("π/3", "-√2/2", "3/4"), else six significant digits.
std::string pointCoordinateText(double v);

// The list line: "点 A(π/3, 0)".
std::string pointListLine(const std::string& label, double x, double y);

// Writes the point's fields: used (the list's entry count once the item is
// stored), hidden, colour, width 1, kind 30, the typed coordinates, their
// values, the label and the list line.
void writePointRow(RowValues& row, const PointParameters& p, bool hidden, std::uint32_t colour, int entryCount);

// A point at a computed place (a zero, an extremum, an intersection): its
// coordinates typed as their 15-digit number texts, labelled with the next
// free letter.
PointParameters pinnedPoint(const ItemTable& table, double x, double y);

}  // namespace zel
