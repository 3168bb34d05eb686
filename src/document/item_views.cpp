/*
 * Reads item fields for the typed views, each view holding a row number over a const table
 * reference. Number readers go through Value::number or Value::numeric, and text readers through
 * displayText, so a number shows as its number text. The ends of a function's range are parsed
 * from their texts. The compiled expression is rebuilt from the row on every call to compiled().
 */
#include "document/item_views.h"
#include "document/item_fields.h"

#include "core/number_text.h"
#include "document/function_row.h"

#include <cmath>

namespace zel {

std::string ItemView::widthText() const { return table_.at(row_, field::DrawWidth).displayText(); }

const Value& ItemView::storedColor() const { return table_.at(row_, field::Color); }

std::string FunctionItem::constAText() const { return table_.at(row_, field::ConstA).displayText(); }

// A text that does not parse as a number gives no value, which drawnRange treats as an open end.
std::optional<double> FunctionItem::xMin() const { return parseNumber(table_.xMin(row_)); }

std::optional<double> FunctionItem::xMax() const { return parseNumber(table_.xMax(row_)); }

// Compiled anew from the row's fields on each call.
CompiledExpression FunctionItem::compiled() const { return compileRow(table_, row_); }

double ConicItem::number(int fieldNo) const { return table_.at(row_, fieldNo).number(); }

double ConicItem::a() const { return number(field::ConicA); }
double ConicItem::b() const { return number(field::ConicB); }
double ConicItem::r() const { return number(field::ConicR); }
double ConicItem::shiftX() const { return number(field::ConicShiftX); }
double ConicItem::shiftY() const { return number(field::ConicShiftY); }
bool ConicItem::guides() const { return number(field::ConicGuides) != 0; }
// guides() accepts any non-zero flag but guidesDrawn only exactly 1: a stored 2 is set but not
// drawn.
bool ConicItem::guidesDrawn() const { return number(field::ConicGuides) == 1; }
bool ConicItem::verticesMarked() const
{
    const Value& v = table_.at(row_, field::ConicVertexMarks);
    // Only a number counts, so the empty text of an older conic reads as unmarked.
    return v.isNumber() && v.number() == 1;
}
double ConicItem::radius() const { return std::abs(r()); }
double ConicItem::semiAxisA() const { return std::abs(a()); }
double ConicItem::semiAxisB() const { return std::abs(b()); }

std::array<Vertex, 2> PolylineItem::firstSegment() const
{
    const auto at = [&](int f) { return table_.at(row_, f).number(); };
    return {Vertex{at(field::FirstVertex), at(field::FirstVertex + 1)},
            Vertex{at(field::FirstVertex + 2), at(field::FirstVertex + 3)}};
}

std::string ConicItem::aText() const { return table_.at(row_, field::ConicA).displayText(); }
std::string ConicItem::bText() const { return table_.at(row_, field::ConicB).displayText(); }
std::string ConicItem::rText() const { return table_.at(row_, field::ConicR).displayText(); }
std::string ConicItem::shiftXText() const { return table_.at(row_, field::ConicShiftX).displayText(); }
std::string ConicItem::shiftYText() const { return table_.at(row_, field::ConicShiftY).displayText(); }

int PolylineItem::segmentCount() const
{
    // Vertex count is (end - 10) / 2 and segments are one fewer: an end of 17 gives 3 vertices and
    // 2 segments.
    const int segments = (vertexListEnd(table_, row_) - 10) / 2 - 1;
    return segments < 1 ? 1 : segments;
}

SegmentTexts PolylineItem::segment(int k) const
{
    const int first = field::FirstVertex + 2 * (k - 1);
    // Segment k reaches field 14 + 2(k - 1); fields past 138 read as an empty text instead of
    // throwing.
    const auto textOf = [&](int f) { return f <= kFields ? table_.at(row_, f).displayText() : std::string(); };
    return {textOf(first), textOf(first + 1), textOf(first + 2), textOf(first + 3)};
}

std::string PointItem::xText() const { return table_.at(row_, field::PointXText).displayText(); }
std::string PointItem::yText() const { return table_.at(row_, field::PointYText).displayText(); }
std::string PointItem::label() const { return table_.at(row_, field::PointLabel).displayText(); }

std::optional<double> PointItem::x() const
{
    const Value& v = table_.at(row_, field::PointX);
    // A non-number or a non-finite value gives no value.
    if (!v.isNumber() || !std::isfinite(v.number())) return std::nullopt;
    return v.number();
}

std::optional<double> PointItem::y() const
{
    const Value& v = table_.at(row_, field::PointY);
    if (!v.isNumber() || !std::isfinite(v.number())) return std::nullopt;
    return v.number();
}

}  // namespace zel
