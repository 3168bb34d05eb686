/*
 * These tests exercise the read-only item views. Each test fills a RowValues with writeLook,
 * writeConic or writeVertices (or fills rows with parseFunction), puts the row into an ItemTable,
 * and then reads it back through ConicItem, PolylineItem or FunctionItem. The views turn the
 * stored numbers into what they mean for the item's kind: a centre and axes, vertices, or a range
 * and a compiled expression. The first test checks the raw fields that the writers set.
 */
#include "document/item_views.h"
#include "document/item_fields.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/function_row.h"
#include "document/item_rows.h"

namespace zel {
namespace {

TEST(ItemRows, WriteTheTagsTheEditorsStore)
{
    RowValues row;
    // The look is given as {used, kind, colour, draw width, text}. Hide is not part of it and is
    // left at 0.
    writeLook(row, {3, ItemKind::Ellipse, 0x00ff00, 2.5, "e"});
    // The first three conic values land in ConicA, ConicB and ConicR, and the last one lands in
    // ConicGuides. R is stored as a single-precision value, while A and B are reals.
    writeConic(row, {3, -2, 0.5f, 1, -1, 1});
    EXPECT_EQ(fieldOf(row, field::Used), Value::int16(3));
    EXPECT_EQ(fieldOf(row, field::Hide), Value::int16(0));
    EXPECT_EQ(fieldOf(row, field::Color), Value::int32(0x00ff00));
    EXPECT_EQ(fieldOf(row, field::DrawWidth), Value::real(2.5));
    EXPECT_EQ(fieldOf(row, field::Kind), Value::int16(kindNumber(ItemKind::Ellipse)));
    EXPECT_EQ(fieldOf(row, field::Text), Value::text("e"));
    EXPECT_EQ(fieldOf(row, field::ConicA), Value::real(3));
    EXPECT_EQ(fieldOf(row, field::ConicB), Value::real(-2));
    EXPECT_EQ(fieldOf(row, field::ConicR), Value::single(0.5f));
    EXPECT_EQ(fieldOf(row, field::ConicGuides), Value::int16(1));
}

// Each case holds one kind's stored fields together with the meanings its view is expected to
// report for them.
struct ConicCase {
    const char* name;
    ItemKind kind;
    ConicFields fields;
    double centreX, centreY, radius, semiA, semiB;
    bool guides, guidesDrawn;
};

class ConicMeaning : public ::testing::TestWithParam<ConicCase> {};

TEST_P(ConicMeaning, NamesTheNumbersOfItsKind)
{
    const ConicCase& c = GetParam();
    RowValues row;
    writeLook(row, {1, c.kind, 0, 1, c.name});
    writeConic(row, c.fields);
    ItemTable table;
    table.setRow(1, row);
    const ConicItem conic(table, 1);
    EXPECT_EQ(conic.centreX(), c.centreX);
    EXPECT_EQ(conic.centreY(), c.centreY);
    EXPECT_EQ(conic.radius(), c.radius);
    // The semi-axes are magnitudes. The ellipse's stored a of -4 reads as 4, and for a circle both
    // axes read as the absolute values of a and b.
    EXPECT_EQ(conic.semiAxisA(), c.semiA);
    EXPECT_EQ(conic.semiAxisB(), c.semiB);
    // p() gives r with its sign, while radius() gives its magnitude. The circle's r of -1.5 gives
    // radius 1.5, and the parabola's r of -2 gives radius 2.
    EXPECT_EQ(conic.p(), c.fields.r);
    // A guides flag of 2 counts as set but is not drawn, as in the hyperbola case.
    EXPECT_EQ(conic.guides(), c.guides);
    EXPECT_EQ(conic.guidesDrawn(), c.guidesDrawn);
}

// A circle is centred on (a, b); every other kind on its shift. Only the
// flag 1 draws the guides, though any other number than 0 counts as set.
INSTANTIATE_TEST_SUITE_P(Kinds, ConicMeaning, ::testing::Values(
    ConicCase{"circle", ItemKind::Circle, {2, -3, -1.5f, 7, 8, 0}, 2, -3, 1.5, 2, 3, false, false},
    ConicCase{"ellipse", ItemKind::Ellipse, {-4, 2, 0, 1, -1, 1}, 1, -1, 0, 4, 2, true, true},
    ConicCase{"hyperbola", ItemKind::HyperbolaY, {3, -4, 0, -2, 5, 2}, -2, 5, 0, 3, 4, true, false},
    ConicCase{"parabola", ItemKind::ParabolaX, {0, 0, -2, 1, 2, 1}, 1, 2, 2, 0, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolylineItem, TheFirstSegmentIsReadWhateverTheListHolds)
{
    RowValues row;
    writeLook(row, {1, ItemKind::Polyline, 0, 1, "Line"});
    writeVertices(row, {{1, 2}, {3, 4}, {5, 6}});
    // The shorter second write leaves the old y of vertex 2 (4) in its field, so vertices() stops
    // at the empty x. firstSegment still reads all four fields and turns the empty x into 0,
    // giving (0, 4).
    writeVertices(row, {{1, 2}});  // the x of vertex 2 becomes an empty text
    ItemTable table;
    table.setRow(1, row);
    const PolylineItem polyline(table, 1);
    EXPECT_EQ(polyline.vertices(), (std::vector<Vertex>{{1, 2}}));
    const std::array<Vertex, 2> segment = polyline.firstSegment();
    EXPECT_EQ(segment[0], (Vertex{1, 2}));
    EXPECT_EQ(segment[1], (Vertex{0, 4}));
}

TEST(FunctionItem, GivesItsRangeAndCompiledExpression)
{
    ItemTable table;
    // The two range texts are read as xMax and then xMin. The value 2.0f is substituted for a, so
    // ax+1 at x = 4 gives 2·4+1 = 9.
    parseFunction(table, 1, 0, 255, 1, "3", "----", "", "", 2.0f, "ax+1");
    // Here sqr is the square root: sqr(4) = 2, and there is no value at -1.
    parseFunction(table, 2, 0, 255, 1, "(1/2)", "-2.5", "", "", 0, "sqr(x)");
    const FunctionItem open(table, 1), closed(table, 2);
    EXPECT_EQ(open.xMax(), 3.0);
    EXPECT_FALSE(open.xMin().has_value()) << "\"----\" is an open end";
    // "(1/2)" is a constant but not a plain number, so it counts as an open end.
    EXPECT_FALSE(closed.xMax().has_value()) << "a text that is no plain number is an open end";
    EXPECT_EQ(closed.xMin(), -2.5);
    EXPECT_EQ(open.compiled().valueAt(4), 9.0) << "a is written into the expression";
    EXPECT_EQ(closed.compiled().valueAt(4), 2.0);
    EXPECT_FALSE(closed.compiled().valueAt(-1).has_value());
    // Row 3 was never set, and its compiled expression gives no value anywhere.
    EXPECT_FALSE(FunctionItem(table, 3).compiled().valueAt(0).has_value()) << "an empty row";
}

}  // namespace
}  // namespace zel
