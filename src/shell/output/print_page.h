#pragma once

#include <QRect>
#include <QSize>
#include <functional>

#include "document/item_table.h"
#include "settings/print_layout.h"
#include "settings/view_settings.h"
#include "view/plot/pass_control.h"

class QPainter;
class QPrinter;

namespace zel {

// What a printed page shows: the main window's client area as it looks on
// screen. The drawing surface is drawn afresh through the one drawing
// routine at the device's resolution; the strip below it (the status bar
// and the progress bar, when shown) is painted as the widgets painted it.
// A copy of its own: the page may be painted on a worker thread while the
// drawing changes, so the strip must not paint widgets there (an image of
// them will do).
struct PrintedWindow {
    ItemTable table;
    ViewSettings settings;
    QSize surface;     // logical pixels
    int stripHeight = 0;  // logical pixels, below the surface
    // Paints the strip with its top left corner at the painter's origin,
    // one painter unit to a logical pixel. Empty: no strip.
    std::function<void(QPainter&)> paintStrip;
};

// One logical pixel on paper at actual size: 15 twips, a 96th of an inch,
// so a centimetre of the coordinate system is a centimetre on the page.
inline constexpr double kPrintPixelsPerInch = 96.0;

// Where a picture of `picturePixels` lies on a page whose printable area is
// `paintArea` (device units) at `dpi` device units per inch when the whole
// of it is printed: at the top left, at its size on screen, shrunk
// (keeping its proportions) only where that would not fit.
QRect printedPictureRect(const QSize& picturePixels, const QRect& paintArea, double dpi);

// The page's layout (placePrintedPicture) for the window under `options`.
PrintPlacement printedWindowPlacement(const QRect& paintArea, double dpi, const PrintedWindow& window,
                                      const PrintOptions& options);

// Paints the page on an active painter whose origin is the top left of the
// printable area: the picture at the scale `options` chooses, its text at
// its size on screen in points on paper (never below 8 pt), the status bar
// under it at its size on screen unless `options` leaves it off. Leaves
// the painter's state as it found it. The drawing tells its progress to
// `progress`.
void paintPrintedWindow(QPainter& painter, const QRect& paintArea, double dpi, const PrintedWindow& window,
                        const PrintOptions& options, PassControl& progress);
void paintPrintedWindow(QPainter& painter, const QRect& paintArea, double dpi, const PrintedWindow& window,
                        const PrintOptions& options = {});

// Opens a painter on the printer, paints the one page and ends it (which
// hands the job to the print system). False when the printer could not be
// started or reported a failure. May run on a worker thread (Qt paints on
// a printer from any one thread at a time).
bool paintPrintedPage(QPrinter& printer, const PrintedWindow& window, const PrintOptions& options,
                      PassControl& progress);
bool paintPrintedPage(QPrinter& printer, const PrintedWindow& window, const PrintOptions& options = {});

}  // namespace zel
