/*
 * Reads a braced piecewise definition from the folded ASCII text and writes it back in the
 * evaluators' notation. PiecewiseReader splits the text between the braces at each ';' into
 * pieces, and each piece at its comma into a value and a condition. It normalises the value and
 * every condition operand separately with normaliseExpression and concatenates their tokens,
 * expression and display into one result, which must then parse as a whole. Any failure replaces
 * that result with a refusal whose span is mapped back to the typed text. The primed form peels
 * nested parentheses and trailing primes around the braces, counting the primes.
 */
#include "engine/piecewise_normaliser.h"

#include "engine/expression_tree.h"
#include "engine/piecewise_derivative.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace zel {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A range of the folded text, bytes [from, to).
struct Span {
    std::size_t from = 0, to = 0;
    bool empty() const { return from >= to; }
};

class PiecewiseReader {
public:
    PiecewiseReader(const FoldedText& folded, float a) : folded_(folded), s_(folded.ascii), a_(a) {}

    NormalisedFunction run(std::size_t lo, std::size_t hi)
    {
        // [lo, hi) starts at '{'; when its last byte is not '}', the refusal marks that opening
        // brace.
        if (s_[hi - 1] != '}') return refuse(RefusalReason::UnmatchedOpen, {lo, lo + 1});
        out_.tokens.push_back(text("{"));
        out_.expression = "{";
        out_.display = "{";
        std::size_t b = lo + 1;
        const std::size_t end = hi - 1;
        bool first = true;
        // Each pass takes the text up to the next ';' or the closing brace. An empty piece, such
        // as the one between ';;', is refused rather than skipped.
        for (;;) {
            std::size_t e = b;
            while (e < end && s_[e] != ';') ++e;
            if (!first) append(";", "; ");
            first = false;
            // On failure out_ already holds the refusal set by refuse(), so that refusal is what
            // gets returned.
            if (!piece(trimmed({b, e}), {b, e})) return std::move(out_);
            if (e >= end) break;
            b = e + 1;
        }
        append("}", "}");
        // The token limit is checked on the assembled list, after every piece has been added.
        if (out_.tokens.size() > static_cast<std::size_t>(kMaxTokens))
            return refuse(RefusalReason::TooLong, {lo, hi});
        if (!parseExpression(out_.expression, ParseOptions{true, true}))
            return refuse(RefusalReason::Unexpected, {lo, hi});
        // The result is accepted only after the whole written expression parses. Its kind is
        // WithFunction when any part held a function.
        out_.kind = sawFunction_ ? ItemKind::WithFunction : ItemKind::Algebraic;
        out_.accepted = true;
        return std::move(out_);
    }

private:
    static WrittenToken text(std::string t) { return WrittenToken{false, 0, std::move(t)}; }

    Span trimmed(Span r) const
    {
        while (r.from < r.to && isBlank(s_[r.from])) ++r.from;
        while (r.to > r.from && isBlank(s_[r.to - 1])) --r.to;
        return r;
    }

    void append(const std::string& token, const std::string& display)
    {
        out_.tokens.push_back(text(token));
        out_.expression += token;
        out_.display += display;
    }

    NormalisedFunction refuse(RefusalReason reason, Span at)
    {
        NormalisedFunction r;
        r.refusal.reason = reason;
        // The span is widened to at least one byte, then converted from folded positions to the
        // typed text's range and text.
        const auto [b, e] = folded_.typedRange(at.from, std::max(at.to, at.from + 1));
        r.refusal.begin = b;
        r.refusal.end = e;
        r.refusal.token = folded_.typedText(b, e);
        // The refusal is also stored in out_, so a caller that returns out_ after a false result
        // returns it.
        out_ = r;
        return r;
    }

    // piece := value "," condition
    bool piece(Span p, Span whole)
    {
        // The split is at the first comma: 'x^2, x<0' gives the value 'x^2' and the condition
        // 'x<0'. A further comma, as in 'x, y, z', is refused at itself.
        if (p.empty()) return refuse(RefusalReason::EmptyPiece, whole), false;
        std::size_t comma = p.from;
        while (comma < p.to && s_[comma] != ',') ++comma;
        if (comma >= p.to) return refuse(RefusalReason::PieceWithoutCondition, p), false;
        for (std::size_t k = comma + 1; k < p.to; ++k)
            if (s_[k] == ',') return refuse(RefusalReason::Unexpected, {k, k + 1}), false;
        const Span value = trimmed({p.from, comma});
        if (value.empty()) return refuse(RefusalReason::MissingOperandBefore, {comma, comma + 1}), false;
        const std::optional<NormalisedFunction> v = part(value);
        if (!v) return false;
        add(*v);
        append(",", ", ");
        const Span condition = trimmed({comma + 1, p.to});
        if (condition.empty()) return refuse(RefusalReason::MissingOperandAfter, {comma, comma + 1}), false;
        return this->condition(condition);
    }

