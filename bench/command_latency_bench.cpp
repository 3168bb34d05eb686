// How long a command waits while a full redraw of 128 hard function items
// runs at 1920 x 1080: the time from posting a key event to its handler
// running, over and over until the pass ends, beside the same wait with no
// pass running. The pass runs as in the program: items drawn on the drawing
// threads, painted on this (the GUI) thread in slices between other events.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <vector>

#include "gallery.h"
#include "threaded_hooks.h"
#include "settings/view_settings.h"
#include "view/plot/coordinate_view.h"
#include "view/plot/renderer.h"
#include "view/surface/image_surface.h"

namespace {

using Clock = std::chrono::steady_clock;

// Takes key presses like the main window's key handler: notes when one
// arrives.
class KeyTarget : public QObject {
public:
    bool handled = false;
    Clock::time_point at;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return QObject::event(e);
        at = Clock::now();
        handled = true;
        return true;
    }
};

// Posts one key press and lets events run until its handler ran; the wait.
double keyLatency(KeyTarget& target)
{
    target.handled = false;
    const Clock::time_point posted = Clock::now();
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+"));
    while (!target.handled) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return std::chrono::duration<double>(target.at - posted).count();
}

struct Latencies {
    std::vector<double> all;
    void report(benchmark::State& state)
    {
        if (all.empty()) return;
        std::sort(all.begin(), all.end());
        double sum = 0;
        for (double v : all) sum += v;
        state.counters["keys"] = static_cast<double>(all.size());
        state.counters["mean_ms"] = 1000 * sum / static_cast<double>(all.size());
        state.counters["p99_ms"] = 1000 * all[all.size() * 99 / 100];
        state.counters["max_ms"] = 1000 * all.back();
    }
};

void BM_KeyLatencyDuringReDraw128(benchmark::State& state)
{
    const zel::ItemTable table = zel::bench::galleryTable();
    const zel::ViewSettings settings;
    zel::ImageSurface surface;
    surface.setSize(1920 * zel::kTwipsPerPixel, 1080 * zel::kTwipsPerPixel);
    QObject context;
    zel::Renderer renderer(surface, table, zel::bench::threadedHooks(surface, settings, context));
    KeyTarget target;
    Latencies latencies;
    for (auto _ : state) {
        renderer.redraw();
        double worst = 0;
        while (renderer.passRunning()) {
            const double wait = keyLatency(target);
            latencies.all.push_back(wait);
            worst = std::max(worst, wait);
        }
        state.SetIterationTime(worst);  // the longest wait of the pass
    }
    latencies.report(state);
}

void BM_KeyLatencyIdle_Reference(benchmark::State& state)
{
    KeyTarget target;
    Latencies latencies;
    for (auto _ : state) {
        const double wait = keyLatency(target);
        latencies.all.push_back(wait);
        state.SetIterationTime(wait);
    }
    latencies.report(state);
}

BENCHMARK(BM_KeyLatencyDuringReDraw128)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_KeyLatencyIdle_Reference)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
