// Items made from typed texts as the expression box takes them: the kind
// and list line of each form, the new item's look, refusals that leave the
// table as it was, and start colours that differ from item to item.
#include "document/typed_item.h"

#include <gtest/gtest.h>

#include "document/curve_row.h"

using namespace zel;

TEST(TypedItem, EachFormBecomesItsItem)
{
    struct Case {
        const char* typed;
        ItemKind kind;
        const char* line;
    };
    const Case cases[] = {
        {"y=x^2", ItemKind::Algebraic, "y=x^2"},
        {"sinx", ItemKind::WithFunction, "y=sinx"},
        {"2", ItemKind::Constant, "y=2"},
        {"x^2/9+y^2/4=1", ItemKind::ImplicitCurve, "x^2/9+y^2/4=1"},
        {"x=cos t; y=sin t", ItemKind::ParametricCurve, "x=cos(t)，y=sin(t)（0≤t≤2π）"},
        {"r=1+cosθ", ItemKind::PolarCurve, "r=1+cos(θ)（0≤θ≤2π）"},
        {"y>2x-1; x+y<=4", ItemKind::InequalityRegion, "y>2*x-1，x+y≤4"},
    };
    ItemTable table;
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Rgb colour = rgb(10, 20 + row, 30);
        ASSERT_FALSE(appendTypedItem(table, c.typed, colour));
        ++row;
        ASSERT_EQ(table.count(), row);
        EXPECT_EQ(table.kind(row), c.kind);
        EXPECT_EQ(table.lines().back(), c.line);
        // The look of a new item from the editor.
        EXPECT_EQ(table.used(row), 1);
        EXPECT_FALSE(table.hidden(row));
        EXPECT_EQ(table.color(row), colour);
        EXPECT_EQ(table.widthBox(row), 1);
        EXPECT_EQ(table.constA(row), 1);
        EXPECT_EQ(table.xMin(row), "----");
        EXPECT_EQ(table.xMax(row), "----");
    }
    // A curve row reads back as typed.
    EXPECT_TRUE(CurveItem(table, 5).reading().ok);
}

TEST(TypedItem, ARefusalLeavesTheTableAsItWas)
{
    ItemTable table;
    ASSERT_FALSE(appendTypedItem(table, "y=x", rgb(1, 2, 3)));
    const ItemTable before = table;
    for (const char* typed : {"", "x^2+", "sinh(x)", "x^2+y^2<", "x=cos t", "y>x; 3"}) {
        SCOPED_TRACE(typed);
        const auto refused = appendTypedItem(table, typed, rgb(4, 5, 6));
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->empty());
        EXPECT_EQ(refused->find('\n'), std::string::npos);
        EXPECT_TRUE(table == before);
    }
}

TEST(TypedItem, AFullTableTakesNoMore)
{
    ItemTable table;
    for (int k = 0; k < kRows; ++k) ASSERT_FALSE(appendTypedItem(table, "x", rgb(1, 2, 3)));
    const auto refused = appendTypedItem(table, "x", rgb(1, 2, 3));
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("128"), std::string::npos);
    EXPECT_EQ(table.count(), kRows);
}

TEST(TypedItem, StartColoursStandOutFromThePictureAndEachOther)
{
    const PictureColours picture;
    std::mt19937 random;
    ItemTable table;
    std::vector<Rgb> colours;
    for (const char* typed : {"x", "x^2", "sinx", "x^2+y^2=1"}) {
        colours.push_back(nextStartColour(random, table, picture));
        ASSERT_FALSE(appendTypedItem(table, typed, colours.back()));
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        EXPECT_GE(colourDistance(colours[i], picture.background), kMinPictureDistance);
        EXPECT_GE(colourDistance(colours[i], picture.grid), kMinPictureDistance);
        EXPECT_GE(colourDistance(colours[i], picture.axes), kMinPictureDistance);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(colours[i], colours[j]) << i << " " << j;
    }
    // The same seed gives the same colours.
    std::mt19937 again;
    EXPECT_EQ(nextStartColour(again, ItemTable{}, picture), colours.front());
}
