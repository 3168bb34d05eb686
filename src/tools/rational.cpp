/*
 * Implements exact fractions in lowest terms with a positive denominator. Every operation computes
 * in 128-bit integers and passes through fromWide, which normalises the sign, reduces by the gcd
 * and marks the result invalid when the denominator is zero or a part leaves the 64-bit range; an
 * invalid operand makes every result invalid. fromDecimal turns decimal texts with an optional
 * exponent into such fractions.
 */
#include "tools/rational.h"

#include <cctype>

namespace zel {

namespace {

__int128 gcdWide(__int128 a, __int128 b)
{
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

constexpr __int128 kMax = INT64_MAX;

}  // namespace

Rational Rational::invalid()
{
    Rational r;
    r.valid_ = false;
    return r;
}

Rational Rational::fromWide(__int128 n, __int128 d)
{
    if (d == 0) return invalid();
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Reducing before the range check lets a wide intermediate fit: 2^64 / 2^62 reduces to 4/1.
    const __int128 g = gcdWide(n, d);
    if (g > 1) {
        n /= g;
        d /= g;
    }
    if (n > kMax || n < -kMax || d > kMax) return invalid();
    Rational r;
    r.num_ = static_cast<std::int64_t>(n);
    r.den_ = static_cast<std::int64_t>(d);
    return r;
}

Rational Rational::fraction(std::int64_t n, std::int64_t d) { return fromWide(n, d); }

std::optional<Rational> Rational::fromDecimal(std::string_view text)
{
    std::size_t p = 0;
    bool negative = false;
    // A sign, then digits with at most one point form one integer, while scale counts digits after
    // the point: '-0.25' gives 25 with scale 2.
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    __int128 digits = 0;
    int scale = 0;
    bool any = false, point = false;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        any = true;
        // Checked before each step so the integer stays within 128 bits; a longer text is refused.
        if (digits > kMax) return std::nullopt;
        digits = digits * 10 + (c - '0');
        if (point) ++scale;
    }
    if (!any) return std::nullopt;
    int exponent = 0;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        bool negExp = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) negExp = text[p++] == '-';
        // An 'e' needs exponent digits after it, and exponents above 40 are refused.
        if (p >= text.size()) return std::nullopt;
        for (; p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])); ++p) {
            exponent = exponent * 10 + (text[p] - '0');
            if (exponent > 40) return std::nullopt;
        }
        if (negExp) exponent = -exponent;
    }
    if (p != text.size()) return std::nullopt;
    // '1E-05' has scale 0 - (-5) = 5, giving 1/100000; a positive scale grows the denominator, a
    // negative one the numerator.
    scale -= exponent;
    __int128 num = digits, den = 1;
    for (; scale > 0; --scale) {
        den *= 10;
        if (den > kMax * 10) return std::nullopt;
    }
    for (; scale < 0; ++scale) {
        num *= 10;
        if (num > kMax * 10) return std::nullopt;
    }
    const Rational r = fromWide(negative ? -num : num, den);
    if (!r.valid()) return std::nullopt;
    return r;
}

std::string Rational::text() const
{
    if (!valid_) return "?";
    if (den_ == 1) return std::to_string(num_);
    return std::to_string(num_) + "/" + std::to_string(den_);
}

Rational operator+(const Rational& a, const Rational& b)
{
    if (!a.valid_ || !b.valid_) return Rational::invalid();
    return Rational::fromWide(static_cast<__int128>(a.num_) * b.den_ + static_cast<__int128>(b.num_) * a.den_,
                              static_cast<__int128>(a.den_) * b.den_);
}

Rational operator-(const Rational& a, const Rational& b) { return a + (-b); }

Rational operator*(const Rational& a, const Rational& b)
{
    if (!a.valid_ || !b.valid_) return Rational::invalid();
    return Rational::fromWide(static_cast<__int128>(a.num_) * b.num_, static_cast<__int128>(a.den_) * b.den_);
}

Rational operator/(const Rational& a, const Rational& b)
{
    if (!a.valid_ || !b.valid_ || b.num_ == 0) return Rational::invalid();
    return Rational::fromWide(static_cast<__int128>(a.num_) * b.den_, static_cast<__int128>(a.den_) * b.num_);
}

Rational Rational::operator-() const
{
    Rational r = *this;
    r.num_ = -r.num_;
    return r;
}

bool operator==(const Rational& a, const Rational& b)
{
    // Fractions are kept reduced, so equal values have equal parts and the fields compare
    // directly.
    return a.valid_ == b.valid_ && a.num_ == b.num_ && a.den_ == b.den_;
}

bool operator<(const Rational& a, const Rational& b)
{
    // Cross-multiplying keeps the order because denominators are positive, and 128 bits hold the
    // products.
    return static_cast<__int128>(a.num_) * b.den_ < static_cast<__int128>(b.num_) * a.den_;
}

}  // namespace zel
