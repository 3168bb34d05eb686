#pragma once

// The normaliser's reading of a piecewise definition typed in braces,
// '{x^2, x<0; 2x+1, 0<=x<1; 3, x>=1}' (full-width punctuation and ≤ ≥ from
// an input method already folded to ASCII): every value and every operand
// of a condition is normalised as a function of its own, and the pieces are
// written back in the evaluators' notation, '{xx^2,xx<0;2*xx+1,0<=xx<1;3,xx>=1}'.

#include "engine/normaliser.h"
#include "engine/typed_text.h"

#include <cstddef>

namespace zel {

// True when the folded text [lo, hi) (blanks trimmed) is to be read as a
// piecewise definition: it starts with "{" and holds a "," or ";".
bool startsPiecewise(const std::string& ascii, std::size_t lo, std::size_t hi);

NormalisedFunction normalisePiecewise(const FoldedText& folded, std::size_t lo, std::size_t hi, float a);

// True when [lo, hi) is a piecewise definition in parentheses, perhaps
// followed by primes: '({x^2, x<0; 2x, x>=0})\'' is its derivative, and
// '(({x^2, x<0; 2x, x>=0})\')\'' the derivative of that.
bool startsPrimedPiecewise(const std::string& ascii, std::size_t lo, std::size_t hi);

// The definition read as above and written back in parentheses with its
// primes, '({xx^2,xx<0;2*xx,xx>=0})\''; `derived` shows the derivative
// ('{2*x, x<0; 2, x>0}'). Refused where the derivative cannot be taken.
NormalisedFunction normalisePrimedPiecewise(const FoldedText& folded, std::size_t lo, std::size_t hi, float a);

}  // namespace zel
