/*
 * Draws conic items (circles, ellipses, hyperbolas and parabolas), their guide lines and their
 * focus and vertex marks on a surface. drawConic picks a helper by item kind. Ovals go to the
 * surface's outline primitive when near enough; otherwise they, like hyperbolas and parabolas,
 * become ConicBranch descriptions whose visibleHalves pieces are stroked point by point while
 * progress goes to the PassControl. Marks are drawn only when tracing was not stopped. conicMarks
 * computes marks from a plain ConicEquation, and drawConicMarks uses it to draw guides and foci
 * without the curve.
 */
#include "view/plot/conic_plot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/number_text.h"
#include "view/plot/curve_sampler.h"
#include "view/plot/view_transform.h"

namespace zel {

namespace {

// Halves round to even, so 2.5 gives 2. Anything below 1, NaN included, gives 1, and anything
// above 1000 gives 1000.
int penWidthOf(const ItemView& item)
{
    const double w = roundHalfEven(item.width());
    if (!(w >= 1)) return 1;
    return w > 1000 ? 1000 : static_cast<int>(w);
}

// How a conic meets the surface: its transform, and the margin beyond the
// edges where traced curves stop (wide enough to hide a round pen end).
struct Canvas {
    ViewTransform view;
    // In surface twips. Traced pieces are clipped to the surface grown by this much.
    double margin;

