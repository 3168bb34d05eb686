#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zel {

// Runs the work of one drawing pass away from the caller. A job is a step
// function: each call does one piece of work (one item of the drawing) and
// answers false when there is nothing left. Starting a job replaces the one
// before; the steps of the old job that are running finish on their own
// (the job itself notices that it was superseded and stops early).
class DrawingExecutor {
public:
    using Step = std::function<bool()>;

    virtual ~DrawingExecutor() = default;
    // Replaces the current job. Steps may run on other threads.
    virtual void start(Step step) = 0;
    // Drops the current job (no new steps of it start).
    virtual void stop() = 0;
};

// A fixed set of worker threads that all take steps of the current job.
// The destructor drops the job and joins the workers (each finishes the
// step it is in).
class ThreadedExecutor : public DrawingExecutor {
public:
    // `threads` workers; 0 means one per processor.
    explicit ThreadedExecutor(unsigned threads = 0);
    ~ThreadedExecutor() override;

    ThreadedExecutor(const ThreadedExecutor&) = delete;
    ThreadedExecutor& operator=(const ThreadedExecutor&) = delete;

    void start(Step step) override;
    void stop() override;

private:
    void work();

    // How much lower than the program's other threads the workers run.
    static constexpr int kNiceness = 5;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<Step> job_;
    unsigned long long generation_ = 0;
    bool quitting_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace zel
