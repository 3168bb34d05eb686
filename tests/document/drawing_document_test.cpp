/*
 * Tests how DrawingDocument edits its item table: adding, changing, hiding, removing, clearing and
 * replacing rows, building an item that grows segment by segment, and refusing edits once the
 * drawing is full. Each test builds function rows with functionRow and applies the edits. It then
 * checks the list lines, the typed views and the change reports. The fixture's listener records
 * each report's kind and item along with the document's count at that moment, so the tests can
 * show that listeners run after the table has changed.
 */
#include "document/drawing_document.h"
#include "document/item_fields.h"

#include <gtest/gtest.h>

#include "document/function_row.h"
#include "document/polyline_row.h"
#include "engine/normaliser.h"

using namespace zel;
using Kind = DrawingChange::Kind;

namespace {

// Normalises the expression into a fresh row with fixed attributes. Test 71 reads them back as
// width "2", xMax "3", xMin "-1" and constant a "2.5". The colour defaults to 255.
RowValues functionRow(const DrawingDocument& d, const std::string& expression, float colour = 255.0f)
{
    RowValues row = d.newRow();
    normaliseFunction(row, FunctionAttributes{0, colour, 2, "3", "-1", 2.5f}, expression);
    return row;
}

struct DrawingDocumentTest : ::testing::Test {
    DrawingDocument document;
    std::vector<std::pair<Kind, int>> changes;
    // What a listener sees: the table already changed.
    std::vector<int> countsSeen;
    void SetUp() override
    {
        // The count is read inside the listener, so it shows the table as it stands when the
        // report arrives.
        document.subscribe([this](const DrawingChange& c) {
            changes.emplace_back(c.kind, c.item);
            countsSeen.push_back(document.count());
        });
    }
};

TEST_F(DrawingDocumentTest, EveryChangeIsReportedOnceAfterItHappened)
{
    ASSERT_TRUE(document.add(functionRow(document, "x^2")));
    ASSERT_TRUE(document.add(functionRow(document, "sinx")));
    document.change(1, functionRow(document, "x^3"));
    document.setHidden(2, true);
    document.remove(1);
    // The copy holds only sinx, so replace restores one item after clearAll empties the table.
    ItemTable other = document.table();
    document.clearAll();
    document.replace(other);

    const std::vector<std::pair<Kind, int>> expected = {
        {Kind::Added, 1},   {Kind::Added, 2},   {Kind::Changed, 1},  {Kind::Hidden, 2},
        {Kind::Deleted, 1}, {Kind::Cleared, 0}, {Kind::Replaced, 0},
    };
    EXPECT_EQ(changes, expected);
    // Traced: the two adds give 1 and 2, change and hide keep 2, remove gives 1, clearAll gives 0,
    // and replace with the one-row copy gives 1.
    EXPECT_EQ(countsSeen, (std::vector<int>{1, 2, 2, 2, 1, 0, 1}));
    EXPECT_EQ(document.lines(), std::vector<std::string>{"y=sinx"});
    EXPECT_TRUE(document.item(1).hidden());  // hiding keeps the line
}

TEST_F(DrawingDocumentTest, AChangeRebuildsTheLineAndAFullDrawingRefusesAnAdd)
{
    ASSERT_TRUE(document.add(functionRow(document, "x")));
    document.change(1, functionRow(document, "x^3"));
    EXPECT_EQ(document.lines(), std::vector<std::string>{"y=x^3"});
    while (!document.full()) ASSERT_TRUE(document.add(functionRow(document, "x")));
    changes.clear();
    EXPECT_FALSE(document.add(functionRow(document, "x")));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(document.count(), kRows);
    // Row kRows + 1 is past the table, so change throws rather than writing there.
    EXPECT_THROW(document.change(kRows + 1, DrawingDocument::blankRow()), std::out_of_range);
}

TEST_F(DrawingDocumentTest, TypedViewsNameTheFields)
{
    ASSERT_TRUE(document.add(functionRow(document, "sinx+a", 65280.0f)));
    const FunctionItem f = document.function(1);
    EXPECT_TRUE(f.isFunction());
    EXPECT_EQ(f.kind(), ItemKind::WithFunction);
    EXPECT_EQ(f.color(), 65280u);
    EXPECT_EQ(f.widthText(), "2");
    EXPECT_EQ(f.constAText(), "2.5");
    EXPECT_EQ(f.xMaxText(), "3");
    EXPECT_EQ(f.xMinText(), "-1");
    EXPECT_EQ(f.displayText(), "sinx+a");
    EXPECT_EQ(f.listLine(), "y=sinx+a");

    // A conic and a polyline as their dialogs store them.
    ItemTable t = document.table();
    // Writes the next free row by hand. Used holds the row's own number, as test 131 shows for row
    // 2.
    const int c = t.count() + 1;
    t.setUsed(c, c);
    t.setHidden(c, false);
    t.at(c, field::Color) = Value::int32(255);
    t.at(c, field::DrawWidth) = Value::real(3);
    t.setKind(c, ItemKind::Ellipse);
    t.at(c, field::ConicA) = Value::real(3);
    t.at(c, field::ConicB) = Value::real(2);
    t.at(c, field::ConicR) = Value::single(0);
    t.at(c, field::ConicShiftX) = Value::real(1);
    t.at(c, field::ConicShiftY) = Value::real(-1);
    t.at(c, field::ConicGuides) = Value::int16(1);
    t.setText(c, "(x-1)^2/9+(y+1)^2/4=1");
    // Each row is given its list line once its text is set, before the next row is written.
    t.appendItemLine();
    const int p = c + 1;
    t.setUsed(p, p);
    t.setHidden(p, true);
    t.setKind(p, ItemKind::Polyline);
    // These four reals are the vertex list that vertices() returns at the end as (0,0) and (1,2).
    t.at(p, 11) = Value::real(0);
    t.at(p, 12) = Value::real(0);
    t.at(p, 13) = Value::real(1);
    t.at(p, 14) = Value::real(2);
    t.at(p, 15) = Value::text("");
    t.setText(p, "Line:(0,0)-(1,2)");
    t.appendItemLine();
    // Replace takes in both rows, so the typed views read them from the document.
    document.replace(t);

    const ConicItem e = document.conic(c);
    EXPECT_TRUE(e.isConic());
    EXPECT_EQ(e.a(), 3);
    EXPECT_EQ(e.b(), 2);
    EXPECT_EQ(e.shiftX(), 1);
    EXPECT_EQ(e.shiftY(), -1);
    EXPECT_TRUE(e.guides());
    EXPECT_EQ(e.width(), 3);
    EXPECT_EQ(e.listLine(), "(x-1)^2/9+(y+1)^2/4=1");
    const PolylineItem l = document.polyline(p);
    EXPECT_TRUE(l.isPolyline());
    EXPECT_TRUE(l.hidden());
    EXPECT_EQ(l.vertices(), (std::vector<Vertex>{{0, 0}, {1, 2}}));
}

}  // namespace

