#include "view/plot/renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "view/plot/drawing.h"
#include "view/plot/pass_control.h"
#include "view/plot/picture_labels.h"
#include "view/surface/recording_surface.h"

namespace zel {

// One pass: an unchanging copy of the drawing and the settings, and a slot
// per item that a drawing thread fills with the item's recorded primitives.
// The drawing threads only touch the atomics and their own slots; `painted`
// belongs to the renderer's thread.
class Renderer::Pass {
public:
    enum class Kind { Full, Append };

    Pass(Kind kind, unsigned long long generation, ItemTable items, ViewSettings settings, double width,
         double height, std::vector<int> rows)
        : kind(kind), generation(generation), items(std::move(items)), settings(std::move(settings)), width(width),
          height(height), rows(std::move(rows)), results(this->rows.size()),
          ready(std::make_unique<std::atomic<bool>[]>(this->rows.size())),
          progress(std::make_unique<std::atomic<double>[]>(this->rows.size()))
    {
    }

    int size() const { return static_cast<int>(rows.size()); }

    // Draws the next item not taken yet; false when none is left or the
    // pass was superseded.
    bool step()
    {
        if (aborted.load()) return false;
        const int i = next.fetch_add(1);
        if (i >= size()) return false;
        Control control(*this, i);
        RecordingSurface recording(width, height);
        bool drawn = true;
        try {
            drawn = drawItem(recording, items, rows[static_cast<std::size_t>(i)], settings, control);
        } catch (const std::exception&) {
            recording.forget();  // an item that cannot be drawn draws nothing
        }
        if (!drawn || aborted.load()) return false;
        results[static_cast<std::size_t>(i)] = std::move(recording.ops);
        progress[i].store(1.0, std::memory_order_relaxed);
        ready[i].store(true, std::memory_order_release);
        // One painting task at a time: a task already queued paints this
        // item too.
        if (notify && !paintQueued.exchange(true)) notify();
        return true;
    }

    // The share of the pass drawn so far, 0 to 1.
    double share() const
    {
        double sum = 0;
        for (int i = 0; i < size(); ++i) sum += progress[i].load(std::memory_order_relaxed);
        return size() > 0 ? sum / size() : 1.0;
    }

    const Kind kind;
    const unsigned long long generation;
    const ItemTable items;
    const ViewSettings settings;
    const double width;
    const double height;
    const std::vector<int> rows;
    // The ends of the legend lines (a full pass of a preview), set before
    // the pass starts.
    std::vector<std::string> legendNotes;

    std::atomic<bool> aborted{false};
    std::atomic<int> next{0};
    std::vector<std::vector<SurfaceOp>> results;
    std::unique_ptr<std::atomic<bool>[]> ready;
    std::unique_ptr<std::atomic<double>[]> progress;
    std::function<void()> notify;  // an item is ready (called on a drawing thread)
    std::atomic<bool> paintQueued{false};  // a painting task is queued
    int painted = 0;               // items painted onto the surface so far

private:
    // What the drawing routines ask while they draw item `i`.
    class Control : public PassControl {
    public:
        Control(Pass& pass, int i) : pass_(pass), i_(i) {}
        bool keepGoing(double progress) override
        {
            pass_.progress[i_].store(std::clamp(progress, 0.0, 1.0), std::memory_order_relaxed);
            return !pass_.aborted.load(std::memory_order_relaxed);
        }

