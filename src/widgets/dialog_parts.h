#pragma once

// Parts the editor dialogs share: named text boxes, labels that give their
// box its accessible name, the editor frame and the "相关" group.

#include <QString>

class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QWidget;

namespace zel {

class ColorBox;
class SelectAllLineEdit;
class StandardDialogs;
class WidthBox;

// A text box that selects its whole text when it gets the focus.
SelectAllLineEdit* namedLineEdit(const char* objectName, const QString& text, QWidget* parent);

// An editor dialog's frame: its object name, the owner's icon, modal, its
// caption.
void setUpEditorDialog(QDialog& dialog, const char* objectName, const QString& title);

// The label of an input box; the box is its buddy and carries the label's
// text (blanks collapsed), or `accessibleName` when the label alone would
// repeat, as its accessible name.
QLabel* labelFor(const QString& text, QWidget* input, const QString& accessibleName = QString());

// The "相关" frame of the conic and polyline dialogs: the hidden flag, the
// colour box and the width box with its scroll bar, each named and labelled.
struct LookGroup {
    QGroupBox* frame = nullptr;
    QCheckBox* hiddenBox = nullptr;
    ColorBox* colourBox = nullptr;
    WidthBox* widthBox = nullptr;
};
LookGroup makeLookGroup(StandardDialogs& dialogs, QWidget* parent);

}  // namespace zel