    bool near(SurfacePoint p, double reach) const
    {
        // Inclusive on every side. A NaN coordinate fails every comparison, so a non-finite point
        // is never near.
        return p.x >= -reach && p.x <= view.width() + reach && p.y >= -reach && p.y <= view.height() + reach;
    }
};

void marker(Surface& surface, const Canvas& canvas, double x, double y, Rgb color)
{
    const SurfacePoint p = canvas.view.toSurface(x, y);
    // The marker is skipped unless its centre lies within its radius plus the margin of the
    // surface.
    if (canvas.near(p, kMarkerRadius + canvas.margin)) surface.circle(p.x, p.y, kMarkerRadius, color);
}

// The straight line through two points (coordinates), drawn dashed where it
// crosses the surface.
void lineAcross(Surface& surface, const Canvas& canvas, CoordinatePoint p, CoordinatePoint q, Rgb color)
{
    const ViewTransform& view = canvas.view;
    const SurfacePoint a = view.toSurface(p.x, p.y), b = view.toSurface(q.x, q.y);
    // A non-finite end would make clipping meaningless, so the line is dropped.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
    // Each clipped piece is drawn dashed from its first point to its last.
    for (const CurvePiece& piece : clipPolyline({a, b}, 0, 0, view.width(), view.height()))
        dashedLine(surface, piece.front(), piece.back(), color);
}

// The line y - Y = m (x - X) across the surface: its ends are taken on the
// two sides of the surface the line runs between most steeply, so far
// centres and extreme slopes stay exact.
void lineWithSlope(Surface& surface, const Canvas& canvas, double centreX, double centreY, double slope, Rgb color)
{
    if (!std::isfinite(slope)) return;
    const ViewTransform& view = canvas.view;
    const CoordinatePoint topLeft = view.toCoordinates(0, 0);
    const CoordinatePoint bottomRight = view.toCoordinates(view.width(), view.height());
    // For a gentle slope, y is computed at the surface's left and right x. For a steep one, x is
    // computed at its top and bottom y, so slope 2 gives x = X + (y - Y) / 2. Neither case divides
    // by a small number.
    if (std::abs(slope) <= 1) {
        const auto yAt = [&](double x) { return centreY + slope * (x - centreX); };
        lineAcross(surface, canvas, {topLeft.x, yAt(topLeft.x)}, {bottomRight.x, yAt(bottomRight.x)}, color);
    } else {
        const auto xAt = [&](double y) { return centreX + (y - centreY) / slope; };
        lineAcross(surface, canvas, {xAt(topLeft.y), topLeft.y}, {xAt(bottomRight.y), bottomRight.y}, color);
    }
}

// Strokes traced pieces, asking the pass after every point; `done` and
// `total` count the points of the whole figure. Returns false when the pass
// asked to stop.
bool stroke(Surface& surface, const std::vector<BranchPiece>& pieces, Rgb color, PassControl& pass,
            std::size_t& done, std::size_t total)
{
    for (const BranchPiece& piece : pieces) {
        surface.moveTo(piece.front().x, piece.front().y);
        for (std::size_t i = 1; i < piece.size(); ++i) {
            surface.lineTo(piece[i].x, piece[i].y, color);
            ++done;
            // The max with 1 keeps an empty figure from dividing by zero.
            if (!pass.keepGoing(static_cast<double>(done) / static_cast<double>(std::max<std::size_t>(total, 1))))
                return false;
        }
    }
    return true;
}

// Traces the branches' visible halves as one figure.
bool traceBranches(Surface& surface, const Canvas& canvas, const std::vector<ConicBranch>& branches, Rgb color,
                   PassControl& pass)
{
    std::vector<BranchPiece> pieces;
    for (const ConicBranch& branch : branches)
        for (BranchPiece& piece : visibleHalves(branch, canvas.view, canvas.margin)) pieces.push_back(std::move(piece));
    std::size_t total = 0, done = 0;
    // visibleHalves only returns pieces of two or more points, so size() - 1 never wraps.
    for (const BranchPiece& piece : pieces) total += piece.size() - 1;
    return stroke(surface, pieces, color, pass, done, total);
}

// An axis-parallel ellipse (a circle when rx = ry), centre and semi-axes in
// coordinates. Within reach of the surface the surface's own outline
// primitive draws it; a larger or farther one is traced where it crosses the
// surface, as four quarters from its left and right vertices.
bool drawOval(Surface& surface, const Canvas& canvas, double cx, double cy, double rx, double ry, bool isCircle,
              Rgb color, PassControl& pass)
{
    const ViewTransform& view = canvas.view;
    const double u = view.unit();
    const SurfacePoint centre = view.toSurface(cx, cy);
    // The primitive is used only when both corners of the oval's bounding box lie within width +
    // height of the surface, keeping the values it receives bounded.
    const double reach = view.width() + view.height();
    const bool primitive = canvas.near({centre.x - rx * u, centre.y - ry * u}, reach) &&
                           canvas.near({centre.x + rx * u, centre.y + ry * u}, reach);
    if (primitive) {
        if (isCircle) surface.circle(centre.x, centre.y, rx * u, color);
        else surface.ellipse(centre.x, centre.y, rx * u, ry * u, color);
        return true;
    }
    // Reached with NaN or infinite values, since those fail near. Nothing is drawn, but true is
    // returned because the pass was not stopped.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry)) return true;
    // A zero semi-axis collapses the oval to the segment between (cx - rx, cy - ry) and (cx + rx,
    // cy + ry).
    if (rx == 0 || ry == 0) {
        // Flat: the segment between its two far ends.
        lineAcross(surface, canvas, {cx - rx, cy - ry}, {cx + rx, cy + ry}, color);
        return true;
    }
    // The left vertex runs rightwards (+1) and the right vertex leftwards (-1). Each half ellipse
    // ends at the centre after rx, and its two mirror halves give the four quarters.
    ConicBranch left{Lead::Horizontal, BranchForm::EllipseHalf, cx - rx, 1, cy, rx, ry};
    ConicBranch right{Lead::Horizontal, BranchForm::EllipseHalf, cx + rx, -1, cy, rx, ry};
    return traceBranches(surface, canvas, {left, right}, color, pass);
}

bool drawHyperbola(Surface& surface, const Canvas& canvas, const ConicItem& conic, bool fociOnX, Rgb color,
                   PassControl& pass)
{
    const double a = conic.semiAxisA();
    const double b = conic.semiAxisB();
    const double shiftX = conic.centreX();
    const double shiftY = conic.centreY();
    // Returning true means not stopped: an item with no positive a simply draws nothing.
    if (!(a > 0)) return true;  // no hyperbola without a
    const Lead lead = fociOnX ? Lead::Horizontal : Lead::Vertical;
    // centre lies on the lead axis, through the foci, and axis is the cross coordinate of the
    // figure's axis.
    const double centre = fociOnX ? shiftX : shiftY, axis = fociOnX ? shiftY : shiftX;
    // Kind 13: left branch, then right; kind 14: upper, then lower.
    const std::vector<ConicBranch> branches = {
        {lead, BranchForm::Hyperbola, fociOnX ? centre - a : centre + a, fociOnX ? -1 : 1, axis, a, b},
        {lead, BranchForm::Hyperbola, fociOnX ? centre + a : centre - a, fociOnX ? 1 : -1, axis, a, b},
    };
    if (!traceBranches(surface, canvas, branches, color, pass)) return false;
    if (conic.guidesDrawn()) {
        // The asymptote slope is b/a for foci on x and a/b for foci on y: a = 2, b = 1 with foci
        // on x gives ±0.5.
        const double slope = fociOnX ? b / a : a / b;
        lineWithSlope(surface, canvas, shiftX, shiftY, slope, color);
        lineWithSlope(surface, canvas, shiftX, shiftY, -slope, color);
    }
    return true;
}

bool drawParabola(Surface& surface, const Canvas& canvas, const ConicItem& conic, bool opensAlongX, Rgb color,
                  PassControl& pass)
{
    const double p = conic.p();
    const double shiftX = conic.centreX();
    const double shiftY = conic.centreY();
    // The vertex sits at the centre, and the sign of p picks the direction. The branch form takes
    // a = |p|, and b is unused.
    const ConicBranch branch{opensAlongX ? Lead::Horizontal : Lead::Vertical,
                             BranchForm::Parabola,
                             opensAlongX ? shiftX : shiftY,
                             p > 0 ? 1 : -1,
                             opensAlongX ? shiftY : shiftX,
                             std::abs(p),
                             0};
    if (!traceBranches(surface, canvas, {branch}, color, pass)) return false;
    const ViewTransform& view = canvas.view;
    if (!conic.guidesDrawn()) return true;
    if (opensAlongX) {
        // The directrix lies at centre - p/2: centreX = 1 and p = 4 put it at x = -1. Only its x
        // matters, so y = 0 is passed, and near then tests only that x.
        const double sx = view.toSurface(shiftX - p / 2, 0).x;
        if (canvas.near({sx, 0}, canvas.margin)) dashedLine(surface, {sx, 0}, {sx, view.height()}, color);
    } else {
        const double sy = view.toSurface(0, shiftY - p / 2).y;
        if (canvas.near({0, sy}, canvas.margin)) dashedLine(surface, {0, sy}, {view.width(), sy}, color);
    }
    return true;
}

}  // namespace

bool drawConic(Surface& surface, const ConicItem& conic, const ViewSettings& settings, PassControl& pass)
{
    const SurfaceStateGuard guard(surface);
    const int penWidth = penWidthOf(conic);
    // The margin is the larger of 4 pixels and the pen width + 1: pen 3 gives 4 pixels and pen 5
    // gives 6, in twips.
    const Canvas canvas{ViewTransform::of(surface, settings), std::max(4.0, penWidth + 1.0) * kTwipsPerPixel};
    const Rgb color = conic.color();
    surface.setPenWidth(penWidth);
    bool finished = true;
    switch (conic.kind()) {
    case ItemKind::Circle: {
        const double a = conic.centreX();
        const double b = conic.centreY();
        const double r = conic.radius();
        finished = drawOval(surface, canvas, a, b, r, r, true, color, pass);
        // The centre marker appears only if tracing the circle was not stopped.
        if (finished) marker(surface, canvas, a, b, color);
        break;
    }
    case ItemKind::Ellipse: {
        const double a = conic.semiAxisA();
        const double b = conic.semiAxisB();
        const double shiftX = conic.centreX();
        const double shiftY = conic.centreY();
        finished = drawOval(surface, canvas, shiftX, shiftY, a, b, false, color, pass);
        break;
    }
    case ItemKind::HyperbolaX:
    case ItemKind::HyperbolaY:
        finished = drawHyperbola(surface, canvas, conic, conic.kind() == ItemKind::HyperbolaX, color, pass);
        break;
    case ItemKind::ParabolaX:
    case ItemKind::ParabolaY:
        finished = drawParabola(surface, canvas, conic, conic.kind() == ItemKind::ParabolaX, color, pass);
        break;
    default:
        break;
    }
    // Marks are drawn only when the curve was finished. Each one is kept if its disc can touch the
    // surface.
    if (finished)
        for (const ConicMark& mark : conicMarks(conic)) {
            const SurfacePoint p = canvas.view.toSurface(mark.at.x, mark.at.y);
            const double r = markRadius(mark.kind);
            if (canvas.near(p, r)) surface.disc(p.x, p.y, r, color);
        }
    return finished;
}

double markRadius(ConicMark::Kind kind)
{
    return kind == ConicMark::Kind::Focus ? kFocusRadius : kVertexRadius;
}

std::vector<ConicMark> conicMarks(const ConicItem& conic)
{
    // Copies the item's fields into a plain equation so items and bare equations share one mark
    // computation.
    ConicEquation e;
    e.kind = conic.kind();
    e.a = conic.semiAxisA();
    e.b = conic.semiAxisB();
    e.p = conic.p();
    e.centreX = conic.centreX();
    e.centreY = conic.centreY();
    return conicMarks(e, conic.verticesMarked());
}

std::vector<ConicMark> conicMarks(const ConicEquation& conic, bool vertices)
{
    using K = ConicMark::Kind;
    std::vector<ConicMark> marks;
    const double x = conic.centreX, y = conic.centreY;
    // Marks with a non-finite coordinate are dropped, so far or overflowing figures give fewer
    // marks.
    const auto add = [&](K kind, double px, double py, const char* label) {
        if (std::isfinite(px) && std::isfinite(py)) marks.push_back({kind, {px, py}, label});
    };
    switch (conic.kind) {
    case ItemKind::Ellipse: {
        const double a = conic.a, b = conic.b;
        if (!(a > 0) || !(b > 0)) break;
        // The foci lie on the longer axis, c = sqrt(|a^2 - b^2|) from the centre.
        const double c = std::sqrt(std::abs(a - b)) * std::sqrt(a + b);
        // On a tie (a circle), alongX holds and c is 0, so both foci fall on the centre.
        const bool alongX = a >= b;
        add(K::Focus, alongX ? x - c : x, alongX ? y : y - c, "F₁");
        add(K::Focus, alongX ? x + c : x, alongX ? y : y + c, "F₂");
        if (vertices) {
            const double major = alongX ? a : b, minor = alongX ? b : a;
            add(K::Vertex, alongX ? x - major : x, alongX ? y : y - major, "A₁");
            add(K::Vertex, alongX ? x + major : x, alongX ? y : y + major, "A₂");
            add(K::Vertex, alongX ? x : x - minor, alongX ? y - minor : y, "B₁");
            add(K::Vertex, alongX ? x : x + minor, alongX ? y + minor : y, "B₂");
        }
        break;
    }
    case ItemKind::HyperbolaX:
    case ItemKind::HyperbolaY: {
        const double a = conic.a, b = conic.b;
        if (!(a > 0)) break;
        const bool alongX = conic.kind == ItemKind::HyperbolaX;
        // c = sqrt(a² + b²) via hypot, which avoids overflow: a = 3, b = 4 gives foci 5 from the
        // centre.
        const double c = std::hypot(a, b);
        add(K::Focus, alongX ? x - c : x, alongX ? y : y - c, "F₁");
        add(K::Focus, alongX ? x + c : x, alongX ? y : y + c, "F₂");
        if (vertices) {
            add(K::Vertex, alongX ? x - a : x, alongX ? y : y - a, "A₁");
            add(K::Vertex, alongX ? x + a : x, alongX ? y : y + a, "A₂");
        }
        break;
    }
    case ItemKind::ParabolaX:
    case ItemKind::ParabolaY: {
        const double p = conic.p;
        // A zero, NaN or infinite p gives no marks. Otherwise the focus lies p/2 past the vertex,
        // so p = 4 at x = 1 puts it at x = 3.
        if (!(p != 0) || !std::isfinite(p)) break;
        const bool alongX = conic.kind == ItemKind::ParabolaX;
        add(K::Focus, alongX ? x + p / 2 : x, alongX ? y : y + p / 2, "F");
        // The vertex mark carries an empty label.
        if (vertices) add(K::Vertex, x, y, "");
        break;
    }
    default:
        break;
    }
    return marks;
}

void drawConicMarks(Surface& surface, const ConicEquation& conic, Rgb color, int penWidth, const ViewSettings& settings)
{
    const SurfaceStateGuard guard(surface);
    // Clamps to the same 1 to 1000 range that penWidthOf gives items.
    const int width = std::clamp(penWidth, 1, 1000);
    const Canvas canvas{ViewTransform::of(surface, settings), std::max(4.0, width + 1.0) * kTwipsPerPixel};
    const ViewTransform& view = canvas.view;
    surface.setPenWidth(width);
    // The guides as the conic items draw them: dashed across the surface.
    switch (conic.kind) {
    case ItemKind::HyperbolaX:
    case ItemKind::HyperbolaY: {
        // Both semi-axes must be positive here, so both a/b and b/a are finite.
        if (!(conic.a > 0) || !(conic.b > 0)) break;
        const double slope = conic.kind == ItemKind::HyperbolaX ? conic.b / conic.a : conic.a / conic.b;
        lineWithSlope(surface, canvas, conic.centreX, conic.centreY, slope, color);
        lineWithSlope(surface, canvas, conic.centreX, conic.centreY, -slope, color);
        break;
    }
    case ItemKind::ParabolaX: {
        const double sx = view.toSurface(conic.centreX - conic.p / 2, 0).x;
        if (canvas.near({sx, 0}, canvas.margin)) dashedLine(surface, {sx, 0}, {sx, view.height()}, color);
        break;
    }
    case ItemKind::ParabolaY: {
        const double sy = view.toSurface(0, conic.centreY - conic.p / 2).y;
        if (canvas.near({0, sy}, canvas.margin)) dashedLine(surface, {0, sy}, {view.width(), sy}, color);
        break;
    }
    default: break;
    }
    // Passing false leaves out the vertices, so only foci are drawn.
    for (const ConicMark& mark : conicMarks(conic, false)) {
        const SurfacePoint p = view.toSurface(mark.at.x, mark.at.y);
        const double r = markRadius(mark.kind);
        if (canvas.near(p, r)) surface.disc(p.x, p.y, r, color);
    }
}

void dashedLine(Surface& surface, SurfacePoint a, SurfacePoint b, Rgb color)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!std::isfinite(length)) return;
    // A line no longer than one dash is drawn whole, with no gaps.
    if (length <= kDashLength) {
        surface.line(a.x, a.y, b.x, b.y, color);
        return;
    }
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    // Each period is one dash and one gap along the unit direction. The last dash is cut at the
    // line's end.
    for (double s = 0; s < length; s += kDashLength + kDashGap) {
        const double e = std::min(s + kDashLength, length);
        surface.line(a.x + ux * s, a.y + uy * s, a.x + ux * e, a.y + uy * e, color);
    }
}

