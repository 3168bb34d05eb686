// Milliseconds for the zeros, extrema and y-intercept of one school
// function over a visible x range, as the analysis window asks for them,
// beside the cost of only evaluating the function on the finder's grid
// of samples and their derivative estimates (nine values per sample).

#include "engine/compiled_expression.h"
#include "engine/function_calculator.h"
#include "engine/key_points.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr double kFrom = -7.06, kTo = 7.06;
constexpr int kGridValues = 4001 * 9;

const std::vector<std::string>& functions()
{
    static const std::vector<std::string> f = {"sinx",        "x^3-3x",         "abs(x^2-4)",     "tanx",
                                               "sin(10x)",    "(x-1)(x-1.001)", "abs(sin(10x))",  "x^(2/3)-1"};
    return f;
}

zel::RealFunction function(std::size_t k)
{
    const auto normalised = zel::FunctionCalculator().normalise(functions()[k]);
    const zel::CompiledExpression c = *zel::CompiledExpression::compile(*normalised);
    return [c](double x) { return c.evaluate(x); };
}

void BM_KeyPoints(benchmark::State& state, std::size_t k)
{
    const zel::RealFunction f = function(k);
    for (auto _ : state) {
        zel::KeyPointList list = zel::keyPointsIn(f, kFrom, kTo);
        benchmark::DoNotOptimize(list);
    }
}

void BM_GridValues(benchmark::State& state, std::size_t k)
{
    const zel::RealFunction f = function(k);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kGridValues; ++i) sum += f(kFrom + (kTo - kFrom) * i / kGridValues);
        benchmark::DoNotOptimize(sum);
    }
}

int registerAll()
{
    for (std::size_t k = 0; k < functions().size(); ++k) {
        benchmark::RegisterBenchmark(("key_points/" + functions()[k]).c_str(), BM_KeyPoints, k)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("grid_values/" + functions()[k]).c_str(), BM_GridValues, k)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}

const int registered = registerAll();

}  // namespace

BENCHMARK_MAIN();
