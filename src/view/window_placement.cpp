/*
 * Converts the main window's frame between twips and pixels, stores it as decimal text under four
 * keys of a settings store, and fits it onto the available screen areas. On loading, each key
 * falls back to the struct's default on its own. Fitting is done on the pixel frame, and the
 * result is converted back only when that frame moved.
 */
#include "view/window_placement.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "view/surface/surface.h"

namespace zel {

namespace {

constexpr const char* kKeys[] = {"Settings/MainLeft", "Settings/MainTop", "Settings/MainWidth",
                                 "Settings/MainHeight"};

// A missing key, or text that parseNumber rejects, gives the fallback.
double readKey(QSettings& store, const char* key, double fallback)
{
    const QVariant value = store.value(key);
    if (!value.isValid()) return fallback;
    const auto number = parseNumber(value.toString().toStdString());
    return number ? *number : fallback;
}

int toPixel(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace

QRect WindowPlacement::toPixels() const
{
    // Width and height are kept at least 1 pixel, so a tiny stored size still gives a non-empty
    // frame.
    return QRect(toPixel(left), toPixel(top), std::max(1, toPixel(width)), std::max(1, toPixel(height)));
}

WindowPlacement WindowPlacement::fromPixels(const QRect& frame)
{
    return {frame.x() * kTwipsPerPixel, frame.y() * kTwipsPerPixel, frame.width() * kTwipsPerPixel,
            frame.height() * kTwipsPerPixel};
}

WindowPlacement loadPlacement(QSettings& store)
{
    const WindowPlacement defaults;
    return {readKey(store, kKeys[0], defaults.left), readKey(store, kKeys[1], defaults.top),
            readKey(store, kKeys[2], defaults.width), readKey(store, kKeys[3], defaults.height)};
}

void savePlacement(QSettings& store, const WindowPlacement& placement)
{
    const double values[] = {placement.left, placement.top, placement.width, placement.height};
    for (int i = 0; i < 4; ++i)
        store.setValue(kKeys[i], QString::fromStdString(formatNumber(static_cast<float>(values[i]), 7)));
    store.sync();
}

WindowPlacement fitOnScreen(const WindowPlacement& placement, const QList<QRect>& screens)
{
    const QRect frame = placement.toPixels();
    const QRect fitted = fitOnScreen(frame, screens);
    // When the pixel frame is unchanged, the original placement is returned, which keeps twip
    // values that rounding to pixels would otherwise lose.
    return fitted == frame ? placement : WindowPlacement::fromPixels(fitted);
}

}  // namespace zel
