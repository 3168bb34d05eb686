#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/item_views.h"
#include "settings/view_settings.h"
#include "view/plot/drawing_executor.h"
#include "view/plot/label_placer.h"
#include "view/surface/surface.h"

namespace zel {

// How the renderer reaches the main window. Every hook may be left empty.
struct RendererHooks {
    using Clock = std::chrono::steady_clock;
    using Task = std::function<void()>;

    // The current coordinate-system settings, read at the start of every pass.
    std::function<ViewSettings()> settings;
    // Repaints the coordinate view (the main window's repaintView: clear,
    // surface layout, axes and grid).
    std::function<void()> refreshView;
    // A full redraw has started, and it has ended: finished or cancelled.
    // Redraws that supersede one another are one redraw here: started is
    // announced when none was running, finished when the last one ends.
    std::function<void()> redrawStarted;
    std::function<void()> redrawFinished;
    // A pass of any kind (a full redraw or an append) has ended, finished or
    // cancelled, and no other runs: the picture is what the surface shows.
    std::function<void()> passEnded;
    // Shows or hides the progress bar; sets its value, 0 to 100.
    std::function<void(bool visible)> setProgressVisible;
    std::function<void(int percent)> setProgress;
    // Runs `task` later on the thread that owns the renderer. Called from
    // the drawing threads; must be thread-safe. Empty: the task runs at once
    // on the calling thread (only for executors that run steps on the
    // renderer's own thread).
    std::function<void(Task task)> post;
    // Runs `task` on the renderer's thread once `delay` has passed (drives
    // the progress bar). Empty: no progress bar.
    std::function<void(std::chrono::milliseconds delay, Task task)> postDelayed;
    // The clock that bounds how long one turn of painting may take.
    std::function<Clock::time_point()> now;
};

struct RendererTimings {
    // The progress bar appears only once a pass has run this long, and then
    // follows the pass at this interval.
    std::chrono::milliseconds progressDelay{300};
    std::chrono::milliseconds progressInterval{100};
    // The longest one turn of painting finished items may keep the thread
    // that owns the renderer busy before other events get their turn.
    std::chrono::milliseconds paintSlice{8};
};

// The main window's full redraw (redraw) and append (drawAdded).
//
// A pass draws from a copy of the table and of the settings taken when it
// starts. The items are drawn by the executor's threads, each onto a
// recording of its own; the thread that owns the renderer paints the
// finished recordings onto the surface in row order, a slice of time at a
// turn, and then writes the legend. Nothing here runs
// an event loop: redraw and drawAdded return at once and the pass goes on
// while the program handles other events.
//
// Every pass supersedes the one before (and cancel() the running one): its
// threads stop at their next check and nothing more of it is painted, nor
// its legend written. Labels (points, foci, vertices) come last, placed
// among everything painted (see writeLabels). An drawAdded that arrives while a pass
// runs redraws everything, so the picture is never a mix of an interrupted
// pass and a newer one. A full redraw is announced when it starts and when
// it ends (finished or cancelled), once however many redraws superseded one
// another in between.
class Renderer {
public:
    // `executor` null: worker threads, one per processor.
    Renderer(Surface& surface, const ItemTable& table, RendererHooks hooks, RendererTimings timings = {},
             std::unique_ptr<DrawingExecutor> executor = nullptr);
    ~Renderer();

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Announces the redraw, repaints the coordinate view and starts a pass
    // that draws every visible item in row order, then the legend; its end
    // is announced.
    void redraw();
    // The same from `drawing` in place of the table: a picture of a drawing
    // that is not stored (the curve following a slider), its legend lines
    // ended by `legendNotes` (one per row, see writeLegend). Superseded by
    // the next pass like any other.
    void redraw(ItemTable drawing, std::vector<std::string> legendNotes = {});
    // Starts a pass that draws the last item (row = item count) and its
    // legend line over the picture. While another pass runs it redraws
    // everything instead.
    void drawAdded();

    // Supersedes the running pass, if any: nothing more of it is painted.
    void cancel();
    // A pass has started and has not finished or been superseded.
    bool passRunning() const { return pass_ != nullptr; }

    // What the picture on the surface shows that a label must keep clear of
    // (its texts, dots and curves), as far as it is painted. The renderer
    // watches its surface for this from its construction on.
    const PictureObstacles& obstacles() const { return obstacles_; }

private:
    class Pass;

    void start(std::shared_ptr<Pass> pass);
    void paintFinished(unsigned long long generation);
    void finish();
    void updateProgress(unsigned long long generation);
    void endPass();
    ViewSettings currentSettings() const;
    RendererHooks::Clock::time_point now() const;

    Surface& surface_;
    const ItemTable& table_;
    PictureObstacles obstacles_;
    RendererHooks hooks_;
    RendererTimings timings_;
    std::unique_ptr<DrawingExecutor> executor_;

    std::shared_ptr<Pass> pass_;  // the running pass
    unsigned long long generation_ = 0;
    bool redrawRunning_ = false;  // announced as started, not yet as finished
    bool progressShown_ = false;
    // Tasks posted to this renderer's thread hold it weakly: once the
    // renderer is gone they do nothing.
    std::shared_ptr<Renderer*> self_;
};

}  // namespace zel
