#pragma once

#include <QString>
#include <QWidget>

#include "settings/width_rule.h"

namespace zel {

class SelectAllLineEdit;
class SpinBar;

// A line-width box: a text box with a small scroll bar (1 to 5) beside it.
// A finished text (the user leaves the box or presses Return, the scroll
// bar moves, or the owner calls commit()) and every move of the scroll bar
// go through the width rule (widthAfterText / widthAfterPosition): a text
// that is not a number becomes one, a value below 1 becomes "1", above 5
// becomes "5", and the scroll bar shows the value rounded, halves to even.
// While the user types nothing is changed under the cursor.
class WidthBox : public QWidget {
    Q_OBJECT
public:
    explicit WidthBox(QWidget* parent = nullptr);

    // The finished text (what the rule last accepted).
    QString text() const;
    int position() const { return state_.position; }
    // The pen width in pixels: the text's value rounded (the scroll bar).
    int width() const { return state_.position; }
    const WidthState& state() const { return state_; }

    // Puts `text` in the box as if typed (the rule runs); emits nothing.
    void setText(const QString& text);
    // Shows `state` exactly, without the rule; emits nothing. For owners
    // that keep the rule's state elsewhere.
    void setState(const WidthState& state);

    // Runs the rule on a text typed but not yet finished; emits widthEdited
    // when that changes the box. Does nothing when nothing is pending.
    void commit();

    SelectAllLineEdit* lineEdit() const { return edit_; }
    SpinBar* spinBar() const { return bar_; }

signals:
    // The user changed the text or moved the scroll bar; the rule has run.
    void widthEdited();

private:
    void display(const WidthState& state);
    void userChanged(const WidthState& next);

    SelectAllLineEdit* edit_;
    SpinBar* bar_;
    WidthState state_;
};

}  // namespace zel
