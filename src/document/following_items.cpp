/*
 * Keeps tangents and areas tied to the function items they name by number: it finds those
 * references, derives the followers from their functions again, deletes them with or instead of
 * their function, and checks or drops references. A reference field counts only as a whole number
 * from 1 to kRows; anything else is no reference. All deletion goes through deleteOne, which
 * lowers every later reference above the deleted row before the table moves its rows up, so each
 * reference keeps naming the same item. followersOf scans only rows after the function, which
 * relies on references pointing backwards, as followedItemsValid requires.
 */
#include "document/following_items.h"
#include "document/item_fields.h"

#include "document/area_row.h"
#include "document/tangent_row.h"
#include "engine/normaliser.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// The fields of row `row` that hold the item number of a function it
// follows; the second of an area may hold 0 for the x axis.
std::vector<int> referenceFields(const ItemTable& table, int row)
{
    const ItemKind kind = table.kind(row);
    if (kind == ItemKind::Tangent) return {field::TangentOf};
    // An area follows functions only while its first reference field holds a number; once
    // dropStaleAreaReferences empties it, the area has no reference fields at all.
    if (kind == ItemKind::AreaRegion && table.at(row, field::AreaFirstItem).isNumber())
        return {field::AreaFirstItem, field::AreaSecondItem};
    return {};
}

bool hasValue(const Value& text, std::optional<float> a = std::nullopt)
{
    // A value that is not a text, such as a number, never counts as having a value.
    if (!text.isText()) return false;
    // Only a finite number from constantExpressionValue counts; the constant a is passed on when
    // the caller gives one.
    const std::optional<double> v = constantExpressionValue(text.textValue(), a);
    return v && std::isfinite(*v);
}

int referenceAt(const ItemTable& table, int row, int f)
{
    const Value& v = table.at(row, f);
    if (!v.isNumber()) return 0;
    const double n = v.number();
    // For example 3.0 gives 3, while 2.5, 0 or a number above kRows give 0, so an area's x axis
    // (0) reads as no reference.
    return n >= 1 && n <= kRows && n == std::floor(n) ? static_cast<int>(n) : 0;
}

// Removes the single item `item`: every later reference past it moves up
// with the row it names.
void deleteOne(ItemTable& table, int item)
{
    // Only rows after the deleted one can name it, since references point backwards. Deleting item
    // 4 turns a reference to 6 into 5 and leaves one to 2 as it is.
    for (int row = item + 1; row <= table.count(); ++row)
        for (const int f : referenceFields(table, row)) {
            const int r = referenceAt(table, row, f);
            if (r > item) table.setField(row, f, Value::int16(static_cast<std::int16_t>(r - 1)));
        }
    table.deleteItem(item);
}

}  // namespace

std::vector<int> followedItems(const ItemTable& table, int row)
{
    std::vector<int> items;
    for (const int f : referenceFields(table, row))
        if (const int r = referenceAt(table, row, f); r != 0) items.push_back(r);
    return items;
}

std::vector<int> followersOf(const ItemTable& table, int function)
{
    std::vector<int> rows;
    for (int row = function + 1; row <= table.count(); ++row) {
        const std::vector<int> followed = followedItems(table, row);
        if (std::find(followed.begin(), followed.end(), function) != followed.end()) rows.push_back(row);
    }
    return rows;
}

void deriveFollower(ItemTable& table, int row)
{
    const ItemKind kind = table.kind(row);
    if (kind == ItemKind::Tangent) deriveTangent(table, row);
    else if (kind == ItemKind::AreaRegion) deriveArea(table, row);
}

// Each follower is derived and then its list line refreshed, since deriveFollower leaves list
// lines alone.
void refreshFollowers(ItemTable& table, int function)
{
    for (const int row : followersOf(table, function)) {
        deriveFollower(table, row);
        table.refreshLine(row);
    }
}

void refreshAllFollowers(ItemTable& table)
{
    for (int row = 1; row <= table.count(); ++row) {
        // Rows following nothing are skipped, leaving their fields and lines as they are.
        if (followedItems(table, row).empty()) continue;
        deriveFollower(table, row);
        table.refreshLine(row);
    }
}

