#include "view/plot/drawing_executor.h"

#include <algorithm>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zel {

ThreadedExecutor::ThreadedExecutor(unsigned threads)
{
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

ThreadedExecutor::~ThreadedExecutor()
{
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        job_.reset();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void ThreadedExecutor::start(Step step)
{
    {
        std::lock_guard lock(mutex_);
        job_ = std::make_shared<Step>(std::move(step));
        ++generation_;
    }
    wake_.notify_all();
}

void ThreadedExecutor::stop()
{
    std::lock_guard lock(mutex_);
    job_.reset();
    ++generation_;
}

void ThreadedExecutor::work()
{
    // The drawing threads yield to the thread that handles the user's
    // input and paints: a command waits for a slice of painting, not for
    // the drawing threads' share of the processors.
    const auto self = static_cast<id_t>(::syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) + kNiceness);
    unsigned long long finished = 0;  // the last generation this worker ran dry
    for (;;) {
        std::shared_ptr<Step> job;
        unsigned long long generation = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quitting_ || (job_ && generation_ != finished); });
            if (quitting_) return;
            job = job_;
            generation = generation_;
        }
        // Steps until the job runs dry or a newer one replaces it.
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (quitting_ || generation_ != generation) break;
            }
            if (!(*job)()) break;
        }
        finished = generation;
    }
}

}  // namespace zel
