/*
 * Routes modal dialogs and pop-up menus through hooks held in one function-local static. When a
 * hook is empty, the call falls back to exec.
 */
#include "widgets/modal_runner.h"

#include <QDialog>
#include <QMenu>

namespace zel {

namespace {
ModalHooks& hooks()
{
    static ModalHooks installed;
    return installed;
}
}  // namespace

int runModal(QDialog& dialog)
{
    if (hooks().dialog) return hooks().dialog(dialog);
    return dialog.exec();
}

void runPopup(QMenu& menu, QPoint globalPos)
{
    if (hooks().popup) {
        hooks().popup(menu, globalPos);
        return;
    }
    menu.exec(globalPos);
}

ModalHooks setModalHooks(ModalHooks next)
{
    // The old hooks are moved out before the new ones are stored, so a caller can restore them
    // later.
    ModalHooks previous = std::move(hooks());
    hooks() = std::move(next);
    return previous;
}

}  // namespace zel
