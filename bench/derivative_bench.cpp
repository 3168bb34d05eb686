// Nanoseconds per evaluation of a derivative typed in the prime notation
// beside the same derivative typed out by hand, in the same run: the
// derivative is compiled once like any function, so the two should cost
// the same. In (x lnx)' the domain of ln is kept by the lnx the derivative
// computes anyway, so it needs no guard of its own.

#include "engine/compiled_expression.h"
#include "engine/function_calculator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kPoints = 4096;

const std::vector<double>& xs()
{
    static const std::vector<double> v = [] {
        std::vector<double> out(kPoints);
        for (std::size_t i = 0; i < kPoints; ++i) out[i] = 0.01 + 10.0 * static_cast<double>(i) / kPoints;
        return out;
    }();
    return v;
}

struct Pair {
    const char* name;
    const char* primed;    // the derivative in the prime notation
    const char* byHand;    // the same typed out
};

const Pair kPairs[] = {
    {"poly", "(x^3-3x)'", "3*x^2-3"},
    {"product", "(e^x*sinx)'", "e^x*sinx+e^x*cosx"},
    {"chain", "(sin(x^2+1))'", "cos(x^2+1)*2*x"},
    {"x_lnx", "(x*lnx)'", "lnx+1"},
};

zel::CompiledExpression compiled(const char* typed)
{
    return *zel::CompiledExpression::compile(*zel::FunctionCalculator().normalise(typed));
}

void perEvaluation(benchmark::State& state)
{
    const double n = static_cast<double>(state.iterations() * kPoints);
    state.counters["ns_per_eval"] = benchmark::Counter(n * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PerPoint(benchmark::State& state, const char* typed)
{
    const zel::CompiledExpression c = compiled(typed);
    const std::vector<double>& x = xs();
    std::vector<double> out(kPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPoints; ++i) out[i] = c.evaluate(x[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    perEvaluation(state);
}

void BM_Block(benchmark::State& state, const char* typed)
{
    const zel::CompiledExpression c = compiled(typed);
    const std::vector<double>& x = xs();
    std::vector<double> out(kPoints);
    for (auto _ : state) {
        c.evaluate(x, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    perEvaluation(state);
}

const int kRegistered = [] {
    for (const Pair& p : kPairs) {
        const std::string name = p.name;
        benchmark::RegisterBenchmark(("point/primed/" + name).c_str(), BM_PerPoint, p.primed);
        benchmark::RegisterBenchmark(("point/by_hand/" + name).c_str(), BM_PerPoint, p.byHand);
        benchmark::RegisterBenchmark(("block/primed/" + name).c_str(), BM_Block, p.primed);
        benchmark::RegisterBenchmark(("block/by_hand/" + name).c_str(), BM_Block, p.byHand);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
