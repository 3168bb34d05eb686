// A piecewise definition, or its derivative, typed into the expression box
// becomes a function item: its "<" and ";" do not make it a curve or region.
#include "document/typed_item.h"
#include "engine/curve_input.h"

#include <gtest/gtest.h>

using namespace zel;

// Also written as y = {…}, as a textbook writes a piecewise function; only
// the bare braces are told apart from curves before they are read.
TEST(PiecewiseTypedItem, PiecewiseTextsAreFunctions)
{
    struct Case {
        const char* typed;
        const char* line;
    };
    const Case cases[] = {
        {"{x^2, x<0; 2x, x>=0}", "y={x^2, x<0; 2*x, x>=0}"},
        {"({x^2, x<0; 2x, x>=0})'", "y=({x^2, x<0; 2*x, x>=0})'"},
        {" ( {x^2, x<1; 2x-1, x>=1} )'' ", "y=({x^2, x<1; 2*x-1, x>=1})''"},
        {"｛x^2，x<0；x，x≥0｝", "y={x^2, x<0; x, x>=0}"},
        {"y={x^2, x<0; 2x, x>=0}", "y={x^2, x<0; 2*x, x>=0}"},
        {"Y = ({x^2, x<0; 2x, x>=0})'", "y=({x^2, x<0; 2*x, x>=0})'"},
        {"y＝｛x，x≤0；-x，x＞0｝", "y={x, x<=0; -x, x>0}"},
    };
    ItemTable table;
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string typed = c.typed;
        if (typed.find_first_of("yY") == std::string::npos) EXPECT_FALSE(looksLikeCurveInput(typed));
        const auto problem = appendTypedItem(table, typed, rgb(0, 0, 200));
        ASSERT_FALSE(problem) << *problem;
        ++row;
        ASSERT_EQ(table.count(), row);
        EXPECT_EQ(table.kind(row), ItemKind::Algebraic);
        EXPECT_EQ(table.lines().back(), c.line);
    }
}

TEST(PiecewiseTypedItem, RegionsAndCurvesStayCurves)
{
    for (const char* typed : {"y>2x-1; x+y<=4", "{x+1}^2<y", "(x-1)^2+y^2=4", "x=cos t; y=sin t"})
        EXPECT_TRUE(looksLikeCurveInput(typed)) << typed;
}
