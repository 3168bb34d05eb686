/*
 * Connects two menu actions to the document's undo and redo, gives them Ctrl+Z and Ctrl+Y, and
 * keeps their enabled state in step with the document through a subscription. When alsoIn is
 * given, extra shortcuts in that window trigger the same actions.
 */
#include "view/undo_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include "document/drawing_document.h"

namespace zel {

void installUndoCommands(DrawingDocument& document, QAction* undo, QAction* redo, QWidget* alsoIn)
{
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // The document is captured by reference, so it must outlive both actions.
    QObject::connect(undo, &QAction::triggered, undo, [&document] { document.undo(); });
    QObject::connect(redo, &QAction::triggered, redo, [&document] { document.redo(); });
    // The QPointers make later change notifications skip an action that has been deleted.
    const auto follow = [&document, u = QPointer<QAction>(undo), r = QPointer<QAction>(redo)] {
        if (u) u->setEnabled(document.canUndo());
        if (r) r->setEnabled(document.canRedo());
    };
    // Sets the initial state; the subscription only reacts to later changes.
    follow();
    document.subscribe([follow](const DrawingChange&) { follow(); });

    if (!alsoIn) return;
    // A modal window over the main window takes the keys itself.
    auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), alsoIn);
    auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), alsoIn);
    // Triggers the menu actions rather than the document directly, so both keys take the same path
    // as the menu.
    QObject::connect(undoKey, &QShortcut::activated, undo, &QAction::trigger);
    QObject::connect(redoKey, &QShortcut::activated, redo, &QAction::trigger);
}

}  // namespace zel
