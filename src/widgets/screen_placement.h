#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace zel {

// Window geometry over the screens, as plain rectangles in pixels. Screens
// are given by their available areas, the primary one first; a window's
// screen is the one its frame overlaps most, the primary one when it
// overlaps none.

// The available area of the screen `frame` belongs to (an empty rectangle
// when there are no screens).
QRect screenOf(const QRect& frame, const QList<QRect>& screens);

// A frame that would put part of the window off the available area of its
// screen is moved onto that area and, when it is larger, shrunk to fit. A
// frame that fits is returned unchanged.
QRect fitOnScreen(const QRect& frame, const QList<QRect>& screens);

// Where a tool window of frame size `window` first opens beside its owner
// (frame `owner`), so that it never covers the middle of the owner's
// drawing: right of the owner on the owner's screen when there is room
// there, else left of it, else against the owner's right edge (inside it).
// Its top is the owner's top; the result is fitted on that screen.
QRect besideOwner(const QRect& owner, const QSize& window, const QList<QRect>& screens);

// The frame of a window that makes room for a side panel `panelWidth`
// wide at its right: wider by that much where its screen has room (moved
// left when the room lies there), as wide as its screen allows otherwise.
QRect widenedForPanel(const QRect& frame, int panelWidth, const QList<QRect>& screens);

// The available areas of the screens the program runs on, the primary one
// first.
QList<QRect> availableScreens();

}  // namespace zel
