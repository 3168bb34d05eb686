/*
 * Checks how drawn items become worksheet text. textbookForm prints typed expressions with
 * superscripts, implicit products, √, |…| and ≤/≥. itemMark numbers items. worksheetNumber puts an
 * exact form beside a short decimal. worksheetContent takes an ItemTable, the visible x range, the
 * chosen rows and an optional source of facts. It returns one line per shown item and a table of
 * key points and facts for the chosen functions. The fixture fills the table through
 * parseFunction, as typing does.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "document/function_row.h"
#include "document/worksheet_content.h"

using namespace zel;

namespace {

TEST(TextbookFormTest, WritesExpressionsAsATextbookPrintsThem)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"x^2-2*x+1", "x² - 2x + 1"},
        {"x^3", "x³"},
        {"x^23", "x^23"},          // only a lone 2 or 3 is a superscript
        {"x^2.5", "x^2.5"},
        {"2^x", "2^x"},
        {"-x^2", "-x²"},
        {"2*sin(x)", "2sin(x)"},
        {"x*sin(x)", "x·sin(x)"},
        {"(x+1)*(x-1)", "(x + 1)(x - 1)"},
        {"3*2", "3·2"},
        {"2*pi*x", "2π·x"},
        {"sin(pi/3)", "sin(π/3)"},
        {"pix", "pix"},            // not the word pi
        {"sqr(4-x^2)", "√(4 - x²)"},
        {"sqrt(x)", "√(x)"},
        {"abs(x-1)", "|x - 1|"},
        {"abs(abs(x)-1)", "||x| - 1|"},
        {"abs(x", "abs(x"},        // unmatched: as written
        {"(x-1)^2+(y+2)^2=4", "(x - 1)² + (y + 2)² = 4"},
        {"x^2/4+y^2/9=1", "x²/4 + y²/9 = 1"},
        {"y^2=-4*x", "y² = -4x"},
        {"x<=1", "x ≤ 1"},
        {"x>=-1", "x ≥ -1"},
        {"sin(-x)", "sin(-x)"},
        {"x ^ 2", "x²"},
        {"sin²x", "sin²x"},        // typed signs pass through
    };
    // Streams the typed text, so a failing case names itself.
    for (const auto& c : cases) EXPECT_EQ(textbookForm(c.typed), c.expected) << c.typed;
}

TEST(ItemMarkTest, CircledUpToTwentyThenBracketed)
{
    // Circled marks cover items 1 to 20; from 21 on, the number is written in brackets.
    EXPECT_EQ(itemMark(1), "①");
    EXPECT_EQ(itemMark(10), "⑩");
    EXPECT_EQ(itemMark(20), "⑳");
    EXPECT_EQ(itemMark(21), "(21)");
    EXPECT_EQ(itemMark(128), "(128)");
}

TEST(WorksheetNumberTest, ExactFormsBesideShortDecimalsFreeOfTheFindersNoise)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {-3e-14, "0"},                    // a zero found to the finder's precision
        {1.4142135623730951, "√2 ≈ 1.41421"},
        {3.141592653589793 / 3, "π/3 ≈ 1.0472"},
        {-2.5, "-2.5"},
        {1000000, "1000000"},
        {0.123456789, "0.123457"},        // no exact form: the decimal alone
    };
    // Values within the finder's noise of zero print as "0". Values with a known exact form print
    // that form, then "≈" and the decimal.
    for (const auto& c : cases) EXPECT_EQ(worksheetNumber(c.value), c.expected) << c.value;
}

struct WorksheetContentTest : ::testing::Test {
    ItemTable table;
    void add(const char* expression, std::int16_t hidden = 0, const char* xMax = "----", const char* xMin = "----")
    {
        // Rows are numbered from 1 in the order added, so each item's mark follows its row.
        const int row = table.count() + 1;
        parseFunction(table, row, hidden, 255.0f, 1, xMax, xMin, "----", "----", 1.0f, expression);
        // used(row) == 1 confirms the expression parsed before its line is appended.
        ASSERT_EQ(table.used(row), 1) << expression;
        table.appendItemLine();
    }
    // A linear search that relies on WorksheetRow's equality. The tests therefore check membership
    // without fixing the row order.
    static bool has(const std::vector<WorksheetRow>& rows, const WorksheetRow& row)
    {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

TEST_F(WorksheetContentTest, ListsTheDrawnItemsWithTheirRanges)
{
    add("x^2-1");
    add("sin(x)", 1);  // hidden: not in the picture, not in the list
    add("2*x", 0, "3", "-1");
    add("sqr(x)", 0, "----", "0");
    add("1/x", 0, "4", "----");
    // With no chosen rows, the key-point table stays empty while the item lines are still listed.
    const WorksheetContent content = worksheetContent(table, {-5, 5}, {});
    // The hidden item 2 is skipped but the marks keep row numbers, so 2x is ③. A "----" bound is
    // missing: two bounds give an interval, one gives ≥ or ≤.
    EXPECT_EQ(content.itemLines, (std::vector<std::string>{"① y = x² - 1", "③ y = 2x，x ∈ [-1, 3]", "④ y = √(x)，x ≥ 0",
                                                          "⑤ y = 1/x，x ≤ 4"}));
    EXPECT_TRUE(content.table.empty());
}

TEST_F(WorksheetContentTest, TablesTheKeyPointsOfTheChosenFunctionsOnly)
{
    add("x^2-1");
    add("x+5");
    add("sin(x)", 1);
    add("sin(x)");
    // Row 2 not chosen, row 3 hidden, 9 no item.
    const WorksheetContent content = worksheetContent(table, {-5, 5}, {1, 3, 9, 4});
    EXPECT_TRUE(has(content.table, {"①", "零点", "(-1, 0)"}));
    EXPECT_TRUE(has(content.table, {"①", "零点", "(1, 0)"}));
    EXPECT_TRUE(has(content.table, {"①", "极小值点", "(0, -1)"}));
    // Exact values beside the decimals.
    EXPECT_TRUE(has(content.table, {"④", "零点", "(π ≈ 3.14159, 0)"}));
    // An extremum is found to fewer digits than an exact form needs.
    EXPECT_TRUE(has(content.table, {"④", "极大值点", "(1.5708, 1)"}) || has(content.table, {"④", "极大值点", "(π/2 ≈ 1.5708, 1)"}));
    for (const WorksheetRow& row : content.table) EXPECT_TRUE(row.item == "①" || row.item == "④") << row.what;
}

TEST_F(WorksheetContentTest, SaysWhenAChosenFunctionHasNoKeyPointsInTheRange)
{
    add("x+5");  // its zero (-5) and its y-intercept lie outside [1, 3]
    const WorksheetContent content = worksheetContent(table, {1, 3}, {1});
    // A chosen function with nothing in range gets exactly one row, not an empty entry.
    EXPECT_EQ(content.table, (std::vector<WorksheetRow>{{"①", "零点与极值", "图中范围内没有"}}));
}

TEST_F(WorksheetContentTest, PropertiesComeFromTheGivenSourceAfterTheKeyPoints)
{
    add("x^2-1");
    add("x^3");
    std::vector<int> asked;
    // Records which rows the fact source is asked about, and checks that it receives the visible
    // range.
    const ItemFacts facts = [&asked](const FunctionItem& item, XRange visible) {
        asked.push_back(item.row());
        EXPECT_EQ(visible.from, -2);
        EXPECT_EQ(visible.to, 2);
        return std::vector<ItemFact>{{"奇偶性", item.row() == 1 ? "偶函数" : "奇函数"}};
    };
    const WorksheetContent content = worksheetContent(table, {-2, 2}, {2, 1}, facts);
    EXPECT_EQ(asked, (std::vector<int>{2, 1}));  // in the order chosen
    ASSERT_FALSE(content.table.empty());
    EXPECT_TRUE(has(content.table, {"②", "奇偶性", "奇函数"}));
    // The facts come after the key points, and row 1 was chosen last, so its fact ends the table.
    EXPECT_EQ(content.table.back(), (WorksheetRow{"①", "奇偶性", "偶函数"}));
}

}  // namespace
