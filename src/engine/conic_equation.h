#pragma once

// An equation in x and y recognised as an ellipse, a hyperbola or a
// parabola with axes parallel to the coordinate axes, such as
// x^2/9+y^2/4=1, x^2/4-y^2/9=1, y^2=4x or (x-1)^2/9+(y+2)^2/4=1. The
// coefficients are read exactly from the expression tree (left minus right
// as a polynomial of degree two), the squares completed, and the reading
// checked against the compiled equation at a few points. A circle, a
// rotated conic (an xy term), two lines, a point or an empty set is not
// recognised: such a curve stays a plain implicit curve.

#include "engine/curve_input.h"
#include "engine/item_kind.h"

#include <optional>
#include <string>

namespace zel {

// The conic in the parameters the conic items use: Ellipse
// (x-h)^2/a^2 + (y-k)^2/b^2 = 1; HyperbolaX (x-h)^2/a^2 - (y-k)^2/b^2 = 1;
// HyperbolaY (y-k)^2/a^2 - (x-h)^2/b^2 = 1; ParabolaX (y-k)^2 = 2p(x-h);
// ParabolaY (x-h)^2 = 2p(y-k). a, b > 0; p is signed.
struct ConicPoint {
    double x = 0;
    double y = 0;
};

struct ConicEquation {
    ItemKind kind = ItemKind::Ellipse;
    double a = 0, b = 0, p = 0;
    double centreX = 0, centreY = 0;  // the centre, or the parabola's vertex

    // The foci (one for a parabola; the second then equals the first).
    ConicPoint focus1() const;
    ConicPoint focus2() const;
    // The focal half-distance c (ellipse: sqrt(a^2-b^2) along the longer
    // axis; hyperbola: sqrt(a^2+b^2)); 0 for a parabola.
    double focalDistance() const;
};

// Left minus right of an implicit curve reading as one of these conics;
// nothing for any other reading.
std::optional<ConicEquation> recogniseConic(const CurveReading& reading);

// The conic named with its standard form and marks, exact values where
// they have them: "椭圆 x²/9 + y²/4 = 1，焦点 (±√5, 0)", "双曲线 x²/4 - y²/9 = 1，
// 焦点 (±√13, 0)，渐近线 y = ±(3/2)x", "抛物线 y² = 4x，焦点 (1, 0)，准线 x = -1".
std::string conicDescription(const ConicEquation& conic);

}  // namespace zel
