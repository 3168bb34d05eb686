#include "engine/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zel {

double roundHalfEven(double v)
{
    return std::nearbyint(v);  // the default rounding mode rounds halves to even
}

std::string formatNumber(double v)
{
    return formatNumber(v, 15);
}

std::string formatNumber(double v, int digits)
{
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    if (v == 0) return "0";

    // Round to the wanted significant digits first; the exponent of the
    // rounded value decides the form (9.9999999999999999 becomes 10).
    // std::to_chars and std::from_chars ignore the C locale, which Qt sets
    // from the environment: a decimal comma never creeps in.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    std::string s(buf, written.ptr);
    const auto ePos = s.find('e');
    std::string mantissa = s.substr(0, ePos);
    const int exponent = std::atoi(s.c_str() + ePos + 1);

    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digitsOnly;
    for (char c : mantissa)
        if (c != '.') digitsOnly += c;
    while (digitsOnly.size() > 1 && digitsOnly.back() == '0') digitsOnly.pop_back();

    // Built by appending: GCC 12 warns wrongly about "literal" + string.
    std::string out;
    if (negative) out += '-';
    if (exponent >= 15 || exponent <= -5) {
        out += digitsOnly[0];
        if (digitsOnly.size() > 1) out.append(".").append(digitsOnly, 1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += e;
    } else if (exponent < 0) {
        out.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digitsOnly);
    } else {
        const size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digitsOnly.size() <= intLen) {
            out.append(digitsOnly).append(intLen - digitsOnly.size(), '0');
        } else {
            out.append(digitsOnly, 0, intLen).append(".").append(digitsOnly, intLen);
        }
    }
    return out;
}

namespace {

// Length of the decimal number at the start of `t` (optional sign, digits,
// one point, optional exponent), 0 when there is none.
size_t numberPrefixLength(std::string_view t)
{
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i;
}

std::string_view trimBlanks(std::string_view t)
{
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

}  // namespace

double decimalValue(std::string_view number)
{
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the double range: an infinity of the right sign, as strtod gives.
        const bool negative = !number.empty() && number.front() == '-';
        const size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && number.find('-', e) != std::string_view::npos;
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    (void)ptr;
    return value;
}

double leadingNumber(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    const size_t n = numberPrefixLength(text);
    return n == 0 ? 0.0 : decimalValue(text.substr(0, n));
}

std::optional<double> parseNumber(std::string_view text)
{
    text = trimBlanks(text);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = trimBlanks(text.substr(1, text.size() - 2));
    if (text.empty()) return std::nullopt;
    const size_t n = numberPrefixLength(text);
    if (n == 0 || n != text.size()) return std::nullopt;
    const double v = decimalValue(text);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

bool readsAsNumber(std::string_view text)
{
    return parseNumber(text).has_value();
}

}  // namespace zel
