// Tangent and area items follow their function item through the document:
// derived when added, again when the function changes (one step, one
// report), deleted with it, references renumbered when rows move; stored in
// the file with their references checked.
#include "document/following_items.h"
#include "document/item_fields.h"

#include <gtest/gtest.h>

#include "area_fixture.h"
#include "document/area_row.h"
#include "document/document_file.h"
#include "document/drawing_document.h"
#include "document/function_row.h"
#include "document/tangent_row.h"
#include "document/typed_item.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace zel;

namespace {

const Rgb kTangentColour = rgb(220, 0, 0);

struct FollowingTest : ::testing::Test {
    DrawingDocument document;
    int reports = 0;
    void SetUp() override
    {
        document.subscribe([this](const DrawingChange&) { ++reports; });
    }
    RowValues functionRow(const std::string& expression, float a = 1, const std::string& xMax = "----",
                          const std::string& xMin = "----")
    {
        RowValues row = document.newRow();
        EXPECT_FALSE(normaliseFunction(row, FunctionAttributes{0, 255.0f, 1, xMax, xMin, a}, expression)) << expression;
        return row;
    }
    bool addFunction(const std::string& expression, float a = 1) { return document.add(functionRow(expression, a)); }
    bool addTangent(int function, const std::string& x0)
    {
        return document.add(tangentItemRow(document.count() + 1, TangentFields{function, x0, kTangentColour}));
    }
    bool addArea(int first, int second, const std::string& from, const std::string& to)
    {
        AreaFields f;
        f.firstItem = first;
        f.secondItem = second;
        f.fromText = from;
        f.toText = to;
        f.color = rgb(20, 120, 200);
        return document.add(areaRow(document.count() + 1, f));
    }
    std::string line(int item) const { return document.lines()[static_cast<std::size_t>(item - 1)]; }
};

TEST_F(FollowingTest, TheListLineIsTheTangentOfTheFunctionAsItIs)
{
    struct Case { const char* function; float a; const char* x0; const char* line; };
    for (const Case& c : {
             Case{"x^2", 1, "1", "切线 y=2x-1 (x0=1)"},
             Case{"x^2", 2, "a", "切线 y=4x-4 (x0=2)"},
             Case{"-x^2+3", 1, "1", "切线 y=-2x+4 (x0=1)"},
             Case{"x^3", 1, "0", "切线 y=0 (x0=0)"},
             Case{"sinx", 1, "pi/6", "切线 y=(√3/2)x+0.0465501589414 (x0=π/6)"},
             Case{"sqrt(x)", 1, "0", "切线 x=0 (x0=0)"},
             Case{"abs(x)", 1, "0", "切线 (x0=0) 不存在：尖点"},
             Case{"1/x", 1, "0", "切线 (x0=0) 不存在：函数在该点无定义"},
             Case{"x^2", 1, "1/a-1", "切线 y=0 (x0=0)"},
         }) {
        SCOPED_TRACE(std::string(c.function) + " at " + c.x0);
        document.clearAll();
        ASSERT_TRUE(addFunction(c.function, c.a));
        ASSERT_TRUE(addTangent(1, c.x0));
        EXPECT_EQ(line(2), c.line);
        EXPECT_EQ(document.item(2).kind(), ItemKind::Tangent);
        EXPECT_EQ(document.item(2).color(), kTangentColour);
    }
    // x0 outside the function's range: no graph there, no tangent.
    document.clearAll();
    ASSERT_TRUE(document.add(functionRow("x^2", 1, "3", "-1")));
    ASSERT_TRUE(addTangent(1, "5"));
    EXPECT_EQ(line(2), "切线 (x0=5) 不存在：函数在该点无定义");
    EXPECT_EQ(TangentItem(document.table(), 2).shape(), TangentShape::None);
}

TEST_F(FollowingTest, EditingTheFunctionMovesItsTangentAndAreaInTheSameStep)
{
    ASSERT_TRUE(addFunction("x^2"));
    ASSERT_TRUE(addTangent(1, "1"));
    ASSERT_TRUE(addArea(1, 0, "0", "2"));
    EXPECT_EQ(line(2), "切线 y=2x-1 (x0=1)");
    EXPECT_EQ(line(3), "面积 ∫[0,2] (x^2) dx = 8/3");
    const std::vector<std::string> before = document.lines();

    reports = 0;
    document.change(1, functionRow("x^3"));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(line(2), "切线 y=3x-2 (x0=1)");
    EXPECT_EQ(line(3), "面积 ∫[0,2] (x^3) dx = 4");
    const TangentItem tangent(document.table(), 2);
    EXPECT_EQ(tangent.shape(), TangentShape::Line);
    EXPECT_DOUBLE_EQ(tangent.slope(), 3);
    EXPECT_DOUBLE_EQ(tangent.intercept(), -2);
    const AreaItem area(document.table(), 3);
    EXPECT_EQ(area.first().evaluate(2), 8);

    // The function loses its tangent at x0: the item stays, draws nothing.
    document.change(1, functionRow("abs(x-1)"));
    EXPECT_EQ(document.count(), 3);
    EXPECT_EQ(line(2), "切线 (x0=1) 不存在：尖点");
    EXPECT_EQ(TangentItem(document.table(), 2).shape(), TangentShape::None);

    // Each edit is one step with its followers.
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(line(2), "切线 y=3x-2 (x0=1)");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.lines(), before);
}

