/*
 * Checks the Value type and the ItemTable built from it. Value is a tagged number or text; its
 * tests cover emptiness, numeric reads, tag-sensitive equality and display text. ItemTable tests
 * cover 1-based bounds, list lines, typed field reads, deleting and clearing rows, and the
 * 128-item limit. The polyline tests check that the vertex list of a row ends at the first field
 * that holds no number.
 */
#include "document/item_table.h"
#include "document/item_fields.h"
#include "document/polyline.h"
#include "document/value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zel {
namespace {

TEST(ValueTest, NumbersTextsAndNothing)
{
    // A default Value is never written. noValue is true both for it and for empty text, but not
    // for a space or for the number 0.
    EXPECT_TRUE(Value().isEmpty());
    EXPECT_TRUE(Value().noValue());
    EXPECT_TRUE(Value::text("").noValue());
    EXPECT_FALSE(Value::text(" ").noValue());
    EXPECT_FALSE(Value::int16(0).noValue());

    EXPECT_EQ(Value::int16(-7).number(), -7);
    EXPECT_EQ(Value::int32(16777215).number(), 16777215);
    EXPECT_EQ(Value::single(0.5f).number(), 0.5);
    EXPECT_EQ(Value::real(1e300).number(), 1e300);

    // Texts pass the numeric test or read as 0 / no value.
    EXPECT_EQ(Value::text(" 2.5 ").numeric(), 2.5);
    EXPECT_EQ(Value::text("(-3)").numeric(), -3);
    EXPECT_EQ(Value::text("2x").numeric(), std::nullopt);
    // number gives 0 when the text does not pass the numeric test.
    EXPECT_EQ(Value::text("2x").number(), 0);
    EXPECT_EQ(Value().numeric(), std::nullopt);
    EXPECT_EQ(Value::text("abc").textValue(), "abc");
    // textValue gives empty text for a number.
    EXPECT_EQ(Value::real(2).textValue(), "");

    // Equality needs the same tag.
    EXPECT_EQ(Value::int16(1), Value::int16(1));
    EXPECT_NE(Value::int16(1), Value::int32(1));
    EXPECT_NE(Value::single(1), Value::real(1));
    // These are unequal even though both hold no value.
    EXPECT_NE(Value(), Value::text(""));

    EXPECT_EQ(Value::real(0.1).displayText(), "0.1");
    // A single shows as "0.1", not with the digits of its float value.
    EXPECT_EQ(Value::single(0.1f).displayText(), "0.1");
    EXPECT_EQ(Value::int16(-4).displayText(), "-4");
}

TEST(ItemTableTest, StartsEmptyAndChecksBounds)
{
    // Rows run from 1 to kRows and fields from 1 to kFields. Any index outside these ranges throws
    // std::out_of_range, and a field never written reads as empty.
    ItemTable t;
    EXPECT_EQ(t.count(), 0);
    EXPECT_TRUE(t.at(1, 1).isEmpty());
    EXPECT_TRUE(t.at(kRows, kFields).isEmpty());
    EXPECT_THROW(t.at(0, 1), std::out_of_range);
    EXPECT_THROW(t.at(kRows + 1, 1), std::out_of_range);
    EXPECT_THROW(t.at(1, 0), std::out_of_range);
    EXPECT_THROW(t.at(1, kFields + 1), std::out_of_range);
    // 129 is one past the 128 rows.
    EXPECT_THROW(t.clearRow(129), std::out_of_range);
}

// Stores a minimal item of the kind with the text in field 138.
void storeItem(ItemTable& t, int row, ItemKind kind, const std::string& text)
{
    // The used number is set to the row number.
    t.setUsed(row, row);
    t.setHidden(row, false);
    t.setKind(row, kind);
    t.setText(row, text);
}

TEST(ItemTableTest, ListLineTakesYEqualsForFunctionKindsOnly)
{
    struct Case { ItemKind kind; const char* text; const char* line; };
    // The four function kinds get the prefix "y="; circles, parabolas and polylines show their
    // text as it is.
    const Case cases[] = {
        {ItemKind::PlainX, "x", "y=x"},
        {ItemKind::Constant, "3", "y=3"},
        {ItemKind::Algebraic, "x^2", "y=x^2"},
        {ItemKind::WithFunction, "sinx", "y=sinx"},
        {ItemKind::Circle, "(x-1)^2+(y-2)^2=4", "(x-1)^2+(y-2)^2=4"},
        {ItemKind::ParabolaY, "x^2=2y", "x^2=2y"},
        {ItemKind::Polyline, "Line:(0,0)-(1,1)", "Line:(0,0)-(1,1)"},
    };
    for (const Case& c : cases) {
        ItemTable t;
        storeItem(t, 1, c.kind, c.text);
        EXPECT_EQ(t.listLine(1), c.line) << "kind " << c.kind;
        // On an empty table, appendItemLine adds the list line of row 1.
        ASSERT_TRUE(t.appendItemLine());
        EXPECT_EQ(t.lines(), std::vector<std::string>{c.line});
    }
}

TEST(ItemTableTest, KindComparedAsNumberWhateverItsTag)
{
    ItemTable t;
    t.setText(1, "x");
    // The kind is read by its number whatever its tag: real 2 counts as a function kind, text "12"
    // as Ellipse, and empty text gives -1.
    t.at(1, field::Kind) = Value::real(2);
    EXPECT_EQ(t.listLine(1), "y=x");
    t.at(1, field::Kind) = Value::text("12");
    EXPECT_EQ(t.kind(1), ItemKind::Ellipse);
    EXPECT_EQ(t.listLine(1), "x");
    t.at(1, field::Kind) = Value::text("");
    EXPECT_EQ(kindNumber(t.kind(1)), -1);  // no number at all
}

TEST(ItemTableTest, TypedReadsOfAFunctionRow)
{
    ItemTable t;
    t.setUsed(1, 1);
    t.at(1, field::Hide) = Value::int16(0);
    t.at(1, field::Color) = Value::single(255);
    t.at(1, field::DrawWidth) = Value::int16(2);
    t.at(1, field::ConstA) = Value::single(-0.5f);
    t.at(1, field::XMax) = Value::text("----");
    t.at(1, field::XMin) = Value::text("-3");
    t.setKind(1, ItemKind::Algebraic);
    t.at(1, field::TokenCount) = Value::int16(3);
    t.at(1, field::Expression) = Value::text("xx^2");
    t.setText(1, "x^2");

    EXPECT_EQ(t.used(1), 1);
    EXPECT_FALSE(t.hidden(1));
    EXPECT_EQ(t.color(1), 255u);
    EXPECT_EQ(t.widthBox(1), 2);
    EXPECT_EQ(t.constA(1), -0.5);
    EXPECT_EQ(t.xMax(1), "----");
    EXPECT_EQ(t.xMin(1), "-3");
    EXPECT_EQ(t.kind(1), ItemKind::Algebraic);
    EXPECT_EQ(t.tokenCount(1), 3);
    EXPECT_EQ(t.expression(1), "xx^2");
    EXPECT_EQ(t.text(1), "x^2");

    // A lone number stays a number in field 11; it reads as its number text.
    t.at(1, field::Expression) = Value::real(2.5);
    // A real in field 11 is read back as its number text.
    EXPECT_EQ(t.expression(1), "2.5");
}

TEST(ItemTableTest, HiddenUnlessTheFlagIsTheNumberZero)
{
    struct Case { Value flag; bool hidden; };
    // Only a field with a numeric value of zero shows the item. Text "no" reads as number 0, yet
    // it still hides, because it fails the numeric test.
    const Case cases[] = {
        {Value::int16(0), false}, {Value::real(0), false}, {Value::text("0"), false},
        {Value::int16(1), true},  {Value::int16(2), true}, {Value::text(""), true},
        {Value(), true},          {Value::text("no"), true},
    };
    for (const Case& c : cases) {
        ItemTable t;
        t.at(1, field::Hide) = c.flag;
        EXPECT_EQ(t.hidden(1), c.hidden) << c.flag.displayText();
    }
}

TEST(ItemTableTest, ColourIsZeroWhenTheFieldHoldsNoColour)
{
    ItemTable t;
    t.at(1, field::Color) = Value::int32(16777215);
    EXPECT_EQ(t.color(1), 16777215u);
    // A value beyond the colour range, a negative value or empty text all read as colour 0.
    t.at(1, field::Color) = Value::real(1e30);
    EXPECT_EQ(t.color(1), 0u);
    t.at(1, field::Color) = Value::real(-1);
    EXPECT_EQ(t.color(1), 0u);
    t.at(1, field::Color) = Value::text("");
    EXPECT_EQ(t.color(1), 0u);
}

class ThreeItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* texts[] = {"x", "x^2", "sinx"};
        const ItemKind kinds[] = {ItemKind::PlainX, ItemKind::Algebraic, ItemKind::WithFunction};
        for (int i = 0; i < 3; ++i) {
            storeItem(t, i + 1, kinds[i], texts[i]);
            // Colours 1, 2 and 3 make it visible which row moved where after a delete.
            t.at(i + 1, field::Color) = Value::single(static_cast<float>(i + 1));
            ASSERT_TRUE(t.appendItemLine());
        }
    }
    void expectCleared(int row)
    {
        // A cleared row holds empty text in every field, field 1 included.
        for (int f = 1; f <= kFields; ++f)
            EXPECT_EQ(t.at(row, f), Value::text("")) << "row " << row << " field " << f;
    }
    ItemTable t;
};

