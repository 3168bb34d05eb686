/*
 * Keeps one WidthState as the shown truth and pushes it to both the text box and the scroll bar
 * through display. User actions run the width rule and go through userChanged, which displays the
 * result and emits widthEdited. setText and setState call display directly, so they emit nothing.
 */
#include "widgets/width_box.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include "widgets/select_all_line_edit.h"
#include "widgets/spin_bar.h"

namespace zel {

WidthBox::WidthBox(QWidget* parent)
    : QWidget(parent), edit_(new SelectAllLineEdit(this)), bar_(new SpinBar(kMinWidth, kMaxWidth, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(bar_);
    bar_->setFixedHeight(edit_->sizeHint().height());
    setFocusProxy(edit_);
    display(state_);

    connect(edit_, &QLineEdit::editingFinished, this, &WidthBox::commit);
    // Committing before a step means pending text is ruled first, so the step starts from its
    // position.
    connect(bar_, &SpinBar::aboutToStep, this, &WidthBox::commit);
    connect(bar_, &SpinBar::positionChanged, this,
            [this](int position) { userChanged(widthAfterPosition(state_, position)); });
}

QString WidthBox::text() const
{
    return QString::fromStdString(state_.text);
}

void WidthBox::commit()
{
    const QString typed = edit_->text();
    // Typed text that equals the last accepted text means nothing is pending, so nothing is
    // emitted.
    if (typed == text()) return;
    userChanged(widthAfterText(state_, typed.toStdString()));
}

void WidthBox::setText(const QString& text)
{
    display(widthAfterText(state_, text.toStdString()));
}

void WidthBox::setState(const WidthState& state)
{
    display(state);
}

void WidthBox::userChanged(const WidthState& next)
{
    display(next);
    emit widthEdited();
}

void WidthBox::display(const WidthState& state)
{
    state_ = state;
    const QString text = QString::fromStdString(state.text);
    // Calling setText only when the text differs leaves the cursor and selection alone when
    // nothing changed.
    if (edit_->text() != text) edit_->setText(text);
    // Blocking keeps setPosition's positionChanged from feeding back into userChanged, which would
    // emit widthEdited for setText and setState.
    const QSignalBlocker block(bar_);
    bar_->setPosition(state.position);
}

}  // namespace zel