TEST_F(DrawingDocumentTest, AGrowingItemIsListedFirstAndAddedWhenFinished)
{
    ASSERT_TRUE(document.add(functionRow(document, "x^2")));
    PolylineDraft draft(document.newRow());
    draft.addFirstSegment(0, 0, 1, 1);
    // Starting lists the growing row last and reports it as Growing. It is reported as Added only
    // when finishItem runs.
    ASSERT_TRUE(document.startItem(draft.row()));
    EXPECT_EQ(document.lines().back(), "Line:(0,0)-(1,1)");
    draft.addSegment(2, 0);
    // Growing addresses the item by its row, 2, and rebuilds its list line with the new vertex.
    document.growItem(2, draft.row());
    EXPECT_EQ(document.lines().back(), "Line:(0,0)-(1,1)-(2,0)");
    draft.finish({false, 255, 1}, 2);
    document.finishItem(2, draft.row());

    const std::vector<std::pair<Kind, int>> expected = {
        {Kind::Added, 1}, {Kind::Growing, 2}, {Kind::Growing, 2}, {Kind::Added, 2}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(document.count(), 2);
    // Fields are numbered from 1, so the row array is indexed with field::Used - 1.
    EXPECT_EQ(document.row(2)[field::Used - 1], Value::int16(2));
    // Only rows up to count exist, so both growing row 3 and reading row 3 throw.
    EXPECT_THROW(document.growItem(3, draft.row()), std::out_of_range);
    EXPECT_THROW(document.row(3), std::out_of_range);
}

TEST_F(DrawingDocumentTest, AFullDrawingStartsNoItem)
{
    for (int i = 0; i < kRows; ++i) ASSERT_TRUE(document.add(functionRow(document, "x")));
    changes.clear();
    // Like add, starting an item in a full drawing fails without a report.
    EXPECT_FALSE(document.startItem(document.newRow()));
    EXPECT_TRUE(changes.empty());
}
