#include "widgets/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>
#include <utility>

namespace zel {

namespace {

// The window's icon and its minimise, maximise and close buttons, with the
// title bar's margins.
constexpr int kTitleBarRoom = 160;

}  // namespace

int QtMessageBoxes::titleBarWidth(const QString& title)
{
    // Window managers draw the title in their own font, often bold: measure
    // the wider of the plain and the bold title font.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    const int plain = QFontMetrics(font).horizontalAdvance(title);
    font.setBold(true);
    const int bold = QFontMetrics(font).horizontalAdvance(title);
    return std::max(plain, bold) + kTitleBarRoom;
}

std::unique_ptr<QMessageBox> QtMessageBoxes::build(QWidget* parent, const QString& title, const QString& text,
                                                   Buttons buttons)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    box->setWindowModality(Qt::ApplicationModal);
    switch (buttons) {
    case Buttons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "确定"}, {QMessageBox::Yes, "是(&Y)"}, {QMessageBox::No, "否(&N)"}, {QMessageBox::Cancel, "取消"}};
    for (const auto& [which, caption] : captions)
        if (QAbstractButton* b = box->button(which)) b->setText(QString::fromUtf8(caption));
    // A box sizes itself to its text and buttons when it shows; a row as
    // wide as the title bar needs keeps a short text from cutting the title.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

MessageBoxes::Answer QtMessageBoxes::show(QWidget* parent, const QString& title, const QString& text, Buttons buttons)
{
    const std::unique_ptr<QMessageBox> box = build(parent, title, text, buttons);
    switch (box->exec()) {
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
