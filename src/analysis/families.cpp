/*
 * Folds the points, extrema and intervals found over a stretch of a periodic function into one
 * representative per family. reduced maps a value into (−step/2, step/2], and same compares values
 * with a tolerance relative to the step. Each dedupe also treats bases a full step apart as one,
 * since rounding can land a base at either end of that range. pointFamilies may shorten the step
 * when the points repeat evenly.
 */
#include "analysis/families.h"

#include <algorithm>
#include <cmath>

namespace zel::analysis {

namespace {

double reduced(double x, double step)
{
    // Example: x = −π/2 with step π reduces to −π/2 or π/2, whichever way the quotient rounds, and
    // the next line moves −π/2 up to π/2.
    double b = x - step * std::nearbyint(x / step);
    if (b <= -step / 2 * (1 - 1e-12)) b += step;
    if (std::fabs(b) <= 1e-13 * step) b = 0;
    return b;
}

bool same(double a, double b, double step) { return std::fabs(a - b) <= 1e-9 * step; }

std::vector<double> distinctBases(const std::vector<double>& xs, double step)
{
    std::vector<double> bases;
    for (double x : xs) {
        const double b = reduced(x, step);
        bool known = false;
        for (double k : bases) known = known || same(k, b, step) || same(std::fabs(k - b), step, step);
        if (!known) bases.push_back(b);
    }
    std::sort(bases.begin(), bases.end());
    return bases;
}

}  // namespace

std::vector<PointEntry> pointFamilies(const std::vector<double>& xs, double period, bool shareStep)
{
    const std::vector<double> bases = distinctBases(xs, period);
    const std::size_t n = bases.size();
    // The shortest step period/m that maps the set of points onto itself
    // (the inflections of sin³x at kπ and ±0.955 + kπ within 2π).
    double step = period;
    // Only divisors of the base count are tried, largest first, so the shortest such step wins.
    // Without shareStep the loop never runs. Example: zeros of sin(2x) with bases 0 and π/2 and
    // period π give m = 2 and step π/2, then one base, 0.
    for (std::size_t m = shareStep ? n : 1; m >= 2; --m) {
        if (n % m != 0) continue;
        const double s = period / static_cast<double>(m);
        bool invariant = true;
        for (double b : bases) {
            const double shifted = reduced(b + s, period);
            bool found = false;
            for (double c : bases) found = found || same(c, shifted, period) || same(std::fabs(c - shifted), period, period);
            invariant = invariant && found;
        }
        if (invariant) {
            step = s;
            break;
        }
    }
    std::vector<PointEntry> out;
    for (double b : distinctBases(bases, step)) out.push_back({b, step});
    return out;
}

std::vector<Extremum> extremumFamilies(const std::vector<Extremum>& found, double period)
{
    std::vector<Extremum> out;
    for (const Extremum& e : found) {
        const double b = reduced(e.x, period);
        bool known = false;
        for (const Extremum& k : out) known = known || same(k.x, b, period) || same(std::fabs(k.x - b), period, period);
        if (!known) out.push_back({b, e.y, e.maximum, period});
    }
    std::sort(out.begin(), out.end(), [](const Extremum& a, const Extremum& b) { return a.x < b.x; });
    return out;
}

std::vector<IntervalEntry> intervalFamilies(const std::vector<Interval>& found, double lo, double hi, double period)
{
    std::vector<IntervalEntry> out;
    for (const Interval& i : found) {
        if (!i.from || !i.to) continue;
        // Copies that touch or pass an end of the stretch may be cut short, so they are left out.
        if (same(*i.from, lo, period) || same(*i.to, hi, period) || *i.from <= lo || *i.to >= hi) continue;
        const double mid = (*i.from + *i.to) / 2;
        // The shift puts the middle within half a period of 0.
        const double shift = -period * std::nearbyint(mid / period);
        Interval s = i;
        s.from = *i.from + shift;
        s.to = *i.to + shift;
        // Of two copies equally near 0, the one on the right.
        if (std::fabs((*s.from + *s.to) / 2 + period / 2) <= 1e-9 * period) {
            s.from = *s.from + period;
            s.to = *s.to + period;
        }
        if (std::fabs(*s.from) <= 1e-13 * period) s.from = 0.0;
        if (std::fabs(*s.to) <= 1e-13 * period) s.to = 0.0;
        bool known = false;
        for (const IntervalEntry& k : out)
            known = known || (same(*k.interval.from, *s.from, period) && same(*k.interval.to, *s.to, period));
        if (!known) out.push_back({s, period});
    }
    std::sort(out.begin(), out.end(),
              [](const IntervalEntry& a, const IntervalEntry& b) { return *a.interval.from < *b.interval.from; });
    return out;
}

}  // namespace zel::analysis
