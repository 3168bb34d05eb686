/*
 * Turns doubles into the program's decimal text and reads decimal text back, the same way in any
 * locale, through std::to_chars and std::from_chars. formatNumber rounds to significant digits
 * first and picks plain or exponent form from the rounded exponent; plainNumberText spells that
 * exponent form out in digits. scanNumber does all the reading: decimalValue, leadingNumber,
 * exactNumber and parseNumber only skip blanks, strip parentheses or demand the whole text around
 * it. The 15-digit texts of pi and e read back as the full doubles, so formatNumber's text of pi
 * or e round-trips exactly.
 */
#include "core/number_text.h"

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
    // Caught first because the steps below need a text with an 'e' exponent, which to_chars gives
    // only for finite values; -0 equals 0, so it also prints as "0".
    if (v == 0) return "0";

    // Round to the wanted significant digits first; the exponent of the
    // rounded value decides the form (9.9999999999999999 becomes 10).
    // std::to_chars and std::from_chars ignore the C locale, which Qt sets
    // from the environment: a decimal comma never creeps in.
    char buf[64];
    // Scientific form with digits - 1 places after the point gives exactly `digits` significant
    // digits: 1234.5678 at 15 gives "1.23456780000000e+03".
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    std::string s(buf, written.ptr);
    const auto ePos = s.find('e');
    std::string mantissa = s.substr(0, ePos);
    const int exponent = std::atoi(s.c_str() + ePos + 1);

    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    // The significant digits without sign or point, trailing zeros dropped but one always kept:
    // "1.50000000000000" becomes "15".
    std::string digitsOnly;
    for (char c : mantissa)
        if (c != '.') digitsOnly += c;
    while (digitsOnly.size() > 1 && digitsOnly.back() == '0') digitsOnly.pop_back();

    // Built by appending: GCC 12 warns wrongly about "literal" + string.
    std::string out;
    if (negative) out += '-';
    // 0.000015 gives digits "15" and exponent -5, so "1.5E-05"; %02d pads the exponent to at least
    // two digits ("1E+15", "1E+300").
    if (exponent >= 15 || exponent <= -5) {
        out += digitsOnly[0];
        if (digitsOnly.size() > 1) out.append(".").append(digitsOnly, 1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += e;
    } else if (exponent < 0) {
        // Below 1 the point is followed by -exponent - 1 zeros: 0.0123 has exponent -2, one zero,
        // "0.0123".
        out.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digitsOnly);
    } else {
        // The integer part has exponent + 1 digits; zeros fill it when fewer digits remain (1200:
        // "12" and intLen 4 give "1200"), otherwise the rest follows a point (1234.5 gives "1234"
        // and "5").
        const size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digitsOnly.size() <= intLen) {
            out.append(digitsOnly).append(intLen - digitsOnly.size(), '0');
        } else {
            out.append(digitsOnly, 0, intLen).append(".").append(digitsOnly, intLen);
        }
    }
    return out;
}

