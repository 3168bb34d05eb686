// The output job: the work runs on a worker thread while the thread that
// started it goes on handling events; the progress bar appears only after
// the delay, follows the work and goes when it ends; the outcome is handed
// back on the starting thread; one job at a time.
#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "shell/output/output_job.h"

namespace zel {
namespace {

struct OutputJobTest : ::testing::Test {
    std::vector<bool> visibility;  // every call of the progress bar's hook
    std::vector<int> values;
    std::vector<bool> busy;
    OutputJob job{OutputJobHooks{[this](bool v) { visibility.push_back(v); }, [this](int p) { values.push_back(p); },
                                 [this](bool b) { busy.push_back(b); }}};

    bool progressVisible() const { return !visibility.empty() && visibility.back(); }
};

TEST_F(OutputJobTest, ALongJobShowsItsProgressAfterTheDelayAndHandsItsOutcomeBack)
{
    std::atomic<bool> release{false};
    std::atomic<bool> halfway{false};
    std::thread::id workerThread;
    std::vector<std::string> outcomes;
    std::thread::id doneThread;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(job.start(
        [&](PassControl& progress) {
            workerThread = std::this_thread::get_id();
            progress.beginItem(1, 4);
            progress.keepGoing(0.5);  // one and a half items of four
            halfway = true;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return std::string("failed");
        },
        [&](const std::string& error) {
            outcomes.push_back(error);
            doneThread = std::this_thread::get_id();
        }));
    EXPECT_TRUE(job.running());
    EXPECT_EQ(busy, std::vector<bool>{true});
    // A second job waits for this one: it does not start.
    EXPECT_FALSE(job.start([](PassControl&) { return std::string(); }, [&](const std::string&) { outcomes.push_back("second"); }));

    // Events run meanwhile (this wait handles them); the bar comes after 300 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return halfway.load(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return progressVisible(); }, 5000));
    EXPECT_GE(clock.elapsed(), 290);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !values.empty() && values.back() == 38; }, 5000));
    EXPECT_TRUE(outcomes.empty());

    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.running(); }, 5000));
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
    EXPECT_EQ(doneThread, std::this_thread::get_id());
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));

    // The next job may start now.
    EXPECT_TRUE(job.start([](PassControl&) { return std::string(); }, [&](const std::string& e) { outcomes.push_back(e); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.running(); }, 5000));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", ""}));
}

TEST_F(OutputJobTest, AShortJobShowsNoProgress)
{
    bool done = false;
    ASSERT_TRUE(job.start([](PassControl&) { return std::string(); }, [&](const std::string&) { done = true; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    QTest::qWait(400);  // past the delay: nothing appears late
    EXPECT_TRUE(visibility.empty());
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST_F(OutputJobTest, TheWorksExceptionIsItsFailure)
{
    std::string outcome = "none";
    ASSERT_TRUE(job.start([](PassControl&) -> std::string { throw std::bad_alloc(); },
                          [&](const std::string& e) { outcome = e; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.running(); }, 5000));
    EXPECT_EQ(outcome, "内存不足。");
}

// A job still running when its owner goes is waited for; its outcome is
// not handed back to an owner that is gone.
TEST(OutputJobEnd, TheOwnerWaitsForTheWorkAndIsToldNothing)
{
    std::atomic<bool> finished{false};
    bool told = false;
    int busyCalls = 0;
    {
        OutputJob job(OutputJobHooks{{}, {}, [&](bool) { ++busyCalls; }});
        ASSERT_TRUE(job.start(
            [&](PassControl&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                finished = true;
                return std::string();
            },
            [&](const std::string&) { told = true; }));
    }
    EXPECT_TRUE(finished);
    QTest::qWait(50);  // a hand-over left in the queue would run now
    EXPECT_FALSE(told);
    EXPECT_EQ(busyCalls, 1);
}

}  // namespace
}  // namespace zel
