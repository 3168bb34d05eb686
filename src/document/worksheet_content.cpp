/*
 * Builds the worksheet's wording from an item table. textbookForm rewrites an expression into
 * printed notation one character at a time, and worksheetNumber and itemMark format the numbers
 * and item marks that the lines and table rows use. worksheetContent makes two passes over the
 * table. The first lists every item that is not hidden, as its mark and its text. The second
 * handles each requested detail row that is a visible function: it adds the key points in the
 * visible x range, their notes, a "none found" row when there are none, and any facts the optional
 * ItemFacts callback supplies. Table rows are 1-based throughout.
 */
#include "document/worksheet_content.h"

#include <cctype>
#include <cmath>

#include "core/exact_form.h"
#include "core/number_text.h"
#include "document/item_views.h"

namespace zel {

namespace {

// Stand-ins for the bars of |…| while the rest is rewritten: an opening
// bar is no operand, a closing one is.
constexpr char kOpenBar = '\x01';
constexpr char kCloseBar = '\x02';

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The word of letters starting at i matches `word` and ends there.
bool wordAt(std::string_view s, std::size_t i, std::string_view word)
{
    // Both ends must sit on a letter boundary, so "pi" inside "spin" and "sqr" at the start of
    // "sqrt" do not match; callers always pass i inside s.
    if (s.substr(i, word.size()) != word) return false;
    if (i > 0 && isLetter(s[i - 1])) return false;
    const std::size_t end = i + word.size();
    return end >= s.size() || !isLetter(s[end]);
}

// abs(…) as |…|, innermost included; an unmatched one stays as written.
std::string barsForAbs(std::string_view in)
{
    std::string s(in);
    // After a rewrite the search restarts at i, which now holds the opening bar, so nested calls
    // are reached. Example: "abs(abs(x))" first becomes "\x01abs(x)\x02", and then
    // "\x01\x01x\x02\x02".
    for (std::size_t i = s.find("abs("); i != std::string::npos; i = s.find("abs(", i)) {
        // A call such as "fabs(" is not abs; the search skips past its four characters.
        if (i > 0 && isLetter(s[i - 1])) {
            i += 4;
            continue;
        }
        int depth = 0;
        std::size_t close = std::string::npos;
        // The scan starts on the "(" of "abs(", so depth is 1 at once and the first return to 0 is
        // the matching ")".
        for (std::size_t j = i + 3; j < s.size(); ++j) {
            if (s[j] == '(') ++depth;
            if (s[j] == ')' && --depth == 0) {
                close = j;
                break;
            }
        }
        // An unclosed abs( ends the whole rewrite, so any later abs( also stays as written.
        if (close == std::string::npos) break;
        // The close is marked before the replace, because replacing four characters with one
        // shifts every later index by 3.
        s[close] = kCloseBar;
        s.replace(i, 4, std::string(1, kOpenBar));
    }
    return s;
}

// The last character written ends an operand: a binary sign may follow.
bool endsOperand(const std::string& out)
{
    // Nothing written yet means a sign at the very start, which is unary.
    if (out.empty()) return false;
    const char c = out.back();
    // Each of ², ³ and π is several UTF-8 bytes whose last byte is not alphanumeric, so they are
    // tested as suffixes.
    if (std::isalnum(static_cast<unsigned char>(c)) || c == ')' || c == kCloseBar || c == '.') return true;
    // ², ³ and π end in bytes of their own.
    return out.ends_with("²") || out.ends_with("³") || out.ends_with("π");
}

}  // namespace

std::string textbookForm(std::string_view expression)
{
    // Spaces go first so that the one-character lookahead and the product rule see the tokens side
    // by side.
    std::string s;
    for (const char c : expression)
        if (c != ' ') s += c;
    s = barsForAbs(s);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        // Only a lone exponent 2 or 3 is raised: "x^2+1" gives "x² + 1", while "x^23" and "x^2.5"
        // stay as written.
        if (c == '^' && (next == '2' || next == '3') &&
            (i + 2 >= s.size() || (!isDigit(s[i + 2]) && s[i + 2] != '.'))) {
            out += next == '2' ? "²" : "³";
            ++i;
        } else if (wordAt(s, i, "sqrt") && i + 4 < s.size() && s[i + 4] == '(') {
            out += "√";
            // i += 3 plus the loop's ++i skips "sqrt"; the "(" is copied on the next pass, giving
            // "√(…)".
            i += 3;
        } else if (wordAt(s, i, "sqr") && i + 3 < s.size() && s[i + 3] == '(') {
            out += "√";
            i += 2;
        } else if (wordAt(s, i, "pi")) {
            out += "π";
            ++i;
        } else if (c == '*') {
            // 2x, 2π, 2sin(x), (x+1)(x-1): the sign is left out between a
            // number or a bracket and what follows as a letter or bracket.
            const bool before = !out.empty() && (isDigit(out.back()) || out.back() == ')');
            // Examples: "2*x" gives "2x"; "x*2" gives "x·2" because x is no digit; "2*3" gives
            // "2·3". After π, out.back() is a byte of π, so "π*x" gives "π·x".
            const bool after = isLetter(next) || next == '(';
            if (!(before && after)) out += "·";
        } else if ((c == '<' || c == '>') && next == '=') {
            out += c == '<' ? " ≤ " : " ≥ ";
            ++i;
        } else if (c == '=' || c == '<' || c == '>') {
            out += ' ';
            out += c;
            out += ' ';
        } else if ((c == '+' || c == '-') && endsOperand(out)) {
            out += ' ';
            out += c;
            out += ' ';
        } else {
            out += c;
        }
    }
    // The placeholders become '|' only at the end, so during the loop a closing bar still counts
    // as an operand: "abs(x)-1" gives "|x| - 1".
    for (char& c : out)
        if (c == kOpenBar || c == kCloseBar) c = '|';
    return out;
}

