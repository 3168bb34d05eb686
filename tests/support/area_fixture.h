#pragma once

// An area item under y = x^2 from 0 to 2, as the area page makes it, and a
// table holding it: shared by the row and the drawing tests of areas.
#include "core/colour.h"
#include "document/area_row.h"
#include "document/item_table.h"

namespace zel::testing {

inline const Rgb kAreaColour = rgb(20, 120, 200);

inline AreaFields squareFrom0To2()
{
    AreaFields f;
    f.first = "xx^2";
    f.firstDisplay = "x^2";
    f.from = 0;
    f.to = 2;
    f.color = kAreaColour;
    f.summary = "= 8/3";
    return f;
}

inline ItemTable tableWith(const AreaFields& fields)
{
    ItemTable t;
    t.setRow(1, areaRow(1, fields));
    t.appendLine(areaListText(fields, "0", "2"));
    return t;
}

}  // namespace zel::testing
