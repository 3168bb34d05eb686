#pragma once

#include <QString>
#include <QWidget>

#include "settings/width_rule.h"

namespace zel {

class SelectAllLineEdit;
class SpinBar;

// A line-width box: a text box with a small scroll bar (1 to 5) beside it.
// Every edit of the text, and every move of the scroll bar, goes through the
// width rule (widthAfterText / widthAfterPosition): a value below 1 becomes
// "1", above 5 becomes "5", and the scroll bar shows the value rounded,
// halves to even.
class WidthBox : public QWidget {
    Q_OBJECT
public:
    explicit WidthBox(QWidget* parent = nullptr);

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
