/*
 * Picks where a tool window of a given size stands next to an owner window, on the screen the
 * owner overlaps most. It tries right of the owner, then left of it, then flush with that screen's
 * right edge.
 */
#include "view/beside_placement.h"

#include <algorithm>

namespace zel {

namespace {

long long overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // The area is computed in long long so that width times height cannot overflow int.
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

}  // namespace

QRect placeBeside(const QRect& owner, const QSize& size, const QList<QRect>& screens)
{
    QRect screen = screens.isEmpty() ? owner : screens.front();
    long long most = 0;
    for (const QRect& s : screens) {
        if (overlap(owner, s) > most) {
            most = overlap(owner, s);
            screen = s;
        }
    }
    const int width = std::min(size.width(), screen.width());
    const int height = std::min(size.height(), screen.height());
    const auto fits = [&](int left) { return left >= screen.left() && left + width - 1 <= screen.right(); };
    // Example: an owner spanning x 100..899, a width of 300 and a screen spanning 0..1919 give
    // left 900, which fits since 900+299 ≤ 1919.
    int left = owner.right() + 1;
    if (!fits(left)) left = owner.left() - width;
    if (!fits(left)) left = screen.right() - width + 1;
    const int top = std::clamp(owner.top(), screen.top(), screen.bottom() - height + 1);
    return QRect(left, top, width, height);
}

}  // namespace zel
