#include "view/plot/renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "view/plot/drawing.h"
#include "view/plot/pass_control.h"

namespace zel {

// One running pass: answers keepGoing for the drawing routines, processes
// events now and then, and shows the progress bar once the pass takes long.
class Renderer::Pass : public PassControl {
public:
    Pass(Renderer& renderer, unsigned long long generation)
        : renderer_(renderer), generation_(generation), start_(renderer.now()), lastEvents_(start_)
    {
    }

    void beginItem(int index, int count)
    {
        index_ = index;
        count_ = std::max(1, count);
    }

    bool current() const { return renderer_.generation_ == generation_; }

    bool keepGoing(double progress) override
    {
        if (!current()) return false;
        const auto now = renderer_.now();
        showProgress(now, progress);
        if (now - lastEvents_ >= renderer_.timings_.eventInterval) {
            lastEvents_ = now;
            if (renderer_.hooks_.processEvents) renderer_.hooks_.processEvents();
        }
        return current();
    }

private:
    void showProgress(RendererHooks::Clock::time_point now, double progress)
    {
        const RendererHooks& hooks = renderer_.hooks_;
        if (!renderer_.progressShown_) {
            if (now - start_ < renderer_.timings_.progressDelay) return;
            renderer_.progressShown_ = true;
            if (hooks.setProgress) hooks.setProgress(0);
            if (hooks.setProgressVisible) hooks.setProgressVisible(true);
            percent_ = 0;
        }
        const double share = (index_ + std::clamp(progress, 0.0, 1.0)) / count_;
        const int percent = static_cast<int>(std::lround(100 * std::clamp(share, 0.0, 1.0)));
        if (percent != percent_ && hooks.setProgress) hooks.setProgress(percent);
        percent_ = percent;
    }

    Renderer& renderer_;
    unsigned long long generation_;
    RendererHooks::Clock::time_point start_;
    RendererHooks::Clock::time_point lastEvents_;
    int index_ = 0;
    int count_ = 1;
    int percent_ = -1;
};

Renderer::Renderer(Surface& surface, const ItemTable& table, RendererHooks hooks, RendererTimings timings)
    : surface_(surface), table_(table), hooks_(std::move(hooks)), timings_(timings)
{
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
    ++generation_;
}

void Renderer::ReDraw()
{
    const unsigned long long generation = ++generation_;
    ++depth_;
    if (hooks_.setItemButtonsEnabled) hooks_.setItemButtonsEnabled(false);
    if (hooks_.refreshView) hooks_.refreshView();

    // The pass draws what the drawing was when it started.
    const ItemTable items = table_;
    const ViewSettings settings = currentSettings();
    Pass pass(*this, generation);

    std::vector<int> rows;
    for (int row = 1; row <= items.count(); ++row)
        if (!items.hidden(row)) rows.push_back(row);
    bool finished = true;
    for (std::size_t i = 0; i < rows.size() && finished; ++i) {
        pass.beginItem(static_cast<int>(i), static_cast<int>(rows.size()));
        finished = drawItem(surface_, items, rows[i], settings, pass) && pass.keepGoing(1);
    }
    if (finished && pass.current()) writeLegend(surface_, items, settings);
    endPass();
    if (hooks_.setItemButtonsEnabled) hooks_.setItemButtonsEnabled(true);
}

void Renderer::AddFunc()
{
    if (passRunning()) {
        // Drawing one item over a picture that another pass left unfinished
        // would mix the two: draw everything anew instead.
        ReDraw();
        return;
    }
    const unsigned long long generation = ++generation_;
    const ItemTable items = table_;
    const int row = items.count();
    if (row < 1) return;
    ++depth_;
    const ViewSettings settings = currentSettings();
    Pass pass(*this, generation);
    if (drawItem(surface_, items, row, settings, pass) && pass.current())
        writeLegendLine(surface_, items, row, settings);
    endPass();
}

void Renderer::endPass()
{
    --depth_;
    if (progressShown_) {
        progressShown_ = false;
        if (hooks_.setProgressVisible) hooks_.setProgressVisible(false);
    }
}

}  // namespace zel
