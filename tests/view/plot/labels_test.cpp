/*
 * Tests how labels find room in a picture. labelCandidates lists boxes round a point in a fixed
 * order, and placeLabel takes the first one inside the bounds that meets no text box or dot,
 * preferring one no collected curve crosses. PictureObstacles learns those boxes and curves by
 * watching a RecordingSurface. The later tests draw points, conic foci and vertices, dashed
 * asymptotes and a crowded picture, and check that each label is written with a box that meets no
 * other text and no dot.
 */
#include "view/plot/label_placer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "plot_items.h"
#include "view/plot/conic_plot.h"
#include "view/plot/drawing.h"
#include "view/plot/picture_labels.h"
#include "view/surface/recording_surface.h"

using namespace zel;
using namespace zel::testing;

namespace {

// Surface size in twips, and U, the twips per unit under default settings, as the point test shows
// by drawing (1, 2) at W/2 + U, H/2 - 2U.
constexpr double W = 9000, H = 6000, U = 567;
const TextBox kBounds{0, 0, W, H};
const Rgb kRed = rgb(255, 0, 0), kBlue = rgb(0, 0, 255);

// Appends a Point row in the given colour with pen width 1. x or y may be absent, which leaves the
// point without coordinates; the returned row number addresses it in the table.
int addPoint(ItemTable& table, std::optional<double> x, std::optional<double> y, const std::string& label,
             Rgb color = kRed)
{
    RowValues row = rowWithLook(table, ItemKind::Point, color, 1, "点 " + label);
    writePoint(row, {"x", "y", x, y, label});
    return appendRow(table, row);
}

// Like addConic but with the last field true, which the tests use where vertex marks are expected.
// The fields follow Conic's a, b, r, x, y and guides.
int addMarkedConic(ItemTable& table, const Conic& c, Rgb color)
{
    RowValues row = rowWithLook(table, c.kind, color, 2, "conic");
    writeConic(row, {c.a, c.b, static_cast<float>(c.r), c.x, c.y, static_cast<std::int16_t>(c.guides), true});
    return appendRow(table, row);
}

// The labels among the texts: every text that is not a legend line, a tick
// number or an axis name.
bool isLabel(const SurfaceOp& text, const std::set<std::string>& labels) { return labels.count(text.text) > 0; }

}  // namespace

TEST(LabelPlacer, CandidatesGoRoundThePointInAFixedOrder)
{
    const SurfacePoint at{1000, 1000};
    // Worked layout for a 100 × 50 box with gap 10 at (1000, 1000): the first eight are upper
    // right, lower right, upper left, lower left, above, below, right and left. For example, upper
    // right has left 1000 + 10 and top 1000 - 10 - 50 = 940.
    const auto c = labelCandidates(at, 100, 50, 10);
    ASSERT_EQ(c.size(), 32u);
    struct Expected {
        double left, top;
    };
    const Expected first[] = {{1010, 940}, {1010, 1010}, {890, 940}, {890, 1010},
                              {950, 940},  {950, 1010},  {1010, 975}, {890, 975}};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(c[i].left, first[i].left) << i;
        EXPECT_DOUBLE_EQ(c[i].top, first[i].top) << i;
        EXPECT_DOUBLE_EQ(c[i].right - c[i].left, 100);
        EXPECT_DOUBLE_EQ(c[i].bottom - c[i].top, 50);
    }
    // The second ring keeps twice the distance.
    EXPECT_DOUBLE_EQ(c[8].left, 1020);
    EXPECT_DOUBLE_EQ(c[8].top, 930);
}

