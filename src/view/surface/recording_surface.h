#pragma once

#include <string>
#include <vector>

#include "view/surface/surface.h"

namespace zel {

// One recorded primitive with the drawing state it was drawn in.
struct SurfaceOp {
    enum class Kind { Fill, Line, Circle, Ellipse, Text, Polygon, Disc };
    Kind kind = Kind::Fill;
    double x1 = 0, y1 = 0;  // line start, centre, or text corner
    double x2 = 0, y2 = 0;  // line end, or the two semi-axes / radius (a disc's radius in x2)
    Rgb color = 0;          // stroke or fill colour; text colour for texts
    int penWidth = 1;
    std::string text;
    double fontSize = 0;
    bool bold = false;
    bool transparentText = true;
    Rgb backColor = 0;
    std::vector<SurfacePoint> points;  // a polygon's corners
    double opacity = 1;                // a polygon's
};

// A surface that keeps every primitive, for tests that check exact geometry.
// Text metrics are fixed: a line is 25 twips per point high and every
// character is half a line height wide.
class RecordingSurface : public Surface {
public:
    RecordingSurface(double width = 0, double height = 0) { setSize(width, height); }

    std::vector<SurfaceOp> ops;

    std::vector<SurfaceOp> opsOf(SurfaceOp::Kind kind) const;
    std::vector<SurfaceOp> texts() const { return opsOf(SurfaceOp::Kind::Text); }
    std::vector<SurfaceOp> lines() const { return opsOf(SurfaceOp::Kind::Line); }
    std::vector<SurfaceOp> discs() const { return opsOf(SurfaceOp::Kind::Disc); }
    // The box a recorded text covers in this surface's fixed metrics.
    TextBox boxOf(const SurfaceOp& text) const;
    void forget() { ops.clear(); }

    double lineHeight() const override { return fontSize() * 25.0; }
    double textWidth(const std::string& text) const override;

protected:
    void resizeImage(double, double) override {}
    void fill(Rgb color) override;
    void drawLine(double x1, double y1, double x2, double y2, Rgb color) override;
    void drawEllipse(double cx, double cy, double rx, double ry, Rgb color, bool isCircle) override;
    void drawText(double x, double y, const std::string& text) override;
    void drawPolygon(const std::vector<SurfacePoint>& points, Rgb color, double opacity) override;
    void drawDisc(double cx, double cy, double radius, Rgb color) override;

private:
    SurfaceOp withState(SurfaceOp::Kind kind) const;
};

// Draws recorded primitives onto `target` in their order, each in its
// recorded pen width (texts in their recorded font, colour and box), so a
// picture recorded on one thread can be painted on another. Lines keep their
// two ends, so consecutive lines reach the target as a continued path. The
// target's pen width and text state are as before afterwards; its current
// point is the end of the last primitive.
void replay(const std::vector<SurfaceOp>& ops, Surface& target);

}  // namespace zel
