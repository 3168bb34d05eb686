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
//   zelgraph-calc [--a VALUE] [--json] --analyse EXPR [FROM TO]
//       prints the properties of y = EXPR (domain, range, parity, period,
//       monotonic intervals, zeros, extrema, inflections, asymptotes) one
//       "名称：内容" line each, or with --json one JSON object; lists that
//       cannot cover the whole line cover [FROM, TO] (-10 to 10 unless given)
//   zelgraph-calc [--a VALUE] --tangent EXPR X0
//       prints the slope, the intercept and the equation of the tangent of
//       y = EXPR at X0 ("斜率 k = 2", "截距 b = -1", "切线 y = 2x - 1"; a
//       vertical tangent "斜率不存在", "切线 x = 0"); where there is none,
//       why, on the standard error, exiting with 1
//   zelgraph-calc --region "INEQ; INEQ; ..." [--objective "z=ax+by"]
//       prints the corners of the region of linear inequalities as exact
//       fractions, whether it is bounded, and the objective's maximum and
//       minimum with where each is taken ("无最大值" when there is none)
//   zelgraph-calc [--a VALUE] --integrate EXPR A B
//       prints the integral of y = EXPR from A to B, then "面积<TAB>" and
//       the area between the graph and the x axis; "发散" when it diverges
//   zelgraph-calc --help | --version
//
// The constant a counts as 0 unless --a is given. The expression is read as
// the editor reads it (full-width characters, sqrt, |x|, lg, arcsin...);
// every number (X, FROM, TO, STEP, the value of a) as a number box reads
// it: a number or an expression without x ('pi/4', '３', 'sqr(5)', '1/3').
// After the points of a list come the lines of what it says beyond them
// ("恒为零", "两曲线重合", "只列出前 100 个", "变化过密，无法全部分辨").
// "--" ends the options. Input the calculator refuses (an empty expression
// too) prints its message, and for an expression the reason on a second
// line, on the standard error and exits with 1; a wrong command line exits
// with 2.

#include "analysis/analysis_report.h"
#include "analysis/function_analysis.h"
#include "engine/area_between.h"
#include "engine/compiled_expression.h"
#include "engine/function_calculator.h"
#include "engine/key_points.h"
#include "engine/piece_extrema.h"
#include "engine/normaliser.h"
#include "engine/value_table.h"
#include "engine/tangent.h"
#include "core/number_text.h"
#include "engine/curve_input.h"
#include "tools/linear_program.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr long kMaxTableLines = 1000000;

constexpr const char* kUsage =
    "用法：zelgraph-calc [--a 值] 表达式 X\n"
    "      zelgraph-calc [--a 值] 表达式 --table 起点 终点 步长\n"
    "      zelgraph-calc [--a 值] --zeros 表达式 起点 终点\n"
    "      zelgraph-calc [--a 值] --extrema 表达式 起点 终点\n"
    "      zelgraph-calc [--a 值] --intersect 表达式1 表达式2 起点 终点\n"
    "      zelgraph-calc [--a 值] [--json] --analyse 表达式 [起点 终点]\n"
    "      zelgraph-calc [--a 值] --tangent 表达式 X0\n"
    "      zelgraph-calc --region \"不等式; 不等式; …\" [--objective \"z=ax+by\"]\n"
    "      zelgraph-calc [--a 值] --integrate 表达式 A B\n"
    "      zelgraph-calc --help | --version\n";

constexpr const char* kHelp =
    "求函数 y = 表达式 在 X 处的值，列出函数值表，或求零点、极值点和两函数图像的交点。\n"
    "表达式按函数编辑框的读法读入；X、起点、终点、步长和常数 a 的值可以是数，\n"
    "也可以是不含 x 的表达式（如 pi/4、sqr(5)、1/3）。常数 a 不给出时为 0。\n"
    "  --a 值        常数 a 的值\n"
    "  --table       每行列出 “x<TAB>y”\n"
    "  --zeros       每行列出一个零点 “x<TAB>0”\n"
    "  --extrema     每行列出一个极值点 “x<TAB>y<TAB>极大值” 或 “极小值”\n"
    "  --intersect   每行列出两图像的一个交点 “x<TAB>y”\n"
    "  --analyse     列出函数的性质：定义域、值域、奇偶性、周期性、单调区间、零点、\n"
    "                极值、最值、拐点、y 轴交点、渐近线；不能覆盖整条数轴的列表\n"
    "                只在起点到终点之间（默认 -10 到 10）；分段函数还列出各分段点处\n"
    "                是否连续\n"
    "  --json        与 --analyse 一起：输出一个 JSON 对象\n"
    "  --tangent     求 x = X0 处的切线：列出斜率 k、截距 b 和切线方程（如 y = 2x - 1；\n"
    "                切线垂直于 x 轴时为 x = X0）；没有切线时说明原因，退出码为 1\n"
    "  --region      列出一次不等式组所表示区域的顶点（分数），及区域是否有界\n"
    "  --objective   与 --region 同用：目标函数的最大值、最小值及取得的位置\n"
    "  --integrate   求从 A 到 B 的定积分，第二行 “面积<TAB>面积值”；积分发散时输出 “发散”\n"
    "  --help        显示本说明\n"
    "  --version     显示版本\n"
    "  --            其后的参数都不是选项\n"
    "无法计算的输入：在标准错误输出上说明原因，退出码为 1；命令行不正确：退出码为 2。\n";

