/*
 * Turns a FunctionAnalysis into a readable report, as Chinese label and text lines, and into a
 * JSON object. reportLines and reportJson walk the same fields in much the same order; helper
 * functions render each property. Most properties first check their decided flag and fall back to
 * a fixed "cannot decide" text or a "undecided" JSON string. Results that hold only inside the
 * viewing window get the window appended through scoped. numberText, familyText and intervalText
 * are shared number and interval renderers: they prefer a short decimal, then an exact form, and
 * write periodic families with a k term.
 */
#include "analysis/analysis_report.h"

#include "analysis/families.h"
#include "core/exact_form.h"
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <regex>

namespace zel::analysis {

namespace {

// Puts glue between parts only, never before the first, so an empty vector gives an empty string.
std::string join(const std::vector<std::string>& parts, const std::string& glue)
{
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i) s += (i ? glue : "") + parts[i];
    return s;
}

std::string windowText(const FunctionAnalysis& a)
{
    return "在 " + shortDecimal(a.windowFrom) + " ≤ x ≤ " + shortDecimal(a.windowTo) + " 内";
}

// "（在 -7.06 ≤ x ≤ 7.06 内）" after what holds in the window only.
std::string scoped(const FunctionAnalysis& a, const std::string& text)
{
    // Only Window scope adds the window note; Whole and Families results are returned unchanged.
    return a.scope == Scope::Window ? text + "（" + windowText(a) + "）" : text;
}

std::string familySuffix(bool family) { return family ? ", k∈Z" : ""; }

std::string pointText(const PointEntry& p)
{
    return p.step ? "x = " + familyText(p.x, *p.step) + ", k∈Z" : "x = " + exactAndDecimal(p.x);
}

// Shared text for every list whose listsDecided flag is false.
const char* kTooFine = "无法确定（函数变化过密或有跳跃）";

std::string intervalsText(const FunctionAnalysis& a, const std::vector<IntervalEntry>& list)
{
    // The undecided check comes before the empty check, so an undecided list never reads as "无".
    if (!a.listsDecided) return kTooFine;
    if (list.empty()) return scoped(a, "无");
    std::vector<std::string> parts;
    for (const IntervalEntry& e : list) parts.push_back(intervalText(e) + familySuffix(e.step.has_value()));
    // Families are separated by a full-width semicolon and plain intervals by a full-width comma.
    return scoped(a, join(parts, a.scope == Scope::Families ? "；" : "，"));
}

std::string pointsText(const FunctionAnalysis& a, const std::vector<PointEntry>& list, const std::vector<double>* ys = nullptr)
{
    if (!a.listsDecided) return kTooFine;
    if (list.empty()) return scoped(a, "无");
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PointEntry& p = list[i];
        // A point gets its y value only when ys is given, the point is not a family, and the index
        // is within ys. This relies on ys being aligned by index with list, as inflectionValues is
        // with inflections.
        if (ys && !p.step && i < ys->size())
            parts.push_back("(" + exactAndDecimal(p.x) + ", " + exactAndDecimal((*ys)[i]) + ")");
        else
            parts.push_back(pointText(p));
    }
    return scoped(a, join(parts, "；"));
}

