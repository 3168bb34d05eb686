#pragma once

#include <QPoint>
#include <functional>

class QDialog;
class QMenu;

namespace zel {

// Every modal dialog and pop-up menu of the document windows and the main
// window is shown through these two calls. The program shows them with
// QDialog::exec and QMenu::exec; a test installs hooks that play the user's
// part instead, so no real modal loop runs.
int runModal(QDialog& dialog);
void runPopup(QMenu& menu, QPoint globalPos);

struct ModalHooks {
    // Returns the dialog's result (QDialog::Accepted or Rejected).
    std::function<int(QDialog&)> dialog;
    std::function<void(QMenu&, QPoint)> popup;
};

// Installs hooks (empty members fall back to exec); returns the previous ones.
ModalHooks setModalHooks(ModalHooks hooks);

}  // namespace zel
