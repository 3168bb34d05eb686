#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <utility>
#include <vector>

#include "view/surface/qt_painting.h"
#include "view/surface/surface.h"

namespace zel {

// The program's surface: paints with QPainter, antialiased, on a retained
// QImage. The image holds devicePixelRatio device pixels per logical pixel so
// that it stays sharp on HiDPI screens. Needs a QGuiApplication for text.
//
// Lines that continue one another in one colour and pen width are gathered
// and stroked together when anything else is drawn or the image is read:
// points within a tenth of a pixel of a straight segment are merged into it,
// and one-pixel lines are stroked as polylines of up to 32 points. Wider
// pens stroke each merged segment on its own, flat, with round dots at the
// ends and where the line turns.
class ImageSurface : public Surface {
public:
    explicit ImageSurface(double devicePixelRatio = 1.0);

    const QImage& image() const;
    // The image at one device pixel per logical pixel, for saving to files.
    QImage logicalImage() const;

    void setDevicePixelRatio(double ratio);
    double devicePixelRatio() const { return ratio_; }

    double lineHeight() const override;
    double textWidth(const std::string& text) const override;

protected:
    void resizeImage(double width, double height) override;
    void fill(Rgb color) override;
    void drawLine(double x1, double y1, double x2, double y2, Rgb color) override;
    void drawEllipse(double cx, double cy, double rx, double ry, Rgb color, bool isCircle) override;
    void drawPolygon(const std::vector<SurfacePoint>& points, Rgb color, double opacity) override;
    void drawText(double x, double y, const std::string& text) override;
    void drawDisc(double cx, double cy, double radius, Rgb color) override;

    // Called after every change of the image (for a widget to update) and
    // after every change of its size.
    virtual void imageChanged() {}
    virtual void imageResized() {}

private:
    // Strokes the gathered lines, if any.
    void flushStrokes() const;
    void strokeWide(QPainter& painter, QPen pen, const std::vector<SurfacePoint>& points) const;
    void rebuildImage();
    // Fills a rectangle of logical pixels with an opaque colour. Columns
    // (taller than wide) wait until something else is drawn or the image is
    // read, and are then written together, row by row.
    void fillPixels(const QRect& logical, Rgb color);
    void flushFills() const;
    // One painter stays open across drawing calls (opening one per line is
    // most of the cost of a picture); it ends before the image is read,
    // filled or replaced.
    QPainter& painter() const;
    void endPainting() const;

    mutable QImage image_;
    mutable std::unique_ptr<QPainter> painter_;
    mutable std::vector<std::pair<QRect, QRgb>> pendingFills_;
    double ratio_;
    // The gathered lines: their points in twips, colour and pen width.
    mutable std::vector<SurfacePoint> stroke_;
    Rgb strokeColor_ = 0;
    int strokeWidth_ = 1;
};

}  // namespace zel
