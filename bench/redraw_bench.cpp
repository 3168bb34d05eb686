// Full redraws on image surfaces, each beside a reference in the same run:
//
// - 128 hard function items (poles, domain edges, fast oscillation, holes,
//   plain curves; pen widths 1 and 2) at 1920 x 1080 and 3840 x 2160, with
//   the surface's stroking (lines gathered, merged and stroked as polylines)
//   beside a surface that strokes every segment on its own with a new
//   round-cap pen, as the program did before;
// - the same on the drawing threads: the renderer's pass from start to the
//   painted picture;
// - a typical drawing of ten school functions at 1920 x 1080;
// - stroking alone: the same curves sampled beforehand.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "document/item_table.h"
#include "document/function_row.h"
#include "engine/item_evaluation.h"
#include "gallery.h"
#include "threaded_hooks.h"
#include "settings/view_settings.h"
#include "view/plot/coordinate_view.h"
#include "view/plot/curve_sampler.h"
#include "view/plot/drawing.h"
#include "view/plot/pass_control.h"
#include "view/plot/renderer.h"
#include "view/surface/image_surface.h"
#include "view/surface/qt_painting.h"
#include "view/plot/view_transform.h"

namespace {

// The reference: an image surface that strokes every line on its own, with
// a pen made for it, as soon as it is drawn.
class PerSegmentSurface : public zel::Surface {
public:
    const QImage& image()
    {
        painter_.reset();
        return image_;
    }
    double lineHeight() const override { return zel::qt_painting::lineHeight(*this); }
    double textWidth(const std::string& text) const override { return zel::qt_painting::textWidth(*this, text); }

protected:
    void resizeImage(double width, double height) override
    {
        painter_.reset();
        image_ = QImage(static_cast<int>(width / zel::kTwipsPerPixel), static_cast<int>(height / zel::kTwipsPerPixel),
                        QImage::Format_RGB32);
    }
    void fill(zel::Rgb color) override
    {
        painter_.reset();
        image_.fill(zel::toQColor(color));
    }
    void drawLine(double x1, double y1, double x2, double y2, zel::Rgb color) override
    {
        zel::qt_painting::line(painter(), *this, x1, y1, x2, y2, color);
    }
    void drawEllipse(double cx, double cy, double rx, double ry, zel::Rgb color, bool) override
    {
        zel::qt_painting::ellipse(painter(), *this, cx, cy, rx, ry, color);
    }
    void drawText(double x, double y, const std::string& text) override
    {
        zel::qt_painting::text(painter(), *this, x, y, text);
    }
    void drawPolygon(const std::vector<zel::SurfacePoint>& points, zel::Rgb color, double opacity) override
    {
        zel::qt_painting::polygon(painter(), points, color, opacity);
    }

private:
    QPainter& painter()
    {
        if (!painter_) {
            painter_ = std::make_unique<QPainter>(&image_);
            painter_->setRenderHint(QPainter::Antialiasing);
            painter_->setRenderHint(QPainter::TextAntialiasing);
        }
        return *painter_;
    }
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

const QImage& imageOf(zel::ImageSurface& s) { return s.image(); }
const QImage& imageOf(PerSegmentSurface& s) { return s.image(); }

template <class SurfaceType>
void redraw(benchmark::State& state, const zel::ItemTable& table)
{
    const zel::ViewSettings settings;
    SurfaceType surface;
    surface.setSize(state.range(0) * zel::kTwipsPerPixel, state.range(1) * zel::kTwipsPerPixel);
    zel::UninterruptedPass pass;
    for (auto _ : state) {
        zel::drawPicture(surface, table, settings, pass);
        benchmark::DoNotOptimize(imageOf(surface).constBits());
    }
}

void BM_ReDraw128(benchmark::State& state)
{
    redraw<zel::ImageSurface>(state, zel::bench::galleryTable());
}

void BM_ReDraw128_PerSegmentReference(benchmark::State& state)
{
    redraw<PerSegmentSurface>(state, zel::bench::galleryTable());
}

void BM_ReDrawSchool10(benchmark::State& state)
{
    redraw<zel::ImageSurface>(state, zel::bench::schoolTable());
}

void BM_ReDrawSchool10_PerSegmentReference(benchmark::State& state)
{
    redraw<PerSegmentSurface>(state, zel::bench::schoolTable());
}

// The program's own pass: items drawn on the drawing threads, painted on
// this thread as they arrive; timed from redraw to the finished picture.
void BM_ReDraw128_Threads(benchmark::State& state)
{
    const zel::ItemTable table = zel::bench::galleryTable();
    const zel::ViewSettings settings;
    zel::ImageSurface surface;
    surface.setSize(state.range(0) * zel::kTwipsPerPixel, state.range(1) * zel::kTwipsPerPixel);
    QObject context;
    zel::Renderer renderer(surface, table, zel::bench::threadedHooks(surface, settings, context));
    for (auto _ : state) {
        renderer.redraw();
        while (renderer.passRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

// Stroking alone: the curves sampled once, then stroked on every iteration
// with the coordinate view and the legend.
void BM_StrokeOnly128(benchmark::State& state)
{
    const zel::ItemTable table = zel::bench::galleryTable();
    const zel::ViewSettings settings;
    zel::ImageSurface surface;
    surface.setSize(state.range(0) * zel::kTwipsPerPixel, state.range(1) * zel::kTwipsPerPixel);
    const zel::ViewTransform t = zel::ViewTransform::of(surface, settings);
    std::vector<zel::CurvePieces> pieces;
    std::size_t points = 0;
    for (int row = 1; row <= table.count(); ++row) {
        const zel::CompiledExpression f = zel::compileRow(table, row);
        pieces.push_back(zel::CurveSampler(f, t).sample(zel::functionColumns(zel::FunctionItem(table, row), t)));
        for (const auto& p : pieces.back()) points += p.size();
    }
    for (auto _ : state) {
        zel::clearCoordinateView(surface, settings);
        zel::paintCoordinateView(surface, settings);
        for (int row = 1; row <= table.count(); ++row) {
            surface.setPenWidth(static_cast<int>(table.widthBox(row)));
            for (const zel::CurvePiece& piece : pieces[static_cast<std::size_t>(row - 1)]) {
                if (piece.size() < 2) continue;
                surface.moveTo(piece.front().x, piece.front().y);
                for (std::size_t k = 1; k < piece.size(); ++k)
                    surface.lineTo(piece[k].x, piece[k].y, table.color(row));
            }
            surface.setPenWidth(1);
        }
        zel::writeLegend(surface, table, settings);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    state.counters["points"] = static_cast<double>(points);
}

BENCHMARK(BM_ReDraw128)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReDraw128_PerSegmentReference)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReDraw128_Threads)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReDrawSchool10)->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReDrawSchool10_PerSegmentReference)->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeOnly128)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
