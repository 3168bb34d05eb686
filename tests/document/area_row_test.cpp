// Area rows: stored and read back through the document file, and a
// damaged row refused at its line.
#include "document/area_row.h"
#include "core/colour.h"
#include "document/document_file.h"
#include "document/item_fields.h"

#include <gtest/gtest.h>

#include "area_fixture.h"

#include <string>

using namespace zel;

namespace {

const Rgb kColour = zel::testing::kAreaColour;
using zel::testing::squareFrom0To2;
using zel::testing::tableWith;

TEST(AreaRow, ReadsBackAndKeepsItsListLine)
{
    const ItemTable t = tableWith(squareFrom0To2());
    EXPECT_EQ(t.lines()[0], "面积 ∫[0,2] (x^2) dx = 8/3");
    ItemTable read;
    const DocumentResult r = readDocument(documentText(t), read);
    ASSERT_TRUE(r.ok()) << r.message;
    for (int f = 1; f <= kFields; ++f) EXPECT_EQ(read.at(1, f), t.at(1, f)) << "field " << f;
    EXPECT_EQ(read.kind(1), ItemKind::AreaRegion);
    EXPECT_EQ(documentText(read), documentText(t));
    const AreaItem item(read, 1);
    EXPECT_EQ(item.from(), 0);
    EXPECT_EQ(item.to(), 2);
    EXPECT_EQ(item.first().evaluate(3), 9);
    EXPECT_FALSE(item.second());
}

TEST(AreaRow, ADamagedRowIsRefusedAtItsLine)
{
    struct Case { int field; Value value; };
    for (const Case& c : {Case{field::AreaFirst, Value::text("xx^")}, Case{field::AreaFirst, Value::real(2)},
                          Case{field::AreaSecond, Value::text("sin(")}, Case{field::AreaFrom, Value::text("a")}}) {
        ItemTable t = tableWith(squareFrom0To2());
        t.at(1, c.field) = c.value;
        ItemTable read;
        const DocumentResult r = readDocument(documentText(t), read);
        EXPECT_FALSE(r.ok()) << "field " << c.field;
        EXPECT_EQ(r.line, 2 + c.field) << r.message;
        EXPECT_NE(r.message.find("面积数据不正确"), std::string::npos) << r.message;
    }
}

TEST(AreaRow, BetweenTwoFunctionsTheListLineNamesTheDifference)
{
    AreaFields f = squareFrom0To2();
    f.second = "xx";
    f.secondDisplay = "x";
    f.summary = "= 0.666666666666667";
    EXPECT_EQ(areaListText(f, "0", "2"), "面积 ∫[0,2] (x^2-(x)) dx = 0.666666666666667");
    const ItemTable t = tableWith(f);
    const AreaItem item(t, 1);
    ASSERT_TRUE(item.second());
    EXPECT_EQ(item.second()->evaluate(5), 5);
}

}  // namespace