int usage(const char* problem)
{
    std::fprintf(stderr, "zelgraph-calc: %s\n%s", problem, kUsage);
    return 2;
}

int refuse(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

// An empty expression: the calculator shows nothing, the command line says
// why it printed no result.
int refuseEmpty()
{
    zel::Refusal empty;
    empty.reason = zel::RefusalReason::Empty;
    return refuse(zel::FunctionCalculator::refusedText(empty));
}

// A number argument as a number box reads it: a number or an expression
// without x that has a finite value (a, when it names it, with its value).
std::optional<double> numberArgument(const std::string& text, float a)
{
    const std::optional<double> v = zel::constantExpressionValue(text, a);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// The key points of one or two expressions over [FROM, TO].
int keyPoints(const zel::FunctionCalculator& calculator, float a, const std::string& mode,
              const std::vector<std::string>& positional)
{
    const std::size_t expressions = mode == "--intersect" ? 2 : 1;
    if (positional.size() != expressions + 2) return usage(expressions == 2 ? "expected EXPR1 EXPR2 FROM TO"
                                                                             : "expected EXPR FROM TO");
    const std::optional<double> from = numberArgument(positional[expressions], a);
    const std::optional<double> to = numberArgument(positional[expressions + 1], a);
    if (!from || !to) return refuse(zel::FunctionCalculator::kBadXText);
    if (!(*from < *to)) return usage("FROM must be below TO");
    std::vector<zel::RealFunction> functions;
    std::vector<zel::CompiledExpression> compiledFunctions;
    for (std::size_t k = 0; k < expressions; ++k) {
        const std::optional<std::string> normalised = calculator.normalise(positional[k]);
        const std::optional<zel::CompiledExpression> compiled =
            normalised ? zel::CompiledExpression::compile(*normalised) : std::nullopt;
        if (!compiled) return refuse(zel::FunctionCalculator::kBadExpressionText);
        functions.push_back([c = *compiled](double x) { return c.evaluate(x); });
        compiledFunctions.push_back(*compiled);
    }
    zel::KeyPointList found;
    if (mode == "--zeros") found = zel::zerosIn(functions[0], *from, *to);
    else if (mode == "--extrema") {
        found = zel::extremaIn(functions[0], *from, *to);
        zel::addPieceBoundaryExtrema(found, compiledFunctions[0], *from, *to);
    }
    else found = zel::intersectionsIn(functions[0], functions[1], *from, *to);
    for (const zel::KeyPoint& p : found.points) {
        std::printf("%s\t%s", zel::formatNumber(p.x).c_str(), zel::formatNumber(p.y).c_str());
        if (p.kind == zel::KeyPoint::Kind::Maximum) std::printf("\t极大值");
        if (p.kind == zel::KeyPoint::Kind::Minimum) std::printf("\t极小值");
        std::printf("\n");
    }
    for (const std::string& note : zel::keyPointNotes(found)) std::printf("%s\n", note.c_str());
    return 0;
}

// The properties of one expression; lists that cannot cover the whole line
// cover [FROM, TO].
int analyse(const zel::FunctionCalculator& calculator, float a, bool json, const std::vector<std::string>& positional)
{
    if (positional.size() != 1 && positional.size() != 3) return usage("expected EXPR [FROM TO]");
    double from = -10, to = 10;
    if (positional.size() == 3) {
        const std::optional<double> f = numberArgument(positional[1], a);
        const std::optional<double> t = numberArgument(positional[2], a);
        if (!f || !t) return refuse(zel::FunctionCalculator::kBadXText);
        if (!(*f < *t)) return usage("FROM must be below TO");
        from = *f;
        to = *t;
    }
    if (positional[0].empty()) return refuseEmpty();
    const zel::FunctionCalculator::Checked checked = calculator.check(positional[0]);
    if (!checked.normalised) return refuse(zel::FunctionCalculator::refusedText(checked.refusal));
    const zel::analysis::FunctionAnalysis result = zel::analysis::analyseFunction(*checked.normalised, from, to);
    if (json) {
        std::printf("%s\n", zel::analysis::reportJson(result).c_str());
    } else {
        for (const zel::analysis::ReportLine& line : zel::analysis::reportLines(result))
            std::printf("%s：%s\n", line.label.c_str(), line.text.c_str());
    }
    return 0;
}

// The tangent of y = EXPR at X0.
int tangent(const zel::FunctionCalculator& calculator, float a, const std::vector<std::string>& positional)
{
    if (positional.size() != 2) return usage("expected EXPR X0 with --tangent");
    const std::optional<double> x0 = numberArgument(positional[1], a);
    if (!x0) return refuse(zel::FunctionCalculator::kBadXText);
    if (positional[0].empty()) return refuseEmpty();
    const zel::FunctionCalculator::Checked checked = calculator.check(positional[0]);
    if (!checked.normalised) return refuse(zel::FunctionCalculator::refusedText(checked.refusal));
    const std::optional<zel::ExprTree> tree = zel::parseExpression(*checked.normalised, zel::ParseOptions{true, true});
    if (!tree) return refuse(zel::FunctionCalculator::kBadExpressionText);
    const zel::TangentLine t = zel::tangentAt(*tree, *x0);
    if (t.kind == zel::TangentLine::Kind::Line) {
        std::printf("斜率 k = %s\n截距 b = %s\n切线 %s\n", zel::tangentNumberText(t.slope).c_str(),
                    zel::tangentNumberText(t.intercept).c_str(), t.equation.c_str());
        return 0;
    }
    if (t.kind == zel::TangentLine::Kind::Vertical) {
        std::printf("斜率不存在（切线垂直于 x 轴）\n切线 %s\n", t.equation.c_str());
        return 0;
    }
    return refuse(t.message);
}

// The corners of a region and the optimum of an objective over it.
int region(const std::string& typed, const std::optional<std::string>& objectiveText, float a)
{
    const zel::CurveReading reading = zel::readCurve(typed, a);
    if (!reading.ok) return refuse(reading.problem);
    if (reading.kind != zel::CurveKind::Region) return refuse("“" + typed + "”不是不等式组");
    std::optional<zel::Objective> objective;
    if (objectiveText) {
        std::string problem;
        objective = zel::readObjective(*objectiveText, &problem);
        if (!objective) return refuse(problem);
    }
    const zel::RegionCorners corners = zel::regionCorners(reading);
    for (const std::string& line : zel::regionReport(corners, objective)) std::printf("%s\n", line.c_str());
    return corners.status == zel::RegionCorners::Status::Ok ? 0 : 1;
}

// The integral of y = EXPR from A to B and the area under the graph.
int integral(const zel::FunctionCalculator& calculator, float a, const std::vector<std::string>& positional)
{
    if (positional.size() != 3) return usage("expected EXPR A B");
    const std::optional<double> from = numberArgument(positional[1], a);
    const std::optional<double> to = numberArgument(positional[2], a);
    if (!from || !to) return refuse(zel::FunctionCalculator::kBadXText);
    if (positional[0].empty()) return refuseEmpty();
    const zel::FunctionCalculator::Checked checked = calculator.check(positional[0]);
    if (!checked.normalised) return refuse(zel::FunctionCalculator::refusedText(checked.refusal));
    const std::optional<zel::CompiledExpression> compiled = zel::CompiledExpression::compile(*checked.normalised);
    if (!compiled) return refuse(zel::FunctionCalculator::kBadExpressionText);
    const zel::IntegralResult r = zel::integrateBetween(*compiled, nullptr, *from, *to);
    switch (r.status) {
    case zel::IntegralResult::Status::Value:
        std::printf("%s\n面积\t%s\n", zel::integralExactText(r.value, r.area).c_str(),
                    zel::integralExactText(r.area, r.area).c_str());
        return 0;
    case zel::IntegralResult::Status::Divergent:
        std::printf("%s\n", zel::kDivergentText);
        return 0;
    case zel::IntegralResult::Status::NoValue: break;
    }
    return refuse(zel::kNoValueText);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> positional;
    std::optional<float> a;
    std::vector<std::string> table;
    std::string keyPointMode;
    bool analyseMode = false, json = false, tangentMode = false;
    std::optional<std::string> regionText, objectiveText;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!options) {
            positional.push_back(arg);
        } else if (arg == "--") {
            options = false;
        } else if (arg == "--help") {
            std::printf("%s%s", kUsage, kHelp);
            return 0;
        } else if (arg == "--version") {
            std::printf("zelgraph-calc %s\n", ZEL_VERSION);
            return 0;
        } else if (arg == "--a") {
            if (i + 1 >= argc) return usage("--a needs a value");
            const std::optional<double> v = numberArgument(argv[++i], 0.0f);
            if (!v) return usage("the value of --a is not a number");
            a = static_cast<float>(*v);
        } else if (arg == "--table") {
            if (i + 3 >= argc) return usage("--table needs FROM, TO and STEP");
            table = {argv[i + 1], argv[i + 2], argv[i + 3]};
            i += 3;
        } else if (arg == "--analyse") {
            analyseMode = true;
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--region" || arg == "--objective") {
            if (i + 1 >= argc) return usage((arg + " needs a text").c_str());
            (arg == "--region" ? regionText : objectiveText) = argv[++i];
        } else if (arg == "--zeros" || arg == "--extrema" || arg == "--intersect" || arg == "--integrate") {
            if (!keyPointMode.empty()) return usage("only one of --zeros, --extrema, --intersect and --integrate");
            keyPointMode = arg;
        } else if (arg == "--tangent") {
            tangentMode = true;
        } else if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
            return usage(("unknown option " + arg).c_str());
        } else {
            positional.push_back(arg);
        }
    }

    if (objectiveText && !regionText) return usage("--objective goes with --region");
    if (regionText) {
        if (!positional.empty() || !table.empty() || !keyPointMode.empty() || analyseMode || tangentMode)
            return usage("--region takes no other expression");
        return region(*regionText, objectiveText, a.value_or(0.0f));
    }

    const zel::FunctionCalculator calculator(a.value_or(0.0f));
    if (json && !analyseMode) return usage("--json goes with --analyse");
    if (analyseMode) {
        if (!table.empty() || !keyPointMode.empty())
            return usage("--analyse goes with none of --table, --zeros, --extrema and --intersect");
        return analyse(calculator, a.value_or(0.0f), json, positional);
    }
    if (tangentMode) {
        if (!keyPointMode.empty() || !table.empty()) return usage("--tangent goes with no other mode");
        return tangent(calculator, a.value_or(0.0f), positional);
    }
    if (!keyPointMode.empty()) {
        if (!table.empty()) return usage("--table goes with none of --zeros, --extrema, --intersect and --integrate");
        if (keyPointMode == "--integrate") return integral(calculator, a.value_or(0.0f), positional);
        return keyPoints(calculator, a.value_or(0.0f), keyPointMode, positional);
    }

    if (table.empty()) {
        if (positional.size() != 2) return usage("expected EXPR and X");
        // The calculator's steps, with X read as a number box reads it.
        const std::optional<double> x = numberArgument(positional[1], a.value_or(0.0f));
        if (!x) return refuse(zel::FunctionCalculator::kBadXText);
        if (positional[0].empty()) return refuseEmpty();  // the calculator shows nothing
        const zel::FunctionCalculator::Checked checked = calculator.check(positional[0]);
        if (!checked.normalised) return refuse(zel::FunctionCalculator::refusedText(checked.refusal));
        std::printf("%s\n", zel::FunctionCalculator::resultAt(*checked.normalised, *x).c_str());
        return 0;
    }

    if (positional.size() != 1) return usage("expected EXPR with --table");
    const std::optional<double> from = numberArgument(table[0], a.value_or(0.0f));
    const std::optional<double> to = numberArgument(table[1], a.value_or(0.0f));
    const std::optional<double> step = numberArgument(table[2], a.value_or(0.0f));
    if (!from || !to || !step) return refuse(zel::FunctionCalculator::kBadXText);
    const zel::ValueTableSteps steps = zel::valueTableSteps(*from, *to, *step, kMaxTableLines);
    if (steps.problem == zel::ValueTableSteps::Problem::TooManyRows) return usage("the table would be too long");
    if (steps.problem != zel::ValueTableSteps::Problem::None) return usage("STEP must lead from FROM to TO");
    if (positional[0].empty()) return refuseEmpty();
    const zel::FunctionCalculator::Checked checked = calculator.check(positional[0]);
    if (!checked.normalised) return refuse(zel::FunctionCalculator::refusedText(checked.refusal));
    for (const zel::ValueTableRow& row : zel::valueTableRows(*checked.normalised, *from, *step, steps.steps))
        std::printf("%s\t%s\n", row.x.c_str(), row.result.c_str());
    return 0;
}