void drawPoint(Surface& surface, const PointItem& point, const ViewSettings& settings)
{
    const std::optional<double> x = point.x(), y = point.y();
    if (!x || !y) return;
    const SurfaceStateGuard guard(surface);
    const ViewTransform view = ViewTransform::of(surface, settings);
    const SurfacePoint p = view.toSurface(*x, *y);
    const double reach = kPointRadius;
    // The disc is skipped unless its centre lies within kPointRadius of the surface.
    if (!(p.x >= -reach && p.x <= view.width() + reach && p.y >= -reach && p.y <= view.height() + reach)) return;
    surface.disc(p.x, p.y, kPointRadius, point.color());
}

void drawPolyline(Surface& surface, const PolylineItem& polyline, const ViewSettings& settings)
{
    const SurfaceStateGuard guard(surface);
    const ViewTransform view = ViewTransform::of(surface, settings);
    const Rgb color = polyline.color();
    surface.setPenWidth(penWidthOf(polyline));
    // The first segment is always drawn, even when the vertex list is shorter.
    const std::array<Vertex, 2> segment = polyline.firstSegment();
    const SurfacePoint first = view.toSurface(segment[0].x, segment[0].y);
    const SurfacePoint second = view.toSurface(segment[1].x, segment[1].y);
    surface.moveTo(first.x, first.y);
    surface.lineTo(second.x, second.y, color);
    // vertices() is read separately, and drawing continues from its third entry after the first
    // segment.
    const std::vector<Vertex> vertices = polyline.vertices();
    for (std::size_t i = 2; i < vertices.size(); ++i) {
        const SurfacePoint p = view.toSurface(vertices[i].x, vertices[i].y);
        surface.lineTo(p.x, p.y, color);
    }
}

}  // namespace zel
