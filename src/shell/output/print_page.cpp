#include "shell/output/print_page.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "view/plot/drawing.h"
#include "view/plot/pass_control.h"
#include "view/surface/painter_surface.h"

namespace zel {

QRect printedPictureRect(const QSize& picturePixels, const QRect& paintArea, double dpi)
{
    if (picturePixels.isEmpty() || paintArea.isEmpty() || dpi <= 0) return {};
    double scale = dpi / kPrintPixelsPerInch;
    scale = std::min({scale, paintArea.width() / double(picturePixels.width()),
                      paintArea.height() / double(picturePixels.height())});
    const int width = std::max(1, static_cast<int>(std::floor(picturePixels.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::floor(picturePixels.height() * scale)));
    return QRect(paintArea.topLeft(), QSize(width, height));
}

void paintPrintedWindow(QPainter& painter, const QRect& paintArea, double dpi, const PrintedWindow& window)
{
    UninterruptedPass pass;
    paintPrintedWindow(painter, paintArea, dpi, window, pass);
}

void paintPrintedWindow(QPainter& painter, const QRect& paintArea, double dpi, const PrintedWindow& window,
                        PassControl& progress)
{
    const int stripHeight = window.paintStrip ? std::max(0, window.stripHeight) : 0;
    const QSize picture(window.surface.width(), window.surface.height() + stripHeight);
    const QRect target = printedPictureRect(picture, paintArea, dpi);
    if (target.isEmpty()) return;

    painter.save();
    painter.setClipRect(target);
    // One painter unit is one logical pixel of the window, wherever the
    // device's resolution puts it.
    painter.setViewport(target);
    painter.setWindow(QRect(QPoint(0, 0), picture));
    {
        PainterSurface surface(painter);
        surface.setSize(window.surface.width() * kTwipsPerPixel, window.surface.height() * kTwipsPerPixel);
        drawPicture(surface, window.table, window.settings, progress);
        surface.finish();
    }
    if (stripHeight > 0) {
        painter.setWorldTransform(QTransform());  // the window and viewport stay
        painter.setClipRect(QRect(0, window.surface.height(), picture.width(), stripHeight));
        painter.translate(0, window.surface.height());
        window.paintStrip(painter);
    }
    painter.restore();
}

bool paintPrintedPage(QPrinter& printer, const PrintedWindow& window)
{
    UninterruptedPass pass;
    return paintPrintedPage(printer, window, pass);
}

bool paintPrintedPage(QPrinter& printer, const PrintedWindow& window, PassControl& progress)
{
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const int dpi = printer.resolution();
    const QRect area(QPoint(0, 0), printer.pageLayout().paintRectPixels(dpi).size());
    paintPrintedWindow(painter, area, dpi, window, progress);
    if (!painter.end()) return false;
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace zel
