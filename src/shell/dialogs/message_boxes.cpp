/*
 * Shows one application-modal QMessageBox with a warning icon and the standard buttons for the
 * chosen set, and maps the button pressed to an Answer. The buttons get Chinese captions, with Y
 * and N as accelerators for Yes and No.
 */
#include "shell/dialogs/message_boxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <utility>

namespace zel {

MessageBoxes::Answer QtMessageBoxes::show(QWidget* parent, const QString& title, const QString& text, Buttons buttons)
{
    // No buttons here: the switch below adds exactly the set that `buttons` asks for.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::ApplicationModal);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "确定"}, {QMessageBox::Yes, "是(&Y)"}, {QMessageBox::No, "否(&N)"}, {QMessageBox::Cancel, "取消"}};
    // box.button() returns null for a button the set lacks, so only the buttons present are
    // renamed.
    for (const auto& [which, caption] : captions)
        if (QAbstractButton* b = box.button(which)) b->setText(QString::fromUtf8(caption));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Closing a question box with Escape or the close box counts as its
        // gentlest answer.
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

}  // namespace zel
