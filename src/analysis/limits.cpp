#include "analysis/limits.h"

#include <cmath>
#include <vector>

namespace zel::analysis {

Limit limitOfSequence(const double* v, int n)
{
    // An overflow (no value, or an infinity of the same sign) after steady
    // growth is growth without bound: the values before it decide.
    for (int i = 0; i < n; ++i) {
        if (std::isfinite(v[i])) continue;
        if (i < 4) return {};
        const Limit before = limitOfSequence(v, i);
        const bool same = std::isnan(v[i]) || (v[i] > 0) == (before.kind == Limit::Kind::PlusInfinity);
        return before.infinite() && same ? before : Limit{};
    }
    // Growing without bound: the size grows at every step with one sign, and
    // the steps do not die away as they do towards a finite limit: either
    // the values are large and the steps keep most of their size, or the
    // steps keep their full size (log x as x doubles).
    bool growing = true;
    double slowest = 1e300;
    for (int i = 1; i < n && growing; ++i) {
        growing = std::fabs(v[i]) > std::fabs(v[i - 1]) && (v[i] > 0) == (v[0] > 0);
        if (i >= 2) slowest = std::min(slowest, std::fabs(v[i] - v[i - 1]) / std::fabs(v[i - 1] - v[i - 2]));
    }
    if (growing && n >= 3 && (slowest >= 0.97 || (slowest >= 0.7 && std::fabs(v[n - 1]) > 10)))
        return {v[0] > 0 ? Limit::Kind::PlusInfinity : Limit::Kind::MinusInfinity, 0};
    // Settling: the last steps are tiny against the values and still shrink.
    const double last = v[n - 1];
    const double scale = 1 + std::fabs(last);
    const double d1 = std::fabs(v[n - 1] - v[n - 2]), d2 = std::fabs(v[n - 2] - v[n - 3]);
    if (d1 <= 1e-7 * scale && d2 <= 1e-5 * scale) {
        double value = last;
        // Steps that halve each time (an error like c/x as x doubles) leave
        // one more such step to go.
        if (d2 > 0 && d1 / d2 > 0.45 && d1 / d2 < 0.55 && (v[n - 1] - v[n - 2]) * (v[n - 2] - v[n - 3]) > 0)
            value = last + (v[n - 1] - v[n - 2]);
        // A limit a few ulps from a whole number or from 0 is that number.
        if (std::fabs(value - std::nearbyint(value)) <= 1e-9 * scale) value = std::nearbyint(value);
        return {Limit::Kind::Finite, value};
    }
    return {};
}

Limit limitAt(const RealFunction& f, double a, int side)
{
    const double scale = std::max(1.0, std::fabs(a));
    std::vector<double> v;
    for (int k = 3; k <= 13; ++k) v.push_back(f(a + side * scale * std::pow(10.0, -k)));
    return limitOfSequence(v.data(), static_cast<int>(v.size()));
}

Limit limitAtInfinity(const RealFunction& f, int side)
{
    std::vector<double> v;
    for (int k = 3; k <= 30; ++k) v.push_back(f(side * std::ldexp(1.0, k)));
    return limitOfSequence(v.data(), static_cast<int>(v.size()));
}

}  // namespace zel::analysis