TEST_F(FollowingTest, DeletingTheFunctionTakesItsFollowersAndOneUndoBringsAllBack)
{
    ASSERT_TRUE(addFunction("x^2"));
    ASSERT_TRUE(addFunction("sinx"));
    ASSERT_TRUE(addTangent(1, "1"));
    ASSERT_TRUE(addArea(2, 0, "0", "pi"));
    ASSERT_TRUE(addArea(1, 2, "0", "1"));  // between both: goes with either
    ASSERT_TRUE(addTangent(2, "0"));
    const ItemTable before = document.table();

    reports = 0;
    document.remove(1);
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(document.count(), 3);
    EXPECT_EQ(line(1), "y=sinx");
    EXPECT_EQ(line(2), "面积 ∫[0,pi] (sinx) dx = 2");
    EXPECT_EQ(line(3), "切线 y=x (x0=0)");
    EXPECT_EQ(AreaItem(document.table(), 2).firstItem(), 1);
    EXPECT_EQ(TangentItem(document.table(), 3).function(), 1);

    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.table() == before);
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(document.count(), 3);
    EXPECT_EQ(line(3), "切线 y=x (x0=0)");
}

TEST_F(FollowingTest, DeletingAnEarlierRowKeepsTheReferencesOnTheirFunction)
{
    ASSERT_TRUE(addFunction("5"));
    ASSERT_TRUE(addFunction("x^2"));
    ASSERT_TRUE(addTangent(2, "1"));
    ASSERT_TRUE(addArea(2, 0, "0", "2"));
    ASSERT_TRUE(addTangent(2, "2"));

    document.remove(1);
    ASSERT_EQ(document.count(), 4);
    EXPECT_EQ(TangentItem(document.table(), 2).function(), 1);
    EXPECT_EQ(AreaItem(document.table(), 3).firstItem(), 1);
    // Deleting a tangent between them moves the later ones alone.
    document.remove(2);
    ASSERT_EQ(document.count(), 3);
    EXPECT_EQ(AreaItem(document.table(), 2).firstItem(), 1);
    EXPECT_EQ(TangentItem(document.table(), 3).function(), 1);
    // They follow the function that is now item 1.
    document.change(1, functionRow("2x"));
    EXPECT_EQ(line(2), "面积 ∫[0,2] (2*x) dx = 4");
    EXPECT_EQ(line(3), "切线 y=2x (x0=2)");
}

TEST_F(FollowingTest, AFunctionChangedIntoACurveTakesItsFollowers)
{
    ASSERT_TRUE(addFunction("x^2"));
    ASSERT_TRUE(addTangent(1, "1"));
    ItemTable scratch;
    ASSERT_FALSE(appendTypedItem(scratch, "x^2+y^2=1", rgb(0, 0, 255)));
    RowValues circle;
    for (int f = 1; f <= kFields; ++f) circle[static_cast<std::size_t>(f - 1)] = scratch.at(1, f);
    reports = 0;
    document.change(1, circle);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(document.count(), 1);
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.count(), 2);
}

TEST_F(FollowingTest, AddRefusesAFollowerWithoutAFunctionBeforeIt)
{
    ASSERT_TRUE(addFunction("x^2"));
    ASSERT_TRUE(addTangent(1, "1"));
    for (const int function : {0, 2, 3, 9}) EXPECT_FALSE(addTangent(function, "1")) << function;
    EXPECT_FALSE(addTangent(1, "x"));
    EXPECT_FALSE(addArea(2, 0, "0", "1"));
    EXPECT_FALSE(addArea(1, 2, "0", "1"));
    EXPECT_FALSE(addArea(1, 0, "0", "b"));
    EXPECT_EQ(document.count(), 2);
    EXPECT_FALSE(document.canRedo());
    // A tangent's row changed as a whole is derived again, or refused.
    document.change(2, tangentItemRow(2, TangentFields{1, "2", kTangentColour}));
    EXPECT_EQ(line(2), "切线 y=4x-4 (x0=2)");
    EXPECT_THROW(document.change(2, tangentItemRow(2, TangentFields{2, "2", kTangentColour})), std::invalid_argument);
    EXPECT_EQ(line(2), "切线 y=4x-4 (x0=2)");
    ASSERT_TRUE(document.undo());
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.count(), 1);
}