TEST_F(ThreeItems, DeletingTheFirstShiftsTheOthersUp)
{
    // Rows 2 and 3 move up, so colours 2 and 3 land in rows 1 and 2 and row 3 is cleared.
    t.deleteItem(1);
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(t.lines(), (std::vector<std::string>{"y=x^2", "y=sinx"}));
    EXPECT_EQ(t.text(1), "x^2");
    EXPECT_EQ(t.color(1), 2u);
    EXPECT_EQ(t.text(2), "sinx");
    EXPECT_EQ(t.color(2), 3u);
    expectCleared(3);
}

TEST_F(ThreeItems, DeletingTheMiddleOrTheLast)
{
    t.deleteItem(2);
    EXPECT_EQ(t.lines(), (std::vector<std::string>{"y=x", "y=sinx"}));
    EXPECT_EQ(t.text(2), "sinx");
    expectCleared(3);
    // Deleting the last item clears its row without shifting anything.
    t.deleteItem(2);
    EXPECT_EQ(t.lines(), std::vector<std::string>{"y=x"});
    EXPECT_EQ(t.text(1), "x");
    expectCleared(2);
    t.deleteItem(1);
    EXPECT_EQ(t.count(), 0);
    expectCleared(1);
}

TEST_F(ThreeItems, DeletingOutsideTheListThrows)
{
    // Only 1 to count(), here 3, can be deleted; a refused delete leaves the count at 3.
    EXPECT_THROW(t.deleteItem(0), std::out_of_range);
    EXPECT_THROW(t.deleteItem(4), std::out_of_range);
    EXPECT_EQ(t.count(), 3);
}

