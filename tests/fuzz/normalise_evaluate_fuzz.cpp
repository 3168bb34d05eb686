// Normalises arbitrary bytes as a typed function and evaluates what the
// normaliser accepts; also feeds the bytes straight to the evaluators.
// Beyond "no crash, hang or sanitizer report" it checks what callers rely
// on: a rejected row is cleared; an accepted row is classified, fits the
// row, parses, and its display text normalises to the same evaluator text; the compiled form (per point and per block) has a value exactly
// where the checked evaluation has one, and the same value; the text chain
// of the calculator gives a number text, "no" or "公式有错误" that agrees;
// a refusal has a reason, a Chinese text and a place within the typed
// characters, and an accepted text has none.
#include "document/item_views.h"
#include "engine/compiled_expression.h"
#include "engine/evaluators.h"
#include "engine/function_calculator.h"
#include "engine/expression_tree.h"
#include "document/function_row.h"
#include "engine/typed_text.h"
#include "core/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool ok, const char* what, const std::string& input)
{
    if (!ok) {
        std::fprintf(stderr, "normalise/evaluate: %s for '%s'\n", what, input.c_str());
        std::abort();
    }
}

// x values whose number text reads back exactly, so that the text chain and
// the compiled form see the same x.
const double kXs[] = {0.0, 0.5, -1.25, 3.0, 1e-05, -7.0, 1e15, 2.0};

bool sameValue(double a, double b)
{
    if (a == b) return true;
    return std::fabs(a - b) <= 1e-14 * std::fmax(std::fabs(a), std::fabs(b));
}

// The compiled form against the checked evaluation of the same tree.
void checkCompiled(const zel::ExprTree& tree, const std::string& input)
{
    const zel::CompiledExpression compiled = zel::CompiledExpression::fromTree(tree);
    std::vector<double> xs(std::begin(kXs), std::end(kXs));
    std::vector<double> block(xs.size());
    compiled.evaluate(xs, block);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const zel::EvalOutcome checked = zel::evaluateChecked(tree, xs[i]);
        const double point = compiled.evaluate(xs[i]);
        if (checked.status == zel::EvalOutcome::Status::Value) {
            check(std::isfinite(checked.value), "a checked value is not finite", input);
            check(point == checked.value, "the compiled value differs", input);
            check(block[i] == checked.value, "the block value differs", input);
        } else {
            check(std::isnan(point), "the compiled form has a value where there is none", input);
            check(!std::isfinite(block[i]), "the block has a value where there is none", input);
        }
    }
}

bool isResultText(const std::string& t)
{
    return t == zel::kNoValue || t == zel::kFormulaError || zel::parseNumber(t).has_value();
}

void checkRow(const zel::ItemTable& table, const std::string& input)
{
    using namespace zel;
    const int used = table.used(1);
    if (used == 0) {
        for (int f = 2; f <= kFields; ++f) check(table.at(1, f) == Value::text(""), "a rejected row is not clear", input);
        return;
    }
    check(used == 1, "field 1 is neither 0 nor 1", input);
    const ItemKind kind = table.kind(1);
    check(kind >= ItemKind::PlainX && kind <= ItemKind::WithFunction, "the kind is not 0-3", input);
    const int tokens = table.tokenCount(1);
    check(tokens >= 1 && tokens <= kMaxTokens, "the token count does not fit the row", input);

    const std::string expression = FunctionItem(table, 1).evaluatorText();
    const std::optional<ExprTree> tree = parseExpression(expression, ParseOptions{true, true});
    check(tree.has_value(), "an accepted expression does not parse", input);
    if (!tree) return;
    const NormalisedFunction again = normaliseExpression(table.text(1), 1.5f);
    check(again.accepted && again.expression == expression, "the display text does not read back", input);
    checkCompiled(*tree, input);
    const CompiledExpression compiled = compileRow(table, 1);
    for (double x : kXs) {
        // What the calculator shows: the text chain, or for a derivative the
        // derived tree at x (x cannot be written in before deriving).
        const std::string text = FunctionCalculator::resultAt(expression, x);
        check(isResultText(text), "the result is not a number text, \"no\" or a formula error", input);
        const std::optional<double> v = compiled.valueAt(x);
        const std::optional<double> shown = parseNumber(text);
        check(v.has_value() == shown.has_value(), "the text chain and the compiled form disagree", input);
        if (v) check(sameValue(*v, *shown), "the text chain gives another value", input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 2048) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);

    static zel::ItemTable table;
    zel::clearItemRow(table, 1);
    zel::parseFunction(table, 1, 0, 255.0f, 1, "----", "----", "----", "----", 1.5f, input);
    checkRow(table, input);

    // Every verdict explains itself.
    const zel::NormalisedFunction n = zel::normaliseExpression(input, 1.5f);
    check(n.accepted == !n.refusal, "a verdict and its reason disagree", input);
    check(n.accepted == (table.used(1) == 1), "the row and the normaliser disagree", input);
    if (!n.accepted) {
        const int characters = static_cast<int>(zel::foldTypedText(input).typed.size());
        check(0 <= n.refusal.begin && n.refusal.begin <= n.refusal.end && n.refusal.end <= characters,
              "the place of a refusal lies outside the text", input);
        check(!zel::refusalText(n.refusal).empty(), "a refusal without a text", input);
    }

    // The evaluators take any text.
    for (const std::string& r : {zel::evaluateArithmetic(input), zel::evaluateFunctions(input)})
        check(isResultText(r) || r == input, "an evaluator gave something else", input);
    if (const auto tree = zel::parseExpression(input, zel::ParseOptions{true, true})) checkCompiled(*tree, input);
    return 0;
}
