#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "view/plot/pass_control.h"

namespace zel {

// How an output job reaches the main window. Every hook may be left empty.
struct OutputJobHooks {
    // The progress bar, as a redraw shows it: shown or hidden, its value
    // 0 to 100.
    std::function<void(bool visible)> setProgressVisible;
    std::function<void(int percent)> setProgress;
    // A job starts (true) or has ended (false): the output commands are
    // not offered meanwhile.
    std::function<void(bool busy)> setBusy;
};

// One piece of output that takes a while (a vector picture drawn afresh, a
// printed page) made on a worker thread while the window stays usable.
// The work gets everything it needs as a copy when it starts (a second
// command or a change of the drawing cannot reach it); it reports its
// progress through the PassControl it is given. The progress bar appears
// once the job has run `progressDelay`, as a redraw's does, and follows it.
// When the work is done its outcome is handed to `done` on the thread that
// started it, through that thread's event loop: nothing here waits for the
// worker except the destructor.
class OutputJob {
public:
    // What the work returns: empty when it succeeded, else why not.
    using Work = std::function<std::string(PassControl& progress)>;
    using Done = std::function<void(const std::string& error)>;

    explicit OutputJob(OutputJobHooks hooks, std::chrono::milliseconds progressDelay = std::chrono::milliseconds(300),
                       std::chrono::milliseconds progressInterval = std::chrono::milliseconds(100));
    // Waits for the running work to end; its `done` is not called then.
    ~OutputJob();
    OutputJob(const OutputJob&) = delete;
    OutputJob& operator=(const OutputJob&) = delete;

    // Starts `work` on a worker thread; false (and nothing started) while
    // another job runs.
    bool start(Work work, Done done);
    // A job has started and its `done` has not run yet.
    bool running() const { return worker_.joinable(); }

private:
    class Progress;

    void finish();
    void showProgress();

    OutputJobHooks hooks_;
    std::chrono::milliseconds progressDelay_;
    std::chrono::milliseconds progressInterval_;
    std::shared_ptr<Progress> progress_;
    std::string error_;  // written by the worker before it hands over
    Done done_;
    bool progressShown_ = false;
    QObject context_;  // queued calls to it are dropped once it is gone
    QTimer timer_;
    std::thread worker_;
};

}  // namespace zel
