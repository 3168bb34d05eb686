// One frame of the slider for the constant a at 1920 x 1080: a new a
// written into the item, a copy of the drawing with it, and the full pass
// the main window runs for it (the coordinate view repainted, the item drawn
// on the drawing threads, painted on this thread, the legend). Beside it the
// reference: the full redraw of the same drawing without a change of a, as
// every other change of the drawing runs it. 30 frames a second need a
// frame below 33 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QObject>

#include "document/constant_slider.h"
#include "document/drawing_document.h"
#include "document/function_row.h"
#include "threaded_hooks.h"
#include "view/plot/renderer.h"
#include "view/surface/image_surface.h"

namespace {

// A school curve, and one that swings ever faster towards the y axis.
const char* const kCurves[] = {"a*x^2+sin(a*x)", "sin(1/(a*x))*x"};

zel::DrawingDocument drawingOf(const char* expression)
{
    zel::DrawingDocument document;
    zel::RowValues row = document.newRow();
    zel::normaliseFunction(row, zel::FunctionAttributes{0, 255.0f, 2, "----", "----", 1.0f}, expression);
    document.add(row);
    return document;
}

struct Frame {
    const zel::ViewSettings settings;
    zel::ImageSurface surface;
    QObject context;
    zel::DrawingDocument document;
    zel::Renderer renderer;

    explicit Frame(const char* expression)
        : document(drawingOf(expression)),
          renderer(surface, document.table(), zel::bench::threadedHooks(surface, settings, context))
    {
        surface.setSize(1920 * zel::kTwipsPerPixel, 1080 * zel::kTwipsPerPixel);
    }
    // Pixels of the item's colour in the last picture: shows the curve was drawn.
    double curvePixels() const
    {
        const QImage image = surface.logicalImage().convertToFormat(QImage::Format_RGB32);
        const QRgb red = qRgb(255, 0, 0);
        double n = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) n += (line[x] & 0xffffffu) == (red & 0xffffffu);
        }
        return n;
    }
    void waitForPass()
    {
        while (renderer.passRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

void BM_SliderFrame(benchmark::State& state)
{
    Frame frame(kCurves[state.range(0)]);
    zel::ConstantSlider slider;  // -10 to 10 in steps of 0.1
    int position = slider.positionOf(1.0);
    for (auto _ : state) {
        position = slider.nextPosition(position);
        if (slider.valueAt(position) == 0.0f) position = slider.nextPosition(position);
        // What the slider panel does for one frame, then the pass it starts.
        const std::optional<zel::RowValues> row =
            zel::rowWithConstantA(frame.document.table(), 1, slider.valueAt(position));
        zel::ItemTable drawing = frame.document.table();
        drawing.setRow(1, *row);
        frame.renderer.redraw(std::move(drawing));
        frame.waitForPass();
    }
    state.SetLabel(kCurves[state.range(0)]);
    state.counters["curve_px"] = frame.curvePixels();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FullRedraw_Reference(benchmark::State& state)
{
    Frame frame(kCurves[state.range(0)]);
    for (auto _ : state) {
        frame.renderer.redraw();
        frame.waitForPass();
    }
    state.SetLabel(kCurves[state.range(0)]);
    state.counters["curve_px"] = frame.curvePixels();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SliderFrame)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullRedraw_Reference)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
