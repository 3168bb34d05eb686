// One repaint of the coordinate view on a 4K surface at the densest grid
// (unit 0.5 cm), beside clearing the same image: the ratio is what the grid,
// axes and numbers cost on top of the clear.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "settings/view_settings.h"
#include "view/plot/coordinate_view.h"
#include "view/surface/image_surface.h"

namespace {

// 3840 x 2160 pixels.
constexpr double kWidth = 3840 * zel::kTwipsPerPixel;
constexpr double kHeight = 2160 * zel::kTwipsPerPixel;

zel::ViewSettings densestGrid()
{
    zel::ViewSettings settings;
    settings.GridStep = settings.XyStep = "0.5";
    return settings;
}

void BM_ClearImage(benchmark::State& state)
{
    zel::ImageSurface surface;
    surface.setSize(kWidth, kHeight);
    const zel::ViewSettings settings = densestGrid();
    for (auto _ : state) {
        zel::clearCoordinateView(surface, settings);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(BM_ClearImage)->Unit(benchmark::kMillisecond);

// Clear, layout (the size does not change) and paint: one whole repaint.
void BM_RefreshCoordinateView(benchmark::State& state)
{
    zel::ImageSurface surface;
    surface.setSize(kWidth, kHeight);
    const zel::ViewSettings settings = densestGrid();
    for (auto _ : state) {
        zel::refreshCoordinateView(surface, settings, kWidth, kHeight);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}
BENCHMARK(BM_RefreshCoordinateView)->Unit(benchmark::kMillisecond);

}  // namespace
