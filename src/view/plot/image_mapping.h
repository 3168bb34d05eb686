#pragma once

#include "view/plot/view_transform.h"

namespace zel {

// Where a picture drawn under one view lies under another: a pixel at p
// moves to p * scale + (dx, dy). Zooming and moving the view only scale and
// shift the plane, so the old picture, mapped so, stands in for the new one
// until that is drawn.
struct ImageMapping {
    double scale = 1;
    double dx = 0;  // pixels
    double dy = 0;

    static ImageMapping between(const ViewTransform& before, const ViewTransform& after)
    {
        // A surface point p shows the coordinates (p - origin) / unit before;
        // after, they lie at origin' + (p - origin) * unit' / unit.
        const double scale = after.unit() / before.unit();
        return {scale, (after.originX() - before.originX() * scale) / kTwipsPerPixel,
                (after.originY() - before.originY() * scale) / kTwipsPerPixel};
    }
};

}  // namespace zel
