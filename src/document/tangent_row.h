#pragma once

// Tangent lines as rows of the drawing.
//
// A tangent item (kind 51) follows its function item: its row keeps the
// function's item number, x0 as typed (a constant expression, which may use
// π and the function's a) and its own colour; the line it draws and its
// list line ("切线 y=2x-1 (x0=1)") are derived by the document from the
// function as it is now (deriveTangent).
//
// The older rows below are the fixed forms of a tangent: a function item
// y = kx + b, or, for a vertical tangent x = c, a one-segment polyline from
// (c, -1000000) to (c, 1000000).

#include "core/colour.h"
#include "document/function_row.h"
#include "document/item_views.h"
#include "engine/tangent.h"

#include <optional>
#include <string>

namespace zel {

// The half-length of a vertical tangent's segment.
inline constexpr double kVerticalTangentReach = 1e6;

// The typed text of y = kx + b for the function editor: '2*x-1', '-x+3',
// '4'; every digit of k and b kept.
std::string tangentFunctionText(double slope, double intercept);

// `blank` (the new row of the drawing for item number `item`) filled as
// the tangent's item in `colour`, or no value when there is no tangent
// line to draw.
std::optional<RowValues> tangentRow(RowValues blank, int item, const TangentLine& tangent, Rgb colour);

// What a tangent item of the function item `function` at x0 is made of.
struct TangentFields {
    int function = 0;
    std::string x0Text;
    Rgb colour = 0;
};

// The row of a tangent item, field 1 the row number given. What it draws is
// left blank: the document derives it when the row is added.
RowValues tangentItemRow(int rowNumber, const TangentFields& fields);

// What a tangent item draws, as its shape field holds it.
enum class TangentShape { None = 0, Line = 1, Vertical = 2 };

// The list line of a tangent item: "切线 y=2x-1 (x0=1)", "切线 x=0 (x0=0)",
// or, where there is no tangent, "切线 (x0=0) 不存在：尖点". `x0Text` is
// shown where x0 has no value.
std::string tangentListText(const TangentLine& tangent, bool x0HasValue, const std::string& x0Text);

// The tangent of function item `function` of the table at x0 (typed, with
// the function's a): no value of x0, an unreadable function or x0 outside
// the function's range gives a tangent of kind NoValue or Unknown.
TangentLine tangentOfItem(const ItemTable& table, int function, const std::string& x0Text, bool& x0HasValue);

// Rewrites what tangent item `row` draws and its text (field 138) from its
// function item as the table holds it now. The list line is the caller's.
void deriveTangent(ItemTable& table, int row);

// A tangent item read through its row.
class TangentItem : public ItemView {
public:
    using ItemView::ItemView;
    int function() const;  // its function's item number (0 when none is stored)
    std::string x0Text() const;
    TangentShape shape() const;
    double x0() const;
    double y0() const;
    double slope() const;
    double intercept() const;
};

// A colour for the tangent that stands apart from its function's: red, or
// blue beside a reddish function.
Rgb tangentColour(Rgb function);

}  // namespace zel