std::string plainNumberText(double v)
{
    std::string t = formatNumber(v);
    const auto ePos = t.find('E');
    if (ePos == std::string::npos) return t;
    const int exponent = std::atoi(t.c_str() + ePos + 1);
    std::string mantissa = t.substr(0, ePos);
    std::string out;
    if (mantissa[0] == '-') {
        out += '-';
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    if (exponent < 0) {
        out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    } else {
        // The exponent form only appears from exponent 15 up, so the integer part (16 digits or
        // more) is never shorter than the 15 digits: "1.23456789012346E+17" becomes
        // "123456789012346000".
        const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        out.append(digits).append(intLen > digits.size() ? intLen - digits.size() : 0, '0');
    }
    return out;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The 15-digit texts of pi and e, as doubles.
const double kPiText15 = 3.14159265358979;
const double kEText15 = 2.71828182845905;
// The doubles scanNumber substitutes for those texts, so "3.14159265358979", which
// formatNumber(kPi) gives, reads back as kPi and not as a neighbouring double.
constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kE = 2.718281828459045235360287471352662498;

// A number beyond the double range is too small (it reads as 0) when its
// first significant digit, moved by the exponent, stands after the point.
bool tooSmall(std::string_view mantissa, std::string_view exponentDigits, bool negativeExponent)
{
    long long exponent = 0;
    for (char c : exponentDigits) {
        exponent = exponent * 10 + (c - '0');
        // Stopping here keeps the long long from overflowing on a very long exponent; more digits
        // would only move the value further out of range.
        if (exponent > 1000000) break;  // far beyond any range
    }
    if (negativeExponent) exponent = -exponent;
    // intDigits counts significant digits before the point, fractionZeros the zeros between the
    // point and the first significant digit; leading zeros before the point count in neither.
    long long intDigits = 0, fractionZeros = 0;
    bool seenPoint = false, found = false;
    for (char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!found && c == '0') {
            if (seenPoint) ++fractionZeros;
            continue;
        }
        found = true;
        if (!seenPoint) ++intDigits;
    }
    if (!found) return true;
    // The sum places the first significant digit relative to the point, and an out-of-range value
    // lies hundreds of places from it, so its sign decides: "1e-400" gives 1 - 400 < 0, too small;
    // "0.001e500" gives -2 + 500, too large.
    return (intDigits > 0 ? intDigits : -fractionZeros) + exponent < 0;
}

std::string_view trimBlanks(std::string_view t)
{
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

}  // namespace

ScannedNumber scanNumber(std::string_view t, bool sign, bool exponent)
{
    ScannedNumber r;
    std::size_t i = 0;
    bool negative = false;
    if (sign && i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    const std::size_t mantissaBegin = i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    // No digit at all ("", "-", "."): length stays 0 and value 0, which decimalValue and
    // leadingNumber then return.
    if (digits == 0) return r;
    const std::string_view mantissa = t.substr(mantissaBegin, i - mantissaBegin);
    std::string_view exponentDigits;
    bool negativeExponent = false;
    if (exponent && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) negativeExponent = t[j++] == '-';
        const std::size_t expBegin = j;
        while (j < t.size() && isDigit(t[j])) ++j;
        // An 'E' without digits after it ("2E", "2E+") is left unread, and the length ends after
        // the mantissa.
        if (j > expBegin) {
            exponentDigits = t.substr(expBegin, j - expBegin);
            i = j;
        }
    }
    r.length = i;
    // std::from_chars ignores the C locale, which Qt sets from the
    // environment: a decimal comma never creeps in.
    const std::string_view body = t.substr(mantissaBegin, i - mantissaBegin);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    (void)ptr;
    // On this error from_chars leaves value as it was; tooSmall decides from the text whether the
    // number underflowed (0, still Finite) or overflowed.
    if (ec == std::errc::result_out_of_range) {
        if (tooSmall(mantissa, exponentDigits, negativeExponent)) {
            value = 0;
        } else {
            value = HUGE_VAL;
            r.range = ScannedNumber::Range::Overflow;
        }
    } else if (value == kPiText15) {
        value = kPi;
    } else if (value == kEText15) {
        value = kE;
    }
    r.value = negative ? -value : value;
    return r;
}

double decimalValue(std::string_view number)
{
    return scanNumber(number).value;
}

double leadingNumber(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    return scanNumber(text).value;
}

std::optional<double> exactNumber(std::string_view text)
{
    const ScannedNumber n = scanNumber(text);
    // The scan must use up the whole text, so "2x" and "" fail, and so does an overflow; an
    // underflow such as "1e-400" passes as 0.
    if (n.length == 0 || n.length != text.size() || n.range != ScannedNumber::Range::Finite) return std::nullopt;
    return n.value;
}

std::optional<double> parseNumber(std::string_view text)
{
    text = trimBlanks(text);
    // Only one pair of parentheses is removed: "( 2.5 )" reads as 2.5, but "((2))" and "()" fail.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = trimBlanks(text.substr(1, text.size() - 2));
    return exactNumber(text);
}

bool readsAsNumber(std::string_view text)
{
    return parseNumber(text).has_value();
}

std::optional<float> singleValue(double v)
{
    if (!std::isfinite(v)) return std::nullopt;
    const float single = static_cast<float>(v);
    // A nonzero value that becomes 0 as a single, such as 1e-50, is refused, and so is a single
    // that comes out non-finite; 0 itself passes because v is 0 too.
    if (!std::isfinite(single) || (single == 0 && v != 0)) return std::nullopt;
    return single;
}

}  // namespace zel
