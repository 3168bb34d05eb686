#pragma once

// The user constant a of a function item, changed live by a slider: which
// items use a, the item's row with another a, and the slider's values.

#include <optional>
#include <string>
#include <vector>

#include "document/drawing_document.h"

namespace zel {

// True when the function's text names the constant a (so changing a changes
// the curve). 'tan x' and 'abs x' do not; 'ax+1' and 'sin(a*x)' do.
bool usesConstantA(const std::string& displayText);
// Item `item` (1..count) is a function item whose text names a.
bool itemUsesConstantA(const DrawingDocument& document, int item);

// The item's row with the constant a set to `a` (the expression normalised
// again from its display text, everything else kept), or no value when the
// item is no function or its text is no longer accepted.
std::optional<RowValues> rowWithConstantA(const ItemTable& table, int item, float a);

// The notes that end the legend lines while a is being changed: for every
// item of `table` that uses a, " (a=<its a>)", `a` written as the slider
// shows it (seven significant digits) for item `item` and each other item's
// own a for the rest; an empty note for the items that do not use a. One
// note per row, row 1 first.
std::vector<std::string> constantALegendNotes(const ItemTable& table, int item, float a);

// The range of a slider for a: from, to and step, kept sensible, and the
// values of its positions 0..positions(). The last position is `to` even
// when the step does not divide the range.
class ConstantSlider {
public:
    // The most positions a slider has (a finer step is made coarser).
    static constexpr int kMaxPositions = 10000;

    // From -10 to 10 in steps of 0.1, widened to whole numbers around
    // `a` when it lies outside.
    explicit ConstantSlider(double a = 0);

    // The messages of a refused range.
    static constexpr const char* kBeyondSingleText = "从、到的值超出范围（a 的绝对值不能超过 3.4E+38）";
    static constexpr const char* kTooNarrowText = "从、到的值太接近，请输入更大的范围";

    // Sets the range. A value that is not finite keeps the one before; from
    // and to are swapped when to is below from; an empty range (from = to)
    // reaches one unit up; a step that is not positive is a hundredth of the
    // range, one larger than the range is the range, one that would give
    // more than kMaxPositions positions is made coarser.
    // a is stored as a single float, so a range is refused, keeping the one
    // before, when an end lies beyond the single range (kBeyondSingleText)
    // or when its ends are one single or its step is lost to rounding
    // (kTooNarrowText); the message comes back. A range too wide for a
    // double is refused as beyond the single range.
    std::optional<std::string> setRange(double from, double to, double step);

    double from() const { return from_; }
    double to() const { return to_; }
    double step() const { return step_; }
    int positions() const { return positions_; }  // the last position

    // The a of position p (clamped to 0..positions()), as the item stores
    // it (single precision).
    float valueAt(int position) const;
    // The position whose a lies nearest to `a` (clamped to the range).
    int positionOf(double a) const;
    // The position after p while playing: one step on, back to 0 after the
    // last.
    int nextPosition(int position) const;

private:
    double from_ = -10;
    double to_ = 10;
    double step_ = 0.1;
    int positions_ = 200;
};

}  // namespace zel