TEST(LabelPlacer, TakesTheFirstPlaceClearOfTextsThenOfCurves)
{
    const SurfacePoint at{1000, 1000};
    const auto candidates = labelCandidates(at, 100, 50, 10);
    struct Case {
        const char* name;
        std::vector<int> boxed;   // candidates covered by a text
        std::vector<int> curved;  // candidates a curve runs through
        int expected;             // -1: no place
    };
    // Obstacles are set per candidate index: a 1-twip box 5 twips inside a candidate's corner
    // stands for a text, and a 2-twip stroke at its middle stands for a curve.
    const std::vector<Case> cases = {
        {"nothing in the way", {}, {}, 0},
        {"upper right taken", {0}, {}, 1},
        {"both right places taken", {0, 1}, {}, 2},
        {"a curve through the first", {}, {0}, 1},
        {"texts win over curves", {1}, {0, 2}, 3},
        {"curves everywhere: the first free of texts", {0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                           17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                           30, 31}, 1},
        {"the near ring full", {0, 1, 2, 3, 4, 5, 6, 7}, {}, 8},
    };
    for (const Case& c : cases) {
        PictureObstacles obstacles;
        for (int i : c.boxed) {
            const TextBox& b = candidates[static_cast<std::size_t>(i)];
            obstacles.addBox({b.left + 5, b.top + 5, b.left + 6, b.top + 6});
        }
        for (int i : c.curved) {
            const TextBox& b = candidates[static_cast<std::size_t>(i)];
            // A short stroke through the box's middle only.
            const double mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
            obstacles.addSegment(mx - 1, my - 1, mx + 1, my + 1);
        }
        // In the sixth case candidate 0 is blocked by a text and every other one by a curve. The
        // answer 1 shows that curves only break ties among places free of texts.
        const auto placed = placeLabel(obstacles, at, 100, 50, 10, kBounds);
        if (c.expected < 0) {
            EXPECT_FALSE(placed) << c.name;
            continue;
        }
        ASSERT_TRUE(placed) << c.name;
        EXPECT_EQ(*placed, candidates[static_cast<std::size_t>(c.expected)]) << c.name;
    }
}

TEST(LabelPlacer, NoPlaceOffTheSurfaceOrOverTextsLeavesTheLabelOut)
{
    PictureObstacles obstacles;
    obstacles.addBox({0, 0, 3000, 3000});
    // The box 0..3000 covers every candidate round (1000, 1000), so no place is returned rather
    // than an overlapping one.
    EXPECT_FALSE(placeLabel(obstacles, {1000, 1000}, 100, 50, 10, kBounds));
    // At the surface's corner only the places inside it count.
    const auto corner = placeLabel(PictureObstacles{}, {0, 0}, 100, 50, 10, kBounds);
    ASSERT_TRUE(corner);
    // At (0, 0) the upper places reach negative rows and the left ones negative columns, so the
    // lower right box, left 10 and top 10, is the first inside the bounds.
    EXPECT_DOUBLE_EQ(corner->left, 10);
    EXPECT_DOUBLE_EQ(corner->top, 10);
}

TEST(LabelPlacer, WatchesTextsDotsAndOnlyTheCurvesItIsToldToCollect)
{
    RecordingSurface s(W, H);
    PictureObstacles obstacles;
    // Everything drawn on s after watch is reported to obstacles. Texts and discs always become
    // boxes; lines and ellipses count as curves only after setCollectingCurves(true).
    s.watch(&obstacles);
    s.line(0, 100, 9000, 100, kRed);  // a grid line: not a curve
    s.setFontSize(10);
    s.moveTo(500, 500);
    s.writeText("abcd");
    s.disc(3000, 3000, 60, kRed);
    obstacles.setCollectingCurves(true);
    s.line(0, 2000, 9000, 2000, kRed);
    s.ellipse(6000, 4000, 500, 300, kRed);
    ASSERT_EQ(obstacles.boxes().size(), 2u);
    // The text box starts at the pen position (500, 500); the disc of radius 60 becomes its
    // bounding square 2940..3060.
    EXPECT_EQ(obstacles.boxes()[0], (TextBox{500, 500, 1000, 750}));
    EXPECT_EQ(obstacles.boxes()[1], (TextBox{2940, 2940, 3060, 3060}));
    EXPECT_FALSE(obstacles.crossesCurve({0, 50, 9000, 150}));
    EXPECT_TRUE(obstacles.crossesCurve({100, 1990, 200, 2010}));
    EXPECT_TRUE(obstacles.crossesCurve({6490, 3990, 6510, 4010}));   // on the ellipse's right end
    EXPECT_FALSE(obstacles.crossesCurve({5900, 3900, 6100, 4100}));  // inside it
    // clear() on the surface also empties the watched obstacles, so a redraw starts without stale
    // boxes or curves.
    s.clear();
    EXPECT_TRUE(obstacles.boxes().empty());
    EXPECT_FALSE(obstacles.crossesCurve({100, 1990, 200, 2010}));
}

