#include "view/plot/renderer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

#include "document/document_file.h"
#include "document/function_row.h"
#include "document/point_row.h"
#include "engine/normaliser.h"
#include "manual_executor.h"
#include "plot_items.h"
#include "view/plot/drawing.h"
#include "view/surface/recording_surface.h"

using namespace zel;
using namespace zel::testing;
namespace fs = std::filesystem;

namespace {

constexpr double W = 9000, H = 6000;

std::string describe(const SurfaceOp& op)
{
    // What each primitive shows: the pen for strokes, the font and box for texts.
    std::ostringstream out;
    out << static_cast<int>(op.kind) << ' ' << op.x1 << ' ' << op.y1 << ' ' << op.x2 << ' ' << op.y2 << ' ' << op.color;
    if (op.kind == SurfaceOp::Kind::Text)
        out << ' ' << op.text << ' ' << op.fontSize << ' ' << op.bold << ' ' << op.transparentText;
    else if (op.kind != SurfaceOp::Kind::Fill)
        out << ' ' << op.penWidth;
    return out.str();
}

std::vector<std::string> describe(const std::vector<SurfaceOp>& ops)
{
    std::vector<std::string> out;
    for (const auto& op : ops) out.push_back(describe(op));
    return out;
}

// A renderer on a recording surface whose refresh hook forgets what was
// drawn and clears, so `surface.ops` is always the current picture. The
// test plays the drawing threads (the executor's steps), the GUI thread's
// queue (the posted tasks) and the timers.
struct Fixture : ::testing::Test {
    ItemTable table;
    ViewSettings settings;
    RecordingSurface surface{W, H};
    std::vector<std::string> calls;
    std::vector<int> percents;
    std::deque<RendererHooks::Task> posted;
    std::deque<RendererHooks::Task> timers;
    RendererHooks::Clock::time_point clock{};
    std::chrono::milliseconds tick{0};  // how far the clock moves per reading
    int refreshes = 0;
    ManualExecutor* executor = nullptr;

    RendererHooks hooks()
    {
        RendererHooks h;
        h.settings = [this] { return settings; };
        h.refreshView = [this] {
            ++refreshes;
            calls.push_back("refresh");
            surface.forget();
            surface.clear();
        };
        h.redrawStarted = [this] { calls.push_back("redraw started"); };
        h.redrawFinished = [this] { calls.push_back("redraw finished"); };
        h.setProgressVisible = [this](bool on) { calls.push_back(on ? "progress shown" : "progress hidden"); };
        h.setProgress = [this](int percent) { percents.push_back(percent); };
        h.post = [this](RendererHooks::Task task) { posted.push_back(std::move(task)); };
        h.postDelayed = [this](std::chrono::milliseconds, RendererHooks::Task task) {
            timers.push_back(std::move(task));
        };
        h.now = [this] {
            clock += tick;
            return clock;
        };
        return h;
    }

    std::unique_ptr<Renderer> make()
    {
        auto manual = std::make_unique<ManualExecutor>();
        executor = manual.get();
        return std::make_unique<Renderer>(surface, table, hooks(), RendererTimings{}, std::move(manual));
    }

    // Runs the GUI thread's queue.
    void runPosted()
    {
        while (!posted.empty()) {
            auto task = std::move(posted.front());
            posted.pop_front();
            task();
        }
    }
    // Lets the drawing threads and the GUI thread run until nothing is left.
    void drain()
    {
        while (executor->runStep()) runPosted();
        runPosted();
    }
    void fireTimers()
    {
        auto due = std::move(timers);
        timers.clear();
        for (auto& t : due) t();
    }

