/*
 * Recognises an implicit equation as an ellipse, hyperbola or parabola with axes parallel to the
 * coordinate axes, and writes its description. readNode turns each side's expression tree into the
 * six coefficients of a polynomial of degree at most two. recogniseConic subtracts the two sides,
 * zeroes coefficients that are negligible against the largest, and checks the result against the
 * compiled equation with agrees. It then completes the squares into a ConicEquation. The focus
 * methods derive points from those parameters, and conicDescription builds the standard-form text
 * through the number-formatting helpers.
 */
#include "engine/conic_equation.h"

#include "core/exact_form.h"
#include "core/number_text.h"
#include "engine/lexicon.h"
#include "engine/plane_expression.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zel {

namespace {

// A polynomial of degree at most two in x and y: the coefficients of 1, x,
// y, x^2, xy and y^2.
enum Term { One, X, Y, XX, XY, YY };
using Quadratic = std::array<double, 6>;

// Only the constant coefficient may be nonzero, so an all-zero quadratic also counts as constant.
bool isConstant(const Quadratic& q)
{
    return std::all_of(q.begin() + 1, q.end(), [](double c) { return c == 0; });
}

// Multiplies term by term, and the table names the term each pair of terms produces. For example,
// (x+1)*(x-1) gives x^2 - 1, while any nonzero product above degree two, such as x * xy, gives
// nothing.
std::optional<Quadratic> product(const Quadratic& u, const Quadratic& v)
{
    // The term that the product of two terms gives, -1 beyond degree two.
    static constexpr int table[6][6] = {
        {One, X, Y, XX, XY, YY},   {X, XX, XY, -1, -1, -1}, {Y, XY, YY, -1, -1, -1},
        {XX, -1, -1, -1, -1, -1},  {XY, -1, -1, -1, -1, -1}, {YY, -1, -1, -1, -1, -1},
    };
    Quadratic r{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            // Zero coefficients are skipped before the degree check, so a zero high term never
            // causes a refusal.
            if (u[i] == 0 || v[j] == 0) continue;
            if (table[i][j] < 0) return std::nullopt;
            r[static_cast<std::size_t>(table[i][j])] += u[i] * v[j];
        }
    return r;
}

// The node as a quadratic, or nothing when it is none (a function of a
// variable, a division by a variable, a power beyond two).
std::optional<Quadratic> readNode(const ExprTree& tree, int i)
{
    const ExprNode& n = tree.nodes[static_cast<std::size_t>(i)];
    Quadratic q{};
    switch (n.kind) {
    case ExprNode::Kind::Number:
        // A Number node that isYNode marks is read as the variable y, not as its numeric value.
        if (isYNode(tree, i)) q[Y] = 1;
        else q[One] = n.value;
        return q;
    case ExprNode::Kind::Variable: q[X] = 1; return q;
    case ExprNode::Kind::Negate: {
        auto u = readNode(tree, n.left);
        if (!u) return std::nullopt;
        for (double& c : *u) c = -c;
        return u;
    }
    case ExprNode::Kind::Add:
    case ExprNode::Kind::Sub: {
        const auto u = readNode(tree, n.left), v = readNode(tree, n.right);
        if (!u || !v) return std::nullopt;
        for (std::size_t k = 0; k < 6; ++k) q[k] = n.kind == ExprNode::Kind::Add ? (*u)[k] + (*v)[k] : (*u)[k] - (*v)[k];
        return q;
    }
    case ExprNode::Kind::Mul: {
        const auto u = readNode(tree, n.left), v = readNode(tree, n.right);
        if (!u || !v) return std::nullopt;
        return product(*u, *v);
    }
    case ExprNode::Kind::Div: {
        auto u = readNode(tree, n.left);
        const auto v = readNode(tree, n.right);
        // Only division by a nonzero constant stays quadratic: x/2 halves every coefficient, while
        // 1/x and x/0 give nothing.
        if (!u || !v || !isConstant(*v) || (*v)[One] == 0) return std::nullopt;
        for (double& c : *u) c /= (*v)[One];
        return u;
    }
    case ExprNode::Kind::Pow: {
        const auto u = readNode(tree, n.left), v = readNode(tree, n.right);
        // The exponent must reduce to a constant. A constant base is raised numerically, so 2^3
        // becomes 8, and a non-finite result refuses the reading.
        if (!u || !v || !isConstant(*v)) return std::nullopt;
        const double e = (*v)[One];
        if (isConstant(*u)) {
            q[One] = std::pow((*u)[One], e);
            return std::isfinite(q[One]) ? std::optional<Quadratic>(q) : std::nullopt;
        }
        // Squaring goes through product, which fails above degree two: (x + y)^2 is read, but
        // (x^2)^2 is not, and any other exponent of a non-constant, such as 0.5 or 3, is refused.
        if (e == 1) return u;
        if (e == 2) return product(*u, *u);
        return std::nullopt;  // x^0 is left alone: 0^0 has no value
    }
    case ExprNode::Kind::Call: {
        const auto u = readNode(tree, n.left);
        if (!u || !isConstant(*u)) return std::nullopt;
        // A function whose argument is constant is folded to its value; a function of x or y is
        // not a quadratic.
        q[One] = functionInfo(n.function).evaluate((*u)[One]);
        return std::isfinite(q[One]) ? std::optional<Quadratic>(q) : std::nullopt;
    }
    default: break;  // whole-number division, comparisons, pieces
    }
    return std::nullopt;
}

double valueAt(const Quadratic& q, double x, double y)
{
    return q[One] + q[X] * x + q[Y] * y + q[XX] * x * x + q[XY] * x * y + q[YY] * y * y;
}

// The reading agrees with the compiled equation.
bool agrees(const Quadratic& q, const PlaneExpression& equation)
{
    // Six fixed sample points. The reading is refused if the compiled equation is non-finite at
    // any of them, or differs from the polynomial by more than 1e-9 times the size computed below.
    static constexpr double points[][2] = {{0.3, -0.7}, {1.7, 2.1}, {-2.3, 0.9}, {3.1, -1.4}, {-0.6, -2.8}, {0, 0}};
    for (const auto& pt : points) {
        const double x = pt[0], y = pt[1];
        const double expected = equation.evaluate(x, y);
        const double got = valueAt(q, x, y);
        // The size is 1 plus the absolute value of each term, so large coefficients get a
        // proportionally wider tolerance; at (0, 0) the size is 1 + |q[One]|.
        double size = 1;
        for (const double t : {q[One], q[X] * x, q[Y] * y, q[XX] * x * x, q[XY] * x * y, q[YY] * y * y})
            size += std::abs(t);
        if (!std::isfinite(expected) || std::abs(expected - got) > 1e-9 * size) return false;
    }
    return true;
}

// A number as the description writes it: its exact form, else its decimal.
std::string number(double v)
{
    // Both zeros, positive and negative, are written as "0".
    if (v == 0) return "0";
    if (const auto exact = exactForm(v)) return *exact;
    return formatNumber(v);
}

// "x", "(x - 1)", "(y + 2)".
std::string shifted(const char* variable, double centre)
{
    if (centre == 0) return variable;
    // The text reads variable minus centre, so a negative centre flips the sign: shifted("x", -2)
    // gives "(x + 2)".
    const std::string sign = centre > 0 ? " - " : " + ";
    return std::string("(") + variable + sign + number(std::abs(centre)) + ")";
}

// "x²/9", "(x - 1)²/9", "y²" (a denominator of 1 left out).
std::string squareOver(const char* variable, double centre, double denominator)
{
    std::string text = shifted(variable, centre) + "²";
    if (denominator != 1) {
        const std::string d = number(denominator);
        // A denominator whose text holds a blank or a slash, such as a fraction, is put in
        // parentheses so the division reads as one term.
        text += "/" + (d.find_first_of(" /") != std::string::npos ? "(" + d + ")" : d);
    }
    return text;
}

// "4x", "-x", "(1/2)x", "-8(y + 2)".
std::string times(double factor, const std::string& what)
{
    if (factor == 1) return what;
    if (factor == -1) return "-" + what;
    const std::string f = number(factor);
    // A factor holding a blank, a slash, a root sign or π is put in parentheses, as in (1/2)x. A
    // plain integer or decimal goes straight before the variable, as in 4x.
    const bool plain = f.find_first_of(" /√π") == std::string::npos;
    return (plain ? f : "(" + f + ")") + what;
}

std::string point(double x, double y) { return "(" + number(x) + ", " + number(y) + ")"; }

// The two foci on a line parallel to an axis, c from the centre.
std::string fociText(double h, double k, double c, bool alongX)
{
    // When the centre lies on the other axis, the pair is written with ±. Otherwise both points
    // are listed, joined by the enumeration comma.
    if (alongX && h == 0) return "(±" + number(c) + ", " + number(k) + ")";
    if (!alongX && k == 0) return "(" + number(h) + ", ±" + number(c) + ")";
    return alongX ? point(h - c, k) + "、" + point(h + c, k) : point(h, k - c) + "、" + point(h, k + c);
}

}  // namespace