std::string worksheetNumber(double value)
{
    // What is left of a root or an extremum beyond the finder's precision
    // is no part of the value.
    if (std::fabs(value) < 1e-9) value = 0;
    return exactAndDecimal(value);
}

std::string itemMark(int n)
{
    static const char* const circled[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩",
                                          "⑪", "⑫", "⑬", "⑭", "⑮", "⑯", "⑰", "⑱", "⑲", "⑳"};
    // Outside 1–20, including 0 and negatives, the number is put in parentheses: itemMark(0) is
    // "(0)".
    if (n >= 1 && n <= 20) return circled[n - 1];
    return "(" + std::to_string(n) + ")";
}

namespace {

std::string rangeText(const FunctionItem& item)
{
    // Two bounds give a closed interval, one bound gives an inequality, and none appends nothing
    // to the function's line.
    const std::optional<double> low = item.xMin();
    const std::optional<double> high = item.xMax();
    if (low && high) return "，x ∈ [" + worksheetNumber(*low) + ", " + worksheetNumber(*high) + "]";
    if (low) return "，x ≥ " + worksheetNumber(*low);
    if (high) return "，x ≤ " + worksheetNumber(*high);
    return {};
}

std::string itemText(const ItemTable& table, int row)
{
    const ItemView view(table, row);
    // Functions, conics and polylines get their own forms; any other item uses its list line as
    // is, without textbookForm.
    if (view.isFunction()) {
        const FunctionItem item(table, row);
        return "y = " + textbookForm(item.displayText()) + rangeText(item);
    }
    if (view.isConic()) return textbookForm(ConicItem(table, row).equationText());
    if (view.isPolyline()) return "折线 " + PolylineItem(table, row).segmentText();
    return view.listLine();
}

std::string pointKind(const KeyPoint& point)
{
    // A zero that is also an extremum gets a combined label. Intersection falls through to the
    // shared label after the switch.
    switch (point.kind) {
    case KeyPoint::Kind::Zero: return "零点";
    case KeyPoint::Kind::Maximum: return point.alsoZero ? "零点、极大值点" : "极大值点";
    case KeyPoint::Kind::Minimum: return point.alsoZero ? "零点、极小值点" : "极小值点";
    case KeyPoint::Kind::YIntercept: return "与 y 轴交点";
    case KeyPoint::Kind::Intersection: break;
    }
    return "交点";
}

}  // namespace

WorksheetContent worksheetContent(const ItemTable& table, XRange visible, const std::vector<int>& detailRows,
                                  const ItemFacts& facts)
{
    WorksheetContent content;
    // Every row is listed here whatever detailRows holds; only the table depends on detailRows.
    for (int row = 1; row <= table.count(); ++row)
        if (!ItemView(table, row).hidden()) content.itemLines.push_back(itemMark(row) + " " + itemText(table, row));
    for (const int row : detailRows) {
        // Row numbers out of range are skipped silently. A row given twice in detailRows gets its
        // table rows twice.
        if (row < 1 || row > table.count()) continue;
        const ItemView view(table, row);
        if (!view.isFunction() || view.hidden()) continue;
        const FunctionItem item(table, row);
        const std::string mark = itemMark(row);
        // With an empty visible range no key points are searched for, so only the "none" row and
        // any facts follow.
        const KeyPointList found = visible.empty() ? KeyPointList{} : itemKeyPointList(item, visible);
        for (const KeyPoint& point : found.points)
            content.table.push_back(
                {mark, pointKind(point), "(" + worksheetNumber(point.x) + ", " + worksheetNumber(point.y) + ")"});
        for (const std::string& note : keyPointNotes(found)) content.table.push_back({mark, "说明", note});
        // The "none" row is left out when the list marks the function as identically zero.
        if (found.points.empty() && !found.identicallyZero) content.table.push_back({mark, "零点与极值", "图中范围内没有"});
        // An empty ItemFacts adds nothing; otherwise it is called with the same visible range,
        // even an empty one.
        if (facts)
            for (const ItemFact& fact : facts(item, visible)) content.table.push_back({mark, fact.name, fact.value});
    }
    return content;
}

}  // namespace zel
