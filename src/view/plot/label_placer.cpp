/*
 * Records what a picture already shows, and picks a free place for a label beside a point.
 * PictureObstacles gets the surface's drawing calls. Text and dot boxes go into a flat list. Lines
 * and ovals, the ovals cut into 48 chords, are stored as segments only while curves are collected,
 * each segment indexed by the 40-pixel grid cells its extent touches. placeLabel tries the boxes
 * from labelCandidates in their order and asks coversBox and crossesCurve of each. cleared empties
 * the boxes, the segments and the cell index together, so a new picture starts from nothing.
 */
#include "view/plot/label_placer.h"

#include <algorithm>
#include <cmath>

#include "core/units.h"

namespace zel {

namespace {

// The cell side is 40 pixels in twips, so crossesCurve only tests the segments listed in the few
// cells a label box covers.
constexpr double kCell = 40 * kTwipsPerPixel;
// The number of cells a segment's extent touches is capped; for example, one spanning 65 by 64
// cells (4160) is not recorded.
constexpr long long kMaxCellsPerSegment = 4096;
// How many times the clearance the farthest places keep from the point.
constexpr int kRings = 4;

// The grid cell of a coordinate; coordinates far off any surface share the
// outermost cells (and never overflow the conversion).
long long cellOf(double v) { return static_cast<long long>(std::clamp(std::floor(v / kCell), -1e9, 1e9)); }

// Whether the segment from (x1, y1) to (x2, y2) meets the box (Liang-Barsky clipping).
bool segmentMeetsBox(double x1, double y1, double x2, double y2, const TextBox& box)
{
    // t0..t1 is the part of the segment, as a fraction of its length, still inside the box; each
    // of the four sides (left, right, top, bottom) narrows it.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - box.left, box.right - x1, y1 - box.top, box.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this side lies wholly outside it when q is negative; otherwise
        // this side sets no bound.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this side, raising the start. For example,
        // x1 = 0, x2 = 10 and box.left = 5 give p = -10, q = -5 and t = 0.5. A positive p means it
        // leaves, lowering the end.
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        // An empty range means the segment misses the box.
        if (t0 > t1) return false;
    }
    return true;
}

bool inside(const TextBox& box, const TextBox& bounds)
{
    // A box touching the bounds' edges still counts as inside.
    return box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right && box.bottom <= bounds.bottom;
}

}  // namespace

void PictureObstacles::cleared()
{
    boxes_.clear();
    segments_.clear();
    cells_.clear();
}

void PictureObstacles::lineDrawn(double x1, double y1, double x2, double y2)
{
    if (collectingCurves_) addSegment(x1, y1, x2, y2);
}

void PictureObstacles::ovalDrawn(double cx, double cy, double rx, double ry)
{
    // Outlines count only while curves are collected; discs and texts are always taken.
    if (!collectingCurves_) return;
    // The outline is stored as 48 chords of 7.5 degrees each, just as drawn lines are.
    constexpr int kSteps = 48;
    constexpr double kTurn = 6.283185307179586;
    for (int i = 0; i < kSteps; ++i) {
        const double a = kTurn * i / kSteps, b = kTurn * (i + 1) / kSteps;
        addSegment(cx + rx * std::cos(a), cy + ry * std::sin(a), cx + rx * std::cos(b), cy + ry * std::sin(b));
    }
}

void PictureObstacles::discDrawn(double cx, double cy, double radius)
{
    addBox({cx - radius, cy - radius, cx + radius, cy + radius});
}

void PictureObstacles::textWritten(const TextBox& box) { addBox(box); }

void PictureObstacles::addSegment(double x1, double y1, double x2, double y2)
{
    // A segment with any non-finite end is dropped before cellOf sees it.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    const long long cx0 = cellOf(std::min(x1, x2)), cx1 = cellOf(std::max(x1, x2));
    const long long cy0 = cellOf(std::min(y1, y2)), cy1 = cellOf(std::max(y1, y2));
    // A segment far longer than any surface is not a curve a label meets.
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kMaxCellsPerSegment) return;
    // segments_ only grows until cleared, so the indices stored in cells_ stay valid.
    const std::size_t index = segments_.size();
    segments_.push_back({x1, y1, x2, y2});
    for (long long cx = cx0; cx <= cx1; ++cx)
        for (long long cy = cy0; cy <= cy1; ++cy) cells_[cellKey(cx, cy)].push_back(index);
}

bool PictureObstacles::coversBox(const TextBox& box) const
{
    // Every text and dot box is tested; boxes have no grid.
    return std::any_of(boxes_.begin(), boxes_.end(), [&](const TextBox& b) { return overlaps(b, box); });
}

bool PictureObstacles::crossesCurve(const TextBox& box) const
{
    // A segment that meets the box has a point inside it, and that point is in a cell both share,
    // so no meeting segment is skipped. A segment listed in several of these cells may be tested
    // more than once.
    for (long long cx = cellOf(box.left); cx <= cellOf(box.right); ++cx)
        for (long long cy = cellOf(box.top); cy <= cellOf(box.bottom); ++cy) {
            const auto found = cells_.find(cellKey(cx, cy));
            if (found == cells_.end()) continue;
            for (std::size_t i : found->second) {
                const Segment& s = segments_[i];
                if (segmentMeetsBox(s.x1, s.y1, s.x2, s.y2, box)) return true;
            }
        }
    return false;
}

std::vector<TextBox> labelCandidates(SurfacePoint anchor, double width, double height, double clearance)
{
    std::vector<TextBox> out;
    const double x = anchor.x, y = anchor.y;
    // Ring 1 is `clearance` away and ring 4 four times as far, with 8 boxes per ring, 32 in all.
    // For example, with anchor (1000, 1000), clearance 100, width 300 and height 200, the ring-1
    // upper-right box spans 1100..1400 across and 700..900 down.
    for (int ring = 1; ring <= kRings; ++ring) {
        const double d = clearance * ring;
        const double corners[][2] = {
            {x + d, y - d - height},               // upper right
            {x + d, y + d},                        // lower right
            {x - d - width, y - d - height},       // upper left
            {x - d - width, y + d},                // lower left
            {x - width / 2, y - d - height},       // above
            {x - width / 2, y + d},                // below
            {x + d, y - height / 2},               // right
            {x - d - width, y - height / 2},       // left
        };
        for (const auto& c : corners) out.push_back({c[0], c[1], c[0] + width, c[1] + height});
    }
    return out;
}

std::optional<TextBox> placeLabel(const PictureObstacles& obstacles, SurfacePoint anchor, double width, double height,
                                  double clearance, const TextBox& bounds)
{
    const std::vector<TextBox> candidates = labelCandidates(anchor, width, height, clearance);
    std::optional<TextBox> overCurve;
    for (const TextBox& box : candidates) {
        // A box off the surface or over a text or dot is never returned, not even as a fallback.
        if (!inside(box, bounds) || obstacles.coversBox(box)) continue;
        if (!obstacles.crossesCurve(box)) return box;
        // The first box that is free of texts but crosses a curve is kept, and a later box free of
        // curves still wins over it.
        if (!overCurve) overCurve = box;
    }
    return overCurve;
}

}  // namespace zel
