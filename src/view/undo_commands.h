#pragma once

class QAction;
class QWidget;

namespace zel {

class DrawingDocument;

// Undo and redo of the drawing from two menu entries, with Ctrl+Z and
// Ctrl+Y in the main window and in the window given as `alsoIn` (the
// function list window, which is shown modally over it). The entries are
// enabled only while there is a step to take; they follow every change of
// the drawing.
void installUndoCommands(DrawingDocument& document, QAction* undo, QAction* redo, QWidget* alsoIn);

}  // namespace zel
