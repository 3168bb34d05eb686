#pragma once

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

// The value of the number a typed text begins with (blanks skipped, optional
// sign, digits, one decimal point, optional exponent); 0 when the text begins
// with no number.
double leadingNumber(std::string_view text);

// The value of a decimal number text (optional sign, digits, point,
// exponent), read the same way whatever the process's locale; 0 when the
// text does not begin with a number, an infinity beyond the double range.
double decimalValue(std::string_view number);

// The numeric test of the dialogs: apart from surrounding blanks the text is
// one decimal number, or one such number in parentheses. Empty text fails.
bool readsAsNumber(std::string_view text);

// The value of a text that passes readsAsNumber.
std::optional<double> parseNumber(std::string_view text);

}  // namespace zel
