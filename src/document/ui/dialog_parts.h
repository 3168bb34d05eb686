#pragma once

// Parts the document editors share: named text boxes, labels that give
// their box its accessible name, and the random start colour.

#include <QString>
#include <random>

#include "core/colour.h"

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
    QCheckBox* chkHide = nullptr;
    ColorBox* picColor = nullptr;
    WidthBox* drawWidth = nullptr;
};
LookGroup makeLookGroup(StandardDialogs& dialogs, QWidget* parent);

// A new editor's colour: each component one of 0, 64, 128, 192, drawn from
// three uniform numbers in [0, 1).
// A new item's start colour: a random palette colour that stands out from
// the picture and from the items already drawn.
struct DocumentContext;
Rgb randomStartColour(const DocumentContext& context);

}  // namespace zel
