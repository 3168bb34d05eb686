/*
 * Maps curve readings to stored item kinds, writes a curve row, and reads a stored curve item back
 * through the table. writeCurveRow blanks every field before setting its own, so nothing of an
 * earlier item survives. CurveItem::reading reads the kept text again with the row's a, and
 * parameterRange takes the drawing's range from that reading or else from the row's range fields.
 */
#include "document/curve_row.h"

#include "document/item_fields.h"
#include "engine/normaliser.h"

namespace zel {

std::optional<ItemKind> curveItemKind(CurveKind kind)
{
    switch (kind) {
    case CurveKind::Implicit: return ItemKind::ImplicitCurve;
    case CurveKind::Parametric: return ItemKind::ParametricCurve;
    case CurveKind::Polar: return ItemKind::PolarCurve;
    case CurveKind::Region: return ItemKind::InequalityRegion;
    // Function readings have no curve item kind and give no value.
    case CurveKind::Function: break;
    }
    return std::nullopt;
}

std::string curveRowText(const CurveReading& reading)
{
    const std::string full = reading.explanation();
    const std::string prefix = curveKindName(reading.kind) + "：";
    // The kind name and its colon are stripped only when the explanation begins with them;
    // otherwise it is kept whole.
    return full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : full;
}

void writeCurveRow(RowValues& row, const CurveReading& reading, const std::string& typed,
                   const CurveAttributes& attributes)
{
    const auto kind = curveItemKind(reading.kind);
    row.fill(Value::text({}));
    const auto at = [&row](int f) -> Value& { return row[static_cast<std::size_t>(f - 1)]; };
    at(field::Used) = Value::int16(1);
    at(field::Hide) = Value::int16(attributes.hidden);
    at(field::Color) = Value::single(attributes.colour);
    at(field::DrawWidth) = Value::int16(attributes.width);
    at(field::ConstA) = Value::single(attributes.a);
    at(field::XMax) = Value::text(attributes.t1Text);
    at(field::XMin) = Value::text(attributes.t0Text);
    // A Function reading, having no curve kind, is stored as an implicit curve.
    at(field::Kind) = Value::int16(static_cast<std::int16_t>(kindNumber(kind.value_or(ItemKind::ImplicitCurve))));
    at(field::Reserved9) = Value::int16(0);
    at(field::TokenCount) = Value::int16(0);
    at(field::Expression) = Value::text(typed);
    // A range from the range boxes is shown as the one typed in the text.
    CurveReading shown = reading;
    const bool ranged = reading.kind == CurveKind::Parametric || reading.kind == CurveKind::Polar;
    // Only a parametric or polar text with no range of its own, and range boxes not both "----",
    // takes the boxes' range; a box that is no constant shows its default, 0 or 2π.
    if (ranged && !reading.rangeTyped && (attributes.t0Text != "----" || attributes.t1Text != "----")) {
        const auto lo = constantExpressionValue(attributes.t0Text, attributes.a);
        const auto hi = constantExpressionValue(attributes.t1Text, attributes.a);
        shown.rangeTyped = true;
        shown.t0Text = lo ? attributes.t0Text : "0";
        shown.t1Text = hi ? attributes.t1Text : "2π";
    }
    at(field::Text) = Value::text(curveRowText(shown));
}

std::string CurveItem::typedText() const { return table_.at(row_, field::Expression).displayText(); }

float CurveItem::constA() const { return static_cast<float>(table_.constA(row_)); }

std::string CurveItem::constAText() const { return table_.at(row_, field::ConstA).displayText(); }

CurveReading CurveItem::reading() const
{
    CurveReading r = readCurve(typedText(), constA());
    // A file's text that reads as a different curve kind than the row's is refused here.
    if (r.ok && curveItemKind(r.kind) != kind()) {
        r.ok = false;
        r.problem = "保存的表达式与图形类型不符";
    }
    return r;
}

std::pair<double, double> CurveItem::parameterRange(const CurveReading& reading) const
{
    if (reading.rangeTyped) return {reading.t0, reading.t1};
    const auto lo = constantExpressionValue(t0Text(), constA());
    const auto hi = constantExpressionValue(t1Text(), constA());
    // An unreadable range field falls back to 0 for the start and 2π for the end.
    return {lo.value_or(0.0), hi.value_or(kTwoPi)};
}

}  // namespace zel
