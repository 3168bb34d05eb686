#include "view/plot/renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "document/document_file.h"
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
// drawn and clears, so `surface.ops` is always the current picture.
struct Fixture : ::testing::Test {
    fs::path folder;
    ItemTable table;
    ViewSettings settings;
    RecordingSurface surface{W, H};
    std::vector<std::string> calls;
    std::function<void()> onEvents;
    RendererHooks::Clock::time_point clock{};
    std::chrono::milliseconds tick{0};  // how far the clock moves per reading
    int refreshes = 0;
    int eventCalls = 0;

    void SetUp() override
    {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("zel_renderer_test_" + std::to_string(rd()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }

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
        h.setItemButtonsEnabled = [this](bool on) { calls.push_back(on ? "buttons on" : "buttons off"); };
        h.setProgressVisible = [this](bool on) { calls.push_back(on ? "progress shown" : "progress hidden"); };
        h.setProgress = [](int) {};
        h.processEvents = [this] {
            ++eventCalls;
            if (onEvents) {
                auto once = std::move(onEvents);
                onEvents = nullptr;
                once();
            }
        };
        h.now = [this] {
            clock += tick;
            return clock;
        };
        return h;
    }

    // Events processed at every check, the progress bar never.
    std::unique_ptr<Renderer> make(std::chrono::milliseconds eventInterval = std::chrono::milliseconds(0),
                                   std::chrono::milliseconds progressDelay = std::chrono::hours(1))
    {
        return std::make_unique<Renderer>(surface, table, hooks(), RendererTimings{eventInterval, progressDelay});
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

// A drawing whose hyperbolas make the pass check often.
void addHyperbolas(ItemTable& table)
{
    addPolyline(table, {{0, 0}, {1, 1}, {2, 0}}, rgb(255, 0, 0));
    addConic(table, {KindHyperbolaX, 1, 1, 0, 0, 0, 1}, rgb(0, 128, 0));
    addConic(table, {KindHyperbolaY, 1, 2, 0, 1, 0, 0}, rgb(0, 0, 255));
}

}  // namespace

using RendererTest = Fixture;

TEST_F(RendererTest, ReDrawDisablesButtonsRepaintsAndDraws)
{
    addHyperbolas(table);
    auto renderer = make();
    renderer->ReDraw();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "buttons off");
    EXPECT_EQ(calls[1], "refresh");
    EXPECT_EQ(calls.back(), "buttons on");
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
    EXPECT_FALSE(renderer->passRunning());
}

TEST_F(RendererTest, AddFuncDrawsTheLastItemAndItsLegendLineOverThePicture)
{
    addPolyline(table, {{0, 0}, {1, 1}}, rgb(255, 0, 0));
    auto renderer = make();
    renderer->ReDraw();
    surface.forget();
    calls.clear();
    addPolyline(table, {{0, 0}, {-1, 1}}, rgb(0, 0, 255));
    renderer->AddFunc();
    EXPECT_TRUE(calls.empty());  // no repaint, the buttons untouched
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
    renderer->AddFunc();
    EXPECT_EQ(surface.lines().size(), 1u);
}

TEST_F(RendererTest, ReDrawDuringAPassSupersedesItAndLeavesOneCleanPicture)
{
    addHyperbolas(table);
    auto renderer = make();
    int nested = 0;
    onEvents = [&] {
        ++nested;
        EXPECT_TRUE(renderer->passRunning());
        renderer->ReDraw();
    };
    renderer->ReDraw();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
    EXPECT_FALSE(renderer->passRunning());
    EXPECT_EQ(calls.back(), "buttons on");
}

TEST_F(RendererTest, DeleteDuringAPassDrawsTheNewDrawingOnly)
{
    addHyperbolas(table);
    auto renderer = make();
    onEvents = [&] {
        table.deleteItem(2);  // the hyperbola being traced
        renderer->ReDraw();
    };
    renderer->ReDraw();
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
}

TEST_F(RendererTest, AddFuncDuringAPassRedrawsEverything)
{
    addHyperbolas(table);
    auto renderer = make();
    onEvents = [&] {
        addPolyline(table, {{0, 0}, {-1, -1}}, rgb(9, 9, 9));
        renderer->AddFunc();
    };
    renderer->ReDraw();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
}

TEST_F(RendererTest, AddFuncSupersededByAReDrawStops)
{
    addHyperbolas(table);
    auto renderer = make();
    onEvents = [&] { renderer->ReDraw(); };
    renderer->AddFunc();  // row 3, a hyperbola: it checks after its first sample
    EXPECT_EQ(describe(surface.ops), cleanPicture(table));
}

TEST_F(RendererTest, CancelStopsThePassWithoutLegend)
{
    addHyperbolas(table);
    auto renderer = make();
    onEvents = [&] { renderer->cancel(); };
    renderer->ReDraw();
    EXPECT_FALSE(renderer->passRunning());
    EXPECT_TRUE(surface.texts().empty());
    EXPECT_EQ(calls.back(), "buttons on");
}

TEST_F(RendererTest, EventsAreThrottled)
{
    addHyperbolas(table);
    tick = std::chrono::milliseconds(10);  // every clock reading is 10 ms later
    auto renderer = make(std::chrono::milliseconds(30));
    renderer->ReDraw();
    // About one check in three processes events.
    RecordingSurface probe(W, H);
    struct Counter : PassControl {
        int n = 0;
        bool keepGoing(double) override { return ++n, true; }
    } counter;
    drawVisibleItems(probe, table, settings, counter);
    EXPECT_GT(eventCalls, 0);
    EXPECT_LE(eventCalls, counter.n / 2);
}

TEST_F(RendererTest, ProgressBarOnlyForPassesThatTakeLong)
{
    addHyperbolas(table);
    {
        auto quick = make(std::chrono::milliseconds(30), std::chrono::milliseconds(300));
        quick->ReDraw();  // the clock stands still
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "progress shown"), 0);
    }
    calls.clear();
    tick = std::chrono::milliseconds(5);
    auto slow = make(std::chrono::milliseconds(30), std::chrono::milliseconds(300));
    slow->ReDraw();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "progress shown"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "progress hidden"), 1);
    EXPECT_EQ(calls.back(), "buttons on");
}
