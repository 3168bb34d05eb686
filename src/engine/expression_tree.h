#pragma once

#include "engine/lexicon.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zel {


// One node of a parsed expression. Nodes are stored children first (a
// post-order walk), so every node's operands have smaller indices and the
// last node is the root.
struct ExprNode {
    enum class Kind : std::uint8_t {
        Number, Variable, Negate, Add, Sub, Mul, Div, IntDiv, Pow, Call,
        // A piecewise definition (only as the whole expression, see
        // engine/piecewise.h): comparisons, their conjunction, one piece
        // (left the condition, right the value) and a list of pieces (left
        // the earlier pieces, right the next piece).
        Less, LessEqual, Greater, GreaterEqual, And, Piece, Pieces
    };
    Kind kind = Kind::Number;
    Function function = Function::Sin;  // Call
    int left = -1;                       // Negate, Call: the operand; binary: left operand
    int right = -1;                      // binary: right operand
    double value = 0;                    // Number
    std::uint32_t textBegin = 0;         // Number: where its text stands in the source
    std::uint32_t textLength = 0;
};

// Whether a node belongs to a piecewise definition's structure (a
// comparison, a conjunction, a piece or the list of pieces).
constexpr bool isPiecewisePart(ExprNode::Kind kind) { return kind >= ExprNode::Kind::Less; }

struct ExprTree {
    std::vector<ExprNode> nodes;
    int root() const { return static_cast<int>(nodes.size()) - 1; }
};

struct ParseOptions {
    bool variable = false;   // "xx" (any case) is the variable x
    bool functions = false;  // the function names are known
};

// Parses an expression text in the evaluators' notation: numbers (digits
// with one optional point and an optional exponent, '1E-05'), "+", "-",
// "*", "/", "\", "^", parentheses, a prime after a closing parenthesis
// (the derivative of the group with respect to x: '(xx^3)\'' is 3*xx^2, a
// second prime the second derivative), and per the options "xx" and the function
// names. Operator order, loosest first: "+" and "-"; "\" (whole-number
// division); "*" and "/"; a sign "-"; "^"; a function application, whose
// argument is the whole next operand ('sin25', 'lnsinxx', 'sin(x+1)'). All
// binary levels work left to right ('8/2*4' is 16, '2^3^2' is 64, '-2^2'
// is -4). A "+" sign is accepted only at the start of the text or of a
// group. No value on any syntax fault.
//
// A whole text in braces is a piecewise definition,
// '{xx^2,xx<0;xx,0<=xx<1}': pieces separated by ";", each a value and a
// condition separated by ",", the condition a chain of comparisons ("<",
// "<=", ">", ">=") between expressions, all in one direction. A chain
// a<b<c is the conjunction of a<b and b<c (b's nodes written twice).
//
// With `error` given, a fault also tells what and where (a byte offset into
// the text): an operand missing at that place ("2*", '(*x)', '()'), a
// function name without its argument there ('ln', 'ln-xx'), a character
// that cannot stand there, nesting too deep, a derivative too large, or the
// derivative of a piecewise definition that cannot be taken (see
// engine/piecewise_derivative.h).
//
// A piecewise definition in parentheses followed by primes,
// '({xx^2,xx<0;2*xx,xx>=0})\'', is the derivative of the whole definition;
// such a group in parentheses with primes, '(({…})\')\'', its derivative again.
struct ParseError {
    enum class Kind { MissingOperand, MissingArgument, Unexpected, TooDeep, TooLarge, PiecewiseDerivative };
    Kind kind = Kind::Unexpected;
    std::size_t position = 0;
};
std::optional<ExprTree> parseExpression(std::string_view text, ParseOptions options, ParseError* error = nullptr);

}  // namespace zel
