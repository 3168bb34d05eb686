#pragma once

// The rows of the curves that are not graphs of a function (implicit,
// parametric, polar curves and inequality regions, kinds 40-43). A row
// keeps the text as it was typed (field 11) and reads it again when it is
// drawn; field 138 holds how the program read it (the list line and the
// legend). The other fields are laid out as a function row's are: used,
// hidden, colour (a single), width and a, and the parameter range of a
// parametric or polar curve in the x range fields ("----" for the default
// 0 to 2π).

#include "document/item_table.h"
#include "document/item_views.h"
#include "engine/curve_input.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zel {

// The item kind a reading is stored as (Function has none).
std::optional<ItemKind> curveItemKind(CurveKind kind);

// What a curve row keeps beside its text.
struct CurveAttributes {
    std::int16_t hidden = 0;
    float colour = 0;
    std::int16_t width = 1;
    float a = 1;
    std::string t0Text = "----";
    std::string t1Text = "----";
};

// The text of field 138: the reading without its kind ("x^2+y^2=1",
// "x=cos(t)，y=sin(t)（0≤t≤2π）").
std::string curveRowText(const CurveReading& reading);

// Writes a curve row for a reading of one of the new kinds: every field
// first an empty text, then the fields above; field 1 is 1.
void writeCurveRow(RowValues& row, const CurveReading& reading, const std::string& typed,
                   const CurveAttributes& attributes);

// A curve item, read through the table.
class CurveItem : public ItemView {
public:
    using ItemView::ItemView;
    std::string typedText() const;  // field 11
    float constA() const;
    std::string constAText() const;
    std::string t0Text() const { return table_.xMin(row_); }
    std::string t1Text() const { return table_.xMax(row_); }

    // The typed text read again (with the row's a); not ok when a file
    // holds a text that does not read as the row's kind.
    CurveReading reading() const;
    // The parameter range: the one typed in the text, else the range
    // fields, else 0 to 2π.
    std::pair<double, double> parameterRange(const CurveReading& reading) const;
};

}  // namespace zel
