#include "document/recovery_writer.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using namespace zel;

namespace {

// A drawing told apart by the number it holds in field 1 of row 1.
ItemTable drawing(int mark)
{
    ItemTable t;
    t.setField(1, 1, Value::int32(mark));
    return t;
}

int markOf(const ItemTable& t)
{
    return static_cast<int>(t.at(1, 1).number());
}

// A write that records what it wrote and, while the gate is shut, stands
// still as slow storage does.
struct SlowStorage {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = true;
    int inside = 0;  // writes that have started
    std::vector<int> written;
    std::vector<std::thread::id> threads;

    DocumentResult write(const ItemTable& t)
    {
        std::unique_lock lock(mutex);
        ++inside;
        threads.push_back(std::this_thread::get_id());
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
        written.push_back(markOf(t));
        return {};
    }
    void shut()
    {
        std::lock_guard lock(mutex);
        open = false;
    }
    void release()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
    void waitUntilInside(int n)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return inside >= n; });
    }
};

TEST(RecoveryWriter, WritesOnItsOwnThreadAndTellsEveryResult)
{
    SlowStorage storage;
    int results = 0;
    {
        RecoveryWriter writer([&](const ItemTable& t) { return storage.write(t); },
                              [&](const DocumentResult& r) { results += r.ok() ? 1 : 0; });
        writer.write(drawing(1));
        writer.flush();
    }
    EXPECT_EQ(storage.written, std::vector<int>{1});
    EXPECT_EQ(results, 1);
    ASSERT_EQ(storage.threads.size(), 1u);
    EXPECT_NE(storage.threads[0], std::this_thread::get_id());
}

// Storage that stands still holds up no caller; what piles up meanwhile is
// written in order with the latest drawing winning.
TEST(RecoveryWriter, AStalledWriteHoldsNobodyUpAndTheLatestDrawingWins)
{
    SlowStorage storage;
    storage.shut();
    RecoveryWriter writer([&](const ItemTable& t) { return storage.write(t); }, {});
    writer.write(drawing(1));
    storage.waitUntilInside(1);  // the first write stands still
    for (int mark = 2; mark <= 50; ++mark) writer.write(drawing(mark));  // returns while it does
    storage.release();
    writer.flush();
    EXPECT_EQ(storage.written, (std::vector<int>{1, 50}));
}

// Before the file is removed at exit: the waiting drawing is dropped and the
// write in progress finished, so no write comes after the removal.
TEST(RecoveryWriter, DiscardDropsTheWaitingDrawingAndWaitsForTheWriteInProgress)
{
    SlowStorage storage;
    storage.shut();
    RecoveryWriter writer([&](const ItemTable& t) { return storage.write(t); }, {});
    writer.write(drawing(1));
    storage.waitUntilInside(1);
    writer.write(drawing(2));
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        storage.release();
    });
    writer.discard();
    {
        std::lock_guard lock(storage.mutex);
        EXPECT_EQ(storage.written, std::vector<int>{1});  // finished before discard returned
    }
    opener.join();
    writer.flush();
    EXPECT_EQ(storage.written, std::vector<int>{1});  // 2 never written

    writer.write(drawing(3));  // and writing goes on afterwards
    writer.flush();
    EXPECT_EQ(storage.written, (std::vector<int>{1, 3}));
}

TEST(RecoveryWriter, FailuresReachTheListener)
{
    std::vector<std::string> messages;
    RecoveryWriter writer([](const ItemTable&) { return DocumentResult{DocumentError::CannotWrite, 0, "disk full"}; },
                          [&](const DocumentResult& r) { messages.push_back(r.message); });
    writer.write(drawing(1));
    writer.flush();
    EXPECT_EQ(messages, std::vector<std::string>{"disk full"});
}

}  // namespace