    private:
        Pass& pass_;
        int i_;
    };
};

Renderer::Renderer(Surface& surface, const ItemTable& table, RendererHooks hooks, RendererTimings timings,
                   std::unique_ptr<DrawingExecutor> executor)
    : surface_(surface), table_(table), hooks_(std::move(hooks)), timings_(timings), executor_(executor ? std::move(executor) : std::make_unique<ThreadedExecutor>()),
      self_(std::make_shared<Renderer*>(this))
{
    surface_.watch(&obstacles_);
}

Renderer::~Renderer()
{
    if (pass_) pass_->aborted = true;
    executor_.reset();  // joins the drawing threads
    self_.reset();      // tasks still queued for this renderer do nothing now
    if (surface_.watcher() == &obstacles_) surface_.watch(nullptr);
}

ViewSettings Renderer::currentSettings() const
{
    return hooks_.settings ? hooks_.settings() : ViewSettings{};
}

RendererHooks::Clock::time_point Renderer::now() const
{
    return hooks_.now ? hooks_.now() : RendererHooks::Clock::now();
}

void Renderer::cancel()
{
    if (pass_) {
        pass_->aborted = true;
        pass_.reset();
        executor_->stop();
    }
    endPass();
}

void Renderer::redraw()
{
    redraw(table_);
}

void Renderer::redraw(ItemTable items, std::vector<std::string> legendNotes)
{
    if (pass_) {
        pass_->aborted = true;
        pass_.reset();
    }
    if (!redrawRunning_) {
        redrawRunning_ = true;
        if (hooks_.redrawStarted) hooks_.redrawStarted();
    }
    if (hooks_.refreshView) hooks_.refreshView();

    std::vector<int> rows;
    for (int row = 1; row <= items.count(); ++row)
        if (!ItemView(items, row).hidden()) rows.push_back(row);
    auto pass = std::make_shared<Pass>(Pass::Kind::Full, ++generation_, std::move(items), currentSettings(),
                                       surface_.width(), surface_.height(), std::move(rows));
    pass->legendNotes = std::move(legendNotes);
    start(std::move(pass));
}

void Renderer::drawAdded()
{
    if (pass_) {
        // Drawing one item over a picture that another pass left unfinished
        // would mix the two: draw everything anew instead.
        redraw();
        return;
    }
    ItemTable items = table_;
    const int row = items.count();
    if (row < 1) return;
    start(std::make_shared<Pass>(Pass::Kind::Append, ++generation_, std::move(items), currentSettings(), surface_.width(),
                                 surface_.height(), std::vector<int>{row}));
}

void Renderer::start(std::shared_ptr<Pass> pass)
{
    pass_ = std::move(pass);
    if (pass_->size() == 0) {
        finish();
        return;
    }
    const std::weak_ptr<Renderer*> self = self_;
    const unsigned long long key = pass_->generation;
    const auto paint = [self, key] {
        if (const auto renderer = self.lock()) (*renderer)->paintFinished(key);
    };
    pass_->notify = [post = hooks_.post, paint] {
        if (post) post(paint);
        else paint();
    };
    if (hooks_.postDelayed && !progressShown_)
        hooks_.postDelayed(timings_.progressDelay, [self, key] {
            if (const auto renderer = self.lock()) (*renderer)->updateProgress(key);
        });
    executor_->start([pass = pass_] { return pass->step(); });
}

void Renderer::paintFinished(unsigned long long key)
{
    // A task of a superseded pass finds another pass (or none) here.
    if (!pass_ || pass_->generation != key) return;
    Pass& pass = *pass_;
    // From here on a newly finished item queues a task of its own.
    pass.paintQueued.store(false);
    const auto begin = now();
    while (pass.painted < pass.size() && pass.ready[pass.painted].load(std::memory_order_acquire)) {
        std::vector<SurfaceOp>& ops = pass.results[static_cast<std::size_t>(pass.painted)];
        obstacles_.setCollectingCurves(true);
        replay(ops, surface_);
        obstacles_.setCollectingCurves(false);
        std::vector<SurfaceOp>().swap(ops);
        ++pass.painted;
        if (hooks_.post && now() - begin >= timings_.paintSlice && pass.painted < pass.size()) {
            // Let other events run; paint the rest in a later turn.
            if (!pass.paintQueued.exchange(true)) pass.notify();
            return;
        }
    }
    if (pass.painted == pass.size()) finish();
}

void Renderer::finish()
{
    const std::shared_ptr<Pass> pass = std::move(pass_);
    pass_.reset();
    executor_->stop();  // lets go of the finished pass
    if (pass->kind == Pass::Kind::Full) {
        writeLegend(surface_, pass->items, pass->settings, pass->legendNotes);
        writeLabels(surface_, pass->items, pass->settings, obstacles_);
    } else {
        writeLegendLine(surface_, pass->items, pass->rows.front(), pass->settings);
        writeLabels(surface_, pass->items, pass->settings, obstacles_, pass->rows.front());
    }
    endPass();
}

void Renderer::updateProgress(unsigned long long key)
{
    if (!pass_) return;
    // The timer chain follows whichever pass runs now.
    const std::weak_ptr<Renderer*> self = self_;
    const unsigned long long current = pass_->generation;
    if (!progressShown_) {
        if (current != key) {
            // A newer pass started its own delay; let that one show the bar.
            return;
        }
        progressShown_ = true;
        if (hooks_.setProgress) hooks_.setProgress(0);
        if (hooks_.setProgressVisible) hooks_.setProgressVisible(true);
    }
    const int percent = static_cast<int>(std::lround(100 * std::clamp(pass_->share(), 0.0, 1.0)));
    if (hooks_.setProgress) hooks_.setProgress(percent);
    if (hooks_.postDelayed)
        hooks_.postDelayed(timings_.progressInterval, [self, current] {
            if (const auto renderer = self.lock()) (*renderer)->updateProgress(current);
        });
}

void Renderer::endPass()
{
    if (progressShown_) {
        progressShown_ = false;
        if (hooks_.setProgressVisible) hooks_.setProgressVisible(false);
    }
    if (redrawRunning_) {
        redrawRunning_ = false;
        if (hooks_.redrawFinished) hooks_.redrawFinished();
    }
    if (!pass_ && hooks_.passEnded) hooks_.passEnded();
}

}  // namespace zel
