#pragma once

// Builders of item rows for the drawing tests, with the value tags the
// editors store.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "document/item_rows.h"
#include "document/item_table.h"
#include "view/surface/surface.h"

namespace zel::testing {

// Stores `row` as the item after the last one; returns its row.
inline int appendRow(ItemTable& table, const RowValues& row)
{
    const int number = table.count() + 1;
    table.setRow(number, row);
    table.appendItemLine();
    return number;
}

// The fields every item has; field 1 holds the row's own number.
inline RowValues rowWithLook(const ItemTable& table, ItemKind kind, Rgb color, double width, std::string text)
{
    RowValues row;
    writeLook(row, {table.count() + 1, kind, color, width, std::move(text)});
    return row;
}

struct Conic {
    ItemKind kind;
    double a = 0, b = 0, r = 0, x = 0, y = 0;
    int guides = 0;
};

// Appends a conic item; returns its row.
inline int addConic(ItemTable& table, const Conic& c, Rgb color = rgb(255, 0, 0), double width = 2)
{
    RowValues row = rowWithLook(table, c.kind, color, width, "conic " + std::to_string(table.count() + 1));
    writeConic(row, {c.a, c.b, static_cast<float>(c.r), c.x, c.y, static_cast<std::int16_t>(c.guides)});
    return appendRow(table, row);
}

// The row of a polyline item through the given vertices.
inline RowValues polylineRow(const ItemTable& table, std::initializer_list<std::pair<double, double>> vertices,
                             Rgb color = rgb(0, 0, 255), double width = 1)
{
    RowValues row = rowWithLook(table, ItemKind::Polyline, color, width, "Line:" + std::to_string(table.count() + 1));
    std::vector<Vertex> list;
    for (const auto& [x, y] : vertices) list.push_back({x, y});
    writeVertices(row, list);
    return row;
}

// Appends a polyline item through the given vertices; returns its row.
inline int addPolyline(ItemTable& table, std::initializer_list<std::pair<double, double>> vertices,
                       Rgb color = rgb(0, 0, 255), double width = 1)
{
    return appendRow(table, polylineRow(table, vertices, color, width));
}

}  // namespace zel::testing
