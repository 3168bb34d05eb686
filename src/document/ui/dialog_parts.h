#pragma once

// Parts the document editors share: named text boxes, labels that give
// their box its accessible name, and the random start colour.

#include <QString>
#include <random>

#include "core/colour.h"

class QLabel;
class QWidget;

namespace zel {

class SelectAllLineEdit;

// A text box that selects its whole text when it gets the focus.
SelectAllLineEdit* namedLineEdit(const char* objectName, const QString& text, QWidget* parent);

// The label of an input box; the box is its buddy and carries the label's
// text (blanks collapsed), or `accessibleName` when the label alone would
// repeat, as its accessible name.
QLabel* labelFor(const QString& text, QWidget* input, const QString& accessibleName = QString());

// A new editor's colour: each component one of 0, 64, 128, 192, drawn from
// three uniform numbers in [0, 1).
Rgb randomStartColour(std::mt19937& random);

}  // namespace zel
