#pragma once

// Exact fractions for the linear programming of regions: inputs are linear
// with decimal coefficients, so every vertex and optimum is a fraction.
// Numerator and denominator are 64-bit; a result beyond them makes the
// fraction invalid (and every fraction computed from it), so a caller can
// say "无法确定" rather than show a wrong number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

class Rational {
public:
    Rational() = default;
    Rational(std::int64_t n) : num_(n) {}  // NOLINT: a whole number is a fraction
    static Rational fraction(std::int64_t n, std::int64_t d);
    static Rational invalid();
    // A decimal text ("2", "-0.25", "1E-05", "3.14159265358979").
    static std::optional<Rational> fromDecimal(std::string_view text);

    bool valid() const { return valid_; }
    std::int64_t numerator() const { return num_; }
    std::int64_t denominator() const { return den_; }
    double toDouble() const { return static_cast<double>(num_) / static_cast<double>(den_); }
    bool isZero() const { return valid_ && num_ == 0; }
    int sign() const { return num_ > 0 ? 1 : num_ < 0 ? -1 : 0; }

    // "3", "-3/4".
    std::string text() const;

    friend Rational operator+(const Rational& a, const Rational& b);
    friend Rational operator-(const Rational& a, const Rational& b);
    friend Rational operator*(const Rational& a, const Rational& b);
    friend Rational operator/(const Rational& a, const Rational& b);  // invalid for b = 0
    Rational operator-() const;
    friend bool operator==(const Rational& a, const Rational& b);
    // Ordering of two valid fractions.
    friend bool operator<(const Rational& a, const Rational& b);

private:
    static Rational fromWide(__int128 n, __int128 d);
    std::int64_t num_ = 0;
    std::int64_t den_ = 1;
    bool valid_ = true;
};

}  // namespace zel
