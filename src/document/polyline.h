#pragma once

#include "document/item_table.h"

#include <vector>

namespace zel {

struct Vertex {
    double x = 0;
    double y = 0;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

// The first field, from 11 on, that ends the vertex list of a polyline row:
// the first one that fails the numeric test or holds an empty text (field
// 138 always ends it).
int vertexListEnd(const ItemTable& table, int row);

// The vertices of a polyline row: pairs (x, y) from field 11 up to the end
// of the vertex list; an x without its y is not a vertex.
std::vector<Vertex> polylineVertices(const ItemTable& table, int row);

}  // namespace zel
