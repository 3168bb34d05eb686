#pragma once

// Polynomials with real coefficients and their real roots, for the parts of
// a function the analysis can treat exactly (polynomials and quotients of
// them).

#include <vector>

namespace zel::analysis {

// Coefficients from the constant term up; no trailing zero coefficient
// (the zero polynomial has none).
class Polynomial {
public:
    Polynomial() = default;
    explicit Polynomial(std::vector<double> coefficients);
    static Polynomial constant(double c) { return Polynomial({c}); }
    static Polynomial x() { return Polynomial({0, 1}); }

    int degree() const { return static_cast<int>(c_.size()) - 1; }  // -1 for zero
    bool isZero() const { return c_.empty(); }
    double coefficient(int k) const { return k >= 0 && k < static_cast<int>(c_.size()) ? c_[static_cast<std::size_t>(k)] : 0.0; }
    double leading() const { return c_.empty() ? 0.0 : c_.back(); }
    const std::vector<double>& coefficients() const { return c_; }

    double operator()(double x) const;
    // The sum of |a_k x^k|: the size against which a value counts as 0.
    double scaleAt(double x) const;
    Polynomial derivative() const;

    friend Polynomial operator+(const Polynomial& a, const Polynomial& b);
    friend Polynomial operator-(const Polynomial& a, const Polynomial& b);
    friend Polynomial operator*(const Polynomial& a, const Polynomial& b);
    Polynomial operator-() const;

    // The quotient of a division (the remainder dropped).
    Polynomial quotient(const Polynomial& divisor) const;

private:
    void trim();
    std::vector<double> c_;
};

// The distinct real roots in increasing order, each to about the last bit:
// sign changes between the roots of the derivative, and the derivative's
// roots where the polynomial touches 0. The zero polynomial has none.
std::vector<double> realRoots(const Polynomial& p);

}  // namespace zel::analysis
