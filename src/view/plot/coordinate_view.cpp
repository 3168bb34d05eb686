#include "view/plot/coordinate_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "view/plot/view_transform.h"

namespace zel {

namespace {

// Offsets of the marks around the axes, twips.
constexpr double kTickLength = 100;        // right of the vertical axis
constexpr double kTickHeight = 80;         // above the horizontal axis
constexpr double kNameFontSize = 12;       // "x" and "y"
constexpr double kNumberFontSize = 9;      // what the axes leave behind

// Visits start, start + step, start + 2*step, ... (each position the previous
// one plus the step, in floating point) while the position has not passed
// the limit, equality included. The visitor gets the position and the count
// of steps taken so far. A step that does not move towards the limit visits
// nothing rather than looping for ever.
template <class Visit>
void walk(double start, double step, double limit, Visit&& visit)
{
    const bool up = step > 0;
    if (!(step > 0) && !(step < 0)) return;  // zero or not a number
    int steps = 0;
    for (double p = start; up ? p <= limit : p >= limit; p += step, ++steps) visit(p, steps);
}

void writeAt(Surface& s, double x, double y, const std::string& text)
{
    s.moveTo(x, y);
    s.writeText(text);
}

// The x axis's ticks: their spacing on the surface (twips), every how many
// of them a number is written, and the number of the k-th.
struct XTicks {
    double step = 0;
    int every = 1;
    std::function<std::string(int k)> text;
};

// The vertical grid lines and the x tick marks lie `xStep` twips apart.
void paintGrid(Surface& s, const ViewTransform& t, double xStep, Rgb color)
{
    const double w = t.width(), h = t.height(), u = t.unit();
    const double cx = t.originX(), cy = t.originY();
    auto horizontal = [&](double sy, int) { s.line(0, sy, w, sy, color); };
    auto vertical = [&](double sx, int) { s.line(sx, 0, sx, h, color); };
    walk(cy - u, -u, 0, horizontal);
    walk(cy + u, u, h, horizontal);
    walk(cx - xStep, -xStep, 0, vertical);
    walk(cx + xStep, xStep, w, vertical);
}

void paintTicks(Surface& s, const ViewTransform& t, double xStep, Rgb color)
{
    const double w = t.width(), h = t.height(), u = t.unit();
    const double cx = t.originX(), cy = t.originY();
    auto onVertical = [&](double sy, int) { s.line(cx, sy, cx + kTickLength, sy, color); };
    auto onHorizontal = [&](double sx, int) { s.line(sx, cy - kTickHeight, sx, cy, color); };
    walk(cy - u, -u, 0, onVertical);
    walk(cy + u, u, h, onVertical);
    walk(cx - xStep, -xStep, 0, onHorizontal);
    walk(cx + xStep, xStep, w, onHorizontal);
}

void paintAxes(Surface& s, const ViewTransform& t, Rgb color)
{
    const double w = t.width(), h = t.height();
    const double cx = t.originX(), cy = t.originY();
    s.line(0, cy, w, cy, color);
    s.line(cx, 0, cx, h, color);
    s.line(w - 140, cy, w - 320, cy - 60, color);
    s.line(w - 140, cy, w - 320, cy + 80, color);
    s.line(cx, 0, cx - 70, 200, color);
    s.line(cx, 0, cx + 80, 200, color);
    s.setFontSize(kNameFontSize);
    writeAt(s, w - 350, cy + 80, "x");
    writeAt(s, cx - 200, 80, "y");
    s.setFontSize(kNumberFontSize);
}

// The space between a number and the line it belongs to, so that a minus
// sign never runs into a grid line or an axis (3 pixels).
constexpr double kNumberGap = 45;

// The text of a number without its trailing blank, for right alignment.
std::string inkOf(const std::string& text)
{
    return text.substr(0, text.size() - 1);
}

// Numbers are written at every n-th unit, n the first of 1, 2, 5, 10, 20,
// 50, ... whose n units hold the widest number of the axis (horizontal) or
// one text line (vertical) without touching its neighbour.
struct NumberSteps {
    int x = 1;
    int y = 1;
};

int firstStepHolding(double extent, double unit)
{
    static constexpr int kFactors[] = {1, 2, 5};
    for (int scale = 1; scale <= 100000; scale *= 10)
        for (int f : kFactors)
            if (f * scale * unit >= extent) return f * scale;
    return 1000000;
}

NumberSteps numberSteps(const Surface& s, const ViewTransform& t)
{
    const double u = t.unit();
    if (!(u > 0)) return {};
    const double reach = std::max(std::abs(t.originX()), std::abs(t.width() - t.originX()));
    const int kx = static_cast<int>(std::min(reach / u, 1e6));
    const double widest = std::max(s.textWidth(tickNumberText(-kx)), s.textWidth(tickNumberText(kx)));
    return {firstStepHolding(widest, u), firstStepHolding(s.lineHeight(), u)};
}

// Calls write(k) for k = 1, 2, ... as `walk` visits positions, but only for
// the k that are multiples of `every`.
template <class Write>
auto every(int n, Write&& write)
{
    return [n, write](double p, int steps) {
        const int k = steps + 1;
        if (k % n == 0) write(p, k);
    };
}

// With the grid shown each number sits in the cell to the lower right of its
// crossing; the origin's 0 is written once, for both axes.
void paintNumbersInCells(Surface& s, const ViewTransform& t, NumberSteps n, const XTicks& x)
{
    const double w = t.width(), h = t.height(), u = t.unit();
    const double cx = t.originX(), cy = t.originY();
    writeAt(s, cx, cy + 20, tickNumberText(0));
    walk(cx + x.step, x.step, w, every(x.every, [&](double sx, int k) { writeAt(s, sx, cy + 20, x.text(k)); }));
    walk(cx - x.step, -x.step, 0,
         every(x.every, [&](double sx, int k) { writeAt(s, sx + kNumberGap, cy + 20, x.text(-k)); }));
    walk(cy + 20 - u, -u, 0, every(n.y, [&](double sy, int k) { writeAt(s, cx, sy, tickNumberText(k)); }));
    walk(cy + 20 + u, u, h, every(n.y, [&](double sy, int k) { writeAt(s, cx + 50, sy, tickNumberText(-k)); }));
}

// With the grid hidden each number sits beside its tick mark, and 0 is left
// out. Numbers of the vertical axis end at least kNumberGap left of it.
void paintNumbersBesideTicks(Surface& s, const ViewTransform& t, NumberSteps n, const XTicks& x)
{
    const double w = t.width(), h = t.height(), u = t.unit();
    const double cx = t.originX(), cy = t.originY();
    const auto leftOfAxis = [&](const std::string& text) {
        return std::min(cx - 200, cx - kNumberGap - s.textWidth(inkOf(text)));
    };
    walk(cx + x.step, x.step, w, every(x.every, [&](double sx, int k) { writeAt(s, sx - 115, cy, x.text(k)); }));
    walk(cx - x.step, -x.step, 0, every(x.every, [&](double sx, int k) { writeAt(s, sx - 115, cy, x.text(-k)); }));
    walk(cy - u, -u, 0, every(n.y, [&](double sy, int k) {
             const std::string text = tickNumberText(k);
             writeAt(s, leftOfAxis(text), sy - 75, text);
         }));
    walk(cy + u, u, h, every(n.y, [&](double sy, int k) {
             const std::string text = tickNumberText(-k);
             writeAt(s, leftOfAxis(text), sy - 75, text);
         }));
}

// The x ticks of these settings: one per unit, numbered every n.x units,
// or at the multiples of π that piTickStep picks, each numbered.
XTicks xTicks(const Surface& s, const ViewTransform& t, const ViewSettings& settings, NumberSteps n)
{
    if (settings.XPiUnits != 1 || !(t.unit() > 0))
        return {t.unit(), n.x, [](int k) { return tickNumberText(k); }};
    const double reach = std::max(std::abs(t.originX()), std::abs(t.width() - t.originX())) / t.unit();
    const PiStep step = piTickStep(t.unit(), reach, [&s](const std::string& text) { return s.textWidth(text); });
    return {step.value() * t.unit(), 1, [step](int k) { return piTickText(k, step); }};
}

}  // namespace

double PiStep::value() const
{
    return multiple * std::numbers::pi / divisor;
}

PiStep piTickStep(double unit, double reach, const std::function<double(const std::string&)>& textWidth)
{
    // The space kept between two numbers, as between a number and a line.
    constexpr double kGap = 2 * kNumberGap;
    const auto holds = [&](PiStep step) {
        const double spacing = step.value() * unit;
        if (!(spacing > 0)) return false;
        // The widest numbers: the last ticks within reach, and for a
        // fraction of π the longest numerators just before them.
        const long last = static_cast<long>(std::min(reach / step.value(), 1e6));
        double widest = 0;
        for (long k = std::max(1L, last - static_cast<long>(step.divisor)); k <= last; ++k)
            widest = std::max({widest, textWidth(piTickText(k, step)), textWidth(piTickText(-k, step))});
        if (last < 1) widest = textWidth(piTickText(-1, step));
        return spacing >= widest + kGap;
    };
    for (PiStep step : {PiStep{1, 6}, PiStep{1, 2}})
        if (holds(step)) return step;
    static constexpr int kFactors[] = {1, 2, 5};
    for (int scale = 1; scale <= 100000; scale *= 10)
        for (int f : kFactors)
            if (holds(PiStep{f * scale, 1})) return PiStep{f * scale, 1};
    return PiStep{1000000, 1};
}

std::string piTickText(long k, PiStep step)
{
    long numerator = k * step.multiple;
    long divisor = step.divisor;
    std::string text = numerator < 0 ? "-" : " ";
    if (numerator == 0) return " 0 ";
    numerator = std::abs(numerator);
    for (long d = divisor; d > 1; --d)
        if (numerator % d == 0 && divisor % d == 0) {
            numerator /= d;
            divisor /= d;
        }
    if (numerator != 1) text += std::to_string(numerator);
    text += "π";
    if (divisor != 1) text += "/" + std::to_string(divisor);
    return text + " ";
}

std::string tickNumberText(int value)
{
    std::string text;
    if (value >= 0) text += ' ';
    text += std::to_string(value);
    text += ' ';
    return text;
}

void clearCoordinateView(Surface& surface, const ViewSettings& settings)
{
    surface.setBackColor(settings.BackColor);
}

void paintCoordinateView(Surface& surface, const ViewSettings& settings)
{
    const ViewTransform t = ViewTransform::of(surface, settings);

    // The origin's 0 and the numbers are written in the number font, whatever
    // an earlier pass left on the surface, so every paint looks the same (the
    // x ticks in π units are spaced by the width of their numbers).
    surface.setFontSize(kNumberFontSize);
    const NumberSteps steps = numberSteps(surface, t);
    const XTicks x = xTicks(surface, t, settings, steps);

    surface.setPenWidth(settings.gridPenWidth());
    if (settings.GridVisible == 1) paintGrid(surface, t, x.step, settings.GridColor);

    surface.setPenWidth(settings.xyPenWidth());
    if (settings.XyVisible == 1) {
        paintTicks(surface, t, x.step, settings.XyColor);
        paintAxes(surface, t, settings.XyColor);
    }

    const bool numbersInCells = settings.ShowNumber == 1 && settings.GridVisible == 1;
    if (numbersInCells)
        paintNumbersInCells(surface, t, steps, x);  // with its own 0 at the origin
    else if (settings.XyVisible == 1)
        writeAt(surface, t.originX() + 80, t.originY() + 20, "0");
    if (settings.ShowNumber == 1 && !numbersInCells) paintNumbersBesideTicks(surface, t, steps, x);
}

void refreshCoordinateView(Surface& surface, const ViewSettings& settings, double clientWidth,
                           double clientHeight)
{
    clearCoordinateView(surface, settings);
    const SurfaceSize size = layoutSurface(clientWidth, clientHeight, {surface.width(), surface.height()});
    surface.setSize(size.width, size.height);
    paintCoordinateView(surface, settings);
}

}  // namespace zel