TEST_F(ThreeItems, ClearAllEmptiesEveryRowAndTheList)
{
    // A row outside the list is cleared as well.
    t.at(kRows, field::Expression) = Value::text("left over");
    t.clearAll();
    EXPECT_EQ(t.count(), 0);
    for (int row : {1, 2, 3, kRows}) expectCleared(row);
}

TEST_F(ThreeItems, ReplacingAndRefreshingALine)
{
    // replaceLine changes only the list text; refreshLine rebuilds the line from the row, here
    // giving "y=x^3".
    t.replaceLine(2, "y=changed");
    EXPECT_EQ(t.lines()[1], "y=changed");
    t.setText(2, "x^3");
    t.refreshLine(2);
    EXPECT_EQ(t.lines()[1], "y=x^3");
    EXPECT_THROW(t.replaceLine(4, "?"), std::out_of_range);
}

TEST(ItemTableTest, AppendingStopsAt128Items)
{
    ItemTable t;
    for (int i = 1; i <= kRows; ++i) ASSERT_TRUE(t.appendLine("line " + std::to_string(i)));
    EXPECT_TRUE(t.full());
    // Past 128 lines, appending returns false and the count stays at kRows.
    EXPECT_FALSE(t.appendLine("one too many"));
    EXPECT_FALSE(t.appendItemLine());
    EXPECT_EQ(t.count(), kRows);
}

