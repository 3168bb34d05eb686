#include <gtest/gtest.h>

#include <deque>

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

// Reads the seconds from a list; each pause moves on to the next reading.
struct ListedClock : SplashClock {
    std::deque<int> readings;
    int pauses = 0;
    int seconds() override { return readings.front(); }
    void pause() override
    {
        ++pauses;
        readings.pop_front();
    }
};

}  // namespace

TEST(SplashWait, PausesUntilTheClockReadsTheEnd)
{
    ListedClock clock;
    clock.readings = {58, 58, 59, 59, 59, 0, 0};
    waitForSplash(clock);
    EXPECT_EQ(clock.pauses, 5);
    EXPECT_EQ(clock.readings.front(), 0);
}
