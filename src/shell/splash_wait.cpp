#include "shell/splash_wait.h"

#include <cstdlib>

namespace zel {

bool splashWaitOver(int start, int now)
{
    if (start <= 57) return std::abs(now - start) > 2;
    return now < 2;
}

int splashWaitEnd(int start)
{
    int now = start;
    do {
        now = (now + 1) % 60;
    } while (!splashWaitOver(start, now));
    return now;
}

void waitForSplash(SplashClock& clock)
{
    const int start = clock.seconds();
    while (!splashWaitOver(start, clock.seconds())) clock.pause();
}

}  // namespace zel
