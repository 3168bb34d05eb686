#pragma once

// Builders of item rows for the drawing tests, with the value tags the
// editors store.

#include <initializer_list>
#include <string>
#include <utility>

#include "document/item_table.h"
#include "document/value.h"
#include "view/surface/surface.h"

namespace zel::testing {

inline void storeCommon(ItemTable& table, int row, int kind, Rgb color, double width, std::string text)
{
    table.setUsed(row, table.count() + 1);
    table.setHidden(row, false);
    table.at(row, field::Color) = Value::int32(static_cast<std::int32_t>(color));
    table.at(row, field::DrawWidth) = Value::real(width);
    table.setKind(row, kind);
    table.setText(row, std::move(text));
}

struct Conic {
    int kind;
    double a = 0, b = 0, r = 0, x = 0, y = 0;
    int guides = 0;
};

// Appends a conic item; returns its row.
inline int addConic(ItemTable& table, const Conic& c, Rgb color = rgb(255, 0, 0), double width = 2)
{
    const int row = table.count() + 1;
    storeCommon(table, row, c.kind, color, width, "conic " + std::to_string(row));
    table.at(row, field::ConicA) = Value::real(c.a);
    table.at(row, field::ConicB) = Value::real(c.b);
    table.at(row, field::ConicR) = Value::single(static_cast<float>(c.r));
    table.at(row, field::ConicShiftX) = Value::real(c.x);
    table.at(row, field::ConicShiftY) = Value::real(c.y);
    table.at(row, field::ConicGuides) = Value::int16(static_cast<std::int16_t>(c.guides));
    table.appendItemLine();
    return row;
}

// Appends a polyline item through the given vertices; returns its row.
inline int addPolyline(ItemTable& table, std::initializer_list<std::pair<double, double>> vertices,
                       Rgb color = rgb(0, 0, 255), double width = 1)
{
    const int row = table.count() + 1;
    storeCommon(table, row, KindPolyline, color, width, "Line:" + std::to_string(row));
    int f = field::FirstVertex;
    for (const auto& [x, y] : vertices) {
        table.at(row, f++) = Value::real(x);
        table.at(row, f++) = Value::real(y);
    }
    table.at(row, f) = Value::text("");
    table.appendItemLine();
    return row;
}

}  // namespace zel::testing