TEST(PointItem, DrawnAsAFilledDotWithItsLabelBeside)
{
    ItemTable table;
    addPoint(table, 1, 2, "A", kBlue);
    RecordingSurface s(W, H);
    UninterruptedPass pass;
    ASSERT_TRUE(drawItems(s, table, ViewSettings{}, pass));
    const auto discs = s.discs();
    ASSERT_EQ(discs.size(), 1u);
    // Default settings put the origin at the surface centre with U twips per unit and rows growing
    // downward, so y = 2 lands 2U above it.
    EXPECT_DOUBLE_EQ(discs[0].x1, W / 2 + U);
    EXPECT_DOUBLE_EQ(discs[0].y1, H / 2 - 2 * U);
    EXPECT_GE(discs[0].x2, 3 * kTwipsPerPixel);
    EXPECT_EQ(discs[0].color, kBlue);
    std::vector<SurfaceOp> labels;
    for (const SurfaceOp& t : s.texts())
        if (t.text == "A") labels.push_back(t);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].color, kBlue);
    // Upper right of the dot, clear of it.
    const TextBox box = s.boxOf(labels[0]);
    // x2 of a disc holds its radius. The label must start right of the dot, end above it and stay
    // within 10 pixels of its centre.
    EXPECT_GT(box.left, discs[0].x1 + discs[0].x2);
    EXPECT_LT(box.bottom, discs[0].y1 - discs[0].x2);
    EXPECT_LT(box.left - discs[0].x1, 10 * kTwipsPerPixel);
}

TEST(PointItem, HiddenOrWithoutCoordinatesDrawsNothing)
{
    ItemTable table;
    addPoint(table, 1, 2, "A");
    addPoint(table, std::nullopt, 1, "B");
    // Row 1 is hidden and row 2 lacks x, so neither may draw a dot or a label.
    table.setHidden(1, true);
    RecordingSurface s(W, H);
    UninterruptedPass pass;
    ViewSettings settings;
    settings.ShowFunc = 0;
    ASSERT_TRUE(drawItems(s, table, settings, pass));
    EXPECT_TRUE(s.discs().empty());
    EXPECT_TRUE(s.texts().empty());
}

