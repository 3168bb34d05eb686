/*
 * Reads a polyline row of the item table: vertexListEnd finds where the run of numeric coordinate
 * fields stops, and polylineVertices pairs those fields into vertices.
 */
#include "document/polyline.h"
#include "document/item_fields.h"

namespace zel {

int vertexListEnd(const ItemTable& table, int row)
{
    int f = field::FirstVertex;
    while (f <= field::LastVertexField) {
        const Value& v = table.at(row, f);
        if (v.noValue() || !v.numeric()) break;
        ++f;
    }
    return f;
}

std::vector<Vertex> polylineVertices(const ItemTable& table, int row)
{
    const int end = vertexListEnd(table, row);
    std::vector<Vertex> out;
    // With five numeric fields, the pairs (F, F+1) and (F+2, F+3) become two vertices and F+4 is
    // dropped.
    for (int f = field::FirstVertex; f + 1 < end; f += 2)
        out.push_back({table.at(row, f).number(), table.at(row, f + 1).number()});
    return out;
}

}  // namespace zel
