#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/item_key_points.h"
#include "document/item_table.h"

namespace zel {

// An expression as a textbook prints it: x² and x³ for x^2 and x^3, 2x for
// 2*x (a product sign "·" between other factors), √(…) for sqr(…) and
// sqrt(…), |…| for abs(…), π for pi, ≤ and ≥, and spaces around "=".
std::string textbookForm(std::string_view expression);

// A number as the worksheet shows it: its exact form beside the decimal
// where it has one ("π/3 ≈ 1.0472"), else the decimal; what is left of a
// root beyond the finder's precision is 0.
std::string worksheetNumber(double value);

// One statement about a function beyond its key points ("定义域",
// "奇偶性", "单调递增区间" …) in the form the analysis shows it.
struct ItemFact {
    std::string name;
    std::string value;
};
// Where the worksheet gets a function's properties from: the analysis of
// functions supplies it; empty, none are listed. `visible` is the picture's
// x range.
using ItemFacts = std::function<std::vector<ItemFact>(const FunctionItem& item, XRange visible)>;

// One row of the worksheet's table: the item's mark, what, and its value.
struct WorksheetRow {
    std::string item;
    std::string what;
    std::string value;
    friend bool operator==(const WorksheetRow&, const WorksheetRow&) = default;
};

// What the worksheet says in words, under its picture.
struct WorksheetContent {
    // One line per drawn (not hidden) item, in list order: its mark (①,
    // ②, …) and its textbook form with its x range.
    std::vector<std::string> itemLines;
    // The chosen items' key points (and properties, where given) in the
    // picture's x range; empty when none was chosen.
    std::vector<WorksheetRow> table;
};

// The mark of the n-th item (1-based): ① … ⑳, then (21), (22) …
std::string itemMark(int n);

// The worksheet's words for `table`: the item lines, and the table rows of
// the items in `detailRows` (rows of the table; those that are no function
// or are hidden are left out) over `visible`.
WorksheetContent worksheetContent(const ItemTable& table, XRange visible, const std::vector<int>& detailRows,
                                  const ItemFacts& facts = {});

}  // namespace zel
