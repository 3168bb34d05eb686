// Conic sections whose numbers lie far outside the view, drawn on a
// 1920 x 1080 image surface, beside the reference: a hyperbola with its
// asymptotes in the middle of the screen. Far figures walk only the part
// that can reach the surface, so each case should cost about what the
// reference does (a few milliseconds at most), however far its numbers lie.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "document/item_rows.h"
#include "document/value.h"
#include "settings/view_settings.h"
#include "view/plot/conic_plot.h"
#include "view/plot/pass_control.h"
#include "view/surface/image_surface.h"

namespace {

struct ConicCase {
    zel::ItemKind kind;
    double a = 0, b = 0, r = 0, x = 0, y = 0;
};

zel::ItemTable tableWith(const ConicCase& c)
{
    zel::RowValues row;
    zel::writeLook(row, {1, c.kind, 255, 2, "conic"});
    zel::writeConic(row, {c.a, c.b, static_cast<float>(c.r), c.x, c.y, 1});
    zel::ItemTable table;
    table.setRow(1, row);
    table.appendItemLine();
    return table;
}

void drawConic(benchmark::State& state, ConicCase c)
{
    const zel::ItemTable table = tableWith(c);
    const zel::ViewSettings settings;
    zel::ImageSurface surface;
    surface.setSize(1920 * zel::kTwipsPerPixel, 1080 * zel::kTwipsPerPixel);
    zel::UninterruptedPass pass;
    for (auto _ : state) {
        surface.clear();
        zel::drawConic(surface, zel::ConicItem(table, 1), settings, pass);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
}

void registerAll()
{
    using zel::ItemKind::Circle, zel::ItemKind::Ellipse, zel::ItemKind::HyperbolaX, zel::ItemKind::HyperbolaY, zel::ItemKind::ParabolaX,
        zel::ItemKind::ParabolaY;
    const auto add = [](const std::string& name, ConicCase c) {
        benchmark::RegisterBenchmark(name.c_str(), drawConic, c)->Unit(benchmark::kMillisecond);
    };
    add("reference/hyperbola_on_screen", {zel::ItemKind::HyperbolaX, 1, 1, 0, 0, 0});
    for (const double m : {1e6, 1e9, 1e300}) {
        const std::string at = m == 1e6 ? "1e6" : m == 1e9 ? "1e9" : "1e300";
        const double r = m < 1e38 ? m : FLT_MAX;  // radii and p are single floats
        // Vertices far away, branches opening towards the view.
        add("far/parabola_x/" + at, {zel::ItemKind::ParabolaX, 0, 0, 1, -m, 0});
        add("far/parabola_y/" + at, {zel::ItemKind::ParabolaY, 0, 0, 1, 0, -m});
        // Centres far away, asymptotes on.
        add("far/hyperbola_x/" + at, {zel::ItemKind::HyperbolaX, 1, 1, 0, m, 0});
        add("far/hyperbola_y/" + at, {zel::ItemKind::HyperbolaY, 1, 1, 0, 0, m});
        // Huge figures whose edge crosses the view.
        add("far/circle/" + at, {zel::ItemKind::Circle, r, 0, r});
        add("far/ellipse/" + at, {zel::ItemKind::Ellipse, m, std::sqrt(m), 0, m, 0});
    }
}

const int kRegistered = (registerAll(), 0);

}  // namespace
