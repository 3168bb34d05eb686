#pragma once

class QWidget;

namespace zel {

class DrawingDocument;
class MessageBoxes;

// The commands of the tools menu and the pop-up menu's tools: each shows a
// fresh dialog modally, owned by `owner`; closing it discards it.
void showFunctionCalculator(QWidget* owner, MessageBoxes& messages, const DrawingDocument& drawing);
void showTwoPointDistance(QWidget* owner, MessageBoxes& messages);
void showPointToLineDistance(QWidget* owner, MessageBoxes& messages);
void showTwoLines(QWidget* owner, MessageBoxes& messages);

}  // namespace zel
