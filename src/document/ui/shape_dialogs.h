#pragma once

class QWidget;

namespace zel {

struct DocumentContext;

// Gives the document windows the conic, polyline and point dialogs: the
// six openings of the context (add and change, each dialog owned by `owner`).
void installShapeDialogs(DocumentContext& context, QWidget* owner);

}  // namespace zel
