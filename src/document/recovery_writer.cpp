/*
 * Runs one background thread that takes the latest drawing from a single waiting slot under the
 * mutex and writes it with the lock released. wake_ starts the thread working, and idle_ releases
 * the callers of flush and discard.
 */
#include "document/recovery_writer.h"

namespace zel {

RecoveryWriter::RecoveryWriter(Write write, Written written)
    : write_(std::move(write)), written_(std::move(written)), thread_([this] { run(); })
{
}

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // With the slot empty, the thread sees only stopping_ and returns once any write in
        // progress ends.
        waiting_.reset();
    }
    wake_.notify_all();
    thread_.join();
}

void RecoveryWriter::write(ItemTable drawing)
{
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(drawing);
    }
    wake_.notify_all();
}

void RecoveryWriter::flush()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

void RecoveryWriter::discard()
{
    std::unique_lock lock(mutex_);
    waiting_.reset();
    idle_.wait(lock, [this] { return !writing_; });
}

void RecoveryWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ || stopping_; });
        if (stopping_) return;
        // The drawing is moved out before unlocking, so write() can fill the slot again during the
        // slow write.
        ItemTable drawing = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        const DocumentResult result = write_(drawing);
        if (written_) written_(result);
        lock.lock();
        writing_ = false;
        // idle_ is signalled only when nothing is queued, so flush keeps waiting while a newer
        // drawing is pending.
        if (!waiting_) idle_.notify_all();
    }
}

}  // namespace zel
