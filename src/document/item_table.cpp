/*
 * Stores the drawing as 128 copy-on-write rows of 138 tagged values, plus one display line per
 * item. A row without storage reads as one of two blank values, depending on whether it was never
 * written or was cleared. Every write goes through setField and writableRow, which allocate or
 * clone the row before changing it, so copies of a table never see each other's writes. Typed
 * readers turn fields into numbers with wholeOr and fall back to defaults when a field holds no
 * usable number.
 */
#include "document/item_table.h"
#include "document/item_fields.h"

#include "core/number_text.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace zel {

namespace {
const Value kNeverWritten;
const Value kClearedText = Value::text({});
}  // namespace

ItemTable::ItemTable() = default;
ItemTable::~ItemTable() = default;

// A copy shares the rows; the first write to a shared row clones it.
ItemTable::ItemTable(const ItemTable& other) = default;
ItemTable& ItemTable::operator=(const ItemTable& other) = default;

void ItemTable::checkRow(int row)
{
    if (row < 1 || row > kRows) throw std::out_of_range("item table row " + std::to_string(row));
}

void ItemTable::checkField(int fieldNo)
{
    if (fieldNo < 1 || fieldNo > kFields) throw std::out_of_range("item table field " + std::to_string(fieldNo));
}

const Value& ItemTable::blankValue(int row) const
{
    // A row never written reads as the default Value; a row cleared by clearRow or deleteItem
    // reads as an empty text.
    return blank_[static_cast<std::size_t>(row - 1)] == Blank::Cleared ? kClearedText : kNeverWritten;
}

