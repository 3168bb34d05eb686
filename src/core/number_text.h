#pragma once

// Number texts shared by every layer: the one scanner of decimal numbers
// and the program's number form. Includes nothing of the program.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double v);

// The program's number text: up to 15 significant digits, trailing zeros
// dropped, "." as the decimal point, "0" before the point below 1, and the
// exponent form ('1E+15', '1.5E-05') when the decimal exponent is 15 or more
// or -5 or less.
std::string formatNumber(double v);

// The same with up to `digits` significant digits (7 for single floats).
std::string formatNumber(double v, int digits);

// The same 15 significant digits, never in exponent form ('0.00001',
// '123456789012346000'): the form a typed number takes in a display text,
// which is read back by a scanner that knows no exponents.
std::string plainNumberText(double v);

// What the scanner found at the start of a text.
struct ScannedNumber {
    enum class Range { Finite, Overflow };
    std::size_t length = 0;  // 0: no number there
    double value = 0;        // an overflow is an infinity of the number's sign
    Range range = Range::Finite;
};

// The one scanner of decimal numbers: at the start of `text`, an optional
// sign (when `sign` is set), digits with at most one point (at least one
// digit), and, when `exponent` is set, an optional exponent (E or e,
// optional sign, digits; an "E" without digits is not part of the number).
// The value is read the same way whatever the process's locale; a number
// too small for a double is 0, one too large an overflow. The 15-digit texts
// of pi and e ('3.14159265358979', '2.71828182845905') read as the doubles
// nearest pi and e.
ScannedNumber scanNumber(std::string_view text, bool sign = true, bool exponent = true);

// The value of the number a typed text begins with (blanks skipped, optional
// sign, digits, one decimal point, optional exponent); 0 when the text begins
// with no number.
double leadingNumber(std::string_view text);

// The value of a decimal number text (optional sign, digits, point,
// exponent); 0 when the text does not begin with a number, an infinity
// beyond the double range.
double decimalValue(std::string_view number);

// The value when the whole text is one decimal number (optional sign,
// exponent) within the double range; no value otherwise.
std::optional<double> exactNumber(std::string_view text);

// The numeric test of the dialogs: apart from surrounding blanks the text is
// one decimal number, or one such number in parentheses. Empty text fails.
bool readsAsNumber(std::string_view text);

// The value of a text that passes readsAsNumber.
std::optional<double> parseNumber(std::string_view text);

// The single float a value is stored as, or no value when the single cannot
// hold it: beyond the single range (it would be an infinity), or a value
// other than 0 so small that it would be stored as 0.
std::optional<float> singleValue(double v);

}  // namespace zel