void deleteFollowers(ItemTable& table, int function)
{
    const std::vector<int> rows = followersOf(table, function);
    // From the last one up, so the rows still to go keep their numbers.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) deleteOne(table, *it);
}

void deleteWithFollowers(ItemTable& table, int item)
{
    deleteFollowers(table, item);
    // The followers all lie after the item, so deleting them first leaves its number unchanged and
    // this removes the right row.
    deleteOne(table, item);
}

bool dropStaleAreaReferences(ItemTable& table, int row)
{
    // False here means nothing was dropped: only an area with a numeric first reference is
    // checked.
    if (table.kind(row) != ItemKind::AreaRegion || !table.at(row, field::AreaFirstItem).isNumber()) return false;
    // The function named by a reference field, if it is one before the row
    // with the display text stored beside it.
    const auto names = [&](int refField, int textField, bool axisAllowed) {
        const Value& v = table.at(row, refField);
        const std::string stored = table.at(row, textField).displayText();
        if (!v.isNumber()) return false;
        const double n = v.number();
        // The second reference may be 0 for the x axis, but only when the text stored beside it is
        // empty.
        if (axisAllowed && n == 0) return stored.empty();
        if (!(n >= 1 && n < row && n == std::floor(n))) return false;
        const int item = static_cast<int>(n);
        // The named item must be a function showing the very text the area stored, so a reference
        // that has come to name another function, or one whose text changed, fails.
        return isFunctionKind(table.kind(item)) && table.text(item) == stored;
    };
    if (names(field::AreaFirstItem, field::AreaFirstText, false) &&
        names(field::AreaSecondItem, field::AreaSecondText, true))
        return false;
    // Both references and both limit texts become empty texts; with no number in its first
    // reference the area is no longer a follower and is drawn as stored.
    for (const int f : {field::AreaFirstItem, field::AreaSecondItem, field::AreaFromText, field::AreaToText})
        table.setField(row, f, Value::text({}));
    return true;
}

bool followedItemsValid(const ItemTable& table, int row, int& badField, std::string& why)
{
    const ItemKind kind = table.kind(row);
    const auto functionBefore = [&](int f, bool axisAllowed) {
        const Value& v = table.at(row, f);
        if (!v.isNumber()) return false;
        const double n = v.number();
        if (axisAllowed && n == 0) return true;
        // n < row keeps the function earlier in the drawing; the floor test refuses fractions such
        // as 2.5.
        return n >= 1 && n < row && n == std::floor(n) && isFunctionKind(table.kind(static_cast<int>(n)));
    };
    const auto fail = [&](int f, std::string text) {
        badField = f;
        why = std::move(text);
        return false;
    };
    constexpr const char* kNotAFunction = "不是它前面的某个函数的序号";
    if (kind == ItemKind::Tangent) {
        if (!functionBefore(field::TangentOf, false)) return fail(field::TangentOf, std::string("切线所属的函数") + kNotAFunction);
        // Reached only after functionBefore succeeded, so referenceAt names that function, whose
        // constant a is offered to the x0 text.
        const float a = static_cast<float>(table.constA(referenceAt(table, row, field::TangentOf)));
        if (!hasValue(table.at(row, field::TangentX0Text), a))
            return fail(field::TangentX0Text, "切点横坐标不是一个数或不含 x 的式子");
        return true;
    }
    // An area without a numeric first reference follows nothing and is taken as it stands.
    if (kind == ItemKind::AreaRegion && table.at(row, field::AreaFirstItem).isNumber()) {
        if (!functionBefore(field::AreaFirstItem, false))
            return fail(field::AreaFirstItem, std::string("面积所属的函数") + kNotAFunction);
        if (!functionBefore(field::AreaSecondItem, true))
            return fail(field::AreaSecondItem, std::string("面积的第二个函数") + kNotAFunction);
        for (const int f : {field::AreaFromText, field::AreaToText})
            if (!hasValue(table.at(row, f))) return fail(f, "面积的上下限不是一个数或不含 x 的式子");
    }
    return true;
}

}  // namespace zel