double ConicEquation::focalDistance() const
{
    switch (kind) {
    // sqrt(|a-b|)*sqrt(a+b) equals sqrt(|a^2-b^2|), so it serves whichever axis is longer: a = 3,
    // b = 2 gives sqrt(5).
    case ItemKind::Ellipse: return std::sqrt(std::abs(a - b)) * std::sqrt(a + b);
    case ItemKind::HyperbolaX:
    case ItemKind::HyperbolaY: return std::hypot(a, b);
    default: return 0;
    }
}

ConicPoint ConicEquation::focus1() const
{
    const double c = focalDistance();
    switch (kind) {
    // The ellipse's foci lie on its longer axis: on the horizontal line through the centre when a
    // >= b, on the vertical one otherwise.
    case ItemKind::Ellipse: return a >= b ? ConicPoint{centreX - c, centreY} : ConicPoint{centreX, centreY - c};
    case ItemKind::HyperbolaX: return {centreX - c, centreY};
    case ItemKind::HyperbolaY: return {centreX, centreY - c};
    // A parabola's focus is p/2 from the vertex along its axis. For y² = 4x, p = 2, so the focus
    // is (1, 0).
    case ItemKind::ParabolaX: return {centreX + p / 2, centreY};
    case ItemKind::ParabolaY: return {centreX, centreY + p / 2};
    default: return {centreX, centreY};
    }
}

