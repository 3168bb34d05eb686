#pragma once

#include <functional>
#include <string>
#include <vector>

#include "settings/view_settings.h"
#include "settings/width_rule.h"

namespace zel {

// The coordinate-system settings as the settings dialog edits them: the
// ViewSettings record plus the state of the dialog's controls that the rules
// depend on (the four scroll-bar positions and which check boxes are
// enabled). Every change goes through the rules here; the dialog only shows
// the result.
//
// Every text is a finished one (the user has left the box, pressed OK, moved
// a scroll bar or a step key): a text that is not a plain number becomes its
// value written as a number (finishedNumberText), so a box never keeps a
// text that is not a number.
//
// Step boxes: a new step text below 0.5 becomes "0.5", above 5 becomes "5";
// the other step box receives the text; the box's scroll bar (1..10, twice
// the step) takes 2 x value rounded, halves to even; a scroll bar that moves
// writes position / 2 into its box, which runs the rule again. Setting a
// text or position that is already there does nothing, which ends the chain.
// So at step 1, "1.2" stays in both boxes while "1.3" ends as "1.5".
//
// The model tells its listeners when the settings changed: once per
// finished change, after the whole chain of rules has run, and not at all
// when the change left everything as it was. A listener reads the settings
// it needs from the model (the main window redraws).
class SettingsModel {
public:
    enum class Box { Xy, Grid };
    using Listener = std::function<void()>;

    static constexpr double kMinStep = 0.5;
    static constexpr double kMaxStep = 5;
    static constexpr int kMinStepPosition = 1;
    static constexpr int kMaxStepPosition = 10;

    // Starts on the defaults.
    SettingsModel();

    const ViewSettings& settings() const { return s_; }

    // Step boxes (XyStep / GridStep) and their scroll bars.
    void setStepText(Box box, std::string text);
    void setStepPosition(Box box, int position);  // kept within 1..10
    const std::string& stepText(Box box) const { return box == Box::Xy ? s_.XyStep : s_.GridStep; }
    int stepPosition(Box box) const { return box == Box::Xy ? xyStepPosition_ : gridStepPosition_; }

    // The "+" and "-" keys: GridStep becomes its value plus or minus 0.5,
    // and the step rules run on it. After the wheel has scaled the unit, the
    // key starts from the unit shown instead and lands on the nearest
    // half-centimetre step, so "+" always zooms in and "-" out.
    void stepUp();
    void stepDown();

    // The mouse wheel: the unit shown is scaled by `factor` in finer steps
    // than the keys take, kept within the same 0.5 to 5 cm, for the session
    // only (ZoomScale). Any new GridStep text ends the scaling. Returns
    // whether the unit changed.
    bool zoomBy(double factor);

    // The session's shift of the view (never written to the file).
    void setOriginShift(double x, double y);

    // Width boxes (XyWidth / GridWidth), each on its own.
    void setWidthText(Box box, std::string text);
    void setWidthPosition(Box box, int position);  // kept within 1..5
    const std::string& widthText(Box box) const { return box == Box::Xy ? s_.XyWidth : s_.GridWidth; }
    int widthPosition(Box box) const { return box == Box::Xy ? xyWidthPosition_ : gridWidthPosition_; }

    // Check boxes. Turning the axes off clears ShowNumber and disables its
    // box; turning them on enables the box and leaves ShowNumber as it is.
    // Turning ShowFunc off disables the LabelTransparent box without
    // changing its value. ShowNumber stays 0 while the axes are off.
    void setXyVisible(bool on);
    void setShowNumber(bool on);
    void setGridVisible(bool on);
    void setShowFunc(bool on);
    void setLabelTransparent(bool on);
    // "x 轴以 π 为单位" (XPiUnits).
    void setXPiUnits(bool on);
    bool showNumberEnabled() const { return showNumberEnabled_; }
    bool labelTransparentEnabled() const { return labelTransparentEnabled_; }

    void setXyColor(Rgb color);
    void setGridColor(Rgb color);
    void setBackColor(Rgb color);

    // "预设": every field to its default, through the rules; afterwards every
    // box is enabled.
    void restoreDefaults();

    // Listeners hear of every finished change, in the order they subscribed.
    void subscribe(Listener listener);

    // Runs `changes` as one change: the listeners hear of it once, at the
    // end, when the settings differ from before (loading the file, a wheel
    // turn that scales the unit and moves the view).
    void change(const std::function<void()>& changes);

    // The settings dialog's edits: in effect at once (every drawing pass
    // reads the settings as they are), but the listeners hear of them only
    // when the dialog's OK commits them. Edits the dialog leaves uncommitted
    // (its close box) stay; the next change the listeners hear of, or the
    // next commit, covers them too.
    void draft(const std::function<void()>& edits);
    void commitDraft();

private:
    // Everything a change may touch, to tell whether it changed anything.
    struct State {
        ViewSettings settings;
        int positions[4];
        bool enabled[2];
        bool operator==(const State& other) const;
    };
    State state() const;
    // Runs `changes`; the outermost call tells the listeners (or, for a
    // draft, notes the unannounced change) when the state changed.
    void apply(const std::function<void()>& changes, bool drafting = false);
    void notify();

    std::string& stepTextRef(Box box) { return box == Box::Xy ? s_.XyStep : s_.GridStep; }
    int& stepPositionRef(Box box) { return box == Box::Xy ? xyStepPosition_ : gridStepPosition_; }
    void stepTextChanged(Box box);
    void stepPositionChanged(Box box);
    void setWidth(Box box, const WidthState& state);
    void stepBy(double delta);
    void restoreDefaultsRules();

    ViewSettings s_;
    int xyStepPosition_ = 2;
    int gridStepPosition_ = 2;
    int xyWidthPosition_ = 1;
    int gridWidthPosition_ = 1;
    bool showNumberEnabled_ = true;
    bool labelTransparentEnabled_ = true;

    std::vector<Listener> listeners_;
    int depth_ = 0;             // nesting of apply(): only the outermost one reports
    bool draftPending_ = false;  // drafted edits the listeners have not heard of
};

}  // namespace zel
