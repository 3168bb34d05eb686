#pragma once

// A drawing executor that runs nothing on its own: the test runs the steps
// of the current job on its own thread, one at a time, in the order it
// chooses.
#include <memory>

#include "view/plot/drawing_executor.h"

namespace zel::testing {

class ManualExecutor : public DrawingExecutor {
public:
    void start(Step step) override
    {
        job_ = std::make_shared<Step>(std::move(step));
        ++started;
    }
    void stop() override { job_.reset(); }

    // Runs one step of the current job; false when it has none left (the
    // job is dropped then).
    bool runStep()
    {
        if (!job_) return false;
        const std::shared_ptr<Step> job = job_;  // a step may start a new job
        if ((*job)()) return true;
        if (job_ == job) job_.reset();
        return false;
    }
    bool hasJob() const { return job_ != nullptr; }

    int started = 0;  // jobs started so far

private:
    std::shared_ptr<Step> job_;
};

}  // namespace zel::testing