    // The picture one uninterrupted full redraw of `t` gives.
    std::vector<std::string> cleanPicture(const ItemTable& t)
    {
        RecordingSurface clean(W, H);
        clean.clear();
        UninterruptedPass pass;
        drawItems(clean, t, settings, pass);
        return describe(clean.ops);
    }

};

// A drawing of three items with several primitives each.
void addHyperbolas(ItemTable& table)
{
    addPolyline(table, {{0, 0}, {1, 1}, {2, 0}}, rgb(255, 0, 0));
    addConic(table, {ItemKind::HyperbolaX, 1, 1, 0, 0, 0, 1}, rgb(0, 128, 0));
    addConic(table, {ItemKind::HyperbolaY, 1, 2, 0, 1, 0, 0}, rgb(0, 0, 255));
}

void addFunction(ItemTable& table, const std::string& expression, Rgb color = rgb(200, 0, 100))
{
    const int row = table.count() + 1;
    parseFunction(table, row, 0, static_cast<float>(color), 1, "----", "----", "", "", 1.0f, expression);
    ASSERT_EQ(table.used(row), 1) << expression;
    table.appendItemLine();
}

}  // namespace

using RendererTest = Fixture;

TEST_F(RendererTest, ReDrawAnnouncesItselfRepaintsAndDrawsInTheBackground)
{
    addHyperbolas(table);
    auto renderer = make();
    renderer->redraw();
    // redraw returns with the pass under way: nothing drawn yet.
    EXPECT_TRUE(renderer->passRunning());
    EXPECT_EQ(calls, (std::vector<std::string>{"redraw started", "refresh"}));
    EXPECT_EQ(surface.lines().size(), 0u);

    drain();
    EXPECT_FALSE(renderer->passRunning());
    EXPECT_EQ(calls.back(), "redraw finished");
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
}

TEST_F(RendererTest, FinishedItemsArePaintedInRowOrder)
{
    addHyperbolas(table);
    auto renderer = make();
    renderer->redraw();
    // Items 1 and 2 are drawn; one task is queued for both and paints them
    // in order.
    ASSERT_TRUE(executor->runStep());
    ASSERT_TRUE(executor->runStep());
    ASSERT_EQ(posted.size(), 1u);
    runPosted();
    RecordingSurface firstTwo(W, H);
    firstTwo.clear();
    UninterruptedPass whole;
    for (int row = 1; row <= 2; ++row) drawItem(firstTwo, table, row, settings, whole);
    EXPECT_EQ(describe(surface.ops), describe(firstTwo.ops));
    // The next item queues a task of its own.
    ASSERT_TRUE(executor->runStep());
    EXPECT_EQ(posted.size(), 1u);
    drain();
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
}

TEST_F(RendererTest, OneTurnPaintsForABoundedTimeThenYields)
{
    for (int i = 0; i < 4; ++i) addPolyline(table, {{0, 0}, {1.0 * i, 1}});
    tick = std::chrono::milliseconds(20);  // every item takes longer than a turn
    auto renderer = make();
    renderer->redraw();
    while (executor->runStep()) {
    }
    ASSERT_EQ(posted.size(), 1u);  // one task for the four items
    auto first = std::move(posted.front());
    posted.clear();
    first();
    EXPECT_EQ(surface.lines().size(), 1u);  // one item, then the rest later
    ASSERT_EQ(posted.size(), 1u);
    runPosted();
    EXPECT_EQ(surface.lines().size(), 4u);
    EXPECT_FALSE(renderer->passRunning());
}

TEST_F(RendererTest, ReDrawOfAnEmptyDrawingEndsAtOnce)
{
    auto renderer = make();
    renderer->redraw();
    EXPECT_FALSE(renderer->passRunning());  // nothing to draw: done at once
    EXPECT_FALSE(executor->hasJob());
    EXPECT_EQ(calls, (std::vector<std::string>{"redraw started", "refresh", "redraw finished"}));
}

