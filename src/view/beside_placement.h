#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace zel {

// Where a tool window of `size` stands beside the window `owner` (frames in
// pixels), so that it covers none of it: right of it on its screen when
// there is room, else left of it, else at the right edge of that screen
// (over the owner's right part, the least of it). Its top is the owner's,
// moved onto the screen. The owner's screen is the one it overlaps most,
// the first one (the primary) when it overlaps none; screens are given by
// their available areas.
QRect placeBeside(const QRect& owner, const QSize& size, const QList<QRect>& screens);

}  // namespace zel
