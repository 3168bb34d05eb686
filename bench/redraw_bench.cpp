// A full redraw of 128 function items (a mix of poles, domain edges, fast
// oscillation, holes and plain curves) on 1920 x 1080 and 3840 x 2160 image
// surfaces, beside stroking the same curves from points sampled beforehand
// on the same surface. Both paint the coordinate view and the legend too, so
// the ratio of the two is what sampling and evaluation add to the painting.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>
#include <vector>

#include "document/item_table.h"
#include "document/function_row.h"
#include "settings/view_settings.h"
#include "view/coordinate_view.h"
#include "view/plot/curve_sampler.h"
#include "view/plot/drawing.h"
#include "view/plot/pass_control.h"
#include "view/surface/image_surface.h"
#include "view/view_transform.h"

namespace {

const char* const kGallery[] = {
    "tanx",        "1/(x-1)",    "secx",       "cscx",      // poles
    "sqr(4-x^2)",  "lnx",        "sqrx",       "log(x+3)",  // domain edges
    "sin(50x)",    "sin(1/x)",   "xsin(10x)",  "cos(20x)",  // oscillation
    "(x^2-1)/(x-1)", "x^3-2x",   "abs(x)-2",   "exp(x)/4",  // a hole and plain curves
};

zel::ItemTable galleryTable()
{
    zel::ItemTable table;
    for (int row = 1; row <= zel::kRows; ++row) {
        const std::string base = kGallery[(row - 1) % std::size(kGallery)];
        // Shift the copies apart so they do not all cover the same pixels.
        const int shift = (row - 1) / static_cast<int>(std::size(kGallery));
        const std::string expression = shift == 0 ? base : "(" + base + ")+" + std::to_string(shift) + "/4";
        const float colour = static_cast<float>((row * 2654435761u) & 0xFFFFFFu);
        zel::ParseFunc(table, row, 0, colour, static_cast<std::int16_t>(1 + row % 2), "----", "----", "", "", 1.0f,
                       expression);
        if (table.used(row) != 1) throw std::runtime_error("gallery expression rejected: " + expression);
        table.appendItemLine();
    }
    return table;
}

// The curves' points, sampled once.
struct Sampled {
    std::vector<zel::CurvePieces> pieces;
    std::vector<zel::Rgb> colors;
    std::vector<int> widths;
};

Sampled sampleAll(const zel::ItemTable& table, const zel::Surface& surface, const zel::ViewSettings& settings)
{
    Sampled out;
    const zel::ViewTransform t = zel::ViewTransform::of(surface, settings);
    for (int row = 1; row <= table.count(); ++row) {
        const zel::CompiledExpression f = zel::compileRow(table, row);
        out.pieces.push_back(zel::CurveSampler(f, t).sample(zel::functionColumns(table, row, t)));
        out.colors.push_back(table.color(row));
        out.widths.push_back(static_cast<int>(table.drawWidth(row)));
    }
    return out;
}

void setUp(zel::ImageSurface& surface, const benchmark::State& state)
{
    surface.setSize(state.range(0) * zel::kTwipsPerPixel, state.range(1) * zel::kTwipsPerPixel);
}

void BM_ReDraw(benchmark::State& state)
{
    const zel::ItemTable table = galleryTable();
    const zel::ViewSettings settings;
    zel::ImageSurface surface;
    setUp(surface, state);
    zel::UninterruptedPass pass;
    for (auto _ : state) {
        zel::drawPicture(surface, table, settings, pass);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

void BM_StrokeOnly(benchmark::State& state)
{
    const zel::ItemTable table = galleryTable();
    const zel::ViewSettings settings;
    zel::ImageSurface surface;
    setUp(surface, state);
    const Sampled sampled = sampleAll(table, surface, settings);
    std::size_t points = 0;
    for (const auto& pieces : sampled.pieces)
        for (const auto& piece : pieces) points += piece.size();
    for (auto _ : state) {
        zel::clearCoordinateView(surface, settings);
        zel::paintCoordinateView(surface, settings);
        for (std::size_t i = 0; i < sampled.pieces.size(); ++i) {
            surface.setPenWidth(sampled.widths[i]);
            for (const zel::CurvePiece& piece : sampled.pieces[i]) {
                if (piece.size() < 2) continue;
                surface.moveTo(piece.front().x, piece.front().y);
                for (std::size_t k = 1; k < piece.size(); ++k)
                    surface.lineTo(piece[k].x, piece[k].y, sampled.colors[i]);
            }
            surface.setPenWidth(1);
        }
        zel::writeLegend(surface, table, settings);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    state.counters["points"] = static_cast<double>(points);
}

BENCHMARK(BM_ReDraw)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeOnly)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
