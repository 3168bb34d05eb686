#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "document/item_table.h"
#include "settings/view_settings.h"
#include "view/surface/surface.h"

namespace zel {

// How the renderer reaches the main window. Every hook may be left empty.
struct RendererHooks {
    using Clock = std::chrono::steady_clock;

    // The current coordinate-system settings, read at the start of every pass.
    std::function<ViewSettings()> settings;
    // Repaints the coordinate view (the main window's picRefresh: clear,
    // surface layout, axes and grid).
    std::function<void()> refreshView;
    // Enables or disables the list window's item buttons (add, delete, edit,
    // hide) around a full redraw.
    std::function<void(bool enabled)> setItemButtonsEnabled;
    // Shows or hides the progress bar; sets its value, 0 to 100.
    std::function<void(bool visible)> setProgressVisible;
    std::function<void(int percent)> setProgress;
    // Processes pending window events (a nested ReDraw, AddFunc, delete,
    // settings change or close may run inside).
    std::function<void()> processEvents;
    // The clock the throttles read (tests give their own).
    std::function<Clock::time_point()> now;
};

struct RendererTimings {
    // Pending events are processed at most this often during a pass.
    std::chrono::milliseconds eventInterval{30};
    // The progress bar appears only once a pass has run this long.
    std::chrono::milliseconds progressDelay{300};
};

// The main window's full redraw (ReDraw) and append (AddFunc).
//
// Each pass draws from a copy of the table and of the settings taken when it
// starts, so nothing that happens while it processes events can make it read
// a half-changed drawing. Every pass gets a generation number; starting a
// new pass (or cancel()) supersedes the running one, which stops at its next
// check without drawing anything more or writing its legend. An AddFunc that arrives while a pass runs redraws everything, so the
// picture is never a mix of an interrupted pass and a newer one.
//
// The renderer must outlive every pass: do not destroy it (nor the surface
// or the table) from inside the process-events hook; cancel() and destroy it
// once the pass has returned (passRunning() is false).
class Renderer {
public:
    Renderer(Surface& surface, const ItemTable& table, RendererHooks hooks, RendererTimings timings = {});

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Disables the item buttons, repaints the coordinate view, draws every
    // visible item in row order and the legend, enables the buttons.
    void ReDraw();
    // Draws the last item (row = item count) and its legend line over the
    // picture. While another pass runs it redraws everything instead.
    void AddFunc();

    // Supersedes the running pass, if any: it stops at its next check.
    void cancel();
    // A pass is on the call stack (possibly superseded and unwinding).
    bool passRunning() const { return depth_ > 0; }

private:
    class Pass;
    friend class Pass;

    ViewSettings currentSettings() const;
    RendererHooks::Clock::time_point now() const;
    void endPass();

    Surface& surface_;
    const ItemTable& table_;
    RendererHooks hooks_;
    RendererTimings timings_;

    unsigned long long generation_ = 0;
    int depth_ = 0;
    bool progressShown_ = false;
};

}  // namespace zel
