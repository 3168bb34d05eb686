/*
 * Reads typed curve input into a CurveReading: an explicit function, an implicit equation, a
 * parametric pair, a polar equation or a region of inequalities. readCurve normalises the text
 * with plainText and splits it at semicolons. It chooses the kind by a leading "x=" or "r=", by
 * the presence of < or >, and otherwise by the equation's shape. Each side in x and y goes through
 * readPlaneSide, which reuses the one-variable normaliser by renaming y to x and then restores
 * each letter by its position. Expressions in t go through readTExpression the same way. Failures
 * return a reading that is not ok and whose problem holds a message.
 */
#include "engine/curve_input.h"

#include "engine/lexicon.h"
#include "engine/normaliser.h"
#include "engine/typed_text.h"

#include <cctype>
#include <cmath>

namespace zel {

namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a replacement that contains `from` is never
    // scanned again and the loop ends.
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
}

// The typed text in ASCII, lower case: the full-width and input-method
// forms folded, ≤ ≥ as <= >=, θ (and the word theta) as t, ";" for the
// Chinese semicolon. Blanks are dropped.
std::string plainText(std::string_view typed)
{
    std::string s(typed);
    // These replacements run on the raw UTF-8 text, before foldTypedText and the byte-by-byte
    // lower-casing.
    replaceAll(s, "≤", "<=");
    replaceAll(s, "≦", "<=");
    replaceAll(s, "≥", ">=");
    replaceAll(s, "≧", ">=");
    replaceAll(s, "＜", "<");
    replaceAll(s, "＞", ">");
    replaceAll(s, "＝", "=");
    replaceAll(s, "；", ";");
    replaceAll(s, "θ", "t");
    replaceAll(s, "Θ", "t");
    replaceAll(s, "ρ", "r");
    std::string folded = foldTypedText(s).ascii;
    std::string out;
    for (char c : folded) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // The word is replaced after lower-casing, so Theta and THETA also become t.
    replaceAll(out, "theta", "t");
    return out;
}

std::vector<std::string> splitParts(const std::string& s)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t p = s.find(';', from);
        std::string part = s.substr(from, p == std::string::npos ? std::string::npos : p - from);
        // Empty parts, from ";;" or a trailing ";", are dropped, so "x=t;;y=t" gives two parts.
        if (!part.empty()) parts.push_back(part);
        if (p == std::string::npos) break;
        from = p + 1;
    }
    return parts;
}

// The length of a name of the expression language that starts `rest`
// (functions, the familiar sqrt and lg, pi), 0 when none does.
std::size_t nameLength(std::string_view rest)
{
    // sqrt counts as a four-letter name unless the text from its t onwards starts with "tan"; in
    // that case the later checks decide.
    if (rest.starts_with("sqrt") && !rest.substr(3).starts_with("tan")) return 4;
    if (rest.starts_with("lg")) return 2;
    // The second member of functionAt's result is used as the matched name's length.
    if (const auto f = functionAt(rest)) return static_cast<std::size_t>(f->second);
    if (rest.starts_with("pi")) return 2;
    return 0;
}

// The variable letters of a text (those outside the names), in order.
std::vector<char> variableLetters(std::string_view s, std::string_view letters)
{
    std::vector<char> out;
    for (std::size_t p = 0; p < s.size();) {
        // Letters inside names, such as the x in exp, are skipped, so they never count as
        // variables.
        if (const std::size_t n = nameLength(s.substr(p)); n > 0) {
            p += n;
            continue;
        }
        if (letters.find(s[p]) != std::string_view::npos) out.push_back(s[p]);
        ++p;
    }
    return out;
}

// Replaces the variable letters `from` (outside the names) one by one by
// what `to` gives for their number. In a display (`argument`), a variable
// right after a function name is written in parentheses: "cos(t)".
template <typename To>
std::string renameVariables(std::string_view s, char from, To to, bool argument)
{
    std::string out;
    int k = 0;
    for (std::size_t p = 0; p < s.size();) {
        if (const std::size_t n = nameLength(s.substr(p)); n > 0) {
            out.append(s.substr(p, n));
            p += n;
            continue;
        }
        if (s[p] == from) {
            const std::string name = to(k++);
            // Parentheses are added only for a display, and only right after a letter: with t,
            // "cosx" becomes "cos(t)" but "2x" stays "2t".
            const bool afterName = argument && !out.empty() && std::isalpha(static_cast<unsigned char>(out.back()));
            out.append(afterName ? "(" + name + ")" : name);
        } else {
            out.push_back(s[p]);
        }
        ++p;
    }
    return out;
}

