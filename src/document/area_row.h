#pragma once

// An area item's row: the region between a function's graph and the x axis
// (or a second function's graph) from a to b, shaded in the item's colour,
// with the integral in its list line ("面积 ∫[0,2] (x^2) dx = 8/3").
// The functions are stored as their evaluator and display texts, the region
// is drawn from these.
//
// An area made by the area page follows its function items: the row keeps
// their item numbers and the ends as typed, and the document rewrites the
// texts, the ends and the list line whenever a function changes
// (deriveArea). These go in fields an earlier reader of area rows neither
// checks nor needs: such a reader takes the row for an area as it was when
// saved, drawn and listed as stored, which is what it is at that moment.
// An area row without them (written before areas followed their functions)
// stays as stored, and so does one whose references such a reader left
// naming other items (see dropStaleAreaReferences).

#include "document/item_table.h"
#include "document/item_views.h"
#include "engine/compiled_expression.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zel {

struct AreaFields {
    std::string first;            // evaluator text of the upper function
    std::string firstDisplay;     // its display text ('x^2')
    std::string second;           // the lower one; empty for the x axis
    std::string secondDisplay;
    double from = 0, to = 0;
    std::uint32_t color = 0;
    std::string summary;          // what follows the integral sign: "= 8/3", "发散"
    // The function items followed: 0 for none (the area stays as stored);
    // secondItem 0 is the x axis. The ends as typed, for the list line.
    int firstItem = 0, secondItem = 0;
    std::string fromText, toText;
};

// The row of an area item, field 1 the row number given.
RowValues areaRow(int rowNumber, const AreaFields& fields);

// The list line: "面积 ∫[a,b] (f) dx = value", with "(f-(g))" between two
// functions.
std::string areaListText(const AreaFields& fields, const std::string& fromText, const std::string& toText);

// An area item read through its row.
class AreaItem : public ItemView {
public:
    using ItemView::ItemView;
    CompiledExpression first() const;
    // Nothing for the x axis.
    std::optional<CompiledExpression> second() const;
    double from() const;
    double to() const;
    // The function items it follows; firstItem 0 for an area drawn as
    // stored, secondItem 0 for the x axis.
    int firstItem() const;
    int secondItem() const;
    bool follows() const { return firstItem() != 0; }
    std::string fromText() const;
    std::string toText() const;
};

// Rewrites an area item that follows its functions from the function items
// as the table holds them now: the texts, the ends, the integral and the
// text (field 138); an area drawn as stored is left as it is. The list
// line is the caller's.
void deriveArea(ItemTable& table, int row);

// A row of an area read from a file is drawn only as stored: its texts are
// evaluator texts, its ends finite numbers. False (with the field at fault)
// otherwise.
bool areaRowReadable(const ItemTable& table, int row, int& badField);

}  // namespace zel
