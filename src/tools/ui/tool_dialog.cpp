/*
 * Provides the helpers every tool dialog builds from. box, label and resultLabel create children
 * of the dialog, so Qt deletes them along with it. solveButton makes the default button and
 * connects it to the virtual solve(). tell sends a ToolMessage to the shared MessageBoxes with the
 * dialog as the parent window. Each call to solveButton overwrites okButton_.
 */
#include "tools/ui/tool_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "widgets/message_boxes.h"
#include "widgets/select_all_line_edit.h"

namespace zel {

ToolDialog::ToolDialog(QWidget* owner, MessageBoxes& messages, const char* objectName, const QString& caption)
    : QDialog(owner), messages_(messages)
{
    setObjectName(QString::fromUtf8(objectName));
    setWindowTitle(caption);
    // Without an owner, the dialog keeps the default icon.
    if (owner) setWindowIcon(owner->windowIcon());
    setModal(true);
}

SelectAllLineEdit* ToolDialog::box(const char* objectName, const QString& text, const QString& accessibleName)
{
    auto* edit = new SelectAllLineEdit(text, this);
    edit->setObjectName(QString::fromUtf8(objectName));
    edit->setAccessibleName(accessibleName);
    return edit;
}

QLabel* ToolDialog::label(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, this);
    if (buddy) l->setBuddy(buddy);
    return l;
}

QLabel* ToolDialog::resultLabel(const char* objectName, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromUtf8(objectName));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QPushButton* ToolDialog::solveButton()
{
    okButton_ = new QPushButton(QStringLiteral("求解"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    // Because this is the default button, Enter in any box presses it and so runs solve().
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, [this] { solve(); });
    return okButton_;
}

void ToolDialog::tell(const ToolMessage& message)
{
    messages_.inform(this, QString::fromStdString(message.title), QString::fromStdString(message.text));
}

}  // namespace zel
