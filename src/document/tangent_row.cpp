/*
 * Builds and refreshes tangent items. tangentOfItem evaluates x0 against the chosen function item
 * and asks tangentAt for the line. deriveTangent stores the resulting numbers, shape and list line
 * in the tangent's row, and TangentItem reads them back. tangentRow turns a tangent into a
 * drawable row of its own: a function row for a sloped line, or a two-point polyline for a
 * vertical one.
 */
#include "document/tangent_row.h"

#include "core/number_text.h"
#include "document/item_fields.h"
#include "document/polyline_row.h"
#include "document/start_colour.h"
#include "engine/normaliser.h"

#include <algorithm>
#include <cmath>

namespace zel {

std::string tangentFunctionText(double slope, double intercept)
{
    // Both values go through formatNumber with 12 and back to a double, so the comparisons below
    // see the value as it is written out. Slope 1 with intercept -2 gives "x-2", and slope 0 with
    // intercept 0 gives "0".
    const double k = std::stod(formatNumber(slope, 12)), b = std::stod(formatNumber(intercept, 12));
    std::string text;
    if (k == 1) text = "x";
    else if (k == -1) text = "-x";
    else if (k != 0) text = plainNumberText(k) + "*x";
    if (b == 0) return text.empty() ? "0" : text;
    if (text.empty()) return plainNumberText(b);
    // A negative intercept is written as "-" and its absolute value, which avoids "+-".
    return text + (b < 0 ? "-" : "+") + plainNumberText(std::fabs(b));
}

std::optional<RowValues> tangentRow(RowValues blank, int item, const TangentLine& tangent, Rgb colour)
{
    if (tangent.kind == TangentLine::Kind::Line) {
        FunctionAttributes attributes;
        attributes.colour = static_cast<float>(colour);
        attributes.width = 1;
        // When normaliseFunction returns true, no row is produced.
        if (normaliseFunction(blank, attributes, tangentFunctionText(tangent.slope, tangent.intercept)))
            return std::nullopt;
        return blank;
    }
    if (tangent.kind == TangentLine::Kind::Vertical) {
        PolylineDraft draft(std::move(blank));
        // A vertical tangent is drawn as a segment at x0 from -kVerticalTangentReach to
        // +kVerticalTangentReach.
        draft.addFirstSegment(tangent.x0, -kVerticalTangentReach, tangent.x0, kVerticalTangentReach);
        draft.finish(PolylineAttributes{false, colour, 1}, item);  // a polyline's entry count is its item number
        return draft.row();
    }
    // Tangents of any other kind have no line to draw.
    return std::nullopt;
}

namespace {

std::string withoutBlanks(std::string text)
{
    // Only spaces are removed: "y = 2*x" is shown as "y=2*x".
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Why there is no tangent, as briefly as a list line takes it.
std::string missingReason(TangentLine::Kind kind)
{
    switch (kind) {
    case TangentLine::Kind::NoValue: return "不存在：函数在该点无定义";
    case TangentLine::Kind::NotContinuous: return "不存在：函数在该点不连续";
    case TangentLine::Kind::Corner: return "不存在：尖点";
    case TangentLine::Kind::OneSided: return "不存在：函数只在一侧有定义";
    default: return "无法确定";
    }
}

}  // namespace

RowValues tangentItemRow(int rowNumber, const TangentFields& fields)
{
    RowValues row;
    // Every field starts as an empty text, so fields not set below read as having no value.
    row.fill(Value::text({}));
    fieldOf(row, field::Used) = Value::int16(static_cast<std::int16_t>(rowNumber));
    fieldOf(row, field::Hide) = Value::int16(0);
    fieldOf(row, field::Color) = Value::int32(static_cast<std::int32_t>(fields.colour));
    fieldOf(row, field::DrawWidth) = Value::real(1);
    fieldOf(row, field::Kind) = Value::int16(static_cast<std::int16_t>(kindNumber(ItemKind::Tangent)));
    fieldOf(row, field::TangentOf) = Value::int16(static_cast<std::int16_t>(fields.function));
    fieldOf(row, field::TangentX0Text) = Value::text(fields.x0Text);
    return row;
}

std::string tangentListText(const TangentLine& tangent, bool x0HasValue, const std::string& x0Text)
{
    // x0 is shown as its value when it has one, else as typed, so an x0 that does not evaluate
    // still appears in the line.
    const std::string at = "(x0=" + (x0HasValue ? tangentNumberText(tangent.x0) : x0Text) + ")";
    if (tangent.exists()) return "切线 " + withoutBlanks(tangent.equation) + " " + at;
    if (!x0HasValue) return "切线 " + at + " 无法确定：x0 没有值";
    return "切线 " + at + " " + missingReason(tangent.kind);
}

TangentLine tangentOfItem(const ItemTable& table, int function, const std::string& x0Text, bool& x0HasValue)
{
    TangentLine none;
    x0HasValue = false;
    // A row number outside 1..kRows, or a row that is not a function, leaves x0HasValue false.
    if (function < 1 || function > kRows || !isFunctionKind(table.kind(function))) return none;
    const FunctionItem f(table, function);
    // The function item's constA is passed to the evaluation of the x0 text.
    const std::optional<double> x0 = constantExpressionValue(x0Text, static_cast<float>(f.constA()));
    if (!x0 || !std::isfinite(*x0)) return none;
    x0HasValue = true;
    none.x0 = *x0;
    // Outside the range the function is drawn on it has no graph there.
    const std::optional<double> lo = f.xMin(), hi = f.xMax();
    // A missing bound does not limit x0, and x0 equal to a bound counts as inside.
    if ((lo && *x0 < *lo) || (hi && *x0 > *hi)) {
        none.kind = TangentLine::Kind::NoValue;
        return none;
    }
    const std::optional<ExprTree> tree = parseExpression(f.evaluatorText(), ParseOptions{true, true});
    // An evaluator text that does not parse returns none with x0 already filled in, so the list
    // line can show the value.
    if (!tree) return none;
    return tangentAt(*tree, *x0);
}

void deriveTangent(ItemTable& table, int row)
{
    bool x0HasValue = false;
    const int function = TangentItem(table, row).function();
    const std::string x0Text = table.at(row, field::TangentX0Text).displayText();
    const TangentLine t = tangentOfItem(table, function, x0Text, x0HasValue);
    // Every kind other than Line and Vertical is stored as None.
    const TangentShape shape = t.kind == TangentLine::Kind::Line       ? TangentShape::Line
                               : t.kind == TangentLine::Kind::Vertical ? TangentShape::Vertical
                                                                       : TangentShape::None;
    // A number that does not exist is stored as empty text rather than left alone, so an old slope
    // or y0 does not outlive a change.
    const auto number = [&](int f, double v, bool has) { table.setField(row, f, has ? Value::real(v) : Value::text({})); };
    number(field::TangentX0, t.x0, x0HasValue);
    number(field::TangentY0, t.y0, t.exists());
    // Slope and intercept are stored only for a sloped line, since a vertical line has neither.
    number(field::TangentSlope, t.slope, shape == TangentShape::Line);
    number(field::TangentIntercept, t.intercept, shape == TangentShape::Line);
    table.setField(row, field::TangentShape, Value::int16(static_cast<std::int16_t>(shape)));
    table.setText(row, tangentListText(t, x0HasValue, x0Text));
}

int TangentItem::function() const
{
    const std::optional<double> n = table_.at(row_, field::TangentOf).numeric();
    // Only whole numbers from 1 to kRows are accepted: 2.5 or an empty field gives 0, which
    // tangentOfItem rejects.
    return n && *n >= 1 && *n <= kRows && *n == std::floor(*n) ? static_cast<int>(*n) : 0;
}

std::string TangentItem::x0Text() const { return table_.at(row_, field::TangentX0Text).displayText(); }

TangentShape TangentItem::shape() const
{
    const std::optional<double> n = table_.at(row_, field::TangentShape).numeric();
    // Any other stored value, an empty field included, reads as None.
    if (n && *n == 1) return TangentShape::Line;
    if (n && *n == 2) return TangentShape::Vertical;
    return TangentShape::None;
}

double TangentItem::x0() const { return table_.at(row_, field::TangentX0).number(); }
double TangentItem::y0() const { return table_.at(row_, field::TangentY0).number(); }
double TangentItem::slope() const { return table_.at(row_, field::TangentSlope).number(); }
double TangentItem::intercept() const { return table_.at(row_, field::TangentIntercept).number(); }

Rgb tangentColour(Rgb function)
{
    const Rgb red = rgb(220, 0, 0), blue = rgb(0, 0, 220);
    // The tangent is red unless the function's own colour lies within 40 of that red; then it is
    // blue, so the two lines can be told apart.
    return colourDistance(function, red) < 40 ? blue : red;
}

}  // namespace zel
