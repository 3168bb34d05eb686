#pragma once

namespace zel {

// The splash window's closing step waits on the seconds of the clock (0 to
// 59). From `start` at 57 or less it waits until the seconds differ from
// `start` by more than 2; from 58 or 59 until they are below 2. The wait
// lasts one to three seconds.
bool splashWaitOver(int start, int now);

// The seconds reading at which a wait begun at `start` ends, the clock
// counting on second by second (58 → 0, 10 → 13, 57 → 0).
int splashWaitEnd(int start);

// The clock the wait reads; a test gives one that moves on at once.
class SplashClock {
public:
    virtual ~SplashClock() = default;
    virtual int seconds() = 0;            // seconds of the current time, 0 to 59
    virtual int msecsToNextSecond() = 0;  // how long until seconds() reads the next value
};

// Waits by the rule above: reads the seconds once, then again each time
// they move on, until the wait is over. The wait runs an event loop of its
// own that handles every event but the user's input: the splash window is
// painted and repainted (mapped, uncovered) while nothing can be clicked or
// typed. Needs a QCoreApplication.
void waitForSplash(SplashClock& clock);

}  // namespace zel
