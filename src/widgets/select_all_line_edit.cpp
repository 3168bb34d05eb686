/*
 * Selects the whole text whenever the box gains focus. When the focus comes from the mouse,
 * clickBroughtFocus_ stays set until that click's release. While it is set, the press selects
 * everything again and the move and release are swallowed. Clearing it lets the next click reach
 * QLineEdit as usual.
 */
#include "widgets/select_all_line_edit.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace zel {

SelectAllLineEdit::SelectAllLineEdit(QWidget* parent) : QLineEdit(parent) {}

SelectAllLineEdit::SelectAllLineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

void SelectAllLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    // The press that gave the focus arrives after this and would put the
    // cursor where it was clicked.
    clickBroughtFocus_ = event->reason() == Qt::MouseFocusReason;
}

void SelectAllLineEdit::focusOutEvent(QFocusEvent* event)
{
    // Cleared here too, so a release that never arrives cannot swallow a later, unrelated click.
    clickBroughtFocus_ = false;
    QLineEdit::focusOutEvent(event);
}

void SelectAllLineEdit::mousePressEvent(QMouseEvent* event)
{
    // Only the left button is taken over; any other button's press goes to QLineEdit.
    if (clickBroughtFocus_ && event->button() == Qt::LeftButton) {
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void SelectAllLineEdit::mouseMoveEvent(QMouseEvent* event)
{
    // Swallowing moves keeps a drag that began with the focusing press from shrinking the full
    // selection.
    if (clickBroughtFocus_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void SelectAllLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (clickBroughtFocus_) {
        clickBroughtFocus_ = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

}  // namespace zel
