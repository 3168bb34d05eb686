#include "engine/integration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace zel {

namespace {

// The 15-point Kronrod rule on [-1, 1] and the 7-point Gauss rule whose
// nodes are its odd-numbered ones.
constexpr std::array<double, 8> kNodes = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851, 0.864864423359769072789712788640926,
    0.741531185599394439863864773280788, 0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr std::array<double, 8> kKronrod = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204, 0.104790010322250183839876322541518,
    0.140653259715525918745189590510238, 0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr std::array<double, 4> kGauss = {0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
                                          0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// The integral of f and of |f| over one stretch.
struct Sum {
    double value = 0;
    double area = 0;
    Sum& operator+=(const Sum& o)
    {
        value += o.value;
        area += o.area;
        return *this;
    }
};

struct Rule {
    Sum kronrod;
    double error = 0;  // the larger difference of the two rules, for f and |f|
    bool finite = true;
};

Rule gaussKronrod(const RealFunction& f, double a, double b)
{
    const double c = (a + b) / 2, h = (b - a) / 2;
    Rule r;
    double gauss = 0, gaussAbs = 0;
    for (std::size_t i = 0; i < kNodes.size(); ++i) {
        const double d = h * kNodes[i];
        const bool centre = i + 1 == kNodes.size();
        const double f1 = f(c - d), f2 = centre ? 0 : f(c + d);
        if (!std::isfinite(f1) || !std::isfinite(f2)) {
            r.finite = false;
            return r;
        }
        const double s = f1 + f2, sa = std::abs(f1) + std::abs(f2);
        r.kronrod.value += kKronrod[i] * s;
        r.kronrod.area += kKronrod[i] * sa;
        if (i % 2 == 1) {
            gauss += kGauss[i / 2] * s;
            gaussAbs += kGauss[i / 2] * sa;
        }
    }
    r.kronrod.value *= h;
    r.kronrod.area *= std::abs(h);
    gauss *= h;
    gaussAbs *= std::abs(h);
    r.error = std::max(std::abs(r.kronrod.value - gauss), std::abs(r.kronrod.area - gaussAbs));
    return r;
}

// What went wrong on a stretch: nothing, or where it would not converge.
struct Trouble {
    double at = 0;
    double width = 0;
};

class Integrator {
public:
    explicit Integrator(const RealFunction& f) : f_(f) {}

    // The integral over [p, q] where f is smooth inside, by recursive
    // bisection down to `tolerance` (absolute, for the whole of [p, q]).
    std::optional<Sum> smooth(double p, double q, double tolerance, Trouble& trouble)
    {
        evaluations_ = 0;
        return bisect(p, q, tolerance, 0, trouble);
    }

    // The integral over the stretch from m towards p (either side), where f
    // may be singular at p: dyadic shells, each integrated smoothly, summed
    // while they matter. Divergent when they stop shrinking.
    enum class Shells { Converged, Divergent, Trouble };
    Shells towards(double p, double m, double scale, Sum& sum, Trouble& trouble)
    {
        const double w = m - p;
        double previous = NAN;
        Sum last;  // the last shell, oriented from p
        std::vector<double> ratios;
        for (int k = 0; k < 1100; ++k) {
            const double outer = p + std::ldexp(w, -k), inner = p + std::ldexp(w, -k - 1);
            if (inner == outer || inner == p) break;
            // Away from 0, x - p loses its digits near p: below 1e-9 |p|
            // the rest is the tail of the shells so far.
            if (p != 0 && std::abs(outer - p) <= 1e-9 * std::abs(p) && k >= 8) break;
            const double lo = std::min(inner, outer), hi = std::max(inner, outer);
            const std::optional<Sum> shell = smooth(lo, hi, 1e-3 * kIntegralTolerance * std::max(scale, 1e-300), trouble);
            // Close to p the shells may reach what the doubles resolve
            // (values that overflow, or x too coarse for the steep f).
            if (!shell && (k >= 20 || std::abs(outer - p) <= 1e-3 * std::abs(p))) break;
            if (!shell) return Shells::Trouble;
            last = w > 0 ? *shell : Sum{-shell->value, shell->area};
            sum += last;
            const double size = shell->area;
            if (k >= 8 && size <= 1e-18 * std::max(sum.area, 1e-300)) return Shells::Converged;
            if (std::isfinite(previous) && previous > 0) ratios.push_back(size / previous);
            previous = size;
            if (size == 0 && k >= 8) return Shells::Converged;
        }
        // The shells reached the resolution of the doubles: the rest is
        // the tail of a geometric series when they shrink, else divergent.
        if (ratios.size() < 4) return Shells::Converged;
        std::vector<double> recent(ratios.end() - 4, ratios.end());
        std::sort(recent.begin(), recent.end());
        const double r = (recent[1] + recent[2]) / 2;
        if (!(r < 0.95)) return Shells::Divergent;
        sum.value += last.value * r / (1 - r);
        sum.area += last.area * r / (1 - r);
        return Shells::Converged;
    }

private:
    std::optional<Sum> bisect(double p, double q, double tolerance, int depth, Trouble& trouble)
    {
        const Rule r = gaussKronrod(f_, p, q);
        evaluations_ += 15;
        if (r.finite && (r.error <= tolerance || r.error <= 1e-15 * r.kronrod.area)) return r.kronrod;
        const double m = (p + q) / 2;
        if (depth >= kMaxDepth || evaluations_ > kBudget || !(m > std::min(p, q) && m < std::max(p, q))) {
            trouble = {m, std::abs(q - p)};
            return std::nullopt;
        }
        const std::optional<Sum> left = bisect(p, m, tolerance / 2, depth + 1, trouble);
        if (!left) return std::nullopt;
        const std::optional<Sum> right = bisect(m, q, tolerance / 2, depth + 1, trouble);
        if (!right) return std::nullopt;
        Sum s = *left;
        return s += *right;
    }

    static constexpr int kMaxDepth = 60;
    // Evaluations of one integral at most: a singularity the search did
    // not place is given up on in time.
    static constexpr long kBudget = 400000;
    long evaluations_ = 0;
    const RealFunction& f_;
};

bool finiteAt(const RealFunction& f, double x) { return std::isfinite(f(x)); }

// The place of a singularity near c (found where the quadrature would not
// converge, within `width`): a pole where f changes sign is bisected to
// neighbouring doubles, one without a change of sign is where |f| is
// largest. Returns the two sides of the place (equal when it is one double).
std::pair<double, double> locate(const RealFunction& f, double a, double b)
{
    const double fa = f(a), fb = f(b);
    if (std::isfinite(fa) && std::isfinite(fb) && fa * fb < 0) {
        for (int i = 0; i < 2200; ++i) {
            const double m = a + (b - a) / 2;
            if (m <= a || m >= b) break;
            const double fm = f(m);
            if (!std::isfinite(fm)) return {m, m};
            (fm * fa > 0 ? a : b) = m;
        }
        return {a, b};
    }
    for (int i = 0; i < 3000 && b - a > 0; ++i) {
        const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
        if (!(m1 > a && m2 < b && m1 < m2)) break;
        const double g1 = std::abs(f(m1)), g2 = std::abs(f(m2));
        if (!std::isfinite(g1)) return {m1, m1};
        if (!std::isfinite(g2)) return {m2, m2};
        (g1 < g2 ? a : b) = g1 < g2 ? m1 : m2;
    }
    const double m = a + (b - a) / 2;
    return {m, m};
}

}  // namespace

IntegralResult integrate(const RealFunction& f, double a, double b, const std::vector<double>& breaks)
{
    IntegralResult result;
    if (!std::isfinite(a) || !std::isfinite(b)) return result;
    if (a == b) {
        result.status = IntegralResult::Status::Value;
        return result;
    }
    const double sign = a < b ? 1 : -1;
    const double lo = std::min(a, b), hi = std::max(a, b);

    // A stretch without values: on a grid, two neighbouring points without
    // one. A single point without a value is a singularity to split at.
    constexpr int kGrid = 2048;
    std::set<double> singular;
    std::set<double> cuts{lo, hi};
    bool previousMissing = false;
    for (int i = 0; i <= kGrid; ++i) {
        const double x = i == kGrid ? hi : lo + (hi - lo) * i / kGrid;
        const bool missing = !finiteAt(f, x);
        if (missing && previousMissing) return result;
        if (missing) singular.insert(x), cuts.insert(x);
        previousMissing = missing;
    }
    for (const double x : breaks)
        if (x > lo && x < hi) cuts.insert(x);

    // Poles between grid points: |f| far above its neighbours two points
    // away on both sides (a smooth maximum is not), placed by bisection on
    // the change of sign, else where |f| is largest.
    std::vector<double> grid(kGrid + 1);
    for (int i = 0; i <= kGrid; ++i) grid[static_cast<std::size_t>(i)] = std::abs(f(i == kGrid ? hi : lo + (hi - lo) * i / kGrid));
    const auto gridX = [&](int i) { return i >= kGrid ? hi : lo + (hi - lo) * i / kGrid; };
    for (int i = 2; i + 2 <= kGrid; ++i) {
        const auto g = [&](int k) { return grid[static_cast<std::size_t>(k)]; };
        if (!std::isfinite(g(i)) || !(g(i) >= g(i - 1) && g(i) >= g(i + 1))) continue;
        if (!(g(i) > 2.5 * g(i - 2) && g(i) > 2.5 * g(i + 2))) continue;
        const auto [left, right] = locate(f, gridX(i - 1), gridX(i + 1));
        for (const double x : {left, right})
            if (x > lo && x < hi) singular.insert(x), cuts.insert(x);
    }

    // A rough scale of the integral, for the absolute tolerance.
    double scale = 0;
    for (int i = 0; i < kGrid; ++i) {
        const double v = f(lo + (hi - lo) * (i + 0.5) / kGrid);
        if (std::isfinite(v)) scale += std::abs(v) * (hi - lo) / kGrid;
    }

    Integrator integrator(f);
    for (int round = 0; round < 64; ++round) {
        Sum total;
        bool again = false;
        for (auto it = cuts.begin(); std::next(it) != cuts.end() && !again; ++it) {
            const double p = *it, q = *std::next(it);
            if (!(p < q)) continue;
            const bool singularP = singular.count(p) > 0, singularQ = singular.count(q) > 0;
            Trouble trouble;
            bool troubled = false;
            if (!singularP && !singularQ) {
                const std::optional<Sum> s = integrator.smooth(p, q, kIntegralTolerance * std::max(scale, 1e-300), trouble);
                if (s) total += *s;
                else troubled = true;
            } else {
                const double m = p + (q - p) / 2;
                for (const auto& [end, singularEnd, other] : {std::tuple{p, singularP, m}, std::tuple{q, singularQ, m}}) {
                    if (troubled) break;
                    Sum s;
                    if (singularEnd) {
                        const auto shells = integrator.towards(end, other, scale, s, trouble);
                        if (shells == Integrator::Shells::Divergent) {
                            result.status = IntegralResult::Status::Divergent;
                            result.singularAt = end;
                            return result;
                        }
                        troubled = shells == Integrator::Shells::Trouble;
                    } else {
                        const std::optional<Sum> part = integrator.smooth(std::min(end, other), std::max(end, other),
                                                                        kIntegralTolerance * std::max(scale, 1e-300), trouble);
                        if (part) s = end < other ? *part : Sum{-part->value, part->area};
                        else troubled = true;
                    }
                    // Shells from the far end run towards it: the sum is
                    // from `end` to the middle, signed that way.
                    if (!troubled) total += end < other ? s : Sum{-s.value, s.area};
                }
            }
            if (troubled) {
                // A singularity the grid did not see: split there and start
                // again. Values missing all around it are a gap.
                int missing = 0;
                for (int k = -4; k <= 4; ++k)
                    missing += !finiteAt(f, std::clamp(trouble.at + k * trouble.width / 8, lo, hi));
                if (missing >= 3) return result;
                const double w = std::max(trouble.width, 4 * std::abs(std::nextafter(trouble.at, INFINITY) - trouble.at));
                const auto [left, right] = locate(f, std::max(lo, trouble.at - w), std::min(hi, trouble.at + w));
                if (singular.count(left) && singular.count(right)) {
                    result.status = IntegralResult::Status::Divergent;
                    result.singularAt = left;
                    return result;
                }
                for (const double x : {left, right})
                    if (x > lo && x < hi) singular.insert(x), cuts.insert(x);
                again = true;
            }
        }
        if (!again) {
            result.status = IntegralResult::Status::Value;
            result.value = sign * total.value;
            result.area = total.area;
            return result;
        }
    }
    return result;
}

}  // namespace zel
