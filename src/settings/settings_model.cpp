/*
 * Implements the settings rules. Every public setter runs its edit through apply(), which nests.
 * Only the outermost call compares a State snapshot from before and after, and then either
 * notifies the listeners or, for a draft, marks the change as pending. The step boxes chain:
 * setStepText normalises the text, and stepTextChanged clamps it, copies it to the other box and
 * sets the scroll position, whose handler writes position / 2 back. Each setter returns early when
 * nothing changes, which ends the chain. restoreDefaults replays the defaults through the same
 * setters.
 */
#include "settings/settings_model.h"

#include <algorithm>
#include <iterator>

#include "core/number_text.h"

namespace zel {

namespace {
SettingsModel::Box other(SettingsModel::Box box)
{
    return box == SettingsModel::Box::Xy ? SettingsModel::Box::Grid : SettingsModel::Box::Xy;
}
}  // namespace

SettingsModel::SettingsModel()
{
    restoreDefaults();
}

// The step boxes behave like controls whose change handlers set other
// controls: each assignment of a new text or position runs that control's
// handler at once, and an assignment that changes nothing runs nothing.

void SettingsModel::setStepText(Box box, std::string text)
{
    apply([&] {
        // A text that is not a plain number becomes its value written as a number before the
        // comparison, so the box always holds a number.
        text = finishedNumberText(text);
        std::string& current = stepTextRef(box);
        // Returning early here is what ends the recursion between the text and position handlers.
        if (current == text) return;
        current = std::move(text);
        // A new GridStep text ends wheel scaling; this is set before the handler runs.
        if (box == Box::Grid) s_.ZoomScale = 1;
        stepTextChanged(box);
    });
}

// Example, with both boxes at "1" and "1.3" typed into Grid: Xy receives "1.3". The Xy position
// becomes round(2.6) = 3, whose handler writes "1.5" into Xy. That copies "1.5" back to Grid, so
// both boxes end at "1.5".
void SettingsModel::stepTextChanged(Box box)
{
    const double v = leadingNumber(stepText(box));
    // After a clamp, the nested setStepText has already run the whole chain; the remaining calls
    // below find the same values and return at once.
    if (v < kMinStep)
        setStepText(box, formatNumber(kMinStep));
    else if (v > kMaxStep)
        setStepText(box, formatNumber(kMaxStep));
    // Copy first (a string, because the handler may have changed the text).
    setStepText(other(box), std::string(stepText(box)));
    // The rounding is half to even: 1.25 gives 2.5, which becomes position 2, and 1.75 gives 3.5,
    // which becomes position 4.
    setStepPosition(box, static_cast<int>(roundHalfEven(2 * leadingNumber(stepText(box)))));
}

void SettingsModel::setStepPosition(Box box, int position)
{
    apply([&] {
        // An out-of-range position such as 12 becomes 10, and the handler then writes "5".
        position = std::clamp(position, kMinStepPosition, kMaxStepPosition);
        int& current = stepPositionRef(box);
        if (current == position) return;
        current = position;
        stepPositionChanged(box);
    });
}

void SettingsModel::stepPositionChanged(Box box)
{
    // For example, position 3 writes "1.5".
    setStepText(box, formatNumber(stepPosition(box) / 2.0));
}

// Without wheel scaling, the rules clamp the sum of GridStep's value and the delta. With scaling,
// the step starts from the unit shown (gridStep()): a shown unit of 1.3 plus 0.5 gives 2 x 1.8 =
// 3.6, which rounds to 4 and so to step 2.
void SettingsModel::stepBy(double delta)
{
    if (s_.ZoomScale == 1) {
        setStepText(Box::Grid, formatNumber(leadingNumber(s_.GridStep) + delta));
        return;
    }
    const double next = roundHalfEven(2 * (s_.gridStep() + delta)) / 2;
    // Reset directly, because setStepText resets ZoomScale only when the text changes, for example
    // when the result equals the current GridStep.
    s_.ZoomScale = 1;
    setStepText(Box::Grid, formatNumber(std::clamp(next, kMinStep, kMaxStep)));
}

// ZoomScale is stored relative to GridStep's value. The zoom is refused when that value is not
// positive, or when the clamp leaves the unit unchanged, as at 5 with a factor above 1.
bool SettingsModel::zoomBy(double factor)
{
    const double step = leadingNumber(s_.GridStep);
    const double before = s_.gridStep();
    const double after = std::clamp(before * factor, kMinStep, kMaxStep);
    if (!(step > 0) || after == before) return false;
    apply([&] { s_.ZoomScale = after / step; });
    return true;
}

void SettingsModel::stepUp()
{
    apply([&] { stepBy(0.5); });
}

void SettingsModel::stepDown()
{
    apply([&] { stepBy(-0.5); });
}

void SettingsModel::setOriginShift(double x, double y)
{
    apply([&] {
        s_.OriginShiftX = x;
        s_.OriginShiftY = y;
    });
}

// Writes the fields without apply(); both callers wrap the call in apply().
void SettingsModel::setWidth(Box box, const WidthState& state)
{
    if (box == Box::Xy) {
        s_.XyWidth = state.text;
        xyWidthPosition_ = state.position;
    } else {
        s_.GridWidth = state.text;
        gridWidthPosition_ = state.position;
    }
}

void SettingsModel::setWidthText(Box box, std::string text)
{
    // The width rule receives the current text and position together with the new text, and
    // returns both.
    apply([&] { setWidth(box, widthAfterText({widthText(box), widthPosition(box)}, std::move(text))); });
}

void SettingsModel::setWidthPosition(Box box, int position)
{
    apply([&] { setWidth(box, widthAfterPosition({widthText(box), widthPosition(box)}, position)); });
}

void SettingsModel::setXyVisible(bool on)
{
    apply([&] {
        const int value = on ? 1 : 0;
        // When the value is unchanged, neither ShowNumber nor the enabled flag is touched.
        if (s_.XyVisible == value) return;
        s_.XyVisible = value;
        if (on) {
            showNumberEnabled_ = true;
        } else {
            s_.ShowNumber = 0;
            showNumberEnabled_ = false;
        }
    });
}

void SettingsModel::setShowNumber(bool on)
{
    // The request is refused before apply(), so no listener hears of it.
    if (on && s_.XyVisible == 0) return;  // no tick numbers without axes
    apply([&] { s_.ShowNumber = on ? 1 : 0; });
}

void SettingsModel::setGridVisible(bool on)
{
    apply([&] { s_.GridVisible = on ? 1 : 0; });
}

void SettingsModel::setShowFunc(bool on)
{
    apply([&] {
        const int value = on ? 1 : 0;
        if (s_.ShowFunc == value) return;
        s_.ShowFunc = value;
        // Only the enabled flag follows; the LabelTransparent value is kept.
        labelTransparentEnabled_ = on;
    });
}

void SettingsModel::setLabelTransparent(bool on)
{
    apply([&] { s_.LabelTransparent = on ? 1 : 0; });
}

void SettingsModel::setXPiUnits(bool on)
{
    apply([&] { s_.XPiUnits = on ? 1 : 0; });
}

void SettingsModel::setXyColor(Rgb color)
{
    apply([&] { s_.XyColor = color; });
}

void SettingsModel::setGridColor(Rgb color)
{
    apply([&] { s_.GridColor = color; });
}

void SettingsModel::setBackColor(Rgb color)
{
    apply([&] { s_.BackColor = color; });
}

void SettingsModel::restoreDefaults()
{
    // The whole reset runs inside one apply(), so it is one change to the listeners.
    apply([this] { restoreDefaultsRules(); });
}

void SettingsModel::restoreDefaultsRules()
{
    const ViewSettings d;  // XPiUnits is no settings-file value: it stays
    setXyColor(d.XyColor);
    setGridColor(d.GridColor);
    setBackColor(d.BackColor);
    setWidthText(Box::Xy, d.XyWidth);
    setWidthText(Box::Grid, d.GridWidth);
    // The Xy text is set first, and the Grid text then copies to Xy; since both defaults share the
    // rules, the chain settles on them.
    setStepText(Box::Xy, d.XyStep);
    setStepText(Box::Grid, d.GridStep);
    // Assigned after the GridStep text, because setStepText resets ZoomScale only when the text
    // changes.
    s_.ZoomScale = d.ZoomScale;
    // The axes come on before setShowNumber(true), which is refused while they are off.
    setXyVisible(true);
    setGridVisible(true);
    setShowNumber(true);
    setShowFunc(true);
    setLabelTransparent(true);
    // These are set directly, because setXyVisible and setShowFunc touch the flags only when their
    // value changes.
    showNumberEnabled_ = true;
    labelTransparentEnabled_ = true;
}

// ---- Listeners ------------------------------------------------------------

bool SettingsModel::State::operator==(const State& other) const
{
    // The ViewSettings are compared, then the four positions and the two enabled flags element by
    // element.
    return settings == other.settings && std::equal(std::begin(positions), std::end(positions), other.positions) &&
           std::equal(std::begin(enabled), std::end(enabled), other.enabled);
}

SettingsModel::State SettingsModel::state() const
{
    return {s_,
            {xyStepPosition_, gridStepPosition_, xyWidthPosition_, gridWidthPosition_},
            {showNumberEnabled_, labelTransparentEnabled_}};
}

void SettingsModel::apply(const std::function<void()>& changes, bool drafting)
{
    // Nested calls ignore their own `drafting`, so the outermost call decides between notifying
    // and drafting.
    if (depth_ > 0) {
        // Part of a change under way: that one reports.
        changes();
        return;
    }
    const State before = state();
    ++depth_;
    try {
        changes();
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
    // An unchanged state neither notifies nor marks a draft, so earlier pending drafts stay
    // pending.
    if (state() == before) return;
    if (drafting) {
        draftPending_ = true;
        return;
    }
    notify();
}

void SettingsModel::subscribe(Listener listener)
{
    listeners_.push_back(std::move(listener));
}

void SettingsModel::change(const std::function<void()>& changes)
{
    apply(changes);
}

void SettingsModel::draft(const std::function<void()>& edits)
{
    apply(edits, true);
}

void SettingsModel::commitDraft()
{
    // With no pending draft, committing notifies no one.
    if (draftPending_) notify();
}

void SettingsModel::notify()
{
    draftPending_ = false;  // a listener reads the settings as they are, drafted edits included
    // A listener may subscribe another one; the copy keeps this round stable.
    const std::vector<Listener> listeners = listeners_;
    // A listener subscribed during this round is first called on the next notification.
    for (const Listener& l : listeners) l();
}

}  // namespace zel