    // condition := operand (comparison operand)+, every comparison the same way
    bool condition(Span c)
    {
        // Operands are the text between '<' and '>' operators, so 'a<b<c' is three operands and
        // two comparisons. upward is set by the first operator ('<' or '<=' gives true) and every
        // later one must match: '0<=x<1' passes, '0<x>1' is refused at '>'.
        std::optional<bool> upward;
        bool sawX = false;
        std::size_t b = c.from;
        for (;;) {
            std::size_t e = b;
            while (e < c.to && s_[e] != '<' && s_[e] != '>') ++e;
            const Span operand = trimmed({b, e});
            // An empty operand before an operator, as in '<x', is refused at that operator. An
            // empty last operand, as in 'x<', is refused at the byte before it, which is the
            // operator's last character.
            if (operand.empty()) {
                if (e < c.to) return refuse(RefusalReason::MissingOperandBefore, {e, e + 1}), false;
                return refuse(RefusalReason::MissingOperandAfter, {b - 1, b}), false;
            }
            const std::optional<NormalisedFunction> v = part(operand);
            if (!v) return false;
            // x is detected in the normalised text, where it is written as 'xx'.
            sawX = sawX || v->expression.find("xx") != std::string::npos;
            add(*v);
            if (e >= c.to) break;
            if (upward && *upward != (s_[e] == '<')) return refuse(RefusalReason::MixedComparisons, {e, e + 1}), false;
            upward = s_[e] == '<';
            std::string op(1, s_[e]);
            // A '=' right after the operator joins it, and the next operand starts after both
            // bytes.
            if (e + 1 < c.to && s_[e + 1] == '=') op += '=';
            append(op, op);
            b = e + op.size();
        }
        // A condition needs at least one comparison ('x' alone is refused) and x in some operand
        // ('0<1' is refused).
        if (!upward) return refuse(RefusalReason::ConditionWithoutComparison, c), false;
        if (!sawX) return refuse(RefusalReason::ConditionWithoutX, c), false;
        return true;
    }

    // A value or an operand, normalised as a function of its own; its
    // refusal is placed in the whole typed text.
    std::optional<NormalisedFunction> part(Span at)
    {
        // The substring is normalised as a function of its own, so its refusal offsets are
        // relative to it. They are shifted by at.from, widened to one byte and clipped to the
        // operand's end before being mapped to the typed text.
        NormalisedFunction n = normaliseExpression(std::string_view(s_).substr(at.from, at.to - at.from), a_);
        if (n.accepted) return n;
        const Refusal inner = n.refusal;
        const std::size_t from = at.from + static_cast<std::size_t>(inner.begin);
        const std::size_t to = at.from + static_cast<std::size_t>(std::max(inner.end, inner.begin + 1));
        refuse(inner.reason, {from, std::min(to, at.to)});
        out_.refusal.second = inner.second;
        return std::nullopt;
    }

    void add(const NormalisedFunction& n)
    {
        sawFunction_ = sawFunction_ || n.kind == ItemKind::WithFunction;
        // A two-token result whose first token is '-xx' is written as the separate tokens '-' and
        // 'xx'; any other result's tokens are copied unchanged.
        if (n.tokens.size() == 2 && n.tokens[0].text == "-xx") {
            out_.tokens.push_back(text("-"));
            out_.tokens.push_back(text("xx"));
        } else {
            out_.tokens.insert(out_.tokens.end(), n.tokens.begin(), n.tokens.end());
        }
        out_.expression += n.expression;
        out_.display += n.display;
    }

    // References into the caller's FoldedText; s_ is its ascii text, so the reader must not
    // outlive it.
    const FoldedText& folded_;
    const std::string& s_;
    float a_;
    bool sawFunction_ = false;
    NormalisedFunction out_;
};

}  // namespace

bool startsPiecewise(const std::string& ascii, std::size_t lo, std::size_t hi)
{
    // Only a leading '{' and any ',' or ';' anywhere in [lo, hi) are checked; braces and commas
    // are not matched here.
    if (lo >= hi || ascii[lo] != '{') return false;
    const std::string_view inside = std::string_view(ascii).substr(lo, hi - lo);
    return inside.find_first_of(",;") != std::string_view::npos;
}

NormalisedFunction normalisePiecewise(const FoldedText& folded, std::size_t lo, std::size_t hi, float a)
{
    return PiecewiseReader(folded, a).run(lo, hi);
}

