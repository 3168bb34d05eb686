/*
 * Turns items into label requests and writes them where placeLabel finds room. itemLabels maps one
 * table row to anchors in twips: a point item's label, a conic's marks, or the marks of an
 * implicit curve recognised as a conic. writeLabels sets the label font once, walks the rows, and
 * adds each written label's box to the obstacles so later labels avoid it. ObstacleScope gives a
 * surface a PictureObstacles watcher for the time of a drawing, and puts the earlier watcher back
 * when the scope ends.
 */
#include "view/plot/picture_labels.h"

#include <cmath>

#include "core/units.h"
#include "document/curve_row.h"
#include "document/item_views.h"
#include "engine/conic_equation.h"
#include "view/plot/conic_plot.h"

namespace zel {

namespace {

// The gap between a dot's edge and its label.
constexpr double kLabelGap = 2 * kTwipsPerPixel;

}  // namespace

std::vector<LabelRequest> itemLabels(const ItemTable& table, int row, const ViewTransform& view)
{
    std::vector<LabelRequest> out;
    const ItemView item(table, row);
    if (item.hidden()) return out;
    // Empty texts, anchors without a finite position and anchors off the surface (its edges count
    // as on it) are skipped. The clearance is the mark's radius plus kLabelGap.
    const auto add = [&](double x, double y, double radius, const std::string& text) {
        if (text.empty()) return;
        const SurfacePoint at = view.toSurface(x, y);
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
        if (at.x < 0 || at.y < 0 || at.x > view.width() || at.y > view.height()) return;
        out.push_back({at, radius + kLabelGap, text, item.color()});
    };
    if (item.isPoint()) {
        const PointItem point(table, row);
        // A point missing either coordinate gets no label.
        if (point.x() && point.y()) add(*point.x(), *point.y(), kPointRadius, point.label());
    } else if (item.isConic()) {
        for (const ConicMark& mark : conicMarks(ConicItem(table, row)))
            add(mark.at.x, mark.at.y, markRadius(mark.kind), mark.label);
    } else if (item.kind() == ItemKind::ImplicitCurve) {
        // An equation recognised as a conic has the conic's focus labels.
        if (const auto conic = recogniseConic(CurveItem(table, row).reading()))
            for (const ConicMark& mark : conicMarks(*conic, false))
                add(mark.at.x, mark.at.y, markRadius(mark.kind), mark.label);
    }
    return out;
}

void writeLabels(Surface& surface, const ItemTable& table, const ViewSettings& settings, PictureObstacles& obstacles,
                 int onlyRow)
{
    const SurfaceStateGuard guard(surface);
    surface.setFontSize(kLabelFontSize);
    surface.setBold(false);
    surface.setTransparentText(settings.LabelTransparent == 1);
    const ViewTransform view = ViewTransform::of(surface, settings);
    const TextBox bounds{0, 0, surface.width(), surface.height()};
    // onlyRow 0 covers rows 1 to count, and onlyRow 3 covers row 3 alone. A row beyond count
    // writes nothing because of the loop's second bound.
    const int first = onlyRow > 0 ? onlyRow : 1;
    const int last = onlyRow > 0 ? onlyRow : table.count();
    for (int row = first; row <= last && row <= table.count(); ++row) {
        for (const LabelRequest& label : itemLabels(table, row, view)) {
            // The width is the surface's measure of this text, and the height is one line.
            const std::optional<TextBox> box = placeLabel(obstacles, label.anchor, surface.textWidth(label.text),
                                                          surface.lineHeight(), label.clearance, bounds);
            if (!box) continue;
            surface.setTextColor(label.color);
            // The text is written from the placed box's top-left corner.
            surface.moveTo(box->left, box->top);
            surface.writeText(label.text);
            // Known as written even when the surface tells another watcher.
            if (surface.watcher() != &obstacles) obstacles.addBox(*box);
        }
    }
}

ObstacleScope::ObstacleScope(Surface& surface)
    : surface_(surface), before_(surface.watcher()), used_(dynamic_cast<PictureObstacles*>(before_))
{
    if (!used_) {
        used_ = &own_;
        surface_.watch(&own_);
    }
}

// The previous watcher is put back in both cases, including when it was the one reused.
ObstacleScope::~ObstacleScope() { surface_.watch(before_); }

}  // namespace zel
