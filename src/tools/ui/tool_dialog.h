#pragma once

#include <QDialog>
#include <QString>

#include "tools/number_boxes.h"

class QLabel;
class QPushButton;

namespace zel {

class MessageBoxes;
class SelectAllLineEdit;

// What the calculator dialogs share: the main window's icon, text boxes
// that select their whole text on focus, the default button "求解", and
// messages through the program's message boxes.
class ToolDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* okButton() const { return okButton_; }

protected:
    ToolDialog(QWidget* owner, MessageBoxes& messages, const char* objectName, const QString& caption);

    // A text box with its default text and its accessible name.
    SelectAllLineEdit* box(const char* objectName, const QString& text, const QString& accessibleName);
    // A plain label; the buddy, when given, is the box the label names.
    QLabel* label(const QString& text, QWidget* buddy = nullptr);
    // The result label.
    QLabel* resultLabel(const char* objectName, const QString& text);
    // The button "求解", the default button; pressing it calls solve().
    QPushButton* solveButton();

    void tell(const ToolMessage& message);
    virtual void solve() = 0;

private:
    MessageBoxes& messages_;
    QPushButton* okButton_ = nullptr;
};

}  // namespace zel
