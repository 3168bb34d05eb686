/*
 * Implements a real polynomial stored as coefficients from the constant term up, trimmed so that
 * the last stored coefficient is never 0 and degree() can be read from the size. Each arithmetic
 * operation builds a fresh coefficient vector and passes it through the constructor, which trims
 * it again. realRoots recurses on the derivative to split the line into stretches where the
 * polynomial is monotone, then bisects each stretch whose ends differ in sign.
 */
#include "analysis/polynomial.h"

#include <algorithm>
#include <cmath>

namespace zel::analysis {

Polynomial::Polynomial(std::vector<double> coefficients) : c_(std::move(coefficients)) { trim(); }

// Dropping trailing zeros after every construction keeps degree(), leading() and isZero() correct;
// e.g. {1, 2, 0} becomes 1 + 2x with degree 1.
void Polynomial::trim()
{
    while (!c_.empty() && c_.back() == 0) c_.pop_back();
}

double Polynomial::operator()(double x) const
{
    double v = 0;
    // Horner's scheme from the top coefficient: for 1 + 2x + 3x^2 at x = 2 it gives 3, then 3·2 +
    // 2 = 8, then 8·2 + 1 = 17.
    for (auto it = c_.rbegin(); it != c_.rend(); ++it) v = v * x + *it;
    return v;
}

double Polynomial::scaleAt(double x) const
{
    double v = 0;
    // The same Horner loop on absolute values, so no term can cancel another.
    for (auto it = c_.rbegin(); it != c_.rend(); ++it) v = v * std::fabs(x) + std::fabs(*it);
    return v;
}

Polynomial Polynomial::derivative() const
{
    std::vector<double> d;
    for (std::size_t k = 1; k < c_.size(); ++k) d.push_back(c_[k] * static_cast<double>(k));
    return Polynomial(std::move(d));
}

Polynomial operator+(const Polynomial& a, const Polynomial& b)
{
    std::vector<double> s(std::max(a.c_.size(), b.c_.size()), 0.0);
    for (std::size_t k = 0; k < s.size(); ++k) s[k] = a.coefficient(static_cast<int>(k)) + b.coefficient(static_cast<int>(k));
    return Polynomial(std::move(s));
}

Polynomial Polynomial::operator-() const
{
    std::vector<double> s = c_;
    for (double& v : s) v = -v;
    return Polynomial(std::move(s));
}

Polynomial operator-(const Polynomial& a, const Polynomial& b) { return a + (-b); }

Polynomial operator*(const Polynomial& a, const Polynomial& b)
{
    // An empty operand would make the size below wrap around, so a zero factor returns the zero
    // polynomial first.
    if (a.isZero() || b.isZero()) return {};
    std::vector<double> s(a.c_.size() + b.c_.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.c_.size(); ++i)
        for (std::size_t j = 0; j < b.c_.size(); ++j) s[i + j] += a.c_[i] * b.c_[j];
    return Polynomial(std::move(s));
}

Polynomial Polynomial::quotient(const Polynomial& divisor) const
{
    if (divisor.isZero() || degree() < divisor.degree()) return {};
    std::vector<double> rest = c_;
    const int n = degree(), m = divisor.degree();
    std::vector<double> q(static_cast<std::size_t>(n - m + 1), 0.0);
    // Long division from the top coefficient down: (x^2 − 1)/(x − 1) takes t = 1 at k = 1, which
    // leaves x − 1, then t = 1 at k = 0, so q = x + 1.
    for (int k = n - m; k >= 0; --k) {
        const double t = rest[static_cast<std::size_t>(k + m)] / divisor.leading();
        q[static_cast<std::size_t>(k)] = t;
        for (int j = 0; j <= m; ++j) rest[static_cast<std::size_t>(k + j)] -= t * divisor.coefficient(j);
    }
    return Polynomial(std::move(q));
}

namespace {

// Bisection to the last representable point between a and b, where p has
// opposite signs at the two ends.
double bisect(const Polynomial& p, double a, double b)
{
    double pa = p(a);
    for (int i = 0; i < 2000; ++i) {
        const double m = a + (b - a) / 2;
        // Stops once a and b are adjacent doubles, because the midpoint is then no longer strictly
        // between them; the 2000 cap only bounds the loop.
        if (m <= a || m >= b) break;
        const double pm = p(m);
        if (pm == 0) return m;
        if ((pm < 0) == (pa < 0)) {
            a = m;
            pa = pm;
        } else {
            b = m;
        }
    }
    // Of the two final ends, the one where |p| is smaller is returned.
    return std::fabs(p(a)) <= std::fabs(p(b)) ? a : b;
}

}  // namespace

std::vector<double> realRoots(const Polynomial& p)
{
    const int n = p.degree();
    if (n <= 0) return {};
    if (n == 1) return {-p.coefficient(0) / p.coefficient(1)};
    // Every real root lies within the Cauchy bound.
    double bound = 0;
    for (int k = 0; k < n; ++k) bound = std::max(bound, std::fabs(p.coefficient(k) / p.leading()));
    bound += 1;
    // The marks are −bound, the derivative's roots inside the bound, and bound. p is monotone
    // between neighbours, so each gap holds at most one root; e.g. for x^2 − 1 the bound is 2, the
    // marks are −2, 0, 2 with values 3, −1, 3, and the roots are −1 and 1.
    std::vector<double> marks{-bound};
    for (double c : realRoots(p.derivative()))
        if (c > -bound && c < bound) marks.push_back(c);
    marks.push_back(bound);
    std::vector<double> roots;
    auto touches = [&](double x) { return std::fabs(p(x)) <= 1e-12 * p.scaleAt(x); };
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const double x = marks[i];
        // An interior mark where p counts as 0 is itself a root, as with x^2 at 0, where the sign
        // does not change.
        if (i > 0 && i + 1 < marks.size() && touches(x)) roots.push_back(x);
        if (i + 1 == marks.size()) break;
        const double y = marks[i + 1];
        const double px = p(x), py = p(y);
        // A gap whose end already counts as 0 is skipped, so that root is not found a second time
        // by bisection.
        if (touches(x) || touches(y)) continue;
        if ((px < 0) != (py < 0)) roots.push_back(bisect(p, x, y));
    }
    std::sort(roots.begin(), roots.end());
    // Merges roots within a relative 1e-14 of each other, such as one root found from two
    // neighbouring gaps.
    roots.erase(std::unique(roots.begin(), roots.end(),
                            [](double a, double b) { return std::fabs(a - b) <= 1e-14 * std::max(1.0, std::fabs(a)); }),
                roots.end());
    return roots;
}

}  // namespace zel::analysis
