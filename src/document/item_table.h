#pragma once

#include "document/value.h"
#include "engine/item_kind.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zel {

constexpr int kRows = 128, kFields = 138;

// The 138 fields of one row, field n at index n - 1.
using RowValues = std::array<Value, kFields>;

// Field n (1-based) of a row being built.
inline Value& fieldOf(RowValues& row, int fieldNo) { return row[static_cast<std::size_t>(fieldNo - 1)]; }
inline const Value& fieldOf(const RowValues& row, int fieldNo) { return row[static_cast<std::size_t>(fieldNo - 1)]; }

// The drawing: 128 rows by 138 fields of tagged values (1-based), and the
// list of display lines, one per item. Line i describes row i, so the
// item count is the number of lines.
//
// Copies are cheap: a copy shares every row with the table it was made
// from, and a row is cloned only when one of the tables holding it writes
// to it. Every write therefore goes through the table (at() on a table one
// may change hands out a FieldRef, never a plain reference into a row).
class ItemTable {
public:
    class FieldRef;

    ItemTable();  // every field empty, no lines

    ItemTable(const ItemTable& other);
    ItemTable& operator=(const ItemTable& other);
    ItemTable(ItemTable&&) noexcept = default;
    ItemTable& operator=(ItemTable&&) noexcept = default;
    ~ItemTable();

    // Plain field access; row 1..128, field 1..138, else std::out_of_range.
    // A const reference stays valid until the table next changes that row
    // (a write, clearRow, setRow, deleteItem, clearAll, assignment).
    FieldRef at(int row, int fieldNo);
    const Value& at(int row, int fieldNo) const;

    // One field to a value.
    void setField(int row, int fieldNo, Value value);

    // All 138 fields of the row to an empty text.
    void clearRow(int row);
    // All 138 fields of the row at once.
    void setRow(int row, const RowValues& values);

    // The item count: the number of list lines.
    int count() const;
    bool full() const { return count() >= kRows; }

    // The display lines (UTF-8), line i - 1 for row i.
    const std::vector<std::string>& lines() const;

    // The list line of a row: "y=" + field 138 for kinds 0-3, field 138
    // alone for every other kind.
    std::string listLine(int row) const;

    // Append a line as the last entry; its row is the new count. Ignored
    // when the list already holds 128 lines (returns false).
    bool appendLine(std::string line);
    // Append the list line of row count() + 1.
    bool appendItemLine();
    // Replace line i (1-based, 1..count) by a text or by the row's own list line.
    void replaceLine(int item, std::string line);
    void refreshLine(int item);

    // Delete item i (1..count): rows i+1..count move up by one, the former
    // last row is cleared (every field an empty text), line i is removed.
    void deleteItem(int item);

    // Clear all: every field of all 128 rows an empty text, no lines.
    void clearAll();

    // Typed reads of the common fields.
    int used(int row) const;              // field 1 as a whole number (0 when none)
    int hideFlag(int row) const;          // field 2 as a whole number
    bool hidden(int row) const;           // not drawn: field 2 is not the number 0
    std::uint32_t color(int row) const;   // field 3 as an RGB value (0 when not a colour)
    double widthBox(int row) const;      // field 4
    double constA(int row) const;         // field 5
    std::string xMax(int row) const;      // field 6 as text ("----" when unbounded)
    std::string xMin(int row) const;      // field 7 as text
    ItemKind kind(int row) const;         // field 8; -1 when it holds no number
    int tokenCount(int row) const;        // field 10
    std::string expression(int row) const;  // field 11 as text (a number as its number text)
    std::string text(int row) const;      // field 138 as text

    // Typed writes with the tags the file format expects.
    void setUsed(int row, int v);           // 16-bit
    void setHidden(int row, bool hide);     // 16-bit 0/1
    void setKind(int row, ItemKind kind);   // 16-bit
    void setText(int row, std::string t);   // text

    friend bool operator==(const ItemTable& a, const ItemTable& b);

private:
    static void checkRow(int row);
    static void checkField(int fieldNo);

    // Rows that were never written or were cleared as a whole keep no
    // storage: every field reads as the row's blank value. A stored row may
    // be shared with copies of the table and is never changed while it is;
    // writableRow clones it first.
    using Row = std::array<Value, kFields>;
    enum class Blank : std::uint8_t { NeverWritten, Cleared };
    const Value& blankValue(int row) const;
    Row& writableRow(int row);

    std::array<std::shared_ptr<const Row>, kRows> rows_;
    std::array<Blank, kRows> blank_{};
    std::vector<std::string> lines_;
};

// A field of a table one may change. Assigning to it writes the field
// through the table; reading it reads the field as the table holds it now.
class ItemTable::FieldRef {
public:
    FieldRef& operator=(Value value)
    {
        table_->setField(row_, fieldNo_, std::move(value));
        return *this;
    }
    // Copies the other field's value (it does not rebind).
    FieldRef& operator=(const FieldRef& other) { return *this = Value(other.get()); }
    FieldRef(const FieldRef&) = default;

    const Value& get() const { return static_cast<const ItemTable&>(*table_).at(row_, fieldNo_); }
    operator const Value&() const { return get(); }

    Value::Tag tag() const { return get().tag(); }
    bool isEmpty() const { return get().isEmpty(); }
    bool isText() const { return get().isText(); }
    bool isNumber() const { return get().isNumber(); }
    double number() const { return get().number(); }
    std::optional<double> numeric() const { return get().numeric(); }
    const std::string& textValue() const { return get().textValue(); }
    bool noValue() const { return get().noValue(); }
    std::string displayText() const { return get().displayText(); }

    friend bool operator==(const FieldRef& a, const FieldRef& b) { return a.get() == b.get(); }
    friend bool operator==(const FieldRef& a, const Value& b) { return a.get() == b; }

private:
    friend class ItemTable;
    FieldRef(ItemTable& table, int row, int fieldNo) : table_(&table), row_(row), fieldNo_(fieldNo) {}

    ItemTable* table_;
    int row_;
    int fieldNo_;
};

}  // namespace zel
