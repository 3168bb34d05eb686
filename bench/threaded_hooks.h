#pragma once

// The renderer's hooks as the program sets them, for the benchmarks that
// run passes on the drawing threads: the coordinate view repainted on the
// surface, and painting tasks queued to this thread's event loop.
#include <QMetaObject>
#include <QObject>
#include <utility>

#include "settings/view_settings.h"
#include "view/plot/coordinate_view.h"
#include "view/plot/renderer.h"
#include "view/surface/image_surface.h"

namespace zel::bench {

inline RendererHooks threadedHooks(ImageSurface& surface, const ViewSettings& settings, QObject& context)
{
    RendererHooks hooks;
    hooks.refreshView = [&surface, &settings] {
        clearCoordinateView(surface, settings);
        paintCoordinateView(surface, settings);
    };
    hooks.post = [&context](RendererHooks::Task task) {
        QMetaObject::invokeMethod(&context, std::move(task), Qt::QueuedConnection);
    };
    return hooks;
}

}  // namespace zel::bench
