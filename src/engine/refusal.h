#pragma once

// Why the normaliser refuses a typed function, and where: the reason, the
// typed characters it concerns and the words the message names.

#include <string>

namespace zel {

enum class RefusalReason {
    None,
    Empty,                 // nothing typed
    Blank,                 // a blank inside the expression
    UnknownCharacter,      // a character outside the vocabulary
    UnknownName,           // a word that names no function ('sinh')
    NumberTooLarge,        // a digit run beyond the double range
    TooLong,               // more tokens than a row holds
    MissingOperandBefore,  // '*x', '2+*3'
    MissingOperandAfter,   // 'x+', '(x-)'
    NegativeOperand,       // '2*-x': a negative operand needs parentheses
    MissingArgument,       // 'sin', 'sin-x', 'ln)'
    FunctionArgument,      // 'sinsinx': a function as argument needs parentheses
    UnmatchedClose,        // 'x+1)'
    UnmatchedOpen,         // '(x+1'
    MismatchedBrackets,    // '[x+1)'
    EmptyParentheses,      // 'x()'
    UnmatchedBar,          // '|x'
    AmbiguousBars,         // '|a|x|+1|': two readings
    NothingToCompute,      // '((()))'
    Unexpected,            // what the evaluators cannot read at that place
    TooDeep,               // nesting beyond the evaluators' depth
    PrimeWithoutGroup,     // 'x\'', '\'', '2\'': a prime needs a parenthesised expression before it
    PrimeAfterArgument,    // 'sin(x)\'': the whole function goes in parentheses, (sinx)'
    DerivativeTooLong,     // a derivative larger than the evaluators hold
    // A piecewise definition '{x^2, x<0; x, x>=0}':
    EmptyPiece,            // '{x, x<0; }'
    PieceWithoutCondition, // '{x^2; x, x>0}': no "," before a condition
    ConditionWithoutComparison,  // '{x, x}'
    MixedComparisons,      // '{x, 0<x>1}'
    ConditionWithoutX,     // '{x, 1<2}'
    PiecewiseDerivativeCondition,  // '({x, 2x<1; 1, 2x>=1})\'': a derivative needs conditions comparing x itself
};

struct Refusal {
    RefusalReason reason = RefusalReason::None;
    // The typed characters concerned, [begin, end), counted in characters
    // of the text the normaliser was given.
    int begin = 0;
    int end = 0;
    // The typed text of that place ('+', 'sinh', '|'), and for some reasons
    // a second word (the function of a function argument).
    std::string token;
    std::string second;

    explicit operator bool() const { return reason != RefusalReason::None; }
};

// The reason in Chinese, with its place: "第 5 个字符：'+' 后缺少运算数",
// "未知的函数名 'sinh'".
std::string refusalText(const Refusal& refusal);

}  // namespace zel
