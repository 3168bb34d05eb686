#pragma once

#include <string>
#include <vector>

#include "document/item_table.h"
#include "settings/view_settings.h"
#include "view/plot/label_placer.h"
#include "view/plot/view_transform.h"
#include "view/surface/surface.h"

namespace zel {

// A text a picture writes beside one of its points: a point item's label,
// a focus or a vertex of a conic.
struct LabelRequest {
    SurfacePoint anchor;  // twips
    double clearance = 0;  // how far from the anchor the text keeps
    std::string text;
    Rgb color = 0;
};

// The labels of row `row` (none for a hidden row, a function or a polyline).
std::vector<LabelRequest> itemLabels(const ItemTable& table, int row, const ViewTransform& view);

// Labels are written in this size (points), not bold.
inline constexpr double kLabelFontSize = 10;

// Writes the labels of every shown item, in row order, or of row `onlyRow`
// alone when it is not 0, each where placeLabel finds room among what
// `obstacles` knows of the picture; every label written becomes an
// obstacle to the next. Leaves the drawing state as it found it.
void writeLabels(Surface& surface, const ItemTable& table, const ViewSettings& settings, PictureObstacles& obstacles,
                 int onlyRow = 0);

// Watches a surface with a set of obstacles for the time of a drawing: the
// surface's own when it already has one, else a fresh one that goes when
// the scope ends (the surface's watcher is put back then).
class ObstacleScope {
public:
    explicit ObstacleScope(Surface& surface);
    ~ObstacleScope();
    ObstacleScope(const ObstacleScope&) = delete;
    ObstacleScope& operator=(const ObstacleScope&) = delete;

    PictureObstacles& obstacles() { return *used_; }

private:
    Surface& surface_;
    SurfaceWatcher* before_;
    PictureObstacles own_;
    PictureObstacles* used_;
};

}  // namespace zel