std::string renameVariable(std::string_view s, char from, std::string_view to, bool argument = false)
{
    return renameVariables(s, from, [&](int) { return std::string(to); }, argument);
}

struct SideResult {
    std::optional<PlaneSide> side;
    std::string problem;
};

// One side in x and y. The normaliser reads it with every y as an x (so
// that "siny^2" and "2y" read as a school book reads them, and its places
// are places in the text); its x's come out in the order they were typed,
// and those that were y's are then written as the stand-in number.
SideResult readPlaneSide(const std::string& text, float a)
{
    SideResult r;
    if (text.empty()) {
        r.problem = "等号或不等号的一边是空的";
        return r;
    }
    // The order of the typed x and y letters is recorded before y is renamed. It is the only
    // record of which later x was which.
    const std::vector<char> letters = variableLetters(text, "xy");
    const NormalisedFunction n = normaliseExpression(renameVariable(text, 'y', "x"), a);
    if (!n.accepted) {
        r.problem = "无法识别“" + text + "”：" + refusalText(n.refusal);
        return r;
    }
    // The evaluator text writes each x as "xx".
    std::string evaluator;
    std::size_t k = 0;
    // Replaces the k-th "xx" of the normalised text with kYStandInText when the k-th typed letter
    // was y. The pairing holds only if the normaliser keeps one "xx" per typed letter, in typed
    // order.
    for (std::size_t p = 0; p < n.expression.size();) {
        if (n.expression.compare(p, 2, "xx") == 0) {
            // More "xx" than typed letters stops the walk early, and the count check below then
            // refuses the side.
            if (k >= letters.size()) break;
            evaluator += letters[k++] == 'y' ? kYStandInText : "xx";
            p += 2;
        } else {
            evaluator.push_back(n.expression[p++]);
        }
    }
    const std::vector<char> shown = variableLetters(n.display, "x");
    const std::optional<ExprTree> tree = parseExpression(evaluator, {true, true});
    // The evaluator text and the display must each hold exactly as many variables as were typed,
    // or letters could be restored to the wrong places.
    if (k != letters.size() || shown.size() != letters.size() || !tree) {
        r.problem = "无法识别“" + text + "”";
        return r;
    }
    PlaneSide side;
    side.evaluatorText = evaluator;
    side.tree = *tree;
    side.display = renameVariables(
        n.display, 'x', [&](int i) { return std::string(1, letters[static_cast<std::size_t>(i)]); }, true);
    r.side = std::move(side);
    return r;
}

// left - right as one compiled expression.
PlaneExpression differenceOf(const PlaneSide& left, const PlaneSide& right)
{
    ExprTree d = left.tree;
    const int leftRoot = d.root();
    // The right tree's nodes are appended after the left's, with child indices shifted by the
    // left's node count: with 5 left nodes, right's node 2 becomes 7. Negative indices mean no
    // child and stay as they are.
    const int offset = static_cast<int>(d.nodes.size());
    for (ExprNode n : right.tree.nodes) {
        if (n.left >= 0) n.left += offset;
        if (n.right >= 0) n.right += offset;
        d.nodes.push_back(n);
    }
    ExprNode sub;
    sub.kind = ExprNode::Kind::Sub;
    sub.left = leftRoot;
    sub.right = d.root();
    d.nodes.push_back(sub);
    return PlaneExpression::fromTree(d);
}

struct TExpression {
    bool ok = false;
    std::string problem;
    std::string evaluatorText;
    std::string display;
    CompiledExpression compiled;
};

