#include "document/item_table.h"

#include "engine/number_text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace zel {

ItemTable::ItemTable() : fields_(static_cast<std::size_t>(kRows) * kFields) {}

void ItemTable::checkRow(int row)
{
    if (row < 1 || row > kRows) throw std::out_of_range("item table row " + std::to_string(row));
}

std::size_t ItemTable::index(int row, int fieldNo) const
{
    checkRow(row);
    if (fieldNo < 1 || fieldNo > kFields) throw std::out_of_range("item table field " + std::to_string(fieldNo));
    return static_cast<std::size_t>(row - 1) * kFields + static_cast<std::size_t>(fieldNo - 1);
}

Value& ItemTable::at(int row, int fieldNo) { return fields_[index(row, fieldNo)]; }
const Value& ItemTable::at(int row, int fieldNo) const { return fields_[index(row, fieldNo)]; }

void ItemTable::clearRow(int row)
{
    const std::size_t first = index(row, 1);
    std::fill_n(fields_.begin() + static_cast<std::ptrdiff_t>(first), kFields, Value::text({}));
}

int ItemTable::count() const { return static_cast<int>(lines_.size()); }

const std::vector<std::string>& ItemTable::lines() const { return lines_; }

std::string ItemTable::listLine(int row) const
{
    const Value& k = at(row, field::Kind);
    // A kind of 3 or less (compared as a number) takes "y=".
    const std::optional<double> kv = k.numeric();
    const bool function = kv.has_value() ? *kv <= KindWithFunction : false;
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
    const auto rowBegin = [this](int row) {
        return fields_.begin() + static_cast<std::ptrdiff_t>(index(row, 1));
    };
    // Rows item+1..n move up by one row; the former last row is cleared.
    std::move(rowBegin(item) + kFields, rowBegin(n) + kFields, rowBegin(item));
    clearRow(n);
    lines_.erase(lines_.begin() + (item - 1));
}

void ItemTable::clearAll()
{
    std::fill(fields_.begin(), fields_.end(), Value::text({}));
    lines_.clear();
}

namespace {

int wholeOr(const Value& v, int fallback, double lo, double hi)
{
    const std::optional<double> n = v.numeric();
    if (!n || !std::isfinite(*n)) return fallback;
    const double r = roundHalfEven(*n);
    if (r < lo || r > hi) return fallback;
    return static_cast<int>(r);
}

}  // namespace

int ItemTable::used(int row) const { return wholeOr(at(row, field::Used), 0, -2147483648.0, 2147483647.0); }
int ItemTable::hideFlag(int row) const { return wholeOr(at(row, field::Hide), 0, -2147483648.0, 2147483647.0); }

bool ItemTable::hidden(int row) const
{
    const std::optional<double> n = at(row, field::Hide).numeric();
    return !(n && *n == 0);
}

std::uint32_t ItemTable::color(int row) const
{
    return static_cast<std::uint32_t>(wholeOr(at(row, field::Color), 0, 0, 16777215));
}

double ItemTable::drawWidth(int row) const { return at(row, field::DrawWidth).number(); }
double ItemTable::constA(int row) const { return at(row, field::ConstA).number(); }
std::string ItemTable::xMax(int row) const { return at(row, field::XMax).displayText(); }
std::string ItemTable::xMin(int row) const { return at(row, field::XMin).displayText(); }

int ItemTable::kind(int row) const
{
    const std::optional<double> n = at(row, field::Kind).numeric();
    if (!n || !std::isfinite(*n) || *n < -32768 || *n > 32767) return -1;
    return static_cast<int>(roundHalfEven(*n));
}

int ItemTable::tokenCount(int row) const { return wholeOr(at(row, field::TokenCount), 0, 0, kFields); }
std::string ItemTable::expression(int row) const { return at(row, field::Expression).displayText(); }
std::string ItemTable::text(int row) const { return at(row, field::Text).displayText(); }

void ItemTable::setUsed(int row, int v) { at(row, field::Used) = Value::int16(static_cast<std::int16_t>(v)); }
void ItemTable::setHidden(int row, bool hide) { at(row, field::Hide) = Value::int16(hide ? 1 : 0); }
void ItemTable::setKind(int row, int kind) { at(row, field::Kind) = Value::int16(static_cast<std::int16_t>(kind)); }
void ItemTable::setText(int row, std::string t) { at(row, field::Text) = Value::text(std::move(t)); }

bool operator==(const ItemTable& a, const ItemTable& b)
{
    return a.lines_ == b.lines_ && a.fields_ == b.fields_;
}

}  // namespace zel
