#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <vector>

#include "shell/splash_wait.h"

using namespace zel;

TEST(SplashWait, EndsAtTheWrittenSeconds)
{
    EXPECT_EQ(splashWaitEnd(58), 0);
    EXPECT_EQ(splashWaitEnd(10), 13);
    EXPECT_EQ(splashWaitEnd(57), 0);
    EXPECT_EQ(splashWaitEnd(59), 0);
    EXPECT_EQ(splashWaitEnd(0), 3);
    EXPECT_EQ(splashWaitEnd(56), 59);
}

// From every start the wait ends one to three seconds later.
TEST(SplashWait, LastsOneToThreeSecondsFromEveryStart)
{
    for (int start = 0; start < 60; ++start) {
        const int length = (splashWaitEnd(start) - start + 60) % 60;
        EXPECT_GE(length, 1) << start;
        EXPECT_LE(length, 3) << start;
    }
}

TEST(SplashWait, OverWhenTheSecondsDifferByMoreThanTwoOrFallBelowTwo)
{
    EXPECT_FALSE(splashWaitOver(10, 12));
    EXPECT_TRUE(splashWaitOver(10, 13));
    EXPECT_TRUE(splashWaitOver(10, 7));  // a clock set back also ends it
    EXPECT_FALSE(splashWaitOver(57, 59));
    EXPECT_FALSE(splashWaitOver(58, 59));
    EXPECT_TRUE(splashWaitOver(58, 1));
    EXPECT_FALSE(splashWaitOver(59, 2));
}

namespace {

// The next second comes as soon as the wait asks how long it is off; the
// clock notes every reading.
struct SteppingClock : SplashClock {
    explicit SteppingClock(int start) : now(start) {}
    int now;
    std::vector<int> readings;
    std::function<void()> onReading;
    int seconds() override
    {
        readings.push_back(now);
        if (onReading) onReading();
        return now;
    }
    int msecsToNextSecond() override
    {
        now = (now + 1) % 60;
        return 0;
    }
};

// The wait runs an event loop, which needs an application object.
struct SplashWaitLoop : ::testing::Test {
    int argc = 1;
    char name[16] = "splash_wait";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

}  // namespace

TEST_F(SplashWaitLoop, ReadsTheClockAtEachNewSecondUntilTheEnd)
{
    SteppingClock clock(58);
    waitForSplash(clock);
    EXPECT_EQ(clock.readings, (std::vector<int>{58, 59, 0}));

    for (int start = 0; start < 60; ++start) {
        SteppingClock from(start);
        waitForSplash(from);
        const int length = (splashWaitEnd(start) - start + 60) % 60;
        ASSERT_EQ(from.readings.size(), static_cast<std::size_t>(length + 1)) << start;
        EXPECT_EQ(from.readings.back(), splashWaitEnd(start)) << start;
    }
}

// Events keep being handled while the wait lasts (the splash window's
// paint events among them), and the wait ends when its time is up whatever
// else is queued.
TEST_F(SplashWaitLoop, HandlesOtherEventsWhileItWaits)
{
    SteppingClock clock(10);
    int handled = 0;
    std::vector<int> handledAtReading;
    clock.onReading = [&] {
        handledAtReading.push_back(handled);
        QTimer::singleShot(0, [&] { ++handled; });
    };
    waitForSplash(clock);
    EXPECT_EQ(clock.readings, (std::vector<int>{10, 11, 12, 13}));
    // Each event queued at a reading ran before the next reading.
    EXPECT_EQ(handledAtReading, (std::vector<int>{0, 1, 2, 3}));
}
