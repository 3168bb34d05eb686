/*
 * These tests cover polyline rows. polylineText formats a vertex list as the item's text.
 * PolylineDraft fills a row from field 11 onward with two fields per vertex, and finish sets the
 * look fields. changeSegment rewrites one segment's end texts, which moves the neighbouring
 * segment as well, and segmentCount reads how many segments the vertex list holds.
 */
#include "document/item_fields.h"
#include "document/polyline_row.h"

#include <gtest/gtest.h>

#include "document/drawing_document.h"

using namespace zel;

namespace {

TEST(PolylineRowTest, SegmentTexts)
{
    const struct {
        std::vector<Vertex> vertices;
        const char* text;
    } cases[] = {
        {{{0, 0}, {1, 1}}, "Line:(0,0)-(1,1)"},
        {{{0, 0}, {1, 1}, {2, 0}}, "Line:(0,0)-(1,1)-(2,0)"},
        {{{-1.5, 0.25}, {1e-7, 123456789}}, "Line:(-1.5,0.25)-(1E-07,123456789)"},
    };
    for (const auto& c : cases) EXPECT_EQ(polylineText(c.vertices), c.text);
}

TEST(PolylineRowTest, DraftStoresOneSegmentAtATimeFromField11)
{
    PolylineDraft draft(DrawingDocument::blankRow());
    EXPECT_EQ(draft.nextField(), 11);
    // The first segment writes two vertices into fields 11 to 14, so the next free field is 15.
    // Each later segment adds one vertex, which takes two fields.
    draft.addFirstSegment(0, 0, 1, 1);
    EXPECT_EQ(draft.nextField(), 15);
    draft.addSegment(2, 0);
    EXPECT_EQ(draft.nextField(), 17);
    EXPECT_EQ(draft.vertexCount(), 3);
    const RowValues& row = draft.row();
    const double expected[] = {0, 0, 1, 1, 2, 0};
    // The fields alternate x and y for each vertex in order.
    for (int f = 11; f <= 16; ++f) EXPECT_EQ(fieldOf(row, f), Value::real(expected[f - 11])) << f;
    EXPECT_EQ(fieldOf(row, field::Kind), Value::int16(kindNumber(ItemKind::Polyline)));
    EXPECT_EQ(fieldOf(row, field::Text), Value::text("Line:(0,0)-(1,1)-(2,0)"));
    EXPECT_EQ(polylineVertices(row), (std::vector<Vertex>{{0, 0}, {1, 1}, {2, 0}}));

    // finish takes {hide, colour, width} and the used number, and sets Used, Hide, Color and
    // DrawWidth.
    draft.finish({true, 0x123456, 3}, 5);
    EXPECT_EQ(fieldOf(draft.row(), field::Used), Value::int16(5));
    EXPECT_EQ(fieldOf(draft.row(), field::Hide), Value::int16(1));
    EXPECT_EQ(fieldOf(draft.row(), field::Color), Value::int32(0x123456));
    EXPECT_EQ(fieldOf(draft.row(), field::DrawWidth), Value::real(3));
}

TEST(PolylineRowTest, DraftIsFullAtSixtyThreeVertices)
{
    PolylineDraft draft(DrawingDocument::blankRow());
    draft.addFirstSegment(0, 0, 1, 0);
    while (!draft.full()) draft.addSegment(draft.vertexCount(), 0);
    EXPECT_EQ(draft.vertexCount(), kMaxVertices);
    // 63 vertices take 126 fields starting at 11, so the next free field is 11 + 126 = 137.
    EXPECT_EQ(draft.nextField(), 137);  // one x and its y no longer fit
    EXPECT_EQ(polylineVertices(draft.row()).size(), 63u);
}

TEST(PolylineRowTest, ChangingASegmentMovesItsNeighbourAndKeepsTheTypedTexts)
{
    PolylineDraft draft(DrawingDocument::blankRow());
    draft.addFirstSegment(0, 0, 1, 1);
    draft.addSegment(2, 0);
    RowValues row = draft.row();
    EXPECT_EQ(segmentCount(row), 2);

    // The segment's four texts are its start x, start y, end x and end y. Segment 1's end shares
    // fields 13 and 14 with segment 2's start, so changing it moves both segments.
    changeSegment(row, 1, {"0", "0", " 3", "(4)"});
    EXPECT_EQ(fieldOf(row, 13), Value::text(" 3"));  // stored as typed
    EXPECT_EQ(fieldOf(row, 14), Value::text("(4)"));
    // ... and read back as numbers: segment 2 now starts at (3, 4).
    EXPECT_EQ(polylineVertices(row), (std::vector<Vertex>{{0, 0}, {3, 4}, {2, 0}}));
    EXPECT_EQ(fieldOf(row, field::Text), Value::text("Line:(0,0)-(3,4)-(2,0)"));
    EXPECT_EQ(segmentCount(row), 2);
}

TEST(PolylineRowTest, SegmentCountFollowsTheVertexList)
{
    RowValues row = DrawingDocument::blankRow();
    // Two vertices make one segment, and four vertices make three.
    EXPECT_EQ(segmentCount(row), 1);  // the selector never goes below 1
    PolylineDraft draft(row);
    draft.addFirstSegment(0, 0, 1, 1);
    EXPECT_EQ(segmentCount(draft.row()), 1);
    draft.addSegment(2, 2);
    draft.addSegment(3, 3);
    EXPECT_EQ(segmentCount(draft.row()), 3);
}

}  // namespace