std::string domainText(const FunctionAnalysis& a)
{
    if (!a.domainDecided) return "无法确定";
    if (a.domain.empty()) return "∅";
    if (a.domain.size() == 1 && !a.domain[0].step) {
        const Interval& i = a.domain[0].interval;
        // One plain interval with neither end set is the whole real line.
        if (!i.from && !i.to) return "R";
    }
    // A periodic domain of open intervals that fill the period but for
    // their ends: the line without families of points.
    if (!a.domain.empty() && a.domain[0].step) {
        const double step = *a.domain[0].step;
        double length = 0;
        bool open = true;
        std::vector<double> ends;
        for (const IntervalEntry& e : a.domain) {
            const Interval& i = e.interval;
            // The check stops at the first entry that is not an open family with two finite ends,
            // and open stays false from then on.
            open = open && e.step && i.from && i.to && !i.fromClosed && !i.toClosed;
            if (!open) break;
            length += *i.to - *i.from;
            ends.push_back(*i.from);
            ends.push_back(*i.to);
        }
        // The summed lengths equal the period within a relative 1e-9. For example, the single
        // family (-π/2, π/2) with step π has length π, so the domain is written as the excluded
        // families built from its ends.
        if (open && std::fabs(length - step) <= 1e-9 * step) {
            std::vector<std::string> parts;
            for (const PointEntry& p : pointFamilies(ends, step, true))
                parts.push_back("x ≠ " + familyText(p.x, *p.step, true));
            return "{x | " + join(parts, " 且 ") + ", k∈Z}";
        }
    }
    std::vector<std::string> parts;
    for (const IntervalEntry& e : a.domain) parts.push_back(intervalText(e) + familySuffix(e.step.has_value()));
    const std::string text = join(parts, " ∪ ");
    // The domain uses domainWhole rather than scoped, so it can carry the window note even when
    // scope is not Window.
    return a.domainWhole ? text : text + "（" + windowText(a) + "）";
}

std::string rangeText(const FunctionAnalysis& a)
{
    if (!a.rangeDecided) return "无法确定";
    if (a.range.empty()) return scoped(a, "∅");
    if (a.range.size() == 1 && !a.range[0].interval.from && !a.range[0].interval.to) return scoped(a, "R");
    // Single values side by side are one set: {-1, 0, 1}.
    std::vector<std::string> parts;
    bool afterValue = false;
    for (const IntervalEntry& e : a.range) {
        const Interval& i = e.interval;
        const bool value = i.from && i.to && *i.from == *i.to && !e.step;
        // A single value right after another single value goes inside the previous braces, before
        // its closing "}". For the values -1, 0 and 1 this gives "{-1}", then "{-1, 0}", then
        // "{-1, 0, 1}".
        if (value && afterValue) parts.back().insert(parts.back().size() - 1, ", " + numberText(*i.from));
        else parts.push_back(intervalText(e));
        afterValue = value;
    }
    return scoped(a, join(parts, " ∪ "));
}

std::string extremaText(const FunctionAnalysis& a, bool maximum)
{
    if (!a.listsDecided) return kTooFine;
    std::vector<std::string> parts;
    for (const Extremum& e : a.extrema) {
        if (e.maximum != maximum) continue;
        // The function is called once for maxima and once for minima, and entries of the other
        // kind are skipped.
        const std::string at = e.step ? familyText(e.x, *e.step) + " (k∈Z)" : exactAndDecimal(e.x);
        parts.push_back("x = " + at + " 时，y = " + exactAndDecimal(e.y));
    }
    return parts.empty() ? scoped(a, "无") : scoped(a, join(parts, "；"));
}

std::string asymptoteText(const FunctionAnalysis& a)
{
    std::vector<std::string> parts;
    for (const PointEntry& p : a.vertical)
        parts.push_back(p.step ? "x = " + familyText(p.x, *p.step) + " (k∈Z)" : "x = " + numberText(p.x));
    for (double h : a.horizontal) parts.push_back("y = " + numberText(h));
    for (const Oblique& o : a.oblique) {
        // A slope of 1 prints as "x" and -1 as "-x". A zero intercept is left out, and a negative
        // one is written as a subtraction, so k=2, b=-3 gives "y = 2x - 3".
        std::string s = "y = " + (o.k == 1 ? std::string() : o.k == -1 ? std::string("-") : numberText(o.k)) + "x";
        if (o.b != 0) s += (o.b < 0 ? " - " : " + ") + numberText(std::fabs(o.b));
        parts.push_back(s);
    }
    std::string text = parts.empty() ? "无" : join(parts, "；");
    // The window note covers only the vertical asymptotes; horizontal and oblique ones are left
    // unscoped.
    if (a.scope == Scope::Window && !a.vertical.empty()) text += "（竖直渐近线" + windowText(a) + "）";
    // Both appends run through the comma operator; the "；" is added only when something is listed
    // before it.
    if (!a.infinityDecided) text += parts.empty() ? "" : "；", text += "x → ∞ 时无法确定";
    // With nothing listed, the earlier steps built "无x → ∞ 时无法确定", so the text is replaced by the
    // message alone.
    if (!a.infinityDecided && parts.empty()) text = "x → ∞ 时无法确定";
    return text;
}

