/*
 * Turns a typed expression into the normaliser's evaluator text and evaluates it at one x. solve
 * reads x first, then check trims and lower-cases the expression and normalises it with the
 * constant a_, and then resultAt computes the text. normalise and refusedText reuse check's result
 * and refusal. Texts with a prime are parsed and evaluated as a tree; all others go through the
 * text evaluators.
 */
#include "engine/function_calculator.h"

#include "engine/evaluators.h"
#include "engine/expression_tree.h"
#include "engine/item_evaluation.h"
#include "engine/normaliser.h"
#include "core/number_text.h"

#include <cctype>

namespace zel {

namespace {

// Strips whitespace at both ends and lowers only ASCII A–Z, so other bytes pass unchanged: "  Sin
// XX " becomes "sin xx".
std::string trimmedLowerCase(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    std::string out = s.substr(b, e - b);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

FunctionCalculator::Checked FunctionCalculator::check(const std::string& expression) const
{
    const NormalisedFunction n = normaliseExpression(trimmedLowerCase(expression), a_);
    if (!n.accepted) return Checked{std::nullopt, n.refusal};
    return Checked{n.expression, {}};
}

std::optional<std::string> FunctionCalculator::normalise(const std::string& expression) const
{
    return check(expression).normalised;
}

std::string FunctionCalculator::refusedText(const Refusal& refusal)
{
    std::string text = kBadExpressionText;
    const std::string reason = refusalText(refusal);
    // An empty reason leaves just the program's sentence, with no blank second line.
    if (!reason.empty()) text.append("\n").append(reason);
    return text;
}

std::string FunctionCalculator::resultAt(const std::string& normalised, double x)
{
    if (normalised.find('\'') != std::string::npos) {
        // A derivative is taken with respect to x, so x cannot be written
        // in as a number first: the parsed (derived) tree is evaluated at x.
        const std::optional<ExprTree> tree = parseExpression(normalised, ParseOptions{true, true});
        if (!tree) return std::string(kFormulaError);
        const EvalOutcome v = evaluateChecked(*tree, x);
        if (v.status == EvalOutcome::Status::NoValue) return std::string(kNoValue);
        if (v.status == EvalOutcome::Status::Error) return std::string(kFormulaError);
        return formatNumber(v.value);
    }
    // Without a prime, x is written into the text, function calls are evaluated to numbers, and
    // only then is the arithmetic evaluated.
    return evaluateArithmetic(evaluateFunctions(substituteX(normalised, x)));
}

FunctionCalculator::Answer FunctionCalculator::solve(const std::string& expression, const std::string& xText) const
{
    // x is checked before the expression, so a bad x is refused even when the expression is empty.
    const std::optional<double> x = constantExpressionValue(xText);
    if (!x) return Answer{Answer::Kind::Refused, kBadXText, kBadXTitle};
    // Only an exactly empty string does nothing; a blank-only string still goes to check.
    if (expression.empty()) return Answer{};
    const Checked checked = check(expression);
    if (!checked.normalised) return Answer{Answer::Kind::Refused, refusedText(checked.refusal), kBadExpressionTitle};
    return Answer{Answer::Kind::Result, resultAt(*checked.normalised, *x), {}};
}

}  // namespace zel
