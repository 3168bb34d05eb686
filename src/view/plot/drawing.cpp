/*
 * Draws a table of items and its legend on any Surface. drawPicture clears and paints the
 * coordinate view, then drawItems draws every visible row in order through drawItem, which picks a
 * routine by the row's kind. Afterwards drawItems writes the legend and the labels. Obstacle
 * scopes gather what is drawn so the labels can avoid it. The full legend and a single appended
 * legend line both go through writeLegendRow, so both place a row in the same spot.
 */
#include "view/plot/drawing.h"

#include "view/plot/coordinate_view.h"
#include "view/plot/area_plot.h"
#include "view/plot/conic_plot.h"
#include "view/plot/curve_plot.h"
#include "view/plot/function_plot.h"
#include "view/plot/picture_labels.h"
#include "view/plot/tangent_plot.h"

namespace zel {

namespace {

// The legend's top-left anchor: row r sits (r - 1) line heights below it, so row 3 starts at 300 +
// 2 * lineHeight.
constexpr double kLegendX = 500;
constexpr double kLegendY = 300;
constexpr double kLegendFontSize = 14;

void beginLegend(Surface& surface, const ViewSettings& settings)
{
    // Only the value 1 makes legend text transparent; any other value paints its background.
    surface.setTransparentText(settings.LabelTransparent == 1);
    surface.setBold(true);
    surface.setFontSize(kLegendFontSize);
}

// The legend line of row `row` at the top of its own text line: the full
// redraw and appending place every row here, in the legend's font.
void writeLegendRow(Surface& surface, const ItemTable& table, int row, const std::string& note = {})
{
    surface.setTextColor(ItemView(table, row).color());
    surface.moveTo(kLegendX, kLegendY + (row - 1) * surface.lineHeight());
    surface.writeText(legendText(table, row) + note);
}

}  // namespace

// Only the general-function, curve, area and conic routines can be interrupted; every other kind
// draws in one go and reports true.
bool drawItem(Surface& surface, const ItemTable& table, int row, const ViewSettings& settings, PassControl& pass)
{
    const ItemView item(table, row);
    switch (item.kind()) {
    case ItemKind::PlainX:
        drawPlainX(surface, FunctionItem(table, row), settings);
        return true;
    case ItemKind::Constant:
        drawConstant(surface, FunctionItem(table, row), settings);
        return true;
    case ItemKind::Algebraic:
    case ItemKind::WithFunction:
        return drawGeneral(surface, FunctionItem(table, row), settings, pass);
    case ItemKind::Polyline:
        drawPolyline(surface, PolylineItem(table, row), settings);
        return true;
    case ItemKind::ImplicitCurve:
    case ItemKind::ParametricCurve:
    case ItemKind::PolarCurve:
    case ItemKind::InequalityRegion:
        return drawCurveItem(surface, CurveItem(table, row), settings, pass);
    case ItemKind::AreaRegion:
        return drawArea(surface, AreaItem(table, row), settings, pass);
    case ItemKind::Tangent:
        drawTangentLine(surface, TangentItem(table, row), settings);
        return true;
    case ItemKind::Point:
        drawPoint(surface, PointItem(table, row), settings);
        return true;
    default:
        return drawConic(surface, ConicItem(table, row), settings, pass);
    }
}

bool drawVisibleItems(Surface& surface, const ItemTable& table, const ViewSettings& settings, PassControl& pass)
{
    // The visible rows are counted first so each beginItem gets a running index out of a fixed
    // total. With rows 1 to 4 and row 2 hidden, rows 1, 3 and 4 get indexes 0, 1 and 2 of 3.
    const int count = table.count();
    int visible = 0;
    for (int row = 1; row <= count; ++row)
        if (!ItemView(table, row).hidden()) ++visible;
    int index = 0;
    for (int row = 1; row <= count; ++row) {
        if (ItemView(table, row).hidden()) continue;
        pass.beginItem(index++, visible);
        if (!drawItem(surface, table, row, settings, pass)) return false;
    }
    return true;
}

std::string legendText(const ItemTable& table, int row)
{
    return ItemView(table, row).listLine();
}

void writeLegend(Surface& surface, const ItemTable& table, const ViewSettings& settings,
                 const std::vector<std::string>& notes)
{
    if (settings.ShowFunc != 1) return;
    const SurfaceStateGuard guard(surface);
    beginLegend(surface, settings);
    const int count = table.count();
    for (int row = 1; row <= count; ++row) {
        // Notes are indexed from 0 while rows start at 1; rows past the end of `notes` get an
        // empty ending.
        const auto index = static_cast<std::size_t>(row - 1);
        writeLegendRow(surface, table, row, index < notes.size() ? notes[index] : std::string());
    }
}

void writeLegendLine(Surface& surface, const ItemTable& table, int row, const ViewSettings& settings)
{
    if (settings.ShowFunc != 1) return;
    const SurfaceStateGuard guard(surface);
    beginLegend(surface, settings);
    writeLegendRow(surface, table, row);
}

bool drawItems(Surface& surface, const ItemTable& table, const ViewSettings& settings, PassControl& pass)
{
    ObstacleScope scope(surface);
    PictureObstacles& obstacles = scope.obstacles();
    // Curves count as label obstacles while items are drawn. The caller's flag is restored before
    // the early return on a stop, so an outer setting survives either way.
    const bool collecting = obstacles.collectingCurves();
    obstacles.setCollectingCurves(true);
    const bool drawn = drawVisibleItems(surface, table, settings, pass);
    obstacles.setCollectingCurves(collecting);
    if (!drawn) return false;
    writeLegend(surface, table, settings);
    // Labels go last so they can keep clear of the items and the legend drawn before them.
    writeLabels(surface, table, settings, obstacles);
    return true;
}

bool drawPicture(Surface& surface, const ItemTable& table, const ViewSettings& settings, PassControl& pass)
{
    // The tick numbers and axis names are obstacles to the labels too.
    ObstacleScope scope(surface);
    clearCoordinateView(surface, settings);
    paintCoordinateView(surface, settings);
    return drawItems(surface, table, settings, pass);
}

}  // namespace zel
