// One implicit curve drawn on a 1920 x 1080 image surface through the real
// path (the typed text, the row, drawItem: subdivision, crossings, strokes),
// beside the reference: the same compiled equation evaluated once at every
// pixel of the surface (a plain grid, with no crossing found or drawn).
#include <benchmark/benchmark.h>

#include <string>

#include "document/curve_row.h"
#include "settings/view_settings.h"
#include "view/plot/drawing.h"
#include "view/plot/implicit_plot.h"
#include "view/plot/pass_control.h"
#include "view/plot/view_transform.h"
#include "view/surface/image_surface.h"

namespace {

// Pixel sizes; the surface and the view transforms take them multiplied by kTwipsPerPixel.
constexpr int kWidth = 1920, kHeight = 1080;

// Reads the typed equation, writes it into a zero-initialised row with colour 255 and pen width 2,
// and makes it item 1 of a one-item table.
zel::ItemTable tableWith(const std::string& typed)
{
    const zel::CurveReading reading = zel::readCurve(typed, 1.0f);
    zel::RowValues row{};
    zel::CurveAttributes look;
    look.colour = 255;
    look.width = 2;
    zel::writeCurveRow(row, reading, typed, look);
    zel::ItemTable table;
    table.setRow(1, row);
    table.appendItemLine();
    return table;
}

// Grid and axis steps of 1, used only by the full drawing path.
zel::ViewSettings settings()
{
    zel::ViewSettings s;
    s.GridStep = s.XyStep = "1";
    return s;
}

// The surface is cleared every iteration so each draw of item 1 starts from the same empty image.
void drawImplicit(benchmark::State& state, std::string typed)
{
    const zel::ItemTable table = tableWith(typed);
    const zel::ViewSettings view = settings();
    zel::ImageSurface surface;
    surface.setSize(kWidth * zel::kTwipsPerPixel, kHeight * zel::kTwipsPerPixel);
    zel::UninterruptedPass pass;
    for (auto _ : state) {
        surface.clear();
        zel::drawItem(surface, table, 1, view, pass);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

// The tracing alone, without painting.
void traceOnly(benchmark::State& state, std::string typed)
{
    const zel::CurveReading reading = zel::readCurve(typed, 1.0f);
    const zel::ViewTransform t(kWidth * zel::kTwipsPerPixel, kHeight * zel::kTwipsPerPixel, 1.0);
    const zel::PlaneExpression& f = reading.equation;
    // The tracer wraps the equation's evaluate and is built once, so only trace() is timed and its
    // result kept from being discarded.
    const zel::ImplicitTracer tracer([&f](double x, double y) { return f.evaluate(x, y); }, t);
    for (auto _ : state) benchmark::DoNotOptimize(tracer.trace());
}

// Evaluates the equation at every one of 1920 × 1080 = 2,073,600 pixel positions per iteration,
// finding and drawing nothing.
void plainGrid(benchmark::State& state, std::string typed)
{
    const zel::CurveReading reading = zel::readCurve(typed, 1.0f);
    const zel::ViewTransform t(kWidth * zel::kTwipsPerPixel, kHeight * zel::kTwipsPerPixel, 1.0);
    for (auto _ : state) {
        double sum = 0;
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px) {
                const zel::CoordinatePoint p = t.toCoordinates(px * zel::kTwipsPerPixel, py * zel::kTwipsPerPixel);
                // Counting positive values gives the evaluations a use, so they are not removed.
                sum += reading.equation.evaluate(p.x, p.y) > 0 ? 1 : 0;
            }
        benchmark::DoNotOptimize(sum);
    }
}

// Six equations get the full drawing benchmark; only the circle and sin(x)=cos(y) also get the
// tracing-only and every-pixel benchmarks.
void registerAll()
{
    for (const char* typed : {"x^2+y^2=25", "x^2/9+y^2/4=1", "xy=1", "x^2=y^2", "sin(x)=cos(y)",
                              "(x^2+y^2)^2=2(x^2-y^2)"}) {
        benchmark::RegisterBenchmark((std::string("implicit/") + typed).c_str(), drawImplicit, std::string(typed))
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* typed : {"x^2+y^2=25", "sin(x)=cos(y)"}) {
        benchmark::RegisterBenchmark((std::string("trace_only/") + typed).c_str(), traceOnly, std::string(typed))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("reference/every_pixel/") + typed).c_str(), plainGrid,
                                     std::string(typed))
            ->Unit(benchmark::kMillisecond);
    }
}

// The comma expression runs registerAll during static initialisation and still gives the constant
// an int.
const int kRegistered = (registerAll(), 0);

}  // namespace