bool startsPrimedPiecewise(const std::string& ascii, std::size_t lo, std::size_t hi)
{
    // One or more opening parentheses, then the braces.
    if (lo >= hi || ascii[lo] != '(') return false;
    // Every '(' and blank is skipped; the first other byte must start the braced definition.
    std::size_t b = lo;
    while (b < hi && (ascii[b] == '(' || isBlank(ascii[b]))) ++b;
    return startsPiecewise(ascii, b, hi);
}

namespace {

NormalisedFunction refusedAt(const FoldedText& folded, RefusalReason reason, std::size_t from, std::size_t to)
{
    NormalisedFunction r;
    r.refusal.reason = reason;
    const auto [b, e] = folded.typedRange(from, std::max(to, from + 1));
    r.refusal.begin = b;
    r.refusal.end = e;
    r.refusal.token = folded.typedText(b, e);
    return r;
}

// ( blanks inner blanks ) primes, the inner part the braces or another such
// group ('(({…})\')\''); `primes` counts every prime on the way.
NormalisedFunction primedGroup(const FoldedText& folded, std::size_t lo, std::size_t hi, float a, int& primes,
                               std::pair<std::size_t, std::size_t>& braces)
{
    const std::string& s = folded.ascii;
    std::size_t end = hi;
    // Trailing primes and blanks are peeled from the right while primes are counted, so a group
    // followed by two primes sets here to 2.
    int here = 0;
    while (end > lo && (s[end - 1] == '\'' || isBlank(s[end - 1]))) here += s[--end] == '\'' ? 1 : 0;
    // After the primes the group must end in ')' with at least one byte after the opening '(';
    // otherwise the refusal marks that '('.
    if (end <= lo + 1 || s[end - 1] != ')') return refusedAt(folded, RefusalReason::UnmatchedOpen, lo, lo + 1);
    std::size_t innerEnd = end - 1;
    while (innerEnd > lo && isBlank(s[innerEnd - 1])) --innerEnd;
    std::size_t inner = lo + 1;
    while (inner < innerEnd && isBlank(s[inner])) ++inner;
    NormalisedFunction n;
    // A nested '(' recurses, so primes gather from the inner group outward: two nested groups with
    // one prime each leave primes at 2. braces records the span of the innermost braced text.
    if (inner < innerEnd && s[inner] == '(') {
        n = primedGroup(folded, inner, innerEnd, a, primes, braces);
    } else {
        braces = {inner, innerEnd};
        n = normalisePiecewise(folded, inner, innerEnd, a);
    }
    if (!n.accepted) return n;
    // Primes are counted only for an accepted group. The written form gets back the parentheses
    // and this level's primes around the inner result.
    primes += here;
    const std::string marks(static_cast<std::size_t>(here), '\'');
    n.expression = "(" + n.expression + ")" + marks;
    n.display = "(" + n.display + ")" + marks;
    n.tokens.insert(n.tokens.begin(), WrittenToken{false, 0, "("});
    n.tokens.push_back(WrittenToken{false, 0, ")"});
    for (int k = 0; k < here; ++k) n.tokens.push_back(WrittenToken{false, 0, "'"});
    return n;
}

}  // namespace

NormalisedFunction normalisePrimedPiecewise(const FoldedText& folded, std::size_t lo, std::size_t hi, float a)
{
    int primes = 0;
    std::pair<std::size_t, std::size_t> braces{lo, hi};
    NormalisedFunction n = primedGroup(folded, lo, hi, a, primes, braces);
    if (!n.accepted) return n;
    // The parentheses and primes added tokens, so the limit is checked again on the final list.
    if (n.tokens.size() > static_cast<std::size_t>(kMaxTokens)) return refusedAt(folded, RefusalReason::TooLong, lo, hi);
    ParseError error;
    const std::optional<ExprTree> tree = parseExpression(n.expression, ParseOptions{true, true}, &error);
    if (!tree) {
        // Too large a tree becomes DerivativeTooLong over the whole text. An unusable piecewise
        // condition becomes a refusal over the braced part only. Any other parse error becomes
        // Unexpected.
        if (error.kind == ParseError::Kind::TooLarge) return refusedAt(folded, RefusalReason::DerivativeTooLong, lo, hi);
        if (error.kind == ParseError::Kind::PiecewiseDerivative)
            return refusedAt(folded, RefusalReason::PiecewiseDerivativeCondition, braces.first, braces.second);
        return refusedAt(folded, RefusalReason::Unexpected, lo, hi);
    }
    // derived is set only when there is at least one prime; a bare '({...})' leaves it empty.
    if (primes > 0) n.derived = piecewiseDisplay(*tree);
    return n;
}

}  // namespace zel
