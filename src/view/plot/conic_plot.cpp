#include "view/plot/conic_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/polyline.h"
#include "engine/number_text.h"
#include "view/view_transform.h"

namespace zel {

namespace {

double fieldNumber(const ItemTable& table, int row, int fieldNo)
{
    return table.at(row, fieldNo).number();
}

int penWidthOf(const ItemTable& table, int row)
{
    const double w = roundHalfEven(table.drawWidth(row));
    return w < 1 ? 1 : (w > 1000 ? 1000 : static_cast<int>(w));
}

double roundTo(double v, double scale)
{
    return roundHalfEven(v * scale) / scale;
}

void marker(Surface& surface, const ViewTransform& view, double x, double y, Rgb color)
{
    const SurfacePoint p = view.toSurface(x, y);
    surface.circle(p.x, p.y, kMarkerRadius, color);
}

// The sample positions from `start` towards `end` every 60 twips (backwards
// when the end lies before the start), the end included.
struct SampleRun {
    double start;
    double step;
    long long count;  // number of samples
    SampleRun(double from, double to)
        : start(from), step(to < from ? -kBranchStep : kBranchStep),
          count(static_cast<long long>(std::floor(std::abs(to - from) / kBranchStep + 1e-9)) + 1)
    {
        if (!std::isfinite(from) || !std::isfinite(to)) count = 0;
    }
    double at(long long i) const { return start + static_cast<double>(i) * step; }
};

// Shared by both branches of a hyperbola: grows by 60 before every sample.
struct BranchProgress {
    double value = 0;
    double maximum = 1;
    double fraction() const { return maximum > 0 ? std::min(1.0, value / maximum) : 1.0; }
};

enum class Lead { Horizontal, Vertical };

// Traces one branch pair of a figure shifted to (X, Y): at every sample the
// distance of the curve from its axis (`distance`, coordinate units, given t
// along the lead axis from the shift) gives two mirror points, each joined to
// the point recorded at the previous sample on its side. With `fromAxis` the
// recorded points start on the axis at the start position, so the first
// sample already draws. A branch stops at the first sample whose distance in
// twips exceeds `limit`. Returns false when the pass asked to stop.
template <class Distance>
bool traceBranch(Surface& surface, const ViewTransform& view, Lead lead, double shiftX, double shiftY,
                 double start, double end, Distance distance, double limit, bool fromAxis, Rgb color,
                 BranchProgress& progress, bool countProgress, PassControl& pass)
{
    const double u = view.unit();
    const bool horizontal = lead == Lead::Horizontal;
    // The figure's axis on the surface: a row for a horizontal lead, a column for a vertical one.
    const double axis = horizontal ? view.originY() - shiftY * u : view.originX() + shiftX * u;
    auto points = [&](double s, double e, SurfacePoint& a, SurfacePoint& b) {
        if (horizontal) {
            a = {s, axis - e};
            b = {s, axis + e};
        } else {
            a = {axis + e, s};
            b = {axis - e, s};
        }
    };

    SurfacePoint lastA, lastB;
    bool recorded = false;
    if (fromAxis) {
        points(start, 0, lastA, lastB);
        recorded = true;
    }
    const SampleRun run(start, end);
    for (long long i = 0; i < run.count; ++i) {
        const double s = run.at(i);
        if (countProgress) progress.value += kBranchStep;
        const double t = roundTo(horizontal ? (s - view.originX()) / u - shiftX : (view.originY() - s) / u - shiftY,
                                 1000);
        const double d = distance(t) * u;
        if (d > limit) break;
        const double e = roundHalfEven(d);
        SurfacePoint a, b;
        points(s, e, a, b);
        if (recorded) {
            surface.line(lastA.x, lastA.y, a.x, a.y, color);
            surface.line(lastB.x, lastB.y, b.x, b.y, color);
        }
        lastA = a;
        lastB = b;
        recorded = true;
        if (!pass.keepGoing(progress.fraction())) return false;
    }
    return true;
}

double rootOrZero(double v)
{
    return v > 0 ? std::sqrt(v) : 0.0;
}

// The two asymptotes y - Y = +-m (x - X): from the centre rightwards and
// leftwards for slope +m, then the same for -m, joining every sample that
// lies on the surface to the previous one.
void drawAsymptotes(Surface& surface, const ViewTransform& view, double shiftX, double shiftY, double slope,
                    Rgb color)
{
    const double u = view.unit();
    const double width = view.width();
    const double height = view.height();
    const SurfacePoint centre = view.toSurface(shiftX, shiftY);
    surface.moveTo(centre.x, centre.y);
    for (double sign : {1.0, -1.0}) {
        for (double to : {width, 0.0}) {
            // Only the direction matters: rightwards to W, leftwards to 0.
            const bool rightwards = to > 0;
            if (rightwards ? centre.x > width : centre.x < 0) continue;
            const SampleRun run(centre.x, to);
            for (long long i = 0; i < run.count; ++i) {
                const double sx = run.at(i);
                const double t = roundTo((sx - view.originX()) / u - shiftX, 100);
                const double v = sign * slope * t;
                const double r = view.originY() - (shiftY + v) * u;
                if (r >= 0 && r <= height) surface.lineTo(sx, roundHalfEven(r), color);
            }
        }
    }
}

bool drawHyperbola(Surface& surface, const ViewTransform& view, const ItemTable& table, int row, bool fociOnX,
                   Rgb color, PassControl& pass)
{
    const double a = fieldNumber(table, row, field::ConicA);
    const double b = fieldNumber(table, row, field::ConicB);
    const double shiftX = fieldNumber(table, row, field::ConicShiftX);
    const double shiftY = fieldNumber(table, row, field::ConicShiftY);
    const double u = view.unit();
    auto distance = [a, b](double t) { return b * rootOrZero(t * t / (a * a) - 1); };

    BranchProgress progress;
    if (fociOnX) {
        progress.maximum = view.width();
        const double left = view.originX() + (shiftX - a) * u;
        const double right = view.originX() + (shiftX + a) * u;
        if (!traceBranch(surface, view, Lead::Horizontal, shiftX, shiftY, left, 0, distance, view.height(), false,
                         color, progress, true, pass))
            return false;
        if (!traceBranch(surface, view, Lead::Horizontal, shiftX, shiftY, right, view.width(), distance,
                         view.height(), false, color, progress, true, pass))
            return false;
    } else {
        progress.maximum = view.height();
        const double upper = view.originY() - (shiftY + a) * u;
        const double lower = view.originY() - (shiftY - a) * u;
        if (!traceBranch(surface, view, Lead::Vertical, shiftX, shiftY, upper, 0, distance, view.width(), false,
                         color, progress, true, pass))
            return false;
        if (!traceBranch(surface, view, Lead::Vertical, shiftX, shiftY, lower, view.height(), distance,
                         view.width(), false, color, progress, true, pass))
            return false;
    }
    const double c = std::sqrt(a * a + b * b);
    if (fociOnX) {
        marker(surface, view, shiftX + c, shiftY, color);
        marker(surface, view, shiftX - c, shiftY, color);
    } else {
        marker(surface, view, shiftX, shiftY + c, color);
        marker(surface, view, shiftX, shiftY - c, color);
    }
    if (fieldNumber(table, row, field::ConicGuides) == 1)
        drawAsymptotes(surface, view, shiftX, shiftY, fociOnX ? b / a : a / b, color);
    return true;
}

bool drawParabola(Surface& surface, const ViewTransform& view, const ItemTable& table, int row, bool opensAlongX,
                  Rgb color, PassControl& pass)
{
    const double p = fieldNumber(table, row, field::ConicR);
    const double shiftX = fieldNumber(table, row, field::ConicShiftX);
    const double shiftY = fieldNumber(table, row, field::ConicShiftY);
    auto distance = [p](double t) { return rootOrZero(2 * p * t); };
    const double unlimited = std::numeric_limits<double>::infinity();

    BranchProgress progress;
    const SurfacePoint vertex = view.toSurface(shiftX, shiftY);
    if (opensAlongX) {
        const double end = p > 0 ? view.width() : 0.0;
        progress.maximum = std::abs(end - vertex.x);
        if (!traceBranch(surface, view, Lead::Horizontal, shiftX, shiftY, vertex.x, end, distance, unlimited, true,
                         color, progress, true, pass))
            return false;
        if (fieldNumber(table, row, field::ConicGuides) == 1) {
            const double sx = view.toSurface(shiftX - p / 2, 0).x;
            surface.line(sx, 0, sx, view.height(), color);
        }
        marker(surface, view, shiftX + p / 2, shiftY, color);
    } else {
        const double end = p > 0 ? 0.0 : view.height();
        progress.maximum = std::abs(end - vertex.y);
        if (!traceBranch(surface, view, Lead::Vertical, shiftX, shiftY, vertex.y, end, distance, unlimited, true,
                         color, progress, true, pass))
            return false;
        if (fieldNumber(table, row, field::ConicGuides) == 1) {
            const double sy = view.toSurface(0, shiftY - p / 2).y;
            surface.line(0, sy, view.width(), sy, color);
        }
        marker(surface, view, shiftX, shiftY + p / 2, color);
    }
    return true;
}

}  // namespace

bool DrawConic(Surface& surface, const ItemTable& table, int row, const ViewSettings& settings, PassControl& pass)
{
    const ViewTransform view = ViewTransform::of(surface, settings);
    const Rgb color = table.color(row);
    surface.setPenWidth(penWidthOf(table, row));
    bool finished = true;
    switch (table.kind(row)) {
    case KindCircle: {
        const double a = fieldNumber(table, row, field::ConicA);
        const double b = fieldNumber(table, row, field::ConicB);
        const double r = fieldNumber(table, row, field::ConicR);
        const SurfacePoint centre = view.toSurface(a, b);
        surface.circle(centre.x, centre.y, std::abs(r) * view.unit(), color);
        marker(surface, view, a, b, color);
        break;
    }
    case KindEllipse: {
        const double a = fieldNumber(table, row, field::ConicA);
        const double b = fieldNumber(table, row, field::ConicB);
        const double shiftX = fieldNumber(table, row, field::ConicShiftX);
        const double shiftY = fieldNumber(table, row, field::ConicShiftY);
        const SurfacePoint centre = view.toSurface(shiftX, shiftY);
        surface.ellipse(centre.x, centre.y, std::abs(a) * view.unit(), std::abs(b) * view.unit(), color);
        if (a >= b) {
            const double c = rootOrZero(a * a - b * b);
            marker(surface, view, shiftX + c, shiftY, color);
            marker(surface, view, shiftX - c, shiftY, color);
        } else {
            const double c = rootOrZero(b * b - a * a);
            marker(surface, view, shiftX, shiftY - c, color);
            marker(surface, view, shiftX, shiftY + c, color);
        }
        break;
    }
    case KindHyperbolaX:
    case KindHyperbolaY:
        finished = drawHyperbola(surface, view, table, row, table.kind(row) == KindHyperbolaX, color, pass);
        break;
    case KindParabolaX:
    case KindParabolaY:
        finished = drawParabola(surface, view, table, row, table.kind(row) == KindParabolaX, color, pass);
        break;
    default:
        break;
    }
    surface.setPenWidth(1);
    return finished;
}

void DrawPolyline(Surface& surface, const ItemTable& table, int row, const ViewSettings& settings)
{
    const ViewTransform view = ViewTransform::of(surface, settings);
    const Rgb color = table.color(row);
    surface.setPenWidth(penWidthOf(table, row));
    // The first segment is always drawn, from fields 11-12 to fields 13-14.
    const SurfacePoint first = view.toSurface(fieldNumber(table, row, field::FirstVertex),
                                              fieldNumber(table, row, field::FirstVertex + 1));
    const SurfacePoint second = view.toSurface(fieldNumber(table, row, field::FirstVertex + 2),
                                               fieldNumber(table, row, field::FirstVertex + 3));
    surface.moveTo(first.x, first.y);
    surface.lineTo(second.x, second.y, color);
    const std::vector<Vertex> vertices = polylineVertices(table, row);
    for (std::size_t i = 2; i < vertices.size(); ++i) {
        const SurfacePoint p = view.toSurface(vertices[i].x, vertices[i].y);
        surface.lineTo(p.x, p.y, color);
    }
    surface.setPenWidth(1);
}

}  // namespace zel