TEST_F(RendererTest, AddFuncDrawsTheLastItemAndItsLegendLineOverThePicture)
{
    addPolyline(table, {{0, 0}, {1, 1}}, rgb(255, 0, 0));
    auto renderer = make();
    renderer->redraw();
    drain();
    surface.forget();
    calls.clear();
    addPolyline(table, {{0, 0}, {-1, 1}}, rgb(0, 0, 255));
    renderer->drawAdded();
    drain();
    EXPECT_TRUE(calls.empty());  // no repaint, no redraw announced
    ASSERT_EQ(surface.lines().size(), 1u);
    EXPECT_EQ(surface.lines()[0].color, rgb(0, 0, 255));
    ASSERT_EQ(surface.texts().size(), 1u);
    EXPECT_EQ(surface.texts()[0].y1, 300 + 14 * 25.0);  // one legend line below the first
}

TEST_F(RendererTest, AddFuncDrawsAHiddenItemOnce)
{
    addPolyline(table, {{0, 0}, {1, 1}});
    table.setHidden(1, true);
    auto renderer = make();
    renderer->drawAdded();
    drain();
    EXPECT_EQ(surface.lines().size(), 1u);
}

TEST_F(RendererTest, ReDrawDuringAPassSupersedesItAndLeavesOneCleanPicture)
{
    addHyperbolas(table);
    auto renderer = make();
    renderer->redraw();
    executor->runStep();
    runPosted();  // item 1 painted
    executor->runStep();  // item 2 drawn, its task still queued
    renderer->redraw();
    drain();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
    EXPECT_FALSE(renderer->passRunning());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "redraw started"), 1);
    EXPECT_EQ(calls.back(), "redraw finished");
}

TEST_F(RendererTest, DeleteDuringAPassDrawsTheNewDrawingOnly)
{
    addHyperbolas(table);
    auto renderer = make();
    renderer->redraw();
    executor->runStep();
    table.deleteItem(2);  // the hyperbola not drawn yet
    renderer->redraw();
    drain();
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
}

TEST_F(RendererTest, AddFuncDuringAPassRedrawsEverything)
{
    addHyperbolas(table);
    auto renderer = make();
    renderer->redraw();
    executor->runStep();
    runPosted();
    addPolyline(table, {{0, 0}, {-1, -1}}, rgb(9, 9, 9));
    renderer->drawAdded();
    drain();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
}

TEST_F(RendererTest, AddFuncSupersededByAReDrawStops)
{
    addHyperbolas(table);
    auto renderer = make();
    renderer->drawAdded();  // row 3
    renderer->redraw();
    drain();
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
}

TEST_F(RendererTest, CancelStopsThePassWithoutLegend)
{
    addHyperbolas(table);
    auto renderer = make();
    renderer->redraw();
    executor->runStep();
    renderer->cancel();
    EXPECT_FALSE(renderer->passRunning());
    EXPECT_EQ(calls.back(), "redraw finished");
    EXPECT_FALSE(executor->hasJob());
    runPosted();  // the task of the drawn item paints nothing now
    fireTimers();
    EXPECT_TRUE(surface.lines().empty());
    EXPECT_TRUE(surface.texts().empty());
}

// Thousands of resizes while a pass runs: each one supersedes the last, no
// pass waits on another, nothing piles up, and the end is one clean picture.
TEST_F(RendererTest, ThousandsOfRedrawsDuringAPassEndInOneCleanPicture)
{
    addHyperbolas(table);
    addFunction(table, "sin(50x)");
    addFunction(table, "tanx");
    auto renderer = make();
    constexpr int kRedraws = 5000;
    std::size_t mostPosted = 0;
    for (int i = 0; i < kRedraws; ++i) {
        renderer->redraw();
        EXPECT_TRUE(renderer->passRunning());
        // The drawing threads get a little way; the GUI thread now and then.
        executor->runStep();
        if (i % 3 == 0) executor->runStep();
        mostPosted = std::max(mostPosted, posted.size());
        if (i % 7 == 0) runPosted();
    }
    EXPECT_LE(mostPosted, 7u);  // at most one painting task per pass
    EXPECT_EQ(executor->started, kRedraws);
    drain();
    EXPECT_EQ(refreshes, kRedraws);
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "redraw started"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "redraw finished"), 1);
}