// ---- JSON -------------------------------------------------------------

std::string jsonString(const std::string& s)
{
    // Only quote and backslash are escaped; every other byte, including UTF-8, is copied as is.
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

std::string jsonNumber(double v)
{
    char buf[64];
    // to_chars without a format writes the shortest text that reads back to the same double.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string jsonN(double v)
{
    const auto exact = exactForm(v);
    // "exact" is null when exactForm finds no exact form for the value.
    return "{\"value\": " + jsonNumber(v) + ", \"exact\": " + (exact ? jsonString(*exact) : "null") + "}";
}

std::string jsonOptN(const std::optional<double>& v) { return v ? jsonN(*v) : "null"; }

std::string jsonInterval(const Interval& i)
{
    return "{\"from\": " + jsonOptN(i.from) + ", \"to\": " + jsonOptN(i.to) +
           ", \"from_closed\": " + (i.fromClosed ? "true" : "false") + ", \"to_closed\": " + (i.toClosed ? "true" : "false") +
           "}";
}

std::string jsonIntervals(const std::vector<IntervalEntry>& list)
{
    std::vector<std::string> parts;
    for (const IntervalEntry& e : list)
        parts.push_back(e.step ? "{\"family\": " + jsonInterval(e.interval) + ", \"step\": " + jsonN(*e.step) + "}"
                               : jsonInterval(e.interval));
    return "[" + join(parts, ", ") + "]";
}

std::string jsonPoints(const std::vector<PointEntry>& list)
{
    std::vector<std::string> parts;
    for (const PointEntry& p : list)
        parts.push_back(p.step ? "{\"base\": " + jsonN(p.x) + ", \"step\": " + jsonN(*p.step) + "}" : jsonN(p.x));
    return "[" + join(parts, ", ") + "]";
}

}  // namespace

std::string numberText(double v)
{
    const std::string decimal = shortDecimal(v);
    // A short terminating decimal stays one (7.06, not 353/50).
    if (std::fabs(decimalValue(decimal) - v) <= 1e-12 * std::fabs(v)) return decimal;
    if (auto e = exactForm(v)) return *e;
    return decimal;
}

std::string familyText(double base, double step, bool stepFirst)
{
    const std::string s = numberText(step);
    std::string k;
    std::smatch m;
    // A step rendered as a multiple of π gets k before π, keeping any denominator: "π" gives "kπ"
    // and "2π/3" gives "2kπ/3". A step of 1 is just "k", and any other step text is followed by k,
    // as in "3k".
    static const std::regex multiple("^(\\d*)π(/\\d+)?$");
    static const std::regex whole("^\\d+$");
    if (s == "1") k = "k";
    else if (std::regex_match(s, m, multiple)) k = m[1].str() + "kπ" + m[2].str();
    else if (std::regex_match(s, whole)) k = s + "k";
    else k = s + "k";
    // A zero base leaves only the k term, with no "+ 0".
    if (base == 0) return k;
    if (stepFirst) {
        const std::string b = numberText(base);
        // In step-first order a negative base becomes a subtraction: with step π and base -π/2
        // this gives "kπ - π/2" instead of "kπ + -π/2".
        return b[0] == '-' ? k + " - " + b.substr(1) : k + " + " + b;
    }
    return numberText(base) + " + " + k;
}

std::string intervalText(const IntervalEntry& e)
{
    const Interval& i = e.interval;
    // An interval of one point that is not a family prints as a one-element set.
    if (i.from && i.to && *i.from == *i.to && !e.step) return "{" + numberText(*i.from) + "}";
    auto end = [&](const std::optional<double>& v, bool lower) {
        // A missing end stands for infinity on that side; family ends are written with their k
        // term.
        if (!v) return std::string(lower ? "-∞" : "+∞");
        return e.step ? familyText(*v, *e.step) : numberText(*v);
    };
    if (!i.from && !i.to) return "(-∞, +∞)";
    // A bracket is closed only when its end is finite and marked closed; an infinite end always
    // gets a parenthesis.
    return std::string(i.from && i.fromClosed ? "[" : "(") + end(i.from, true) + ", " + end(i.to, false) +
           (i.to && i.toClosed ? "]" : ")");
}

namespace {

// "在 x = 0 处连续；在 x = 1 处不连续" for the boundaries of a piecewise
// function.
std::string joinsText(const FunctionAnalysis& a)
{
    // Continuity is reported only when the domain is decided, since joins depend on it.
    if (!a.domainDecided) return "无法确定";
    // In a window only the boundaries within it are looked at.
    if (a.joins.empty()) return scoped(a, "没有两侧都有定义的分段点");
    std::vector<std::string> parts;
    for (const FunctionAnalysis::Join& j : a.joins) {
        const char* kind = j.kind == FunctionAnalysis::Join::Kind::Continuous      ? "连续"
                           : j.kind == FunctionAnalysis::Join::Kind::Discontinuous ? "不连续"
                                                                                    : "是否连续无法确定";
        parts.push_back("在 x = " + numberText(j.x) + " 处" + kind);
    }
    return scoped(a, join(parts, "；"));
}

}  // namespace

std::vector<ReportLine> reportLines(const FunctionAnalysis& a)
{
    // An expression that was not accepted gives a single line and none of the properties.
    if (!a.accepted) return {{"分析", "无法分析这个表达式"}};
    std::vector<ReportLine> out;
    out.push_back({"定义域", domainText(a)});
    out.push_back({"值域", rangeText(a)});
    // Indexed by the parity enum value, so this order has to match the enum's order.
    static const char* parity[] = {"奇函数", "偶函数", "既奇又偶", "非奇非偶", "无法确定"};
    out.push_back({"奇偶性", parity[static_cast<int>(a.parity)]});
    std::string period = "无法确定";
    if (a.period.kind == Period::Kind::Periodic) period = "最小正周期 T = " + numberText(a.period.value);
    if (a.period.kind == Period::Kind::NotPeriodic) period = "非周期函数";
    out.push_back({"周期性", period});
    out.push_back({"增区间", intervalsText(a, a.increasing)});
    out.push_back({"减区间", intervalsText(a, a.decreasing)});
    out.push_back({"零点", a.zeroEverywhere ? scoped(a, "恒为零") : pointsText(a, a.zeros)});
    out.push_back({"极大值", extremaText(a, true)});
    out.push_back({"极小值", extremaText(a, false)});
    // A missing maximum or minimum means "无" only when the range was decided; otherwise it is
    // undecided.
    const std::string none = a.rangeDecided ? "无" : "无法确定";
    out.push_back({"最大值", scoped(a, a.maximum ? exactAndDecimal(*a.maximum) : none)});
    out.push_back({"最小值", scoped(a, a.minimum ? exactAndDecimal(*a.minimum) : none)});
    out.push_back({"拐点", pointsText(a, a.inflections, &a.inflectionValues)});
    out.push_back({"y 轴交点", a.yIntercept ? "(0, " + exactAndDecimal(*a.yIntercept) + ")" : "无"});
    out.push_back({"渐近线", asymptoteText(a)});
    // The continuity line appears only for piecewise functions.
    if (a.piecewise) out.push_back({"连续性", joinsText(a)});
    return out;
}

std::string reportJson(const FunctionAnalysis& a)
{
    if (!a.accepted) return "{\"accepted\": false}";
    static const char* parity[] = {"odd", "even", "both", "neither", "undecided"};
    // Both arrays are indexed by enum value and have to follow the enumerators' order.
    static const char* scope[] = {"whole", "families", "window"};
    std::vector<std::string> f;
    f.push_back("\"accepted\": true");
    f.push_back(std::string("\"scope\": \"") + scope[static_cast<int>(a.scope)] + "\"");
    Interval window;
    // Outside Window scope the window is written from a default-constructed Interval.
    if (a.scope == Scope::Window) window = {a.windowFrom, a.windowTo, true, true};
    f.push_back("\"window\": " + jsonInterval(window));
    f.push_back("\"domain\": " + (a.domainDecided ? jsonIntervals(a.domain) : std::string("\"undecided\"")));
    f.push_back(std::string("\"domain_whole\": ") + (a.domainWhole ? "true" : "false"));
    f.push_back("\"range\": " + (a.rangeDecided ? jsonIntervals(a.range) : std::string("\"undecided\"")));
    f.push_back(std::string("\"parity\": \"") + parity[static_cast<int>(a.parity)] + "\"");
    // A periodic function gives its period, a non-periodic one gives null, and an undecided one
    // gives the string "undecided".
    f.push_back("\"period\": " + (a.period.kind == Period::Kind::Periodic ? jsonN(a.period.value)
                                  : a.period.kind == Period::Kind::NotPeriodic ? std::string("null")
                                                                               : std::string("\"undecided\"")));
    const std::string undecided = "\"undecided\"";
    const bool lists = a.listsDecided;
    f.push_back(std::string("\"lists_decided\": ") + (lists ? "true" : "false"));
    f.push_back("\"increasing\": " + (lists ? jsonIntervals(a.increasing) : undecided));
    f.push_back("\"decreasing\": " + (lists ? jsonIntervals(a.decreasing) : undecided));
    f.push_back("\"zeros\": " + (lists ? jsonPoints(a.zeros) : undecided));
    f.push_back(std::string("\"zero_everywhere\": ") + (a.zeroEverywhere ? "true" : "false"));
    std::vector<std::string> ex;
    for (const Extremum& e : a.extrema) {
        std::string s = "{\"x\": " + jsonN(e.x) + ", \"y\": " + jsonN(e.y) + ", \"kind\": \"" +
                        (e.maximum ? "max" : "min") + "\"";
        if (e.step) s += ", \"step\": " + jsonN(*e.step);
        ex.push_back(s + "}");
    }
    f.push_back("\"extrema\": " + (lists ? "[" + join(ex, ", ") + "]" : undecided));
    // Mirrors the text report: null only when the range is decided, otherwise "undecided".
    const std::string unknown = a.rangeDecided ? "null" : "\"undecided\"";
    f.push_back("\"maximum\": " + (a.maximum ? jsonN(*a.maximum) : unknown));
    f.push_back("\"minimum\": " + (a.minimum ? jsonN(*a.minimum) : unknown));
    f.push_back("\"inflections\": " + (lists ? jsonPoints(a.inflections) : undecided));
    f.push_back("\"y_intercept\": " + jsonOptN(a.yIntercept));
    std::vector<std::string> hs, os;
    for (double h : a.horizontal) hs.push_back(jsonN(h));
    for (const Oblique& o : a.oblique) os.push_back("{\"k\": " + jsonN(o.k) + ", \"b\": " + jsonN(o.b) + "}");
    // Vertical asymptotes are written regardless of listsDecided; only the behaviour at infinity
    // carries its own decided flag.
    f.push_back("\"asymptotes\": {\"vertical\": " + jsonPoints(a.vertical) + ", \"horizontal\": [" + join(hs, ", ") +
                "], \"oblique\": [" + join(os, ", ") + "], \"at_infinity\": \"" +
                (a.infinityDecided ? "decided" : "undecided") + "\"}");
    if (a.piecewise) {
        // A piecewise function: continuity at each boundary with values on both sides.
        std::vector<std::string> js;
        for (const FunctionAnalysis::Join& j : a.joins) {
            const char* kind = j.kind == FunctionAnalysis::Join::Kind::Continuous      ? "continuous"
                               : j.kind == FunctionAnalysis::Join::Kind::Discontinuous ? "discontinuous"
                                                                                        : "undecided";
            js.push_back("{\"x\": " + jsonN(j.x) + ", \"continuity\": \"" + kind + "\"}");
        }
        // Boundaries follow the same rule as the text report: undecided as a whole when the domain
        // is undecided.
        f.push_back("\"boundaries\": " + (a.domainDecided ? "[" + join(js, ", ") + "]" : std::string("\"undecided\"")));
    }
    return "{" + join(f, ", ") + "}";
}

}  // namespace zel::analysis
