// zelgraph-calc: the function calculator on the command line.
//
//   zelgraph-calc [--a VALUE] EXPR X
//       prints what the calculator's result box shows for y = EXPR at X
//   zelgraph-calc [--a VALUE] EXPR --table FROM TO STEP
//       prints one line "x<TAB>y" per x from FROM to TO in steps of STEP
//   zelgraph-calc [--a VALUE] --zeros EXPR FROM TO
//       prints one line "x<TAB>0" per zero of y = EXPR in [FROM, TO]
//   zelgraph-calc [--a VALUE] --extrema EXPR FROM TO
//       prints one line "x<TAB>y<TAB>极大值" (or 极小值) per extremum
//   zelgraph-calc [--a VALUE] --intersect EXPR1 EXPR2 FROM TO
//       prints one line "x<TAB>y" per point the two graphs share
//
// The constant a counts as 0 unless --a is given. The expression is read as
// the editor reads it (full-width characters, sqrt, |x|, lg, arcsin...).
// Input the calculator refuses prints its message, and for an expression
// the reason on a second line, on the standard error and exits with 1; a
// wrong command line exits with 2.

#include "engine/compiled_expression.h"
#include "engine/function_calculator.h"
#include "engine/key_points.h"
#include "engine/number_text.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr long kMaxTableLines = 1000000;

int usage(const char* problem)
{
    std::fprintf(stderr,
                 "zelgraph-calc: %s\n"
                 "usage: zelgraph-calc [--a VALUE] EXPR X\n"
                 "       zelgraph-calc [--a VALUE] EXPR --table FROM TO STEP\n"
                 "       zelgraph-calc [--a VALUE] --zeros EXPR FROM TO\n"
                 "       zelgraph-calc [--a VALUE] --extrema EXPR FROM TO\n"
                 "       zelgraph-calc [--a VALUE] --intersect EXPR1 EXPR2 FROM TO\n",
                 problem);
    return 2;
}

int refuse(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

// The key points of one or two expressions over [FROM, TO].
int keyPoints(const zel::FunctionCalculator& calculator, const std::string& mode,
              const std::vector<std::string>& positional)
{
    const std::size_t expressions = mode == "--intersect" ? 2 : 1;
    if (positional.size() != expressions + 2) return usage(expressions == 2 ? "expected EXPR1 EXPR2 FROM TO"
                                                                             : "expected EXPR FROM TO");
    const std::optional<double> from = zel::parseNumber(positional[expressions]);
    const std::optional<double> to = zel::parseNumber(positional[expressions + 1]);
    if (!from || !to) return refuse(zel::FunctionCalculator::kBadXText);
    if (!(*from < *to)) return usage("FROM must be below TO");
    std::vector<zel::RealFunction> functions;
    for (std::size_t k = 0; k < expressions; ++k) {
        const std::optional<std::string> normalised = calculator.normalise(positional[k]);
        const std::optional<zel::CompiledExpression> compiled =
            normalised ? zel::CompiledExpression::compile(*normalised) : std::nullopt;
        if (!compiled) return refuse(zel::FunctionCalculator::kBadExpressionText);
        functions.push_back([c = *compiled](double x) { return c.evaluate(x); });
    }
    std::vector<zel::KeyPoint> points;
    if (mode == "--zeros") points = zel::findZeros(functions[0], *from, *to);
    else if (mode == "--extrema") points = zel::findExtrema(functions[0], *from, *to);
    else points = zel::findIntersections(functions[0], functions[1], *from, *to);
    for (const zel::KeyPoint& p : points) {
        std::printf("%s\t%s", zel::formatNumber(p.x).c_str(), zel::formatNumber(p.y).c_str());
        if (p.kind == zel::KeyPoint::Kind::Maximum) std::printf("\t极大值");
        if (p.kind == zel::KeyPoint::Kind::Minimum) std::printf("\t极小值");
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> positional;
    std::optional<float> a;
    std::vector<std::string> table;
    std::string keyPointMode;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--a") {
            if (i + 1 >= argc) return usage("--a needs a value");
            const std::optional<double> v = zel::parseNumber(argv[++i]);
            if (!v) return usage("the value of --a is not a number");
            a = static_cast<float>(*v);
        } else if (arg == "--table") {
            if (i + 3 >= argc) return usage("--table needs FROM, TO and STEP");
            table = {argv[i + 1], argv[i + 2], argv[i + 3]};
            i += 3;
        } else if (arg == "--zeros" || arg == "--extrema" || arg == "--intersect") {
            if (!keyPointMode.empty()) return usage("only one of --zeros, --extrema and --intersect");
            keyPointMode = arg;
        } else {
            positional.push_back(arg);
        }
    }

    const zel::FunctionCalculator calculator(a.value_or(0.0f));
    if (!keyPointMode.empty()) {
        if (!table.empty()) return usage("--table goes with none of --zeros, --extrema and --intersect");
        return keyPoints(calculator, keyPointMode, positional);
    }

    if (table.empty()) {
        if (positional.size() != 2) return usage("expected EXPR and X");
        const auto answer = calculator.solve(positional[0], positional[1]);
        using Kind = zel::FunctionCalculator::Answer::Kind;
        if (answer.kind == Kind::Refused) return refuse(answer.text);
        if (answer.kind == Kind::Nothing) return 1;  // an empty expression: nothing to show
        std::printf("%s\n", answer.text.c_str());
        return 0;
    }

    if (positional.size() != 1) return usage("expected EXPR with --table");
    const std::optional<double> from = zel::parseNumber(table[0]);
    const std::optional<double> to = zel::parseNumber(table[1]);
    const std::optional<double> step = zel::parseNumber(table[2]);
    if (!from || !to || !step) return refuse(zel::FunctionCalculator::kBadXText);
    if (*step == 0 || (*to - *from) / *step < 0) return usage("STEP must lead from FROM to TO");
    const double steps = std::floor((*to - *from) / *step * (1 + 1e-12) + 1e-9);
    if (!(steps < kMaxTableLines)) return usage("the table would be too long");
    if (positional[0].empty()) return 1;
    const zel::FunctionCalculator::Checked checked = calculator.check(positional[0]);
    if (!checked.normalised) return refuse(zel::FunctionCalculator::refusedText(checked.refusal));
    const std::optional<std::string>& normalised = checked.normalised;
    for (long k = 0; k <= static_cast<long>(steps); ++k) {
        const double x = *from + static_cast<double>(k) * *step;
        std::printf("%s\t%s\n", zel::formatNumber(x).c_str(),
                    zel::FunctionCalculator::resultAt(*normalised, x).c_str());
    }
    return 0;
}
