/*
 * Checks the undo history of DrawingDocument. Every add, change, hide, remove, clear, replace or
 * finished polyline becomes one step. Undo and redo move through these steps, and each one is
 * reported to subscribers as a Restored change. Any new change drops what could still be redone.
 * The history holds at most 100 steps. The helpers build rows from the document's newRow through
 * normaliseFunction, so the tests go through the same path as typed functions.
 */
#include "document/drawing_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/function_row.h"
#include "document/polyline_row.h"
#include "engine/normaliser.h"

using namespace zel;

namespace {

// Fills a fresh row from the document with a normalised function. Only the expression and the
// colour vary; the other attributes are fixed.
RowValues drawnFunctionRow(const DrawingDocument& d, const std::string& expression, float colour)
{
    RowValues row = d.newRow();
    normaliseFunction(row, FunctionAttributes{0, colour, 2, "----", "----", 1.0f}, expression);
    return row;
}

// Builds the two items in a separate document and returns only its table. Callers can then
// replace() with a non-empty drawing without adding steps to their own document.
ItemTable twoItemDrawing()
{
    DrawingDocument d;
    d.add(drawnFunctionRow(d, "x^3-3x", 255.0f));
    d.add(drawnFunctionRow(d, "cosx", 65280.0f));
    return d.table();
}

const char* const kExpressions[] = {"x^2", "sinx", "1/x", "sqr(4-x^2)", "2x+1", "tanx", "a x"};

// One random change of the drawing, whichever applies to it.
void randomChange(DrawingDocument& d, std::mt19937& random)
{
    std::uniform_int_distribution<int> pick(0, 99);
    // Draws an item number from 1 to count(). This is only valid on a non-empty drawing, which the
    // empty check below guarantees for every branch that calls it.
    const auto anyItem = [&] { return std::uniform_int_distribution<int>(1, d.count())(random); };
    const std::string expression = kExpressions[pick(random) % std::size(kExpressions)];
    // Colours are multiples of 1000, from 0 to 99000.
    const float colour = static_cast<float>(pick(random) * 1000);
    const int what = pick(random) % 8;
    // Values 0 and 1 add an item (2 chances in 8). An empty drawing always adds, so remove, hide
    // and change never see zero items.
    if (d.empty() || what <= 1) {
        d.add(drawnFunctionRow(d, expression, colour));
    } else if (what == 2) {
        // Starts from blankRow rather than newRow, so change() is fed a row not taken from this
        // document.
        RowValues row = DrawingDocument::blankRow();
        normaliseFunction(row, FunctionAttributes{0, colour, 3, "----", "----", 2.0f}, expression);
        d.change(anyItem(), row);
    } else if (what == 3) {
        const int item = anyItem();
        d.setHidden(item, !d.item(item).hidden());
    } else if (what == 4) {
        d.remove(anyItem());
    } else if (what == 5) {
        d.clearAll();
    } else if (what == 6) {
        d.replace(twoItemDrawing());
    } else {
        PolylineDraft draft(d.newRow());
        draft.addFirstSegment(0, 0, 1, 1);
        // If the document refuses to start the item, the change ends here.
        if (!d.startItem(draft.row())) return;
        draft.addSegment(2, pick(random));
        // The started polyline is the last item, so count() is its item number for growing and
        // finishing.
        d.growItem(d.count(), draft.row());
        draft.finish({false, 255, 1}, d.count());
        d.finishItem(d.count(), draft.row());
    }
}

// Records the kind of every change the document reports, in order.
struct UndoTest : ::testing::Test {
    DrawingDocument document;
    std::vector<DrawingChange::Kind> changes;
    void SetUp() override
    {
        document.subscribe([this](const DrawingChange& c) { changes.push_back(c.kind); });
    }
};

}  // namespace

