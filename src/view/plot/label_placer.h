#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "view/surface/surface.h"

namespace zel {

// What a picture already shows that a label must not cover: the boxes of
// its texts (tick numbers, axis names, legend lines, labels) and dots, and
// the lines of its curves. It watches the surface the picture is drawn on:
// texts and dots are always taken, lines and outlines only while curves
// are collected (the items, not the grid and the axes), and a clear forgets
// everything.
class PictureObstacles : public SurfaceWatcher {
public:
    void cleared() override;
    void lineDrawn(double x1, double y1, double x2, double y2) override;
    void ovalDrawn(double cx, double cy, double rx, double ry) override;
    void discDrawn(double cx, double cy, double radius) override;
    void textWritten(const TextBox& box) override;

    void setCollectingCurves(bool on) { collectingCurves_ = on; }
    bool collectingCurves() const { return collectingCurves_; }

    void addBox(const TextBox& box) { boxes_.push_back(box); }
    void addSegment(double x1, double y1, double x2, double y2);

    bool coversBox(const TextBox& box) const;    // a text or dot box overlaps it
    bool crossesCurve(const TextBox& box) const;  // a curve's line runs through it
    const std::vector<TextBox>& boxes() const { return boxes_; }

private:
    struct Segment {
        double x1, y1, x2, y2;
    };
    static unsigned long long cellKey(long long cx, long long cy)
    {
        return (static_cast<unsigned long long>(cx) << 32) ^ (static_cast<unsigned long long>(cy) & 0xffffffffULL);
    }

    std::vector<TextBox> boxes_;
    std::vector<Segment> segments_;
    // Segments by the grid cells their extent touches, for quick look-ups.
    std::unordered_map<unsigned long long, std::vector<std::size_t>> cells_;
    bool collectingCurves_ = false;
};

// Where a label of `width` by `height` twips goes beside the point `anchor`,
// `clearance` twips away from it (the dot's radius and a gap): the places
// around the point in a fixed order (upper right, lower right, upper left,
// lower left, above, below, right, left; then the same two, three and
// four times as far out), the first that lies on the surface (`bounds`) and
// overlaps no box of `obstacles` nor any curve; failing that, the first
// that overlaps no box. No place: no value (the label is left out rather
// than written over another text).
std::optional<TextBox> placeLabel(const PictureObstacles& obstacles, SurfacePoint anchor, double width, double height,
                                  double clearance, const TextBox& bounds);

// The places placeLabel tries, in its order.
std::vector<TextBox> labelCandidates(SurfacePoint anchor, double width, double height, double clearance);

}  // namespace zel
