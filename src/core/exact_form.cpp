#include "core/exact_form.h"

#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <numeric>

namespace zel {

namespace {

constexpr double kTolerance = 1e-12;

// The square-free radicands the search tries.
constexpr std::array<int, 19> kRadicands = {2, 3, 5, 6, 7, 10, 11, 13, 14, 15, 17, 19, 21, 22, 23, 26, 29, 30, 33};

bool agrees(double candidate, double value)
{
    return std::fabs(candidate - value) <= kTolerance * std::fabs(value);
}

struct Fraction {
    std::int64_t num = 0;
    std::int64_t den = 1;
};

// The fraction with the smallest denominator ≤ maxDen and numerator within
// ±maxNum whose value agrees with `value` to the relative tolerance measured
// against `scale` (the value the caller finally compares: the whole number
// when `value` is one part of it).
std::optional<Fraction> fractionOf(double value, int maxDen, double maxNum, double scale)
{
    if (!std::isfinite(value) || std::fabs(value) > maxNum) return std::nullopt;
    const double tol = kTolerance * std::fabs(scale);
    // Fractions with denominators up to q lie about 1/q² apart: beyond
    // sqrt(1e-4 / tol) nearly any value would lie within the tolerance of
    // one of them, and finding one would prove nothing.
    const double cap = std::sqrt(1e-4 / tol);
    if (cap < maxDen) maxDen = std::max(1, static_cast<int>(cap));
    for (int q = 1; q <= maxDen; ++q) {
        const double p = std::nearbyint(value * q);
        if (std::fabs(p) > maxNum * q) continue;
        if (std::fabs(p / q - value) <= tol) {
            const auto pi = static_cast<std::int64_t>(p);
            if (std::gcd(pi, static_cast<std::int64_t>(q)) != 1) continue;  // found at its reduced q already
            return Fraction{pi, q};
        }
    }
    return std::nullopt;
}

std::string integerText(std::int64_t n) { return std::to_string(n); }

std::string fractionText(Fraction f)
{
    std::string s = integerText(f.num);
    if (f.den != 1) {
        s += '/';
        s += integerText(f.den);
    }
    return s;
}

// coefficient·symbol with the coefficient p/q written around it: "π",
// "-π", "2π/3", "√2/2", "3ln2/2".
std::string termText(Fraction f, const std::string& symbol)
{
    std::string s;
    if (f.num < 0) s += "-";
    const std::int64_t a = std::llabs(f.num);
    if (a != 1) s += integerText(a);
    s += symbol;
    if (f.den != 1) {
        s += '/';
        s += integerText(f.den);
    }
    return s;
}

// Two terms joined as a textbook writes them: the positive term first
// ("√3 - 1", "2 - √3", "1 + π/4", "-1 - √3").
std::string sumText(const std::string& first, bool firstNegative, const std::string& second, bool secondNegative)
{
    auto bare = [](const std::string& t, bool negative) { return negative ? t.substr(1) : t; };
    if (firstNegative && !secondNegative) return second + " - " + bare(first, true);
    return first + (secondNegative ? " - " : " + ") + bare(second, secondNegative);
}

std::optional<std::string> rational(double v)
{
    if (std::fabs(v) < 1e15 && v == std::nearbyint(v)) return integerText(static_cast<std::int64_t>(v));
    if (auto f = fractionOf(v, 1000, 1e9, v)) return fractionText(*f);
    return std::nullopt;
}

std::optional<std::string> piMultiple(double v)
{
    if (auto f = fractionOf(v / std::numbers::pi, 24, 2000, v / std::numbers::pi)) return termText(*f, "π");
    return std::nullopt;
}

std::optional<std::string> rootMultiple(double v)
{
    for (int b : kRadicands) {
        const double r = std::sqrt(static_cast<double>(b));
        if (auto f = fractionOf(v / r, 60, 200, v / r)) return termText(*f, "√" + std::to_string(b));
    }
    return std::nullopt;
}

// (p + q√b)/d with small integers, written over the common denominator:
// "1 + √3", "2 - √3", "(1 + √5)/2", "(√3 - 1)/2".
std::optional<std::string> rationalPlusRoot(double v)
{
    for (int b : kRadicands) {
        const double r = std::sqrt(static_cast<double>(b));
        for (int d = 1; d <= 12; ++d) {
            for (int q = -12; q <= 12; ++q) {
                if (q == 0) continue;
                const double rest = v * d - q * r;
                const double p = std::nearbyint(rest);
                if (p == 0 || std::fabs(p) > 1000) continue;
                if (!agrees((p + q * r) / d, v)) continue;
                const auto pi = static_cast<std::int64_t>(p);
                if (std::gcd(std::gcd(pi, static_cast<std::int64_t>(q)), static_cast<std::int64_t>(d)) != 1) continue;
                const std::string root = termText(Fraction{q, 1}, "√" + std::to_string(b));
                std::string s = sumText(integerText(pi), pi < 0, root, q < 0);
                if (d != 1) s = "(" + s + ")/" + integerText(d);
                return s;
            }
        }
    }
    return std::nullopt;
}

// A rational plus a rational multiple of a constant: "π/2 - 1", "1 + π/4",
// "2 - 2ln2".
std::optional<std::string> rationalPlusTerm(double v, double constant, const std::string& symbol, int maxDen, int maxNum,
                                             int restDen)
{
    for (int q = 1; q <= maxDen; ++q) {
        for (int p = -maxNum; p <= maxNum; ++p) {
            if (p == 0 || std::gcd(p, q) != 1) continue;
            const double term = p * constant / q;
            const double rest = v - term;
            if (std::fabs(rest) < 1e-9 * std::fabs(v)) continue;  // the term alone: another form
            const auto f = fractionOf(rest, restDen, 1000, v);
            if (!f || f->num == 0) continue;
            if (!agrees(static_cast<double>(f->num) / static_cast<double>(f->den) + term, v)) continue;
            return sumText(fractionText(*f), f->num < 0, termText(Fraction{p, q}, symbol), p < 0);
        }
    }
    return std::nullopt;
}

std::optional<std::string> logarithm(double v)
{
    for (int n = 2; n <= 100; ++n) {
        const double ln = std::log(static_cast<double>(n));
        if (auto f = fractionOf(v / ln, 3, 3, v / ln)) return termText(*f, "ln" + std::to_string(n));
    }
    for (int n = 2; n <= 100; ++n) {
        if (n % 10 == 0) continue;
        const double lg = std::log10(static_cast<double>(n));
        if (agrees(lg, v)) return "lg" + std::to_string(n);
        if (agrees(-lg, v)) return "-lg" + std::to_string(n);
    }
    for (int n : {2, 3, 5, 7}) {
        const double ln = std::log(static_cast<double>(n));
        if (auto s = rationalPlusTerm(v, ln, "ln" + std::to_string(n), 2, 6, 6)) return s;
    }
    return std::nullopt;
}

std::string ePowerText(Fraction s)
{
    if (s.num == 1 && s.den == 1) return "e";
    if (s.num == 1 && s.den == 2) return "√e";
    if (s.den == 1) return "e^" + integerText(s.num);
    return "e^(" + fractionText(s) + ")";
}

// c·e^s with small rationals c and s ≠ 0: "e^2", "1/e", "2/e", "-4/e^2",
// "e^(1/3)".
std::optional<std::string> ePower(double v)
{
    for (int sd = 1; sd <= 6; ++sd) {
        for (int sn = -30; sn <= 30; ++sn) {
            if (sn == 0 || std::gcd(sn, sd) != 1) continue;
            const double power = std::exp(static_cast<double>(sn) / sd);
            const auto c = fractionOf(v / power, 12, 12, v / power);
            if (!c) continue;
            const Fraction s{std::abs(sn), sd};
            std::string num = c->num < 0 ? "-" : "";
            const std::int64_t a = std::llabs(c->num);
            std::string den = c->den != 1 ? integerText(c->den) : "";
            if (sn > 0) {
                num += (a != 1 ? integerText(a) : "") + ePowerText(s);
            } else {
                num += integerText(a);
                den += ePowerText(s);
            }
            if (den.empty()) return num;
            const bool product = c->den != 1 && sn < 0;
            return num + "/" + (product ? "(" + den + ")" : den);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> exactForm(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0) return std::string("0");
    // Beyond these magnitudes only exact integers are told; a tiny number
    // is left as computed: a fraction search would call noise a form.
    if (std::fabs(value) < 1e-6) return std::nullopt;
    if (std::fabs(value) > 1e9) {
        if (std::fabs(value) < 1e15 && value == std::nearbyint(value)) return integerText(static_cast<std::int64_t>(value));
        return std::nullopt;
    }
    if (auto s = rational(value)) return s;
    if (auto s = piMultiple(value)) return s;
    if (auto s = rootMultiple(value)) return s;
    if (auto s = rationalPlusRoot(value)) return s;
    if (auto s = rationalPlusTerm(value, std::numbers::pi, "π", 12, 24, 12)) return s;
    if (auto s = logarithm(value)) return s;
    if (auto s = ePower(value)) return s;
    return std::nullopt;
}

std::string shortDecimal(double value)
{
    if (value == 0) return "0";  // -0 too
    return formatNumber(value, 6);
}

std::string exactAndDecimal(double value)
{
    const std::string decimal = shortDecimal(value);
    const auto exact = exactForm(value);
    if (!exact) return decimal;
    // A short terminating decimal is exact already (0.75, 2.5, 3), also
    // for a value a rounding away from it (the recogniser accepted it as
    // that number).
    if (std::fabs(decimalValue(decimal) - value) <= kTolerance * std::fabs(value) || *exact == decimal) return decimal;
    return *exact + " ≈ " + decimal;
}

}  // namespace zel
