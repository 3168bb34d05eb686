/*
 * Plain rectangle arithmetic for placing windows, plus one call that reads the live screens from
 * Qt. screenOf chooses a screen by overlap area. fitOnScreen, besideOwner and widenedForPanel each
 * resolve their screen through screenOf and then clamp against that one rectangle, so any list of
 * rectangles can be passed in. availableScreens supplies the real list with the primary first.
 */
#include "widgets/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace zel {

QRect screenOf(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty()) return {};
    // Starting from the first entry and replacing it only on a strictly larger overlap keeps the
    // earlier screen when overlaps tie or when none overlaps at all.
    QRect screen = screens.front();
    long long most = 0;
    for (const QRect& candidate : screens) {
        const QRect common = candidate.intersected(frame);
        // A frame that misses the candidate gives an empty intersection and area 0. The 64-bit
        // product keeps large sides, such as 50000 by 50000, from overflowing int.
        const long long area = static_cast<long long>(common.width()) * common.height();
        if (area > most) {
            most = area;
            screen = candidate;
        }
    }
    return screen;
}

QRect fitOnScreen(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty()) return frame;
    const QRect screen = screenOf(frame, screens);
    if (screen.contains(frame)) return frame;
    QRect fitted = frame;
    // Shrinking first keeps each clamp's low bound at or below its high bound, as std::clamp
    // requires. Example: on a screen from 0 to 1919, a frame at left 1800 that is 400 wide keeps
    // its width, and its left clamps to 1920 - 400 = 1520.
    fitted.setWidth(std::min(frame.width(), screen.width()));
    fitted.setHeight(std::min(frame.height(), screen.height()));
    fitted.moveLeft(std::clamp(frame.left(), screen.left(), screen.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - fitted.height()));
    return fitted;
}

QRect besideOwner(const QRect& owner, const QSize& window, const QList<QRect>& screens)
{
    const QRect screen = screenOf(owner, screens);
    QRect placed(QPoint(owner.right() + 1, owner.top()), window);
    // Only overflow on the right is tested. Example: owner 100..899, window 300 wide, screen
    // 0..1000: 900..1199 overflows and 100 - 300 < 0, so the left becomes 900 - 300 = 600,
    // overlapping the owner.
    if (!screen.isEmpty() && placed.right() > screen.right()) {
        if (owner.left() - window.width() >= screen.left()) placed.moveLeft(owner.left() - window.width());
        else placed.moveLeft(owner.right() + 1 - window.width());
    }
    // Fitted on the owner's screen, whichever screen the place overlaps.
    return screen.isEmpty() ? placed : fitOnScreen(placed, {screen});
}

QRect widenedForPanel(const QRect& frame, int panelWidth, const QList<QRect>& screens)
{
    // A negative panel width counts as 0.
    QRect wider = frame.adjusted(0, 0, std::max(0, panelWidth), 0);
    if (screens.isEmpty()) return wider;
    const QRect screen = screenOf(frame, screens);
    // Capped at the screen's width, but never narrower than the frame already was. Example: 1500 +
    // 600 on a 1920 screen gives 1920.
    if (wider.width() > screen.width()) wider.setWidth(std::max(frame.width(), screen.width()));
    if (wider.right() > screen.right()) wider.moveRight(std::max(screen.right(), frame.right()));
    // Pinned only when the original frame started on the screen.
    if (wider.left() < screen.left() && frame.left() >= screen.left()) wider.moveLeft(screen.left());
    return wider;
}

QList<QRect> availableScreens()
{
    QList<QRect> screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    // The primary is put first, so it is the screen screenOf falls back to.
    if (primary) screens << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary) screens << screen->availableGeometry();
    return screens;
}

}  // namespace zel
