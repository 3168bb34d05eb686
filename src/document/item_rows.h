#pragma once

// Rows of the item table written by name, with the value tags the editors
// store, for code outside the document that builds a drawing of its own
// (the benchmarks' galleries and the drawing tests).

#include "document/item_table.h"
#include "document/polyline.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zel {

// What every item row holds: its number in field 1 ("used"), shown, its
// kind, colour (a 32-bit RGB), pen width (a double) and display text.
struct ItemLook {
    int used = 1;
    ItemKind kind = ItemKind::PlainX;
    std::uint32_t color = 0;
    double width = 1;
    std::string text;
};
void writeLook(RowValues& row, const ItemLook& look);

// A function row as far as the plot reads it: the evaluator text, the
// constant a (a single) and the x range texts ("----" for an open end).
struct FunctionFields {
    std::string expression;
    float a = 0;
    std::string xMaxText = "----";
    std::string xMinText = "----";
};
void writeFunction(RowValues& row, const FunctionFields& fields);

// A conic row's numbers: a, b and the shift as doubles, r (p of a
// parabola) as a single, the guides flag as a 16-bit number.
struct ConicFields {
    double a = 0, b = 0;
    float r = 0;
    double shiftX = 0, shiftY = 0;
    std::int16_t guides = 0;
    bool vertexMarks = false;  // written as the number 1 when set, else left as it is
};
void writeConic(RowValues& row, const ConicFields& fields);

// A point row's fields: the typed coordinates, their values (no value: an
// empty text, as a damaged file may hold) and the label. The look (kind 30,
// colour) and the list line are written with writeLook.
struct PointFields {
    std::string xText, yText;
    std::optional<double> x, y;
    std::string label;
};
void writePoint(RowValues& row, const PointFields& fields);

// A polyline row's vertices as doubles, followed by an empty text that ends
// the list; fields after it keep what they held.
void writeVertices(RowValues& row, const std::vector<Vertex>& vertices);

}  // namespace zel