ItemTable::Row& ItemTable::writableRow(int row)
{
    auto& r = rows_[static_cast<std::size_t>(row - 1)];
    if (!r) {
        auto fresh = std::make_shared<Row>();
        // A fresh row starts with every field at the row's blank value, so the fields not written
        // next keep reading as they did before.
        fresh->fill(blankValue(row));
        r = std::move(fresh);
    } else if (r.use_count() > 1) {
        // Shared with a copy: clone it, so the other table keeps the old values.
        r = std::make_shared<Row>(*r);
    } else {
        // Held by this table alone: every copy that held the row, perhaps on
        // another thread, has let it go; the fence orders its reads of the
        // row before the writes below.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    // Every row is made as a changeable Row above or in setRow; the table
    // holds it as const only so that nothing changes it while it is shared.
    // Held by this table alone, it is changed in place.
    return const_cast<Row&>(*r);
}

ItemTable::FieldRef ItemTable::at(int row, int fieldNo)
{
    checkRow(row);
    checkField(fieldNo);
    return FieldRef(*this, row, fieldNo);
}

void ItemTable::setField(int row, int fieldNo, Value value)
{
    checkRow(row);
    checkField(fieldNo);
    writableRow(row)[static_cast<std::size_t>(fieldNo - 1)] = std::move(value);
}

const Value& ItemTable::at(int row, int fieldNo) const
{
    checkRow(row);
    checkField(fieldNo);
    const auto& r = rows_[static_cast<std::size_t>(row - 1)];
    // A row without storage answers with its blank value and allocates nothing.
    return r ? (*r)[static_cast<std::size_t>(fieldNo - 1)] : blankValue(row);
}

void ItemTable::clearRow(int row)
{
    checkRow(row);
    rows_[static_cast<std::size_t>(row - 1)].reset();
    blank_[static_cast<std::size_t>(row - 1)] = Blank::Cleared;
}

void ItemTable::setRow(int row, const RowValues& values)
{
    checkRow(row);
    // blank_ is left as it is; it is read only while the row has no storage.
    rows_[static_cast<std::size_t>(row - 1)] = std::make_shared<Row>(values);
}

int ItemTable::count() const { return static_cast<int>(lines_.size()); }

const std::vector<std::string>& ItemTable::lines() const { return lines_; }

std::string ItemTable::listLine(int row) const
{
    const Value& k = at(row, field::Kind);
    // A kind of 3 or less (compared as a number) takes "y=".
    const std::optional<double> kv = k.numeric();
    // A kind field with no numeric value counts as not a function and gets no "y=".
    const bool function = kv.has_value() ? *kv <= kindNumber(ItemKind::WithFunction) : false;
    return function ? "y=" + text(row) : text(row);
}

bool ItemTable::appendLine(std::string line)
{
    if (full()) return false;
    lines_.push_back(std::move(line));
    return true;
}

bool ItemTable::appendItemLine()
{
    if (full()) return false;
    // The line is built from the row that will become the new last item, so that row must be
    // filled before this call.
    return appendLine(listLine(count() + 1));
}

void ItemTable::replaceLine(int item, std::string line)
{
    if (item < 1 || item > count()) throw std::out_of_range("list line " + std::to_string(item));
    lines_[static_cast<std::size_t>(item - 1)] = std::move(line);
}

void ItemTable::refreshLine(int item) { replaceLine(item, listLine(item)); }

void ItemTable::deleteItem(int item)
{
    const int n = count();
    if (item < 1 || item > n) throw std::out_of_range("item " + std::to_string(item));
    // Rows item+1..n move up by one row; the former last row is cleared.
    for (int row = item; row < n; ++row) {
        rows_[static_cast<std::size_t>(row - 1)] = std::move(rows_[static_cast<std::size_t>(row)]);
        blank_[static_cast<std::size_t>(row - 1)] = blank_[static_cast<std::size_t>(row)];
    }
    // Row n is marked Cleared even if it was never written.
    clearRow(n);
    lines_.erase(lines_.begin() + (item - 1));
}

void ItemTable::clearAll()
{
    for (int row = 1; row <= kRows; ++row) clearRow(row);
    lines_.clear();
}

namespace {

int wholeOr(const Value& v, int fallback, double lo, double hi)
{
    const std::optional<double> n = v.numeric();
    // No number, NaN or infinity gives the fallback.
    if (!n || !std::isfinite(*n)) return fallback;
    // The range check is made on the rounded value, so a number just outside [lo, hi] that rounds
    // into it is kept.
    const double r = roundHalfEven(*n);
    if (r < lo || r > hi) return fallback;
    return static_cast<int>(r);
}

}  // namespace

// The bounds are the int range, so the cast in wholeOr cannot overflow.
int ItemTable::used(int row) const { return wholeOr(at(row, field::Used), 0, -2147483648.0, 2147483647.0); }
int ItemTable::hideFlag(int row) const { return wholeOr(at(row, field::Hide), 0, -2147483648.0, 2147483647.0); }

bool ItemTable::hidden(int row) const
{
    const std::optional<double> n = at(row, field::Hide).numeric();
    // Drawn only when field 2 holds exactly the number 0; a field with no numeric value counts as
    // hidden.
    return !(n && *n == 0);
}

std::uint32_t ItemTable::color(int row) const
{
    // A value outside 0..16777215, the 24-bit range, reads as colour 0.
    return static_cast<std::uint32_t>(wholeOr(at(row, field::Color), 0, 0, 16777215));
}

double ItemTable::widthBox(int row) const { return at(row, field::DrawWidth).number(); }
double ItemTable::constA(int row) const { return at(row, field::ConstA).number(); }
std::string ItemTable::xMax(int row) const { return at(row, field::XMax).displayText(); }
std::string ItemTable::xMin(int row) const { return at(row, field::XMin).displayText(); }

ItemKind ItemTable::kind(int row) const
{
    const std::optional<double> n = at(row, field::Kind).numeric();
    // No number, or one outside the 16-bit range, makes the kind read as -1.
    if (!n || !std::isfinite(*n) || *n < -32768 || *n > 32767) return static_cast<ItemKind>(-1);
    return static_cast<ItemKind>(static_cast<int>(roundHalfEven(*n)));
}

// Capped to 0..kFields; outside that range the count reads as 0.
int ItemTable::tokenCount(int row) const { return wholeOr(at(row, field::TokenCount), 0, 0, kFields); }
std::string ItemTable::expression(int row) const { return at(row, field::Expression).displayText(); }
std::string ItemTable::text(int row) const { return at(row, field::Text).displayText(); }

void ItemTable::setUsed(int row, int v) { setField(row, field::Used, Value::int16(static_cast<std::int16_t>(v))); }
void ItemTable::setHidden(int row, bool hide) { setField(row, field::Hide, Value::int16(hide ? 1 : 0)); }
void ItemTable::setKind(int row, ItemKind kind)
{
    setField(row, field::Kind, Value::int16(static_cast<std::int16_t>(kindNumber(kind))));
}
void ItemTable::setText(int row, std::string t) { setField(row, field::Text, Value::text(std::move(t))); }

bool operator==(const ItemTable& a, const ItemTable& b)
{
    if (a.lines_ != b.lines_) return false;
    for (int row = 1; row <= kRows; ++row) {
        const std::size_t i = static_cast<std::size_t>(row - 1);
        // Two unstored rows are equal only with the same blank state, because the two blanks read
        // differently.
        if (!a.rows_[i] && !b.rows_[i]) {
            if (a.blank_[i] != b.blank_[i]) return false;
            continue;
        }
        // The same shared row is equal without comparing its fields.
        if (a.rows_[i] == b.rows_[i]) continue;  // one shared row
        // Otherwise compared field by field, an unstored row reading as its blank value.
        for (int f = 1; f <= kFields; ++f)
            if (!(a.at(row, f) == b.at(row, f))) return false;
    }
    return true;
}

}  // namespace zel