// An expression in t (or θ), read by today's normaliser with t as its x.
TExpression readTExpression(const std::string& text, float a, const char* variableName)
{
    TExpression r;
    if (text.empty()) {
        r.problem = "表达式是空的";
        return r;
    }
    const std::string asX = renameVariable(text, 't', "x");
    // A typed x is refused, because after renaming it could not be told apart from t.
    if (!variableLetters(text, "x").empty()) {
        r.problem = std::string("“") + text + "”中的变量应为 " + variableName;
        return r;
    }
    // Because each letter was renamed to exactly one letter, positions in the normaliser's refusal
    // still match the typed text.
    const NormalisedFunction n = normaliseExpression(asX, a);
    if (!n.accepted) {
        // Each letter was replaced by one letter: the places still hold.
        r.problem = "无法识别“" + text + "”：" + refusalText(n.refusal);
        return r;
    }
    r.ok = true;
    r.evaluatorText = n.expression;
    r.display = renameVariable(n.display, 'x', variableName, true);
    if (const auto c = CompiledExpression::compile(n.expression)) r.compiled = *c;
    return r;
}

struct Split {
    std::string left, right;
    Relation relation = Relation::LessEqual;
    bool equation = false;
};

// Splits at relation signs: "a<=b<c" gives two pieces.
std::vector<Split> splitRelations(const std::string& s, bool& bad)
{
    // Each relation sign closes a piece, so n signs give n + 1 pieces and n Splits pairing
    // neighbours: "a<=b<c" gives a<=b and b<c.
    std::vector<std::string> pieces;
    std::vector<std::string> signs;
    std::string piece;
    for (std::size_t p = 0; p < s.size(); ++p) {
        const char c = s[p];
        if (c == '<' || c == '>' || c == '=') {
            std::string sign(1, c);
            if ((c == '<' || c == '>') && p + 1 < s.size() && s[p + 1] == '=') {
                sign += '=';
                ++p;
            } else if (c == '=' && p + 1 < s.size() && (s[p + 1] == '<' || s[p + 1] == '>')) {
                sign = std::string(1, s[p + 1]) + "=";  // "=<" read as "<="
                ++p;
            }
            pieces.push_back(piece);
            signs.push_back(sign);
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    pieces.push_back(piece);
    std::vector<Split> out;
    for (std::size_t k = 0; k < signs.size(); ++k) {
        Split sp;
        sp.left = pieces[k];
        sp.right = pieces[k + 1];
        const std::string& g = signs[k];
        sp.equation = g == "=";
        // Any sign other than <, <= and > maps to GreaterEqual. A plain "=" is told apart by the
        // equation flag instead.
        sp.relation = g == "<" ? Relation::Less : g == "<=" ? Relation::LessEqual : g == ">" ? Relation::Greater
                                                                                           : Relation::GreaterEqual;
        out.push_back(sp);
    }
    bad = false;
    // An equals sign is allowed only as the single relation: "a=b<c" sets bad.
    for (const Split& sp : out)
        if (sp.equation && out.size() > 1) bad = true;
    return out;
}

bool startsWith(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }

// "0<=t<=pi" (or with θ, or "<"): the two ends.
bool readRange(const std::string& part, float a, CurveReading& r)
{
    bool bad = false;
    const std::vector<Split> s = splitRelations(part, bad);
    // Needs exactly two relations, neither an equation, with t alone in the middle. A θ was
    // already turned into t by plainText.
    if (bad || s.size() != 2 || s[0].right != "t" || s[0].equation || s[1].equation) return false;
    // Both signs must point upwards; "pi>=t>=0" is refused.
    const bool ascending = (s[0].relation == Relation::Less || s[0].relation == Relation::LessEqual) &&
                           (s[1].relation == Relation::Less || s[1].relation == Relation::LessEqual);
    if (!ascending) return false;
    // Both ends must be constant expressions. Their typed texts are kept for the explanation.
    const auto lo = constantExpressionValue(s[0].left, a);
    const auto hi = constantExpressionValue(s[1].right, a);
    if (!lo || !hi) return false;
    r.rangeTyped = true;
    r.t0Text = s[0].left;
    r.t1Text = s[1].right;
    r.t0 = *lo;
    r.t1 = *hi;
    return true;
}

CurveReading failed(std::string problem)
{
    CurveReading r;
    r.problem = std::move(problem);
    return r;
}

CurveReading readParametric(const std::vector<std::string>& parts, float a)
{
    // "x=" is the first part and "y=" the second; an optional third part gives the range.
    if (parts.size() < 2 || parts.size() > 3 || !startsWith(parts[1], "y="))
        return failed("参数方程应写成 x=…; y=…（可加 ; 0<=t<=2pi）");
    CurveReading r;
    r.kind = CurveKind::Parametric;
    // substr(2) drops the "x=" or "y=" prefix.
    const TExpression x = readTExpression(parts[0].substr(2), a, "t");
    if (!x.ok) return failed(x.problem);
    const TExpression y = readTExpression(parts[1].substr(2), a, "t");
    if (!y.ok) return failed(y.problem);
    if (parts.size() == 3 && !readRange(parts[2], a, r)) return failed("参数的范围应写成 t0<=t<=t1，如 0<=t<=pi");
    r.firstText = x.evaluatorText;
    r.firstDisplay = x.display;
    r.first = x.compiled;
    r.secondText = y.evaluatorText;
    r.secondDisplay = y.display;
    r.second = y.compiled;
    r.ok = true;
    return r;
}

CurveReading readPolar(const std::vector<std::string>& parts, float a)
{
    if (parts.size() > 2) return failed("极坐标方程应写成 r=…（可加 ; 0<=θ<=2pi）");
    CurveReading r;
    r.kind = CurveKind::Polar;
    // The display names the variable θ, while the evaluator works in t, which readTExpression
    // renames to x.
    const TExpression e = readTExpression(parts[0].substr(2), a, "θ");
    if (!e.ok) return failed(e.problem);
    if (parts.size() == 2 && !readRange(parts[1], a, r)) return failed("θ 的范围应写成 θ0<=θ<=θ1，如 0<=θ<=pi");
    r.firstText = e.evaluatorText;
    r.firstDisplay = e.display;
    r.first = e.compiled;
    r.ok = true;
    return r;
}

bool containsLetter(const std::string& s, char letter)
{
    return !variableLetters(s, std::string(1, letter)).empty();
}

}  // namespace

std::string curveKindName(CurveKind kind)
{
    switch (kind) {
    case CurveKind::Function: return "函数";
    case CurveKind::Implicit: return "隐函数曲线";
    case CurveKind::Parametric: return "参数方程";
    case CurveKind::Polar: return "极坐标方程";
    case CurveKind::Region: return "不等式区域";
    }
    return {};
}

std::string relationText(Relation r)
{
    switch (r) {
    case Relation::Less: return "<";
    case Relation::LessEqual: return "≤";
    case Relation::Greater: return ">";
    case Relation::GreaterEqual: return "≥";
    }
    return {};
}

bool isStrict(Relation r) { return r == Relation::Less || r == Relation::Greater; }

bool PlaneCondition::holdsAt(double x, double y) const
{
    // The relation is applied to left minus right: d < 0 means left < right.
    const double d = difference.evaluate(x, y);
    switch (relation) {
    case Relation::Less: return d < 0;
    case Relation::LessEqual: return d <= 0;
    case Relation::Greater: return d > 0;
    case Relation::GreaterEqual: return d >= 0;
    }
    return false;
}

std::string PlaneCondition::display() const { return left.display + relationText(relation) + right.display; }

std::string CurveReading::explanation() const
{
    std::string text = curveKindName(kind) + "：";
    // Without a typed range, the explanation shows 0 to 2π.
    const auto range = [this](const char* v) {
        const std::string lo = rangeTyped ? t0Text : "0";
        const std::string hi = rangeTyped ? t1Text : "2π";
        return std::string("（") + lo + "≤" + v + "≤" + hi + "）";
    };
    switch (kind) {
    // The function case returns without the kind prefix built above.
    case CurveKind::Function: return "y = " + functionText;
    case CurveKind::Implicit: return text + left.display + "=" + right.display;
    case CurveKind::Parametric: return text + "x=" + firstDisplay + "，y=" + secondDisplay + range("t");
    case CurveKind::Polar: return text + "r=" + firstDisplay + range("θ");
    case CurveKind::Region:
        for (std::size_t k = 0; k < conditions.size(); ++k) text += (k ? "，" : "") + conditions[k].display();
        return text;
    }
    return text;
}

std::optional<PlaneSide> readPlaneExpression(std::string_view typed, float a, std::string* problem)
{
    SideResult r = readPlaneSide(plainText(typed), a);
    if (!r.side && problem) *problem = r.problem;
    return std::move(r.side);
}

namespace {

// A piecewise definition, or its derivative in parentheses, holds "<" and
// ";" in its conditions but is a function: it opens with a brace and its
// pieces hold a ",".
bool isPiecewiseText(std::string_view s)
{
    // Requires a leading "{" or "({" and a comma anywhere in the text.
    return (s.starts_with("{") || s.starts_with("({")) && s.find(',') != std::string_view::npos;
}

}  // namespace

bool looksLikeCurveInput(std::string_view typed)
{
    const std::string s = plainText(typed);
    // Any of = < > ; marks curve input, unless the text is a piecewise definition.
    return !isPiecewiseText(s) && s.find_first_of("=<>;") != std::string::npos;
}

CurveReading readCurve(std::string_view typed, float a)
{
    const std::string s = plainText(typed);
    const std::vector<std::string> parts = splitParts(s);
    if (parts.empty()) return failed("没有输入表达式");
    // y = a piecewise definition: the function, as y = f(x) is.
    if (s.starts_with("y=") && isPiecewiseText(std::string_view(s).substr(2))) {
        CurveReading r;
        r.ok = true;
        r.functionText = s.substr(2);
        return r;
    }
    // Tested on the whole text, so a single < or > anywhere turns any input that is neither
    // parametric nor polar into a region.
    const bool relations = s.find_first_of("<>") != std::string::npos;

    // Parametric and polar input is checked before relations, so a range part such as 0<=t<=pi
    // does not make it a region. A lone "x=…" part falls through, so "x=y^2" is read as an
    // implicit equation.
    if (startsWith(parts[0], "x=") && parts.size() >= 2) return readParametric(parts, a);
    if (startsWith(parts[0], "r=")) return readPolar(parts, a);

    if (relations) {
        CurveReading r;
        r.kind = CurveKind::Region;
        for (const std::string& part : parts) {
            bool bad = false;
            const std::vector<Split> splits = splitRelations(part, bad);
            if (splits.empty() || bad) return failed("“" + part + "”不是不等式");
            // Each link of a chain like 0<x<y becomes its own condition, with both sides read in x
            // and y.
            for (const Split& sp : splits) {
                if (sp.equation) return failed("“" + part + "”不是不等式");
                const SideResult l = readPlaneSide(sp.left, a);
                if (!l.side) return failed(l.problem);
                const SideResult rt = readPlaneSide(sp.right, a);
                if (!rt.side) return failed(rt.problem);
                PlaneCondition c;
                c.left = *l.side;
                c.right = *rt.side;
                c.relation = sp.relation;
                c.difference = differenceOf(c.left, c.right);
                r.conditions.push_back(std::move(c));
            }
        }
        r.ok = true;
        return r;
    }

    if (parts.size() != 1) return failed("多个式子之间用分号隔开时，应都是不等式，或写成参数方程 x=…; y=…");
    bool bad = false;
    const std::vector<Split> splits = splitRelations(parts[0], bad);
    // With no relation sign at all, the single part is taken as a function of x.
    if (splits.empty()) {
        CurveReading r;
        r.ok = true;
        r.functionText = parts[0];
        return r;
    }
    if (splits.size() != 1) return failed("方程中只能有一个等号");
    const Split& eq = splits[0];
    // y = f(x): today's function.
    if (eq.left == "y" && !containsLetter(eq.right, 'y')) {
        CurveReading r;
        r.ok = true;
        r.functionText = eq.right;
        return r;
    }
    const SideResult l = readPlaneSide(eq.left, a);
    if (!l.side) return failed(l.problem);
    const SideResult rt = readPlaneSide(eq.right, a);
    if (!rt.side) return failed(rt.problem);
    CurveReading r;
    r.kind = CurveKind::Implicit;
    r.left = *l.side;
    r.right = *rt.side;
    r.equation = differenceOf(r.left, r.right);
    // A difference using neither variable, such as 1=2, is refused.
    if (!r.equation.usesX() && !r.equation.usesY()) return failed("方程中没有 x 或 y");
    r.ok = true;
    return r;
}

}  // namespace zel
