#pragma once

// Exact forms of computed numbers, as a school textbook writes them: 3/4,
// π/3, -√2/2, 1 + √3, π/2 - 1, ln2, 2 - 2ln2, e^2, 1/e. Includes nothing
// of the program but the number texts.
//
// The search is bounded: a rational p/q (q ≤ 1000), a rational multiple of π
// (denominator ≤ 24), a·√b/c (b square-free ≤ 30), a rational plus such a
// root or π term, a multiple of ln n or lg n for small n, possibly plus a
// rational, and a rational multiple of e^r. A candidate is accepted only when
// it agrees with the value to 1e-12 relative, so a number that merely lies
// near one of these forms stays a decimal.

#include <optional>
#include <string>

namespace zel {

// The exact form of a value ("π/3", "-√2/2", "1 + √3", "3/4", "ln2",
// "e^2"), or no value when none of the bounded forms matches it.
std::optional<std::string> exactForm(double value);

// "π/3 ≈ 1.0472" when the value has an exact form whose decimal differs;
// the decimal alone (six significant digits) otherwise: an integer, a short
// terminating decimal ("0.75") or an unrecognised number.
std::string exactAndDecimal(double value);

// The decimal a value is shown as next to its exact form: six significant
// digits.
std::string shortDecimal(double value);

}  // namespace zel