ConicPoint ConicEquation::focus2() const
{
    const double c = focalDistance();
    switch (kind) {
    case ItemKind::Ellipse: return a >= b ? ConicPoint{centreX + c, centreY} : ConicPoint{centreX, centreY + c};
    case ItemKind::HyperbolaX: return {centreX + c, centreY};
    case ItemKind::HyperbolaY: return {centreX, centreY + c};
    // Parabolas, and any other kind, have a single focus, so focus2 repeats focus1.
    default: return focus1();
    }
}

std::optional<ConicEquation> recogniseConic(const CurveReading& reading)
{
    if (!reading.ok || reading.kind != CurveKind::Implicit) return std::nullopt;
    const auto left = readNode(reading.left.tree, reading.left.tree.root());
    const auto right = readNode(reading.right.tree, reading.right.tree.root());
    if (!left || !right) return std::nullopt;
    Quadratic q{};
    double scale = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        // Left minus right moves every term to one side, so the curve is q = 0.
        q[k] = (*left)[k] - (*right)[k];
        if (!std::isfinite(q[k])) return std::nullopt;
        scale = std::max(scale, std::abs(q[k]));
    }
    // Coefficients within 1e-12 of the largest are treated as rounding noise and zeroed before the
    // kind is chosen, so a tiny leftover xy term cannot block recognition.
    for (double& c : q)
        if (std::abs(c) <= 1e-12 * scale) c = 0;
    // A zero scale means the two sides are the same polynomial. A remaining xy term means a
    // rotated conic.
    if (scale == 0 || q[XY] != 0 || !agrees(q, reading.equation)) return std::nullopt;

    const double A = q[XX], C = q[YY], D = q[X], E = q[Y], F = q[One];
    ConicEquation conic;
    if (A != 0 && C != 0) {
        // A(x - h)^2 + C(y - k)^2 = G.
        const double h = -D / (2 * A), k = -E / (2 * C);
        double G = A * h * h + C * k * k - F;
        if (std::abs(G) <= 1e-12 * scale) G = 0;
        conic.centreX = h;
        conic.centreY = k;
        // G/A and G/C are the squared semi-axes, with signs. x²/9 + y²/4 = 1 reads as A = 1/9, C =
        // 1/4, F = -1, so G = 1, gx = 9 and gy = 4: an ellipse with a = 3, b = 2.
        const double gx = G / A, gy = G / C;
        if (gx > 0 && gy > 0) {
            // Equal A and C with a positive G is a circle, which is left as a plain implicit
            // curve.
            if (A == C) return std::nullopt;  // a circle
            conic.kind = ItemKind::Ellipse;
            conic.a = std::sqrt(gx);
            conic.b = std::sqrt(gy);
        } else if (gx > 0 && gy < 0) {
            conic.kind = ItemKind::HyperbolaX;
            conic.a = std::sqrt(gx);
            conic.b = std::sqrt(-gy);
        } else if (gx < 0 && gy > 0) {
            conic.kind = ItemKind::HyperbolaY;
            conic.a = std::sqrt(gy);
            conic.b = std::sqrt(-gx);
        } else {
            return std::nullopt;  // two lines, a point or nothing
        }
    } else if (A != 0 && E != 0) {
        // A(x - h)^2 + E y + F - A h^2 = 0: (x - h)^2 = -(E/A)(y - k).
        const double h = -D / (2 * A);
        conic.kind = ItemKind::ParabolaY;
        conic.centreX = h;
        // Here C is 0, so A(x-h)^2 + Ey + F - Ah^2 = 0. The vertex height is -(F - Ah^2)/E and 2p
        // = -E/A. For x^2 = 4y: A = 1, E = -4, so p = 2.
        conic.centreY = -(F - A * h * h) / E;
        conic.p = -E / A / 2;
    } else if (C != 0 && D != 0) {
        const double k = -E / (2 * C);
        // This is the mirror case, with A = 0 and C nonzero. For y^2 = 4x: C = 1, D = -4, so p = 2
        // and the vertex is at the origin.
        conic.kind = ItemKind::ParabolaX;
        conic.centreY = k;
        conic.centreX = -(F - C * k * k) / D;
        conic.p = -D / C / 2;
    } else {
        // Neither both squares nor one square with the other variable's linear term, as in x^2 = 4
        // or a straight line.
        return std::nullopt;
    }
    // Any non-finite parameter refuses the reading.
    for (const double v : {conic.a, conic.b, conic.p, conic.centreX, conic.centreY})
        if (!std::isfinite(v)) return std::nullopt;
    // -0 compares equal to 0, so these assignments replace -0 with +0.
    if (conic.centreX == 0) conic.centreX = 0;  // no -0 in the texts
    if (conic.centreY == 0) conic.centreY = 0;
    return conic;
}