// A drawing of a function, two tangents and an area, written as the file
// holds it.
struct FollowingFileTest : FollowingTest {
    void SetUp() override
    {
        FollowingTest::SetUp();
        ASSERT_TRUE(addFunction("x^2"));
        ASSERT_TRUE(addTangent(1, "1"));
        ASSERT_TRUE(addTangent(1, "pi"));
        ASSERT_TRUE(addArea(1, 0, "0", "2"));
    }
    static int lineOf(int row, int fieldNo) { return 2 + (row - 1) * (kFields + 1) + fieldNo; }
    // The items and their lines (a table read from a file has its unused
    // rows cleared rather than never written).
    static bool sameItems(const ItemTable& a, const ItemTable& b)
    {
        if (a.lines() != b.lines()) return false;
        for (int row = 1; row <= a.count(); ++row)
            for (int f = 1; f <= kFields; ++f)
                if (!(a.at(row, f) == b.at(row, f))) return false;
        return true;
    }
};

TEST_F(FollowingFileTest, ReadsBackAsWrittenAndDerivesAnew)
{
    const std::string text = documentText(document.table());
    ItemTable read;
    DocumentResult r = readDocument(text, read);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_TRUE(sameItems(read, document.table()));
    EXPECT_EQ(documentText(read), text);

    // What a tangent draws is taken from its function, not from the file.
    ItemTable forged = document.table();
    forged.setField(2, field::TangentSlope, Value::real(99));
    forged.setText(3, "切线 y=0");
    forged.setField(4, field::AreaFirst, Value::text("xx"));
    r = readDocument(documentText(forged), read);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_TRUE(sameItems(read, document.table()));
}

TEST_F(FollowingFileTest, BadReferencesAreRefusedAtTheirLine)
{
    struct Case { int row, field; Value value; };
    for (const Case& c : {
             Case{2, field::TangentOf, Value::int16(0)},
             Case{2, field::TangentOf, Value::int16(200)},
             Case{2, field::TangentOf, Value::int16(-1)},
             Case{2, field::TangentOf, Value::real(1.5)},
             Case{2, field::TangentOf, Value::text("1")},
             Case{2, field::TangentOf, Value::int16(2)},  // itself
             Case{3, field::TangentOf, Value::int16(2)},  // another tangent
             Case{3, field::TangentOf, Value::int16(4)},  // a later item
             Case{2, field::TangentX0Text, Value::text("x+1")},
             Case{2, field::TangentX0Text, Value::real(1)},
             Case{4, field::AreaFromText, Value::text("abc")},
             Case{4, field::AreaToText, Value::text("1/0")},
         }) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " field " + std::to_string(c.field));
        ItemTable bad = document.table();
        bad.setField(c.row, c.field, c.value);
        ItemTable read = document.table();
        read.setText(1, "untouched");
        const ItemTable kept = read;
        const DocumentResult r = readDocument(documentText(bad), read);
        EXPECT_EQ(r.error, DocumentError::BadReference) << r.message;
        EXPECT_EQ(r.line, lineOf(c.row, c.field));
        EXPECT_EQ(r.message.rfind("第 " + std::to_string(lineOf(c.row, c.field)) + " 行：", 0), 0u) << r.message;
        EXPECT_TRUE(read == kept);
    }
}

TEST_F(FollowingFileTest, AnAreaWhoseReferencesDoNotNameItsFunctionIsReadAsStored)
{
    struct Case { int field; Value value; };
    for (const Case& c : {
             Case{field::AreaFirstItem, Value::int16(3)},   // a tangent
             Case{field::AreaFirstItem, Value::int16(4)},   // itself
             Case{field::AreaFirstItem, Value::int16(9)},   // past the last item
             Case{field::AreaFirstItem, Value::real(0.5)},
             Case{field::AreaSecondItem, Value::int16(2)},  // a tangent
             Case{field::AreaSecondItem, Value::int16(1)},  // a function, but the area stored none
             Case{field::AreaSecondItem, Value::text({})},
             Case{field::AreaFirstText, Value::text("x^3")},  // the function is no longer the one stored
         }) {
        SCOPED_TRACE("field " + std::to_string(c.field));
        ItemTable changed = document.table();
        changed.setField(4, c.field, c.value);
        ItemTable read;
        const DocumentResult r = readDocument(documentText(changed), read);
        ASSERT_TRUE(r.ok()) << r.message;
        const AreaItem area(read, 4);
        EXPECT_FALSE(area.follows());
        EXPECT_EQ(read.lines()[3], "面积 ∫[0,2] (x^2) dx = 8/3");
        EXPECT_EQ(area.first().evaluate(3), 9);
    }
}

