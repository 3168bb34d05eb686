#pragma once

#include "engine/item_kind.h"
#include "engine/refusal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

// One token of a normalised expression in its written form: a number, or a
// text (an operator, a parenthesis, a function name, "xx", or a constant
// already written as its parenthesised number).
struct WrittenToken {
    bool isNumber = false;
    double number = 0;
    std::string text;
};

// What the normaliser makes of a typed function.
struct NormalisedFunction {
    bool accepted = false;
    // Why and where a text is refused; no reason when it is accepted.
    Refusal refusal;
    // The tokens one after another (the evaluator text split up). A lone
    // "-x" is the one token "-xx" followed by an empty text.
    std::vector<WrittenToken> tokens;
    // The evaluator text: the tokens joined, x written "xx" and the
    // constants as parenthesised numbers ('2*xx^2-3*sinxx+(3.14159265358979)').
    std::string expression;
    // A lone number stays a number.
    std::optional<double> loneNumber;
    ItemKind kind = ItemKind::PlainX;  // one of the four function kinds
    // The display text: the same with x, pi, e and a by name and numbers
    // without exponent ('2*x^2-3*sinx+pi'), with the parentheses the
    // normaliser decided ('sin(2*x)'): how the program read the typed text.
    // Normalising it again gives the same evaluator text.
    std::string display;
    // When the text takes a derivative ('(x^3-3x)\''): the function it
    // comes to, written out in the display notation ('3*x^2-3', with the
    // conditions the derivative keeps from its function: '1/x (x>0)');
    // empty otherwise. Only shown; the text itself is what is stored.
    std::string derived;
};

// The normaliser: reads the school notation of a function ('2x^2-3sinx+pi'),
// inserts the implicit multiplications, reads function arguments as a
// school book writes them (sin2x is sin(2x), sinx^2 is sin(x^2), sinxcosx is
// sinx*cosx, sin2*x is sin(2)*x) and writes them with parentheses, rejects
// what it cannot accept (what the evaluators could not read included) and
// tells why and where, replaces pi, e and a by parenthesised numbers and
// classifies the function.
// What a Chinese input method types is read as its ASCII first (full-width
// characters, × ÷ −, π, ² ³, √, the primes ′ ’ ″); the familiar names sqrt, lg and |...| are
// read as sqr, log and abs(...); a sign right after "^" belongs to the
// exponent ('x^-1' is x^(-1)). The expression is expected in lower case;
// blanks around it are skipped. `a` is the value of the user constant a.
NormalisedFunction normaliseExpression(std::string_view expression, float a);

// The value of a number or a constant expression typed into a number box
// ('2.5', '1E+05', 'pi', '-pi', '2pi/3', '1/2', 'sqr2'; blanks around it and
// capitals allowed): a number text, or an expression without x that has a
// value. `a`, when given, is the value of
// the constant a; without it a text naming a has no value.
std::optional<double> constantExpressionValue(std::string_view text, std::optional<float> a = std::nullopt);

// The constant texts the normaliser writes for pi and e.
inline constexpr const char* kPiText = "(3.14159265358979)";
inline constexpr const char* kEText = "(2.71828182845905)";

// The largest number of tokens an expression may have (fields 11 to 137).
inline constexpr int kMaxTokens = 127;

}  // namespace zel
