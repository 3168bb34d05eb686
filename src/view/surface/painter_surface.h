#pragma once

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "view/surface/surface.h"

class QPaintDevice;

namespace zel {

// A surface that paints straight onto any paint device (an SVG generator, a
// printer, a picture) with one QPainter, antialiased, one device unit per
// logical pixel (15 twips). Nothing is retained beyond what the device keeps:
// a clear paints a rectangle of the background colour over the surface.
// Lines that continue each other in the same colour and pen width are
// gathered into one path, so a curve reaches a vector device as one path
// rather than as hundreds of separate segments. Needs a QGuiApplication for
// text.
class PainterSurface : public Surface {
public:
    // Starts painting on `device`; set the surface size to the device's size
    // in twips before drawing.
    explicit PainterSurface(QPaintDevice& device);
    // Paints with a painter that is already active and stays its caller's
    // (a printer takes one painter for the whole page): one painter unit,
    // as its window and viewport map it, is one logical pixel.
    explicit PainterSurface(QPainter& painter);
    ~PainterSurface() override;

    // Ends painting (an SVG generator writes its file then); a painter given
    // by the caller is only left with everything drawn, and stays active.
    // Drawing calls after it are ignored.
    void finish();

    // How many times its point size a text of the given size is drawn, in
    // the painter's units (a printed page keeps text at its size on paper
    // while the picture is scaled). Empty (the default): 1.
    void setTextScale(std::function<double(double points)> scale) { textScale_ = std::move(scale); }

    double lineHeight() const override;
    double textWidth(const std::string& text) const override;

protected:
    void resizeImage(double, double) override {}
    void fill(Rgb color) override;
    void drawLine(double x1, double y1, double x2, double y2, Rgb color) override;
    void drawEllipse(double cx, double cy, double rx, double ry, Rgb color, bool isCircle) override;
    void drawPolygon(const std::vector<SurfacePoint>& points, Rgb color, double opacity) override;
    void drawText(double x, double y, const std::string& text) override;
    void drawDisc(double cx, double cy, double radius, Rgb color) override;

private:
    // Paints the gathered lines, if any.
    void flushPath();

    bool active() const { return !finished_ && painter_.isActive(); }
    double textScale() const;

    QPainter ownPainter_;
    QPainter& painter_;
    bool finished_ = false;
    QPainterPath path_;
    QPointF pathEnd_;
    Rgb pathColor_ = 0;
    int pathWidth_ = 1;
    std::function<double(double)> textScale_;
};

}  // namespace zel