TEST_F(RendererTest, ProgressBarOnlyForPassesThatTakeLong)
{
    addHyperbolas(table);
    auto renderer = make();
    renderer->redraw();
    drain();
    fireTimers();  // the delay ends after the pass: no bar
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "progress shown"), 0);
    EXPECT_TRUE(timers.empty());

    calls.clear();
    renderer->redraw();
    executor->runStep();
    fireTimers();  // the delay ends while the pass runs
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "progress shown"), 1);
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 33);  // one item of three
    executor->runStep();
    fireTimers();  // the bar follows the pass
    EXPECT_EQ(percents.back(), 67);
    drain();
    fireTimers();
    EXPECT_TRUE(timers.empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "progress shown"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "progress hidden"), 1);
    EXPECT_EQ(calls.back(), "redraw finished");
}

// The real drawing threads: items drawn on two threads, tasks handed to the
// test's thread through a queue it waits on, with a redraw that supersedes
// the first pass half way.
TEST(RendererThreadsTest, WorkerThreadsDrawTheSamePictureAsOneCleanPass)
{
    ItemTable table;
    addHyperbolas(table);
    for (const char* e : {"sin(50x)", "tanx", "sqr(4-x^2)", "sin(1/x)", "lnx", "1/(x-1)"}) addFunction(table, e);
    ViewSettings settings;
    RecordingSurface surface(W, H);

    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<RendererHooks::Task> queue;
    RendererHooks hooks;
    hooks.settings = [&] { return settings; };
    hooks.refreshView = [&] {
        surface.forget();
        surface.clear();
    };
    hooks.post = [&](RendererHooks::Task task) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(task));
        }
        arrived.notify_one();
    };
    Renderer renderer(surface, table, hooks, RendererTimings{}, std::make_unique<ThreadedExecutor>(2));
    const auto runOne = [&] {
        RendererHooks::Task task;
        {
            std::unique_lock lock(mutex);
            arrived.wait(lock, [&] { return !queue.empty(); });
            task = std::move(queue.front());
            queue.pop_front();
        }
        task();
    };

    renderer.redraw();
    runOne();  // the first item arrived
    table.deleteItem(1);
    renderer.redraw();
    while (renderer.passRunning()) runOne();

    RecordingSurface clean(W, H);
    clean.clear();
    UninterruptedPass pass;
    drawItems(clean, table, settings, pass);
    EXPECT_EQ(describe(surface.ops), describe(clean.ops));
}

TEST_F(RendererTest, AnAppendedPointsLabelKeepsClearOfWhatThePictureShows)
{
    // Two points at the same place: the second label, drawn by the append
    // pass, must find a place of its own beside the first and the legend.
    const auto addPoint = [this](const std::string& label) {
        PointParameters p;
        p.x = -3;
        p.y = 4.5;
        p.xText = "-3";
        p.yText = "4.5";
        p.label = label;
        RowValues row = rowWithLook(table, ItemKind::Point, rgb(0, 0, 200), 1, "");
        writePointRow(row, p, false, rgb(0, 0, 200), table.count() + 1);
        appendRow(table, row);
    };
    addPoint("A");
    auto renderer = make();
    renderer->redraw();
    drain();
    addPoint("B");
    renderer->drawAdded();
    drain();
    std::vector<TextBox> boxes;
    TextBox a{}, b{};
    int found = 0;
    for (const SurfaceOp& t : surface.texts()) {
        boxes.push_back(surface.boxOf(t));
        if (t.text == "A") a = boxes.back(), ++found;
        if (t.text == "B") b = boxes.back(), ++found;
    }
    ASSERT_EQ(found, 2);
    for (const TextBox& box : boxes) {
        if (!(box == b)) {
            EXPECT_FALSE(overlaps(b, box));
        }
        if (!(box == a)) {
            EXPECT_FALSE(overlaps(a, box));
        }
    }
    // The renderer knows every text it has drawn.
    EXPECT_GE(renderer->obstacles().boxes().size(), boxes.size());
}
