#include "document/constant_slider.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "document/function_row.h"
#include "document/item_fields.h"
#include "engine/normaliser.h"

namespace zel {

bool usesConstantA(const std::string& displayText)
{
    // The normaliser writes a as its value: two different values give two
    // different evaluator texts exactly when the text names a.
    const NormalisedFunction one = normaliseExpression(displayText, 1.0f);
    if (!one.accepted) return false;
    const NormalisedFunction two = normaliseExpression(displayText, 2.0f);
    return two.accepted && one.expression != two.expression;
}

bool itemUsesConstantA(const DrawingDocument& document, int item)
{
    if (item < 1 || item > document.count()) return false;
    const FunctionItem f = document.function(item);
    return f.isFunction() && usesConstantA(f.displayText());
}

std::vector<std::string> constantALegendNotes(const ItemTable& table, int item, float a)
{
    std::vector<std::string> notes(static_cast<std::size_t>(std::max(0, table.count())));
    for (int row = 1; row <= table.count(); ++row) {
        const FunctionItem f(table, row);
        if (!f.isFunction() || !usesConstantA(f.displayText())) continue;
        const float value = row == item ? a : static_cast<float>(f.constA());
        notes[static_cast<std::size_t>(row - 1)] = " (a=" + formatNumber(static_cast<double>(value), 7) + ")";
    }
    return notes;
}

std::optional<RowValues> rowWithConstantA(const ItemTable& table, int item, float a)
{
    if (item < 1 || item > table.count()) return std::nullopt;
    const FunctionItem f(table, item);
    if (!f.isFunction()) return std::nullopt;
    FunctionAttributes attributes;
    attributes.hidden = static_cast<std::int16_t>(f.hideFlag());
    attributes.colour = static_cast<float>(f.color());
    attributes.width = static_cast<std::int16_t>(std::lround(f.width()));
    attributes.xMaxText = f.xMaxText();
    attributes.xMinText = f.xMinText();
    attributes.a = a;
    RowValues row = DrawingDocument::blankRow();
    normaliseFunction(row, attributes, f.displayText());
    if (!isAcceptedFunctionRow(row)) return std::nullopt;
    // The stored colour keeps its tag (a file may hold it as another kind of number).
    row[static_cast<std::size_t>(field::Color - 1)] = f.storedColor();
    return row;
}

ConstantSlider::ConstantSlider(double a)
{
    double from = -10;
    double to = 10;
    if (std::isfinite(a)) {
        if (a < from) from = std::floor(a);
        if (a > to) to = std::ceil(a);
    }
    setRange(from, to, 0.1);
}

std::optional<std::string> ConstantSlider::setRange(double from, double to, double step)
{
    if (!std::isfinite(from)) from = from_;
    if (!std::isfinite(to)) to = to_;
    if (!std::isfinite(step)) step = step_;
    const auto beyondSingle = [](double v) { return !std::isfinite(static_cast<float>(v)); };
    if (beyondSingle(from) || beyondSingle(to)) return kBeyondSingleText;
    if (to < from) std::swap(from, to);
    if (to == from) to = from + 1;
    const double span = to - from;
    if (step <= 0) step = span / 100;
    if (step > span) step = span;
    if (span / step > kMaxPositions) step = span / kMaxPositions;
    // Ends that are one single give every position the same a; a step lost
    // to rounding gives no positions at all.
    if (static_cast<float>(from) == static_cast<float>(to) || !(step > 0)) return kTooNarrowText;
    from_ = from;
    to_ = to;
    step_ = step;
    // A last partial step still reaches `to`; a rounding hair above a whole
    // number of steps is none.
    const double count = std::ceil(span / step - 1e-9);
    positions_ = static_cast<int>(std::clamp(count, 1.0, static_cast<double>(kMaxPositions) + 1));
    return std::nullopt;
}

float ConstantSlider::valueAt(int position) const
{
    position = std::clamp(position, 0, positions_);
    const double a = position == positions_ ? to_ : from_ + position * step_;
    return static_cast<float>(std::min(a, to_));
}

int ConstantSlider::positionOf(double a) const
{
    if (std::isnan(a)) return 0;
    if (a >= to_) return positions_;
    if (a <= from_) return 0;
    // The nearer of the two positions around a (the last one is `to`).
    const int below = std::clamp(static_cast<int>(std::floor((a - from_) / step_)), 0, positions_);
    const int above = std::min(below + 1, positions_);
    return std::abs(valueAt(above) - a) < std::abs(a - valueAt(below)) ? above : below;
}

int ConstantSlider::nextPosition(int position) const
{
    return position >= positions_ ? 0 : std::max(position, 0) + 1;
}

}  // namespace zel
