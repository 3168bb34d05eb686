#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "document/document_file.h"
#include "document/item_table.h"

namespace zel {

// Writes the recovery file on a thread of its own, so that slow storage
// never holds up the window. Drawings are written in the order they were
// handed over; one that is waiting when a newer one arrives is dropped, the
// latest winning. Each write is as atomic as the function given makes it.
class RecoveryWriter {
public:
    // `write` writes one drawing; `written` hears every result. Both run on
    // the writer's thread.
    using Write = std::function<DocumentResult(const ItemTable&)>;
    using Written = std::function<void(const DocumentResult&)>;

    RecoveryWriter(Write write, Written written);
    // Finishes the write in progress; a waiting drawing is dropped.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Hands a drawing over (a copy shares the rows, so this is cheap) and
    // returns at once.
    void write(ItemTable drawing);
    // Waits until every drawing handed over has been written.
    void flush();
    // Drops the waiting drawing and waits for the write in progress: after
    // it nothing writes until the next write().
    void discard();

private:
    void run();

    Write write_;
    Written written_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a drawing waits, or the writer stops
    std::condition_variable idle_;  // nothing waits and nothing is written
    std::optional<ItemTable> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is set up
};

}  // namespace zel
