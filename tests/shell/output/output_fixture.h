#pragma once

// A small drawing for the output tests: the line y = 2 in red, three pixels
// wide, over the default coordinate system, and where its pixels lie.
#include <QColor>
#include <QImage>
#include <cmath>

#include "document/function_row.h"
#include "document/item_table.h"
#include "settings/view_settings.h"
#include "view/plot/drawing.h"
#include "view/plot/pass_control.h"
#include "view/surface/image_surface.h"

namespace zel::testing {

inline constexpr QRgb kCurveRed = qRgb(255, 0, 0);

inline ItemTable redLineAtTwo()
{
    ItemTable table;
    parseFunction(table, 1, 0, 255.0f, 3, "----", "----", "----", "----", 1.0f, "2");
    table.appendItemLine();
    return table;
}

// The pixel row of y = 2 on a surface `height` pixels high (default 1 cm a unit).
inline double curveRow(int height)
{
    return height / 2.0 - 2 * kTwipsPerCm / kTwipsPerPixel;
}

// The pixel column of the grid line x = 1 on a surface `width` pixels wide.
inline double gridColumn(int width)
{
    return width / 2.0 + kTwipsPerCm / kTwipsPerPixel;
}

// Whether a pixel within `reach` of (x, y) has exactly `colour`.
inline bool colourNear(const QImage& image, double x, double y, QRgb colour, int reach = 2)
{
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p(cx + dx, cy + dy);
            if (image.valid(p) && (image.pixel(p) & 0xffffff) == (colour & 0xffffff)) return true;
        }
    return false;
}

}  // namespace zel::testing
