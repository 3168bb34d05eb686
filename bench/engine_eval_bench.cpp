// Nanoseconds per evaluation of the expression engine's compiled form, per
// point and per block of x values, beside the same formulas compiled
// natively (an inlined lambda over the same array of x) and beside
// muparser; the time to normalise and compile one formula; and the time to
// check a typed text of 100 characters, as the editors do after every
// keystroke (the budget is 1 ms).

#include "engine/compiled_expression.h"
#include "engine/function_calculator.h"
#include "engine/normaliser.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Every benchmark here evaluates this many x values per iteration, and perEvaluation divides the
// time by the same count, so both must stay in step.
constexpr std::size_t kPoints = 4096;

// Built once, on the first call, and shared by all benchmarks: 4096 evenly spaced x from -10 up to
// but not including 10, step 20/4096 ≈ 0.0049, so i = 2048 gives exactly 0 and the last value is
// about 9.995.
const std::vector<double>& xs()
{
    static const std::vector<double> v = [] {
        std::vector<double> out(kPoints);
        for (std::size_t i = 0; i < kPoints; ++i) out[i] = -10.0 + 20.0 * static_cast<double>(i) / kPoints;
        return out;
    }();
    return v;
}

// Builds the ten-term sum 1*sin(x+1)+2*sin(x+2)+...+10*sin(x+10); a '+' goes before every term but
// the first, so k = 1 alone gives "1*sin(x+1)".
std::string sumTerms(const char* x, const char* sin)
{
    std::string s;
    for (int k = 1; k <= 10; ++k)
    {
        if (k > 1) s += '+';
        s += std::to_string(k);
        s += '*';
        s += sin;
        s += '(';
        s += x;
        s += '+';
        s += std::to_string(k);
        s += ')';
    }
    return s;
}

// One formula in two notations; its index in formulas() is also the case number in native() and
// the template argument registered for BM_Native.
struct Formula {
    const char* name;
    std::string typed;     // as the user types it
    std::string muparser;  // muparser's notation
};

// The order here is fixed by native() and the BM_Native registrations at the end, so a new formula
// goes at the end or all three change together.
const std::vector<Formula>& formulas()
{
    static const std::vector<Formula> f = {
        {"poly", "2x^2-3x+1", "2*x^2-3*x+1"},
        {"poly_sin_pi", "2x^2-3sinx+pi", "2*x^2-3*sin(x)+_pi"},
        {"sqr", "sqr(4-x*x)", "sqrt(4-x*x)"},
        {"log_exp_cos", "log(abs(x)+1)*exp(x/10)+cos(x)^2/(1+x^2)", "log10(abs(x)+1)*exp(x/10)+cos(x)^2/(1+x^2)"},
        {"sum_k_sin", sumTerms("x", "sin"), sumTerms("x", "sin")},
        {"arcsin_arctan", "arcsin(x/10)+2arctanx-arccos(x/20)", "asin(x/10)+2*atan(x)-acos(x/20)"},
        {"power", "abs(x)^2.5+(x*x+1)^0.7", "abs(x)^2.5+(x*x+1)^0.7"},
        {"odd_root", "x^(1/3)+2x^(2/3)", "x^(1/3)+2*x^(2/3)"},
    };
    return f;
}

// Hand-written C++ for formula index `formula`; index 4 (sum_k_sin) has no case and reaches the
// default, which computes the same ten-term sum. Case 7 uses the real cube root and squares it, so
// x = -8 gives r = -2 and -2 + 2*4 = 6.
double native(int formula, double x)
{
    switch (formula) {
    case 0: return 2 * x * x - 3 * x + 1;
    case 1: return 2 * x * x - 3 * std::sin(x) + 3.14159265358979;
    case 2: return std::sqrt(4 - x * x);
    case 3: return std::log10(std::fabs(x) + 1) * std::exp(x / 10) + std::cos(x) * std::cos(x) / (1 + x * x);
    case 5: return std::asin(x / 10) + 2 * std::atan(x) - std::acos(x / 20);
    case 6: return std::pow(std::fabs(x), 2.5) + std::pow(x * x + 1, 0.7);
    case 7: {
        const double r = std::cbrt(x);
        return r + 2 * (r * r);
    }
    default: {
        double s = 0;
        for (int k = 1; k <= 10; ++k) s += k * std::sin(x + k);
        return s;
    }
    }
}

// Both the normalised text and the compiled form are dereferenced, so every typed formula in
// formulas() must be accepted by both steps.
zel::CompiledExpression compiled(int formula)
{
    const auto normalised = zel::FunctionCalculator().normalise(formulas()[static_cast<std::size_t>(formula)].typed);
    return *zel::CompiledExpression::compile(*normalised);
}

