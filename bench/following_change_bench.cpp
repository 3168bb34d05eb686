// Changing a function that tangents and areas follow: the document derives
// them again in the same step, synchronously. The hard cases are areas whose
// integrals need many subdivisions (an oscillating integrand, an improper
// one, one with poles in the interval). Beside it, the same change of a
// function nothing follows.

#include "document/area_row.h"
#include "document/drawing_document.h"
#include "document/function_row.h"
#include "document/tangent_row.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace zel;

RowValues typedRow(const DrawingDocument& document, const char* text)
{
    RowValues row = document.newRow();
    normaliseFunction(row, FunctionAttributes{0, 255.0f, 1, "----", "----", 1.0f}, text);
    return row;
}

// The function as item 1 and, when asked, a tangent and an area over
// [from, to] following it.
DrawingDocument drawingOf(const char* function, bool followers, const char* from, const char* to)
{
    DrawingDocument document;
    document.add(typedRow(document, function));
    if (followers) {
        document.add(tangentItemRow(2, TangentFields{1, "0.5", 0}));
        AreaFields area;
        area.firstItem = 1;
        area.fromText = from;
        area.toText = to;
        document.add(areaRow(3, area));
    }
    return document;
}

struct Case {
    const char* first;
    const char* second;  // what the function is changed to and back from
    const char* from;
    const char* to;
};

const Case kCases[] = {
    {"x^2", "x^3", "0", "2"},                          // a school example
    {"sin(1/x)", "sin(1/x)+x", "0.01", "1"},           // oscillating
    {"1/sqr(x)", "2/sqr(x)", "0", "1"},                // improper, converges
    {"tanx", "tanx+1", "0", "10"},                     // poles inside
};

void changeWith(benchmark::State& state, bool followers)
{
    const Case& c = kCases[state.range(0)];
    DrawingDocument document = drawingOf(c.first, followers, c.from, c.to);
    const RowValues one = typedRow(document, c.second), other = typedRow(document, c.first);
    bool flip = false;
    for (auto _ : state) {
        document.change(1, flip ? other : one);
        flip = !flip;
        benchmark::DoNotOptimize(document.lines().back());
    }
    state.SetLabel(std::string(c.first) + " on [" + c.from + "," + c.to + "]");
}

void BM_ChangeWithTangentAndArea(benchmark::State& state) { changeWith(state, true); }
void BM_ChangeAlone(benchmark::State& state) { changeWith(state, false); }

BENCHMARK(BM_ChangeWithTangentAndArea)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeAlone)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
