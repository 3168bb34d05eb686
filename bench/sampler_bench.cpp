// The curve sampler alone on the 128 function items of the redraw
// benchmark's gallery (poles, domain edges, fast oscillation, a hole and
// plain curves), at 1920 x 1080 and 3840 x 2160: no painting, so the time is
// sampling and evaluation only. The reference beside it evaluates the same
// items once per pixel column as one block (the first pass alone).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "document/function_row.h"
#include "document/item_table.h"
#include "engine/item_evaluation.h"
#include "engine/normaliser.h"
#include "view/plot/curve_sampler.h"
#include "view/plot/view_transform.h"

namespace {

const char* const kGallery[] = {
    "tanx",          "1/(x-1)",  "secx",      "cscx",      // poles
    "sqr(4-x^2)",    "lnx",      "sqrx",      "log(x+3)",  // domain edges
    "sin(50x)",      "sin(1/x)", "xsin(10x)", "cos(20x)",  // oscillation
    "(x^2-1)/(x-1)", "x^3-2x",   "abs(x)-2",  "exp(x)/4",  // a hole and plain curves
};

std::vector<zel::CompiledExpression> gallery()
{
    zel::ItemTable table;
    std::vector<zel::CompiledExpression> out;
    for (int row = 1; row <= zel::kRows; ++row) {
        const std::string base = kGallery[(row - 1) % std::size(kGallery)];
        const int shift = (row - 1) / static_cast<int>(std::size(kGallery));
        const std::string expression = shift == 0 ? base : "(" + base + ")+" + std::to_string(shift) + "/4";
        zel::parseFunction(table, row, 0, 255, 1, "----", "----", "", "", 1.0f, expression);
        if (table.used(row) != 1) throw std::runtime_error("gallery expression rejected: " + expression);
        table.appendItemLine();
        out.push_back(zel::compileRow(table, row));
    }
    return out;
}

zel::ViewTransform transformOf(const benchmark::State& state)
{
    return zel::ViewTransform(static_cast<double>(state.range(0)) * zel::kTwipsPerPixel,
                              static_cast<double>(state.range(1)) * zel::kTwipsPerPixel, 1);
}

void BM_SampleGallery(benchmark::State& state)
{
    const auto functions = gallery();
    const zel::ViewTransform t = transformOf(state);
    std::size_t points = 0;
    for (auto _ : state) {
        points = 0;
        for (const auto& f : functions) {
            const zel::CurvePieces pieces = zel::CurveSampler(f, t).sample({0, t.width()});
            for (const auto& p : pieces) points += p.size();
        }
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}

void BM_FirstPassOnly(benchmark::State& state)
{
    const auto functions = gallery();
    const zel::ViewTransform t = transformOf(state);
    const auto columns = static_cast<std::size_t>(state.range(0));
    std::vector<double> xs(columns), ys(columns);
    for (std::size_t i = 0; i < columns; ++i)
        xs[i] = (static_cast<double>(i) * zel::kTwipsPerPixel - t.originX()) / t.unit();
    for (auto _ : state) {
        for (const auto& f : functions) f.evaluate(xs, ys);
        benchmark::DoNotOptimize(ys.data());
    }
}

BENCHMARK(BM_SampleGallery)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPassOnly)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
