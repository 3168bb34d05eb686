// The analysis of one function (domain, range, parity, period, monotony,
// key points, asymptotes, exact forms) at the default view, -7.06 ≤ x ≤ 7.06,
// for textbook functions; tan(10x), with its 45 branches in the view, beside
// sin x. The reference in the same run is the key-point finder alone over the
// same view (zeros and extrema of the compiled function), which samples the
// function at the same grid the analysis starts from. The budget per
// analysis is 50 ms.

#include "analysis/analysis_report.h"
#include "analysis/function_analysis.h"
#include "engine/compiled_expression.h"
#include "engine/key_points.h"
#include "engine/normaliser.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr double kFrom = -7.06, kTo = 7.06;

const std::vector<std::pair<const char*, std::string>>& functions()
{
    static const std::vector<std::pair<const char*, std::string>> f = [] {
        std::vector<std::pair<const char*, std::string>> out;
        for (const char* typed : {"sinx", "tan(10x)", "2sin(2x+pi/3)", "x+1/x", "x^3-3x", "ln(x^2-1)", "sinx/x",
                                  "abs(sinx)+abs(cosx)", "x*e^x", "sqr(4-x^2)"})
            out.emplace_back(typed, zel::normaliseExpression(typed, 0.0f).expression);
        return out;
    }();
    return f;
}

void analysis(benchmark::State& state)
{
    const auto& [name, text] = functions()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state) {
        const zel::analysis::FunctionAnalysis a = zel::analysis::analyseFunction(text, kFrom, kTo);
        benchmark::DoNotOptimize(zel::analysis::reportJson(a));
    }
}

void keyPointsReference(benchmark::State& state)
{
    const auto& [name, text] = functions()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(name);
    const zel::CompiledExpression c = *zel::CompiledExpression::compile(text);
    const zel::RealFunction f = [&c](double x) { return c.evaluate(x); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(zel::zerosIn(f, kFrom, kTo));
        benchmark::DoNotOptimize(zel::extremaIn(f, kFrom, kTo));
    }
}

}  // namespace

BENCHMARK(analysis)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);
BENCHMARK(keyPointsReference)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
