/*
 * Fills the six add and change hooks of the context. Each hook builds a fresh dialog on the stack,
 * prepares it for its mode, runs it modally and destroys it on return. The hooks capture the
 * context by reference, so the context must outlive them.
 */
#include "document/ui/shape_dialogs.h"

#include <QPointer>

#include "document/ui/conic_dialog.h"
#include "document/ui/document_context.h"
#include "document/ui/point_dialog.h"
#include "document/ui/polyline_dialog.h"

namespace zel {

void installShapeDialogs(DocumentContext& context, QWidget* owner)
{
    // A QPointer turns null when the owner is destroyed, so a later call gets a null parent
    // instead of a dangling one.
    const QPointer<QWidget> parent(owner);
    context.addConic = [&context, parent] {
        ConicDialog dialog(parent, context);
        dialog.prepareAdd();
        dialog.run();
    };
    context.changeConic = [&context, parent](int item) {
        ConicDialog dialog(parent, context);
        dialog.prepareChange(item);
        dialog.run();
    };
    context.addPolyline = [&context, parent] {
        PolylineDialog dialog(parent, context);
        dialog.prepareAdd();
        dialog.run();
    };
    context.changePolyline = [&context, parent](int item) {
        PolylineDialog dialog(parent, context);
        dialog.prepareChange(item);
        dialog.run();
    };
    context.addPoint = [&context, parent] {
        PointDialog dialog(parent, context);
        dialog.prepareAdd();
        dialog.run();
    };
    context.changePoint = [&context, parent](int item) {
        PointDialog dialog(parent, context);
        dialog.prepareChange(item);
        dialog.run();
    };
}

}  // namespace zel