void perEvaluation(benchmark::State& state)
{
    const double n = static_cast<double>(state.iterations() * kPoints);
    state.counters["ns_per_eval"] = benchmark::Counter(n * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Compiles once before the loop, so only evaluation is timed, one call per x value.
void BM_CompiledPerPoint(benchmark::State& state, int formula)
{
    const zel::CompiledExpression c = compiled(formula);
    const std::vector<double>& x = xs();
    std::vector<double> out(kPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPoints; ++i) out[i] = c.evaluate(x[i]);
        // DoNotOptimize and ClobberMemory keep the stores into out from being dropped as unused.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    perEvaluation(state);
}

// Same work as BM_CompiledPerPoint, but all 4096 x go to the compiled form in a single block call.
void BM_CompiledBlock(benchmark::State& state, int formula)
{
    const zel::CompiledExpression c = compiled(formula);
    const std::vector<double>& x = xs();
    std::vector<double> out(kPoints);
    for (auto _ : state) {
        c.evaluate(x, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    perEvaluation(state);
}

// F is a compile-time constant, so after inlining the switch in native() can be resolved and each
// instantiation reduces to one formula's plain arithmetic.
template <int F>
void BM_Native(benchmark::State& state)
{
    const std::vector<double>& x = xs();
    std::vector<double> out(kPoints);
    const auto f = [](double v) { return native(F, v); };
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPoints; ++i) out[i] = f(x[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    perEvaluation(state);
}

void BM_Muparser(benchmark::State& state, int formula)
{
    // The parser reads x through the address bound here, and SetExpr runs once before the loop, so
    // only Eval is timed.
    mu::Parser p;
    double x = 0;
    p.DefineVar("x", &x);
    p.SetExpr(formulas()[static_cast<std::size_t>(formula)].muparser);
    const std::vector<double>& in = xs();
    std::vector<double> out(kPoints);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPoints; ++i) {
            // x must be written before each Eval, since Eval reads the variable through its bound
            // address.
            x = in[i];
            out[i] = p.Eval();
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    perEvaluation(state);
}

// Unlike the other engine benchmarks, both normalising and compiling are inside the loop; the
// calculator is built once outside it.
void BM_NormaliseAndCompile(benchmark::State& state, int formula)
{
    const zel::FunctionCalculator calculator;
    const std::string& typed = formulas()[static_cast<std::size_t>(formula)].typed;
    for (auto _ : state) {
        const auto normalised = calculator.normalise(typed);
        auto c = zel::CompiledExpression::compile(*normalised);
        benchmark::DoNotOptimize(c);
    }
}

// Typed texts of 100 characters: school notation, the same with the input
// method's characters, and one refused at its very end.
std::size_t characters(const std::string& s)
{
    // Counts UTF-8 code points: only continuation bytes (top bits 10) are skipped, so a full-width
    // character of three bytes counts once.
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The unit repeated `times` times, then the tail.
std::string repeated(const std::string& unit, int times, const std::string& tail)
{
    std::string s;
    for (int i = 0; i < times; ++i) s += unit;
    return s + tail;
}

// Each text is 100 characters: 4 × 20 + 20 for the two plain ones, 5 × 17 + 15 for the
// input-method one; the refused one differs from the first only by ending in "*+".
const std::vector<std::pair<std::string, std::string>>& typedTexts()
{
    static const std::vector<std::pair<std::string, std::string>> t = {
        {"ascii", repeated("2sin3x+|x-1|-lgx^-2+", 4, "arcsin(x/2)+cos(x)*x")},
        {"input_method", repeated("２sin3x＋|x－1|·√x²－", 5, "arcsin（x／2）＋x+x")},
        {"refused_at_end", repeated("2sin3x+|x-1|-lgx^-2+", 4, "arcsin(x/2)+cos(x)*+")},
    };
    return t;
}

void BM_CheckTyped(benchmark::State& state, std::size_t text)
{
    const std::string& typed = typedTexts()[text].second;
    // Marks the run as failed when an edit breaks the 100-character length; the timed loop then
    // does not run.
    if (characters(typed) != 100) state.SkipWithError("the text is not 100 characters long");
    for (auto _ : state) {
        auto n = zel::normaliseExpression(typed, 1.0f);
        benchmark::DoNotOptimize(n);
    }
}

// Runs during static initialisation, through `registered`, so every benchmark exists before
// BENCHMARK_MAIN's main starts; each gets its text or formula index as its extra argument.
int registerAll()
{
    for (std::size_t t = 0; t < typedTexts().size(); ++t)
        benchmark::RegisterBenchmark(("check_typed_100/" + typedTexts()[t].first).c_str(), BM_CheckTyped, t);
    for (int f = 0; f < static_cast<int>(formulas().size()); ++f) {
        const std::string name = formulas()[static_cast<std::size_t>(f)].name;
        benchmark::RegisterBenchmark(("compiled_point/" + name).c_str(), BM_CompiledPerPoint, f);
        benchmark::RegisterBenchmark(("compiled_block/" + name).c_str(), BM_CompiledBlock, f);
        benchmark::RegisterBenchmark(("muparser/" + name).c_str(), BM_Muparser, f);
        benchmark::RegisterBenchmark(("normalise_compile/" + name).c_str(), BM_NormaliseAndCompile, f);
    }
    return 0;
}

const int registered = registerAll();

}  // namespace

// The template arguments 0 to 7 must match the order of formulas(); native/sum_k_sin (4) is
// computed by native()'s default branch.
BENCHMARK_TEMPLATE(BM_Native, 0)->Name("native/poly");
BENCHMARK_TEMPLATE(BM_Native, 1)->Name("native/poly_sin_pi");
BENCHMARK_TEMPLATE(BM_Native, 2)->Name("native/sqr");
BENCHMARK_TEMPLATE(BM_Native, 3)->Name("native/log_exp_cos");
BENCHMARK_TEMPLATE(BM_Native, 4)->Name("native/sum_k_sin");
BENCHMARK_TEMPLATE(BM_Native, 5)->Name("native/arcsin_arctan");
BENCHMARK_TEMPLATE(BM_Native, 6)->Name("native/power");
BENCHMARK_TEMPLATE(BM_Native, 7)->Name("native/odd_root");

BENCHMARK_MAIN();
