#include "view/window_placement.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "view/surface/surface.h"

namespace zel {

namespace {

constexpr const char* kKeys[] = {"Settings/MainLeft", "Settings/MainTop", "Settings/MainWidth",
                                 "Settings/MainHeight"};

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

QRect fitOnScreen(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty()) return frame;
    QRect screen = screens.front();
    long long most = 0;
    for (const QRect& candidate : screens) {
        const QRect common = candidate.intersected(frame);
        const long long area = static_cast<long long>(common.width()) * common.height();
        if (area > most) {
            most = area;
            screen = candidate;
        }
    }
    if (screen.contains(frame)) return frame;
    QRect fitted = frame;
    fitted.setWidth(std::min(frame.width(), screen.width()));
    fitted.setHeight(std::min(frame.height(), screen.height()));
    fitted.moveLeft(std::clamp(frame.left(), screen.left(), screen.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - fitted.height()));
    return fitted;
}

WindowPlacement fitOnScreen(const WindowPlacement& placement, const QList<QRect>& screens)
{
    const QRect frame = placement.toPixels();
    const QRect fitted = fitOnScreen(frame, screens);
    return fitted == frame ? placement : WindowPlacement::fromPixels(fitted);
}

}  // namespace zel
