#include "document/tangent_row.h"

#include "core/number_text.h"
#include "document/item_fields.h"
#include "document/polyline_row.h"
#include "document/start_colour.h"

#include <cmath>

namespace zel {

std::string tangentFunctionText(double slope, double intercept)
{
    const double k = std::stod(formatNumber(slope, 12)), b = std::stod(formatNumber(intercept, 12));
    std::string text;
    if (k == 1) text = "x";
    else if (k == -1) text = "-x";
    else if (k != 0) text = plainNumberText(k) + "*x";
    if (b == 0) return text.empty() ? "0" : text;
    if (text.empty()) return plainNumberText(b);
    return text + (b < 0 ? "-" : "+") + plainNumberText(std::fabs(b));
}

std::optional<RowValues> tangentRow(RowValues blank, int item, const TangentLine& tangent, Rgb colour)
{
    if (tangent.kind == TangentLine::Kind::Line) {
        FunctionAttributes attributes;
        attributes.colour = static_cast<float>(colour);
        attributes.width = 1;
        if (normaliseFunction(blank, attributes, tangentFunctionText(tangent.slope, tangent.intercept)))
            return std::nullopt;
        return blank;
    }
    if (tangent.kind == TangentLine::Kind::Vertical) {
        PolylineDraft draft(std::move(blank));
        draft.addFirstSegment(tangent.x0, -kVerticalTangentReach, tangent.x0, kVerticalTangentReach);
        draft.finish(PolylineAttributes{false, colour, 1}, item);  // a polyline's entry count is its item number
        return draft.row();
    }
    return std::nullopt;
}

Rgb tangentColour(Rgb function)
{
    const Rgb red = rgb(220, 0, 0), blue = rgb(0, 0, 220);
    return colourDistance(function, red) < 40 ? blue : red;
}

}  // namespace zel