TEST(ConicMarks, FociAlwaysAndVerticesWhenChosen)
{
    struct Case {
        const char* name;
        Conic conic;
        bool vertices;
        std::vector<std::pair<std::string, CoordinatePoint>> expected;
    };
    const double r5 = std::sqrt(5.0), r13 = std::sqrt(13.0);
    // Worked foci: ellipse 3, 2 has c = √(9 - 4) = √5, and hyperbolas 2, 3 have c = √(4 + 9) =
    // √13. A parabola's focus lies r/2 from its vertex, (1, 1) to (0, 1) for r = -2. Foci come
    // before vertices, and circles and a = 0 give no marks.
    const std::vector<Case> cases = {
        {"ellipse, foci only", {ItemKind::Ellipse, 3, 2}, false, {{"F₁", {-r5, 0}}, {"F₂", {r5, 0}}}},
        {"shifted ellipse with vertices",
         {ItemKind::Ellipse, 3, 2, 0, 1, -1},
         true,
         {{"F₁", {1 - r5, -1}}, {"F₂", {1 + r5, -1}}, {"A₁", {-2, -1}}, {"A₂", {4, -1}}, {"B₁", {1, -3}},
          {"B₂", {1, 1}}}},
        {"tall ellipse", {ItemKind::Ellipse, 2, 3}, false, {{"F₁", {0, -r5}}, {"F₂", {0, r5}}}},
        {"hyperbola x", {ItemKind::HyperbolaX, 2, 3}, true,
         {{"F₁", {-r13, 0}}, {"F₂", {r13, 0}}, {"A₁", {-2, 0}}, {"A₂", {2, 0}}}},
        {"hyperbola y", {ItemKind::HyperbolaY, 2, 3}, false, {{"F₁", {0, -r13}}, {"F₂", {0, r13}}}},
        {"parabola opening left", {ItemKind::ParabolaX, 0, 0, -2, 1, 1}, true, {{"F", {0, 1}}, {"", {1, 1}}}},
        {"parabola opening up", {ItemKind::ParabolaY, 0, 0, 4}, false, {{"F", {0, 2}}}},
        {"circle", {ItemKind::Circle, 1, 1, 2}, true, {}},
        {"hyperbola without a", {ItemKind::HyperbolaX, 0, 3}, true, {}},
    };
    for (const Case& c : cases) {
        ItemTable table;
        const int row = c.vertices ? addMarkedConic(table, c.conic, kRed) : addConic(table, c.conic, kRed);
        const auto marks = conicMarks(ConicItem(table, row));
        ASSERT_EQ(marks.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].label, c.expected[i].first) << c.name << " " << i;
            EXPECT_NEAR(marks[i].at.x, c.expected[i].second.x, 1e-12) << c.name << " " << i;
            EXPECT_NEAR(marks[i].at.y, c.expected[i].second.y, 1e-12) << c.name << " " << i;
            // A label starting with F is a focus; every other one, even the parabola's empty
            // label, is a vertex.
            EXPECT_EQ(marks[i].kind, marks[i].label.rfind("F", 0) == 0 ? ConicMark::Kind::Focus : ConicMark::Kind::Vertex);
        }
    }
}

TEST(ConicMarks, FociAreVisibleDotsAndLabelledInTheDrawing)
{
    ItemTable table;
    addMarkedConic(table, {ItemKind::Ellipse, 3, 2}, kRed);
    RecordingSurface s(W, H);
    UninterruptedPass pass;
    ASSERT_TRUE(drawItems(s, table, ViewSettings{}, pass));
    int foci = 0, vertices = 0;
    for (const SurfaceOp& d : s.discs()) {
        EXPECT_GE(d.x2, 3 * kTwipsPerPixel);
        EXPECT_EQ(d.color, kRed);
        // Dots are told apart by radius, so the counts show two foci and four vertices, each at
        // least 3 pixels in radius.
        foci += d.x2 == kFocusRadius;
        vertices += d.x2 == kVertexRadius;
    }
    EXPECT_EQ(foci, 2);
    EXPECT_EQ(vertices, 4);
    std::set<std::string> written;
    for (const SurfaceOp& t : s.texts()) written.insert(t.text);
    for (const char* label : {"F₁", "F₂", "A₁", "A₂", "B₁", "B₂"}) EXPECT_TRUE(written.count(label)) << label;
}

