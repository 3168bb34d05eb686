#pragma once

#include <QRectF>
#include <QSettings>
#include <QList>
#include <QRect>

#include "widgets/screen_placement.h"

namespace zel {

// The main window's outer frame in twips, from the top left of the screen.
struct WindowPlacement {
    double left = 1000;
    double top = 1000;
    double width = 6500;
    double height = 6500;

    QRect toPixels() const;
    static WindowPlacement fromPixels(const QRect& frame);
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The placement kept in the per-user settings store: section "Settings",
// keys "MainLeft", "MainTop", "MainWidth", "MainHeight", decimal text in
// twips. A missing key, or one that does not hold a number, gives its default.
WindowPlacement loadPlacement(QSettings& store);
void savePlacement(QSettings& store, const WindowPlacement& placement);

// A placement that would put part of the window off the available area of
// its screen is moved onto that area and, when it is larger, shrunk to fit.
// Its screen is the one it overlaps most; one that overlaps none goes to the
// primary screen. Screens are given by their available areas in pixels, the
// primary one first. A placement that fits is returned unchanged.
WindowPlacement fitOnScreen(const WindowPlacement& placement, const QList<QRect>& screens);

}  // namespace zel