std::string conicDescription(const ConicEquation& conic)
{
    const double h = conic.centreX, k = conic.centreY, a = conic.a, b = conic.b, p = conic.p;
    const double c = conic.focalDistance();
    switch (conic.kind) {
    case ItemKind::Ellipse:
        return "椭圆 " + squareOver("x", h, a * a) + " + " + squareOver("y", k, b * b) + " = 1，焦点 " +
               fociText(h, k, c, a >= b);
    case ItemKind::HyperbolaX:
    case ItemKind::HyperbolaY: {
        const bool alongX = conic.kind == ItemKind::HyperbolaX;
        const std::string first = alongX ? squareOver("x", h, a * a) : squareOver("y", k, a * a);
        const std::string second = alongX ? squareOver("y", k, b * b) : squareOver("x", h, b * b);
        // The asymptote slope is b/a for a horizontal hyperbola, and a/b for a vertical one, whose
        // a lies along y. x²/4 - y²/9 = 1 gives a = 2, b = 3, slope 3/2.
        const double slope = alongX ? b / a : a / b;
        // The asymptotes pass through the centre, so the left side is written as y, y - k or y +
        // |k|.
        const std::string lhs = k == 0 ? "y" : k > 0 ? "y - " + number(k) : "y + " + number(-k);
        return "双曲线 " + first + " - " + second + " = 1，焦点 " + fociText(h, k, c, alongX) + "，渐近线 " + lhs +
               " = ±" + times(slope, shifted("x", h));
    }
    case ItemKind::ParabolaX:
        // 2p is the factor of the linear side. The focus lies p/2 beyond the vertex, and the
        // directrix p/2 before it.
        return "抛物线 " + shifted("y", k) + "² = " + times(2 * p, shifted("x", h)) + "，焦点 " +
               point(h + p / 2, k) + "，准线 x = " + number(h - p / 2);
    case ItemKind::ParabolaY:
        return "抛物线 " + shifted("x", h) + "² = " + times(2 * p, shifted("y", k)) + "，焦点 " +
               point(h, k + p / 2) + "，准线 y = " + number(k - p / 2);
    default: break;
    }
    // A kind outside the five conics gives empty text.
    return {};
}

}  // namespace zel
