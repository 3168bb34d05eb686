#include "shell/output/output_job.h"

#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <new>

namespace zel {

// The worker's progress: the item being drawn out of how many, and how far
// through it. Written by the worker, read by the progress timer.
class OutputJob::Progress : public PassControl {
public:
    bool keepGoing(double progress) override
    {
        within_.store(std::clamp(progress, 0.0, 1.0), std::memory_order_relaxed);
        return true;
    }
    void beginItem(int index, int count) override
    {
        within_.store(0.0, std::memory_order_relaxed);
        count_.store(std::max(count, 1), std::memory_order_relaxed);
        index_.store(index, std::memory_order_relaxed);
    }
    int percent() const
    {
        const int count = count_.load(std::memory_order_relaxed);
        const double share = (index_.load(std::memory_order_relaxed) + within_.load(std::memory_order_relaxed)) / count;
        return static_cast<int>(std::lround(100 * std::clamp(share, 0.0, 1.0)));
    }

private:
    std::atomic<int> index_{0};
    std::atomic<int> count_{1};
    std::atomic<double> within_{0.0};
};

OutputJob::OutputJob(OutputJobHooks hooks, std::chrono::milliseconds progressDelay,
                     std::chrono::milliseconds progressInterval)
    : hooks_(std::move(hooks)), progressDelay_(progressDelay), progressInterval_(progressInterval)
{
    timer_.setSingleShot(false);
    // A coarse timer may fire up to 5 % early; the bar never comes before
    // its delay.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { showProgress(); });
}

OutputJob::~OutputJob()
{
    if (worker_.joinable()) worker_.join();
    // The hand-over the worker queued is dropped with context_.
}

bool OutputJob::start(Work work, Done done)
{
    if (running()) return false;
    progress_ = std::make_shared<Progress>();
    error_.clear();
    done_ = std::move(done);
    if (hooks_.setBusy) hooks_.setBusy(true);
    timer_.start(progressDelay_);
    worker_ = std::thread([this, work = std::move(work), progress = progress_] {
        std::string error;
        try {
            error = work(*progress);
        } catch (const std::bad_alloc&) {
            error = "内存不足。";
        } catch (const std::exception&) {
            error = "系统无法完成这一操作。";
        }
        error_ = std::move(error);
        QMetaObject::invokeMethod(&context_, [this] { finish(); }, Qt::QueuedConnection);
    });
    return true;
}

void OutputJob::showProgress()
{
    if (!progressShown_) {
        progressShown_ = true;
        timer_.setInterval(progressInterval_);
        if (hooks_.setProgress) hooks_.setProgress(0);
        if (hooks_.setProgressVisible) hooks_.setProgressVisible(true);
    }
    if (hooks_.setProgress) hooks_.setProgress(progress_->percent());
}

void OutputJob::finish()
{
    worker_.join();  // it has handed over: nothing is left to run there
    timer_.stop();
    if (progressShown_) {
        progressShown_ = false;
        if (hooks_.setProgressVisible) hooks_.setProgressVisible(false);
    }
    progress_.reset();
    const Done done = std::move(done_);
    done_ = nullptr;
    if (hooks_.setBusy) hooks_.setBusy(false);
    if (done) done(error_);
}

}  // namespace zel