TEST(PolylineTest, VertexListEndsAtTheFirstFieldThatIsNoNumber)
{
    struct Case {
        const char* name;
        // The values are written in order from field 11.
        std::vector<Value> fields;  // from field 11 on
        int end;
        std::vector<Vertex> vertices;
    };
    const Value none = Value::text("");
    const std::vector<Case> cases = {
        {"two segments", {Value::real(0), Value::real(0), Value::real(1), Value::real(1), Value::real(2), Value::real(0), none},
         17, {{0, 0}, {1, 1}, {2, 0}}},
        {"typed texts count as numbers", {Value::text("0"), Value::text(" -1.5 "), Value::real(3), Value::text("(4)"), none},
         15, {{0, -1.5}, {3, 4}}},
        {"x of vertex 3 empty", {Value::real(0), Value::real(0), Value::real(1), Value::real(1), none, Value::real(5)},
         15, {{0, 0}, {1, 1}}},
        {"x without its y", {Value::real(0), Value::real(0), Value::real(1), Value::real(1), Value::real(7), Value::text("y")},
         16, {{0, 0}, {1, 1}}},
        {"never written field", {Value::real(0), Value::real(0), Value()}, 13, {{0, 0}}},
        {"nothing", {none}, 11, {}},
    };
    for (const Case& c : cases) {
        ItemTable t;
        // Every field up to Text is set to empty text first, so only the fields a case lists count
        // as numbers.
        for (int f = field::FirstVertex; f <= field::Text; ++f) t.at(2, f) = none;
        for (std::size_t i = 0; i < c.fields.size(); ++i)
            t.at(2, field::FirstVertex + static_cast<int>(i)) = c.fields[i];
        // The end is the first field that is not a number. In "two segments", fields 11 to 16 are
        // numbers and 17 is empty, giving three vertices. In "x without its y", field 16 ends the
        // list, so the lone x in field 15 is dropped.
        EXPECT_EQ(vertexListEnd(t, 2), c.end) << c.name;
        EXPECT_EQ(polylineVertices(t, 2), c.vertices) << c.name;
    }
}

TEST(PolylineTest, FieldTextAlwaysEndsTheList)
{
    ItemTable t;
    // Each field holds its own field number.
    for (int f = field::FirstVertex; f <= field::LastVertexField; ++f) t.at(1, f) = Value::real(f);
    t.at(1, field::Text) = Value::text("5");
    // Field Text ends the list even though "5" would pass as a number.
    EXPECT_EQ(vertexListEnd(t, 1), field::Text);
    const auto v = polylineVertices(t, 1);
    ASSERT_EQ(v.size(), 63u);
    // Fields 11 to 136 form 63 pairs; since each field holds its own number, the last pair is
    // (135, 136).
    EXPECT_EQ(v.back(), (Vertex{135, 136}));
}

}  // namespace
}  // namespace zel
