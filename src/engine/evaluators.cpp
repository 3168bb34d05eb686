/*
 * Evaluates expression texts and turns the outcome into result text. evaluateArithmetic and
 * evaluateFunctions differ only in whether function names are parsed; both go through
 * evaluateText, which parses the text, runs evaluateChecked over the tree and formats the outcome
 * with resultText. evaluateChecked walks the node array once, from first to last, because every
 * child stands before its parent. Each node's outcome combines its children's outcomes, so a
 * status of "no" or error rises to the root.
 */
#include "engine/evaluators.h"

#include "core/number_text.h"
#include "engine/rational_exponent.h"
#include "engine/piecewise.h"
#include "engine/scalar_ops.h"

#include <cmath>
#include <vector>

namespace zel {

namespace {

using Status = EvalOutcome::Status;

// "no" outweighs a formula error, which outweighs a value.
Status worse(Status a, Status b)
{
    // NoValue is tested first, so a domain fault wins over an arithmetic error: worse(Error,
    // NoValue) is NoValue.
    if (a == Status::NoValue || b == Status::NoValue) return Status::NoValue;
    if (a == Status::Error || b == Status::Error) return Status::Error;
    return Status::Value;
}

EvalOutcome arithmetic(double r)
{
    // An infinite or NaN result from any operation becomes a formula error, never a value.
    if (!std::isfinite(r)) return {Status::Error, 0};
    return {Status::Value, r};
}

EvalOutcome applyBinary(ExprNode::Kind kind, double a, double b)
{
    switch (kind) {
    case ExprNode::Kind::Add: return arithmetic(a + b);
    case ExprNode::Kind::Sub: return arithmetic(a - b);
    case ExprNode::Kind::Mul: return arithmetic(a * b);
    case ExprNode::Kind::Div: return arithmetic(ops::div(a, b));
    case ExprNode::Kind::Pow: return arithmetic(ops::pow(a, b));
    case ExprNode::Kind::IntDiv: return arithmetic(ops::intDiv(a, b));
    default: return {Status::Error, 0};
    }
}

EvalOutcome applyFunction(Function f, double v)
{
    // The domain is checked before the call, so an argument outside it gives "no" rather than a
    // formula error from a NaN.
    if (ops::outsideDomain(f, v)) return {Status::NoValue, 0};
    return arithmetic(ops::call(f, v));
}

bool isPlainNumber(std::string_view t)
{
    // Only one leading sign is dropped, so '+5' and '-5' are plain numbers but '--5' is parsed.
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
    return !t.empty() && numberLength(t) == t.size();
}

// A text without operators or parentheses, such as "no", passes through
// unchanged; with the functions known, one that names a function does not
// ('sin' alone is a formula error, never a result).
bool isLoneOperand(std::string_view t, bool functions)
{
    // The backslash is integer division, so '7\2' is not a lone operand.
    if (t.find_first_of("+-*/\\^()") != std::string_view::npos) return false;
    // A function name found at any position rules the text out, so 'xsin' becomes a formula error.
    if (functions)
        for (std::size_t i = 0; i < t.size(); ++i)
            if (functionAt(t.substr(i))) return false;
    return true;
}

// The text of a computed expression: a number under signs and parentheses
// keeps its own text, a function value is a number text with its "0" before
// the point, an operation's result has none.
std::string resultText(const ExprTree& tree, std::string_view source, const EvalOutcome& outcome)
{
    if (outcome.status == Status::NoValue) return std::string(kNoValue);
    if (outcome.status == Status::Error) return std::string(kFormulaError);
    int node = tree.root();
    bool negative = false;
    // Parentheses add no node, so only Negate nodes wrap the number. Each one flips the sign:
    // '-(-5)' flips twice and gives '5'.
    while (tree.nodes[static_cast<std::size_t>(node)].kind == ExprNode::Kind::Negate) {
        negative = !negative;
        node = tree.nodes[static_cast<std::size_t>(node)].left;
    }
    const ExprNode& top = tree.nodes[static_cast<std::size_t>(node)];
    switch (top.kind) {
    case ExprNode::Kind::Number: {
        // A number a derivative computed has no text of its own.
        if (top.textLength == 0) return formatNumber(outcome.value);
        std::string text = negative ? "-" : "";
        text += source.substr(top.textBegin, top.textLength);
        return text;
    }
    case ExprNode::Kind::Call:
    case ExprNode::Kind::Variable:
        return formatNumber(outcome.value);
    default:
        // An operation's result drops the "0" before the point.
        return arithmeticNumberText(outcome.value);
    }
}

std::string evaluateText(const std::string& text, ParseOptions options)
{
    if (text.empty()) return std::string(kFormulaError);
    // A plain number is returned exactly as written, with no parsing or reformatting.
    if (isPlainNumber(text)) return text;
    const std::optional<ExprTree> tree = parseExpression(text, options);
    // Text that fails to parse is kept only when it is a lone operand such as "no".
    if (!tree) return isLoneOperand(text, options.functions) ? text : std::string(kFormulaError);
    return resultText(*tree, text, evaluateChecked(*tree));
}

}  // namespace

EvalOutcome evaluateChecked(const ExprTree& tree, double x)
{
    if (isPiecewise(tree)) return evaluatePiecewiseChecked(tree, x);
    // results[i] belongs to nodes[i]; children always come earlier in the array, so their outcomes
    // are ready.
    std::vector<EvalOutcome> results(tree.nodes.size());
    const std::vector<std::optional<OddRootExponent>> roots = oddRootPowers(tree);
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const ExprNode& n = tree.nodes[i];
        EvalOutcome& r = results[i];
        switch (n.kind) {
        case ExprNode::Kind::Number: r = arithmetic(n.value); break;
        case ExprNode::Kind::Variable: r = arithmetic(x); break;
        case ExprNode::Kind::Negate: {
            const EvalOutcome& a = results[static_cast<std::size_t>(n.left)];
            // Negation passes the child's status on unchanged; for a non-value its 0 simply
            // becomes -0.
            r = {a.status, -a.value};
            break;
        }
        case ExprNode::Kind::Call: {
            const EvalOutcome& a = results[static_cast<std::size_t>(n.left)];
            // A function whose argument has no value takes that status instead of being called.
            r = a.status == Status::Value ? applyFunction(n.function, a.value) : EvalOutcome{a.status, 0};
            break;
        }
        default: {
            const EvalOutcome& a = results[static_cast<std::size_t>(n.left)];
            const EvalOutcome& b = results[static_cast<std::size_t>(n.right)];
            const Status s = worse(a.status, b.status);
            if (s != Status::Value) r = EvalOutcome{s, 0};
            else if (roots[i]) r = arithmetic(ops::oddRootPow(a.value, roots[i]->p, roots[i]->q));
            else r = applyBinary(n.kind, a.value, b.value);
            break;
        }
        }
    }
    // An empty tree has no root and counts as a formula error.
    if (results.empty()) return {Status::Error, 0};
    return results.back();
}

std::string arithmeticNumberText(double v)
{
    std::string t = formatNumber(v);
    // The leading zero is removed: '0.25' becomes '.25' and '-0.5' becomes '-.5'.
    if (t.starts_with("0.")) t.erase(0, 1);
    else if (t.starts_with("-0.")) t.erase(1, 1);
    return t;
}

std::string evaluateArithmetic(const std::string& text)
{
    return evaluateText(text, ParseOptions{false, false});
}

std::string evaluateFunctions(const std::string& text)
{
    // The second option turns function names on; isLoneOperand then also rejects names.
    return evaluateText(text, ParseOptions{false, true});
}

}  // namespace zel
