/*
 * Decides when the splash wait ends from seconds readings and runs that wait. splashWaitEnd steps
 * splashWaitOver through a simulated clock, and waitForSplash polls a real one once a second
 * inside a nested event loop.
 */
#include "shell/splash_wait.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdlib>

namespace zel {

bool splashWaitOver(int start, int now)
{
    // From 58 or 59 the difference rule would need a reading past 59. Such a wait ends once the
    // reading wraps: 58 reads 59, then 0, which is below 2.
    if (start <= 57) return std::abs(now - start) > 2;
    return now < 2;
}

int splashWaitEnd(int start)
{
    int now = start;
    do {
        // Wraps 59 to 0, as the clock's seconds do.
        now = (now + 1) % 60;
    } while (!splashWaitOver(start, now));
    return now;
}

void waitForSplash(SplashClock& clock)
{
    const int start = clock.seconds();
    QEventLoop loop;
    QTimer nextSecond;
    nextSecond.setSingleShot(true);
    nextSecond.setTimerType(Qt::PreciseTimer);
    // Each firing rereads the clock and either quits the loop or re-arms the single-shot timer for
    // the next second.
    QObject::connect(&nextSecond, &QTimer::timeout, &loop, [&] {
        if (splashWaitOver(start, clock.seconds())) loop.quit();
        else nextSecond.start(clock.msecsToNextSecond());
    });
    nextSecond.start(clock.msecsToNextSecond());
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zel