TEST_F(FollowingFileTest, EditsByAProgramThatKeepsAreasAsStoredLeaveTheAreaAsStored)
{
    // Without the tangents, which such a program cannot open.
    document.remove(3);
    document.remove(2);
    ASSERT_TRUE(document.add(functionRow("5")));
    ASSERT_EQ(document.lines(), (std::vector<std::string>{"y=x^2", "面积 ∫[0,2] (x^2) dx = 8/3", "y=5"}));

    // It edits the function in place: the area keeps its texts.
    ItemTable edited = document.table();
    edited.setRow(1, functionRow("x^3"));
    edited.refreshLine(1);
    // It deletes an item before the area without renumbering: the area's
    // reference names the area itself.
    ItemTable shifted = document.table();
    shifted.deleteItem(1);
    for (const ItemTable* t : {&edited, &shifted}) {
        ItemTable read;
        const DocumentResult r = readDocument(documentText(*t), read);
        ASSERT_TRUE(r.ok()) << r.message;
        const int area = t == &edited ? 2 : 1;
        EXPECT_FALSE(AreaItem(read, area).follows());
        EXPECT_EQ(read.lines()[static_cast<std::size_t>(area - 1)], "面积 ∫[0,2] (x^2) dx = 8/3");
    }
}

TEST_F(FollowingFileTest, AReaderThatDoesNotKnowTangentsRefusesTheDrawing)
{
    const auto withoutTangents = [](ItemKind kind) { return isKnownKind(kind) && kind != ItemKind::Tangent; };
    ItemTable read;
    const DocumentResult r = readDocument(documentText(document.table()), read, withoutTangents);
    EXPECT_EQ(r.error, DocumentError::BadAttribute);
    EXPECT_EQ(r.line, lineOf(2, field::Kind));
    EXPECT_NE(r.message.find("类型不是有效的数"), std::string::npos) << r.message;

    // Today's reader the same way for a kind it does not know.
    ItemTable later = document.table();
    later.setKind(3, static_cast<ItemKind>(52));
    EXPECT_EQ(readDocument(documentText(later), read).line, lineOf(3, field::Kind));
}

TEST_F(FollowingFileTest, AnAreaRowHoldsWhatAReaderOfStoredAreasNeeds)
{
    // A reader that does not know references takes the area from its texts
    // and its list line: both are the function's at the time of saving.
    document.change(1, functionRow("x^3"));
    int bad = 0;
    EXPECT_TRUE(areaRowReadable(document.table(), 4, bad)) << bad;
    EXPECT_EQ(document.table().at(4, field::AreaFirstText).displayText(), "x^3");
    EXPECT_EQ(document.table().text(4), "面积 ∫[0,2] (x^3) dx = 4");
}

TEST(FollowingStoredArea, AnAreaWithoutReferencesStaysAsStored)
{
    // An area row as earlier versions wrote it, after a function it does
    // not name: read back byte for byte, untouched by the function's edits.
    DrawingDocument document;
    RowValues row = document.newRow();
    ASSERT_FALSE(normaliseFunction(row, FunctionAttributes{0, 255.0f, 1, "----", "----", 1}, "x^3"));
    ASSERT_TRUE(document.add(row));
    const AreaFields stored = zel::testing::squareFrom0To2();
    RowValues area = areaRow(2, stored);
    area[kFields - 1] = Value::text(areaListText(stored, "0", "2"));
    ASSERT_TRUE(document.add(area));
    const std::string text = documentText(document.table());
    ItemTable read;
    ASSERT_TRUE(readDocument(text, read).ok());
    EXPECT_EQ(documentText(read), text);
    EXPECT_EQ(read.lines()[1], "面积 ∫[0,2] (x^2) dx = 8/3");
    document.change(1, row);
    EXPECT_EQ(document.lines()[1], "面积 ∫[0,2] (x^2) dx = 8/3");
    document.remove(1);
    EXPECT_EQ(document.count(), 1);
}

}  // namespace