TEST(ConicMarks, AsymptotesAreDashedInTheCurvesColour)
{
    ItemTable table;
    addConic(table, {ItemKind::HyperbolaX, 1, 1, 0, 0, 0, 1}, kBlue);
    ItemTable plain;
    addConic(plain, {ItemKind::HyperbolaX, 1, 1, 0, 0, 0, 0}, kBlue);
    RecordingSurface guided(W, H), bare(W, H);
    UninterruptedPass pass;
    drawItem(guided, table, 1, ViewSettings{}, pass);
    drawItem(bare, plain, 1, ViewSettings{}, pass);
    const auto all = guided.lines();
    // The two tables differ only in the guides flag. The guided drawing is taken to stroke the
    // same curve lines first, so the lines past the bare count are the dashes.
    const std::vector<SurfaceOp> dashes(all.begin() + static_cast<long>(bare.lines().size()), all.end());
    // Two diagonals across a 9000 x 6000 surface, each about 8485 twips long.
    ASSERT_GT(dashes.size(), 2 * 8000 / static_cast<std::size_t>(kDashLength + kDashGap));
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        EXPECT_EQ(dashes[i].color, kBlue);
        EXPECT_LE(std::hypot(dashes[i].x2 - dashes[i].x1, dashes[i].y2 - dashes[i].y1), kDashLength + 1e-6);
        // The same diagonal: a gap between dashes.
        if (i > 0 && std::abs(dashes[i].x1 - dashes[i - 1].x2) < 200) {
            EXPECT_NEAR(std::hypot(dashes[i].x1 - dashes[i - 1].x2, dashes[i].y1 - dashes[i - 1].y2), kDashGap, 1e-6);
        }
    }
}

TEST(PictureLabels, NoTwoTextBoxesIntersectInACrowdedDrawing)
{
    // Points on and beside the tick numbers and the axis names, a cluster of
    // points, points under the legend, an ellipse whose foci and vertices
    // lie on the axis numbers, and a hyperbola with its asymptotes.
    ItemTable table;
    std::set<std::string> labels;
    const std::vector<std::pair<double, double>> places = {
        {1, 0}, {2, 0}, {-1, 0}, {0, 1}, {0, -1}, {1.1, 0.1}, {1.2, -0.1}, {1.05, 0.2},
        {7.5, 0.2}, {-3.3, 5}, {-3.1, 4.6}, {-3.2, 4.2}, {0.1, 5}, {3, 3}, {3.1, 3.1}, {3.2, 2.9}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::string label = std::string(1, static_cast<char>('A' + i));
        labels.insert(label);
        addPoint(table, places[i].first, places[i].second, label, i % 2 ? kRed : kBlue);
    }
    addMarkedConic(table, {ItemKind::Ellipse, 2, 1}, kRed);
    addMarkedConic(table, {ItemKind::HyperbolaX, 1, 1, 0, 0, 0, 1}, kBlue);
    for (const char* l : {"F₁", "F₂", "A₁", "A₂", "B₁", "B₂"}) labels.insert(l);

    ViewSettings settings;  // legend on, numbers on
    RecordingSurface s(W, H);
    UninterruptedPass pass;
    ASSERT_TRUE(drawPicture(s, table, settings, pass));

    const auto texts = s.texts();
    std::multiset<std::string> missing(labels.begin(), labels.end());
    // The ellipse and the hyperbola each mark F₁, F₂, A₁ and A₂, so these must each be found
    // twice, and B₁ and B₂ once.
    for (const char* l : {"F₁", "F₂", "A₁", "A₂"}) missing.insert(l);  // both conics have these
    for (const SurfaceOp& t : texts)
        if (const auto found = missing.find(t.text); found != missing.end()) missing.erase(found);
    for (const std::string& m : missing) ADD_FAILURE() << "no room for " << m;
    std::size_t written = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!isLabel(texts[i], labels)) continue;
        ++written;
        const TextBox box = s.boxOf(texts[i]);
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (j == i) continue;
            // Every label box is checked against every other text, tick numbers and legend
            // included, and against the square round each dot.
            EXPECT_FALSE(overlaps(box, s.boxOf(texts[j])))
                << "\"" << texts[i].text << "\" over \"" << texts[j].text << "\"";
        }
        for (const SurfaceOp& d : s.discs())
            EXPECT_FALSE(overlaps(box, {d.x1 - d.x2, d.y1 - d.x2, d.x1 + d.x2, d.y1 + d.x2}))
                << "\"" << texts[i].text << "\" over a dot";
    }
    // Every label found a place: 16 points, the ellipse's 2 foci and 4
    // vertices, the hyperbola's 2 foci and 2 vertices.
    EXPECT_EQ(written, places.size() + 10);
}
