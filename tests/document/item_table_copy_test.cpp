/*
 * Checks that ItemTable copies share row storage until one side writes. Every writing method is
 * applied to either the original or a copy made by construction or by assignment, and the other
 * side must stay as it was. Further cases check that a FieldRef writes only the table it came
 * from, that shared rows have the same address, and that a row owned by one table alone is written
 * without a new clone.
 */
#include "document/item_fields.h"
#include "document/item_table.h"
#include "document/value.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zel {
namespace {

// Three items with a few fields each, built afresh on every call so that a
// table can be compared with one that never shared a row with it.
ItemTable threeItems()
{
    ItemTable t;
    const char* texts[] = {"x", "x^2", "sinx"};
    for (int row = 1; row <= 3; ++row) {
        // Each row's used number is its row number and its colour is row*1000, so row 2 holds
        // colour 2000, as checked below.
        t.setUsed(row, row);
        t.setHidden(row, false);
        t.setKind(row, ItemKind::Algebraic);
        t.setText(row, texts[row - 1]);
        t.at(row, field::Color) = Value::int32(row * 1000);
        t.appendItemLine();
    }
    // The last row is written as well, so the checks also cover a row outside the item list.
    t.at(kRows, field::Expression) = Value::text("last row");
    return t;
}

RowValues filledRow()
{
    RowValues values;
    values.fill(Value::real(0.5));
    // RowValues is indexed from 0, so field Text sits at index Text - 1.
    values[field::Text - 1] = Value::text("changed");
    return values;
}

struct WritingPath {
    const char* name;
    std::function<void(ItemTable&)> write;
};

const std::vector<WritingPath>& writingPaths()
{
    // Each path writes to a table, mostly to row 2; one writes to row 5, which the fixture never
    // touched.
    static const std::vector<WritingPath> paths = {
        {"field write", [](ItemTable& t) { t.at(2, field::Color) = Value::int32(7); }},
        {"field copied from another field", [](ItemTable& t) { t.at(2, field::Text) = t.at(3, field::Text); }},
        {"setField", [](ItemTable& t) { t.setField(2, field::ConstA, Value::single(3)); }},
        {"setField on a row never written", [](ItemTable& t) { t.setField(5, 1, Value::int16(1)); }},
        {"setRow", [](ItemTable& t) { t.setRow(2, filledRow()); }},
        {"clearRow", [](ItemTable& t) { t.clearRow(2); }},
        {"setUsed", [](ItemTable& t) { t.setUsed(2, 9); }},
        {"setHidden", [](ItemTable& t) { t.setHidden(2, true); }},
        {"setKind", [](ItemTable& t) { t.setKind(2, ItemKind::Circle); }},
        {"setText", [](ItemTable& t) { t.setText(2, "tanx"); }},
        {"deleteItem", [](ItemTable& t) { t.deleteItem(1); }},
        {"clearAll", [](ItemTable& t) { t.clearAll(); }},
        {"appendLine", [](ItemTable& t) { t.appendLine("extra"); }},
        {"appendItemLine", [](ItemTable& t) { t.appendItemLine(); }},
        {"replaceLine", [](ItemTable& t) { t.replaceLine(2, "y=other"); }},
        {"refreshLine after setText", [](ItemTable& t) {
             t.setText(3, "cosx");
             t.refreshLine(3);
         }},
    };
    return paths;
}

TEST(ItemTableCopyTest, AWriteToEitherSideLeavesTheOtherAsItWas)
{
    const ItemTable pristine = threeItems();
    for (const WritingPath& path : writingPaths()) {
        ItemTable expected = threeItems();
        path.write(expected);
        // Each path must really change the table, or the untouched-side checks below would prove
        // nothing.
        ASSERT_FALSE(expected == pristine) << path.name << " changes nothing";

        for (bool byAssignment : {false, true}) {
            for (bool writeTheCopy : {false, true}) {
                SCOPED_TRACE(std::string(path.name) + (byAssignment ? ", assigned copy" : ", constructed copy") +
                             (writeTheCopy ? ", copy written" : ", original written"));
                ItemTable original = threeItems();
                ItemTable copy;
                if (byAssignment)
                    copy = original;
                else
                    copy = ItemTable(original);
                // Writing the original as well as the copy checks that sharing is broken from
                // either side.
                ItemTable& written = writeTheCopy ? copy : original;
                const ItemTable& untouched = writeTheCopy ? original : copy;

                path.write(written);
                EXPECT_TRUE(written == expected);
                EXPECT_TRUE(untouched == pristine);
                EXPECT_EQ(untouched.lines(), pristine.lines());
                EXPECT_EQ(untouched.at(2, field::Color), Value::int32(2000));
                EXPECT_EQ(untouched.text(2), "x^2");
            }
        }
    }
}

TEST(ItemTableCopyTest, AFieldHandleTakenBeforeACopyWritesOnlyItsOwnTable)
{
    ItemTable original = threeItems();
    // The handle is taken before the copy exists.
    ItemTable::FieldRef colour = original.at(1, field::Color);
    const ItemTable copy = original;
    // The write goes only to the table the handle came from; the copy keeps the colour 1000 it
    // shared.
    colour = Value::int32(42);
    EXPECT_EQ(original.at(1, field::Color), Value::int32(42));
    EXPECT_EQ(copy.at(1, field::Color), Value::int32(1000));

    // Reading through a handle reads the field as the table holds it now.
    EXPECT_EQ(colour.number(), 42);
    // After the row is cleared, the handle reads the empty text that clearRow stored.
    original.clearRow(1);
    EXPECT_TRUE(colour.isText());
    EXPECT_TRUE(colour.noValue());
}

// Comparing addresses shows whether two tables still use the same storage for a field.
const Value* address(const ItemTable& t, int row, int fieldNo) { return &t.at(row, fieldNo); }

TEST(ItemTableCopyTest, ACopySharesTheRowsNotWrittenSince)
{
    ItemTable original = threeItems();
    ItemTable copy = original;
    // Right after the copy, every row is shared, including the last one.
    for (int row : {1, 2, 3, kRows})
        EXPECT_EQ(address(copy, row, field::Text), address(original, row, field::Text)) << "row " << row;

    copy.setText(2, "changed");
    EXPECT_NE(address(copy, 2, field::Text), address(original, 2, field::Text));
    for (int row : {1, 3, kRows})
        EXPECT_EQ(address(copy, row, field::Text), address(original, row, field::Text)) << "row " << row;

    // Rows moved up by a delete are still the shared ones.
    copy.deleteItem(1);
    EXPECT_EQ(address(copy, 2, field::Text), address(original, 3, field::Text));
}

TEST(ItemTableCopyTest, ARowHeldByOneTableAloneIsWrittenInPlace)
{
    ItemTable t = threeItems();
    const Value* cloned = nullptr;
    {
        // While this copy lives, row 1 is shared, so the write clones it.
        const ItemTable copy = t;
        t.setText(1, "cloned");
        cloned = address(t, 1, field::Text);
        EXPECT_NE(cloned, address(copy, 1, field::Text));
    }
    // With the copy destroyed, t alone holds the row, so later writes keep the cloned address.
    t.setText(1, "in place");
    t.at(1, field::Color) = Value::int32(1);
    EXPECT_EQ(address(t, 1, field::Text), cloned);
    EXPECT_EQ(t.text(1), "in place");
}

}  // namespace
}  // namespace zel
