/*
 * Lays out and paints one printed page of the main window. printedWindowPlacement turns the
 * surface size, the strip height, the coordinate origin and the options into a PrintInput for
 * placePrintedPicture. paintPrintedWindow maps that placement's cut of the surface onto a device
 * rectangle at the placement's scale and draws the table there with text scaled for paper. It then
 * paints the status strip directly below the picture. paintPrintedPage opens a painter on a
 * QPrinter, takes its paint rectangle at the printer's resolution as the area, and reports failure
 * from begin, from end or from the printer's state.
 */
#include "shell/output/print_page.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "view/plot/drawing.h"
#include "view/plot/pass_control.h"
#include "view/plot/view_transform.h"
#include "view/surface/painter_surface.h"

namespace zel {

namespace {

QRect wholeRect(const PrintRect& r)
{
    const int left = static_cast<int>(std::lround(r.x));
    const int top = static_cast<int>(std::lround(r.y));
    return QRect(QPoint(left, top), QPoint(static_cast<int>(std::lround(r.x + r.width)) - 1,
                                           static_cast<int>(std::lround(r.y + r.height)) - 1));
}

}  // namespace

QRect printedPictureRect(const QSize& picturePixels, const QRect& paintArea, double dpi)
{
    PrintInput input;
    input.pageWidth = paintArea.width();
    input.pageHeight = paintArea.height();
    input.dpi = dpi;
    input.pictureWidth = picturePixels.width();
    input.pictureHeight = picturePixels.height();
    // No strip and no origin are set, so only the picture's size and the page decide this
    // placement.
    input.scale = PrintScale::FitPage;
    const PrintPlacement placed = placePrintedPicture(input);
    if (placed.picture.empty()) return {};
    // The tolerance keeps a width computed as 199.9999999999 at 200 instead of 199; the result is
    // never below one pixel.
    const int width = std::max(1, static_cast<int>(std::floor(placed.picture.width + 1e-9)));
    const int height = std::max(1, static_cast<int>(std::floor(placed.picture.height + 1e-9)));
    // Placed at the area's top left, not at the placement's own x and y.
    return QRect(paintArea.topLeft(), QSize(width, height));
}

PrintPlacement printedWindowPlacement(const QRect& paintArea, double dpi, const PrintedWindow& window,
                                      const PrintOptions& options)
{
    // ViewTransform works in twips, so the origin it finds is turned back into logical pixels for
    // the layout.
    const double width = window.surface.width() * kTwipsPerPixel;
    const double height = window.surface.height() * kTwipsPerPixel;
    const ViewTransform view(width, height, window.settings.gridStep(), window.settings.OriginShiftX,
                             window.settings.OriginShiftY);
    PrintInput input;
    input.pageWidth = paintArea.width();
    input.pageHeight = paintArea.height();
    input.dpi = dpi;
    input.pictureWidth = window.surface.width();
    input.pictureHeight = window.surface.height();
    // The strip counts only when the options ask for it and there is a routine to paint it; a
    // negative height counts as none.
    input.stripHeight = options.statusBar && window.paintStrip ? std::max(0, window.stripHeight) : 0;
    input.originX = view.originX() / kTwipsPerPixel;
    input.originY = view.originY() / kTwipsPerPixel;
    input.scale = options.scale;
    return placePrintedPicture(input);
}

void paintPrintedWindow(QPainter& painter, const QRect& paintArea, double dpi, const PrintedWindow& window,
                        const PrintOptions& options)
{
    UninterruptedPass pass;
    paintPrintedWindow(painter, paintArea, dpi, window, options, pass);
}

void paintPrintedWindow(QPainter& painter, const QRect& paintArea, double dpi, const PrintedWindow& window,
                        const PrintOptions& options, PassControl& progress)
{
    const PrintPlacement placed = printedWindowPlacement(paintArea, dpi, window, options);
    if (placed.picture.empty()) return;
    const QPoint corner = paintArea.topLeft();

    painter.save();
    // One painter unit is one logical pixel of the surface, wherever the
    // device's resolution puts it; the window shows the part that is cut.
    // The cut in whole pixels, the page's rectangle at exactly the scale.
    const QRect cut = wholeRect(placed.cut);
    // Cut size times the scale: a 640 × 480 cut at scale 1.5 fills 960 × 720 device units.
    const QRect target(corner, QSize(static_cast<int>(std::lround(cut.width() * placed.pictureScale)),
                                     static_cast<int>(std::lround(cut.height() * placed.pictureScale))));
    // The viewport and window map the cut onto the target, so drawing outside the cut is clipped
    // away.
    painter.setClipRect(target);
    painter.setViewport(target);
    painter.setWindow(cut);
    {
        PainterSurface surface(painter);
        const double paperScale = placed.paperScale();
        // Each text size in points is scaled for paper through printedTextScale with this page's
        // paper scale.
        surface.setTextScale([paperScale](double points) { return printedTextScale(points, paperScale); });
        // The whole surface size is given, not the cut, so coordinates match the screen and the
        // window picks the part shown.
        surface.setSize(window.surface.width() * kTwipsPerPixel, window.surface.height() * kTwipsPerPixel);
        drawPicture(surface, window.table, window.settings, progress);
        surface.finish();
    }
    if (!placed.strip.empty()) {
        // The status bar as the widgets painted it, at its size on screen.
        const QRect strip(QPoint(corner.x(), target.bottom() + 1),
                          QSize(static_cast<int>(std::lround(placed.strip.width)),
                                static_cast<int>(std::lround(placed.strip.height))));
        // Resets the world transform and remaps viewport and window, so the strip paints in its
        // own logical pixels, from its top left at the origin.
        painter.setWorldTransform(QTransform());
        painter.setViewport(strip);
        const QRect shown(0, 0, static_cast<int>(std::lround(placed.stripWidth)), window.stripHeight);
        painter.setWindow(shown);
        painter.setClipRect(shown);
        window.paintStrip(painter);
    }
    // Undoes the clip, viewport and window set above, so the caller's painter is as it was.
    painter.restore();
}

bool paintPrintedPage(QPrinter& printer, const PrintedWindow& window, const PrintOptions& options)
{
    UninterruptedPass pass;
    return paintPrintedPage(printer, window, options, pass);
}

bool paintPrintedPage(QPrinter& printer, const PrintedWindow& window, const PrintOptions& options,
                      PassControl& progress)
{
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const int dpi = printer.resolution();
    // The area starts at 0,0 because the printer's painter starts at the printable area's top
    // left.
    const QRect area(QPoint(0, 0), printer.pageLayout().paintRectPixels(dpi).size());
    paintPrintedWindow(painter, area, dpi, window, options, progress);
    if (!painter.end()) return false;
    // end() can succeed while the printer has already failed or been aborted, so its state is
    // checked too.
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace zel