TEST_F(UndoTest, AsManyUndosAsChangesGiveTheFirstDrawingAndAsManyRedosTheLast)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        DrawingDocument d;
        std::mt19937 random(seed);
        // Not always an empty start: the first drawing has items of its own.
        if (seed % 2 == 0) d.replace(twoItemDrawing());
        // Drains any history first, so exactly `steps` undos lead back to `first`.
        while (d.undo()) {}
        const ItemTable first = d.table();
        // Gives 1 to 60 steps. For example, seed 1 gives 1 + 7 = 8, and seed 9 gives 1 + 63 % 60 =
        // 4.
        const int steps = 1 + static_cast<int>(seed * 7 % 60);
        for (int i = 0; i < steps; ++i) randomChange(d, random);
        const ItemTable last = d.table();

        for (int i = 0; i < steps; ++i) ASSERT_TRUE(d.undo()) << "undo " << i;
        EXPECT_FALSE(d.canUndo());
        EXPECT_EQ(d.table(), first);
        // The drawn lines must follow the restored table as well.
        EXPECT_EQ(d.lines(), first.lines());
        for (int i = 0; i < steps; ++i) ASSERT_TRUE(d.redo()) << "redo " << i;
        EXPECT_FALSE(d.canRedo());
        EXPECT_EQ(d.table(), last);
    }
}

TEST_F(UndoTest, EachStepIsReportedOnceAsRestoredAndNothingLeftIsNoChange)
{
    // With no history, undo and redo return false and report nothing.
    EXPECT_FALSE(document.undo());
    EXPECT_FALSE(document.redo());
    EXPECT_TRUE(changes.empty());

    ASSERT_TRUE(document.add(drawnFunctionRow(document, "x^2", 255.0f)));
    document.setHidden(1, true);
    // Clears the notifications of the setup changes, so only the undos are counted.
    changes.clear();
    ASSERT_TRUE(document.undo());
    EXPECT_FALSE(document.item(1).hidden());
    EXPECT_EQ(document.count(), 1);
    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.empty());
    EXPECT_FALSE(document.undo());
    EXPECT_EQ(changes, (std::vector<DrawingChange::Kind>{DrawingChange::Kind::Restored,
                                                         DrawingChange::Kind::Restored}));
}

TEST_F(UndoTest, ANewChangeDropsWhatCouldBeRedone)
{
    ASSERT_TRUE(document.add(drawnFunctionRow(document, "x^2", 255.0f)));
    ASSERT_TRUE(document.add(drawnFunctionRow(document, "sinx", 255.0f)));
    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.canRedo());
    // Removing is a new step after an undo, so the add that could have been redone is lost.
    document.remove(1);
    EXPECT_FALSE(document.canRedo());
    EXPECT_FALSE(document.redo());
    EXPECT_TRUE(document.empty());
    // Undoing the remove brings back the single x^2 item.
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.lines(), std::vector<std::string>{"y=x^2"});
}

TEST_F(UndoTest, APolylineBuiltSegmentBySegmentIsOneStep)
{
    ASSERT_TRUE(document.add(drawnFunctionRow(document, "x^2", 255.0f)));
    const ItemTable before = document.table();
    PolylineDraft draft(document.newRow());
    draft.addFirstSegment(0, 0, 1, 1);
    ASSERT_TRUE(document.startItem(draft.row()));
    // Four growItem calls between start and finish still count as a single step.
    for (int k = 2; k < 6; ++k) {
        draft.addSegment(k, k % 2);
        document.growItem(2, draft.row());
    }
    draft.finish({false, 255, 1}, 2);
    document.finishItem(2, draft.row());
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.table(), before);
}

TEST_F(UndoTest, TheHistoryKeepsTheLastHundredSteps)
{
    // This makes 130 changes, and only the last 100 are kept. Undo therefore stops at the drawing
    // after the 30th change, which is 30 items, since none of the first 30 changes was a clearAll.
    for (int i = 0; i < 130; ++i) {
        if (document.full()) document.clearAll();
        else ASSERT_TRUE(document.add(drawnFunctionRow(document, "x", static_cast<float>(i))));
    }
    const ItemTable last = document.table();
    int undone = 0;
    while (document.undo()) ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(document.count(), 30);  // the drawing before the 101st change from the end
    int redone = 0;
    while (document.redo()) ++redone;
    EXPECT_EQ(redone, 100);
    EXPECT_EQ(document.table(), last);
}

TEST_F(UndoTest, AnItemThatDoesNotExistIsRefusedWithoutAStep)
{
    ASSERT_TRUE(document.add(drawnFunctionRow(document, "x", 255.0f)));
    // Item numbers start at 1. Both 2 (with one item) and 0 throw std::out_of_range. The following
    // undo shows that the add is the only step.
    EXPECT_THROW(document.remove(2), std::out_of_range);
    EXPECT_THROW(document.setHidden(0, true), std::out_of_range);
    ASSERT_TRUE(document.undo());
    EXPECT_FALSE(document.canUndo());
}
