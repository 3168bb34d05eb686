// One undo step of a full drawing (128 items): recording the drawing before
// a change of one item and undoing the change, with the history full.
// Beside it, the same steps kept as whole copies of the 128 rows.
//
// Memory per step counts the heap bytes the history holds per recorded
// step (every allocation of the program is counted).

#include "document/drawing_document.h"
#include "document/function_row.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long long> liveBytes{0};

}  // namespace

void* operator new(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}

// The replaced operator new allocates with malloc, so free is its match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    if (!p) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
#pragma GCC diagnostic pop

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace zel;

const char* const kExpressions[] = {"x^2", "sinx", "1/x", "sqr(4-x^2)", "2x+1", "tanx", "x^3-3x", "cosx+sinx"};

RowValues functionRow(const RowValues& blank, int i)
{
    RowValues row = blank;
    normaliseFunction(row, FunctionAttributes{0, static_cast<float>(i * 1000), 2, "----", "----", 1.0f},
                      kExpressions[i % std::size(kExpressions)]);
    return row;
}

DrawingDocument fullDrawing()
{
    DrawingDocument d;
    for (int i = 0; i < kRows; ++i) d.add(functionRow(d.newRow(), i));
    return d;
}

constexpr int kDepth = static_cast<int>(UndoHistory::kDefaultDepth);

// A change as the document makes it: the drawing is recorded, one item is
// replaced; undo brings the recorded drawing back.
void change(UndoHistory& history, ItemTable& table, int item, const RowValues& row)
{
    history.record(table);
    table.setRow(item, row);
    table.refreshLine(item);
}

void BM_ChangeAndUndo(benchmark::State& state)
{
    ItemTable table = fullDrawing().table();
    std::vector<RowValues> changed;
    for (int i = 0; i < kRows; ++i) changed.push_back(functionRow(DrawingDocument::blankRow(), i + 1));
    UndoHistory history;

    const long long before = liveBytes;
    for (int i = 0; i < kDepth; ++i) change(history, table, i % kRows + 1, changed[static_cast<std::size_t>(i % kRows)]);
    const long long filled = liveBytes;

    int item = 0;
    for (auto _ : state) {
        change(history, table, item + 1, changed[static_cast<std::size_t>(item)]);
        table = *history.undo(table);
        item = (item + 1) % kRows;
    }
    state.counters["bytes_per_step"] = static_cast<double>(filled - before) / kDepth;
}
BENCHMARK(BM_ChangeAndUndo);

// Reference: every step a whole copy of the 128 rows and the list lines.
struct WholeCopy {
    std::vector<RowValues> rows;
    std::vector<std::string> lines;
};

WholeCopy wholeCopy(const ItemTable& t)
{
    WholeCopy c;
    c.rows.reserve(kRows);
    for (int row = 1; row <= kRows; ++row) {
        RowValues values;
        for (int f = 1; f <= kFields; ++f) values[static_cast<std::size_t>(f - 1)] = t.at(row, f);
        c.rows.push_back(std::move(values));
    }
    c.lines = t.lines();
    return c;
}

void BM_ReferenceWholeCopies(benchmark::State& state)
{
    const DrawingDocument d = fullDrawing();
    WholeCopy current = wholeCopy(d.table());
    std::deque<WholeCopy> undo, redo;
    const auto push = [](std::deque<WholeCopy>& side, const WholeCopy& c) {
        side.push_back(c);
        while (side.size() > static_cast<std::size_t>(kDepth)) side.pop_front();
    };

    const long long before = liveBytes;
    for (int i = 0; i < kDepth; ++i) push(undo, current);
    const long long filled = liveBytes;

    for (auto _ : state) {
        push(undo, current);  // record
        redo.clear();
        push(redo, current);  // undo
        current = std::move(undo.back());
        undo.pop_back();
        benchmark::DoNotOptimize(current);
    }
    state.counters["bytes_per_step"] = static_cast<double>(filled - before) / kDepth;
}
BENCHMARK(BM_ReferenceWholeCopies);

}  // namespace

BENCHMARK_MAIN();
