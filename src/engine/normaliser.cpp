#include "engine/normaliser.h"

#include "core/number_text.h"
#include "engine/derivative.h"
#include "engine/evaluators.h"
#include "engine/expression_tree.h"
#include "engine/lexicon.h"
#include "engine/piecewise_normaliser.h"
#include "engine/typed_text.h"

#include <cctype>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_set>
#include <variant>

namespace zel {

namespace {

// A token of the typed text, with the bytes of the folded text it stands for.
struct Token {
    enum class Type { Number, Operator, Open, Close, Name, Constant, Variable, Bar, Prime };
    Type type = Type::Number;
    double number = 0;
    std::string text;       // operator character, function name, constant name
    bool implicit = false;  // a "*" the normaliser inserted
    std::size_t from = 0, to = 0;
    char bracket = 0;       // Open, Close: the bracket typed ('(', '[', '{', '|'); '|' on the abs of a bar

    static Token num(double v, std::size_t f, std::size_t t) { return Token{Type::Number, v, {}, false, f, t}; }
    static Token of(Type type, std::string s, std::size_t f, std::size_t t, char bracket = 0)
    {
        return Token{type, 0, std::move(s), false, f, t, bracket};
    }
    bool is(Type t) const { return type == t; }
    bool isOperator(char c) const { return type == Type::Operator && text[0] == c; }
    bool isSign() const { return isOperator('+') || isOperator('-'); }
    // A number, x or a constant.
    bool isPrimary() const { return type == Type::Number || type == Type::Constant || type == Type::Variable; }
    bool startsFactor() const { return isPrimary() || type == Type::Open || type == Type::Name; }
    bool endsFactor() const { return isPrimary() || type == Type::Close || type == Type::Prime; }
};

using Tokens = std::vector<Token>;

// A refusal while the text is still folded: the reason and the bytes.
struct Fault {
    RefusalReason reason = RefusalReason::None;
    std::size_t from = 0, to = 0;
    std::size_t secondFrom = 0, secondTo = 0;  // the second word's bytes, when there is one
};

Fault fault(RefusalReason r, const Token& t) { return Fault{r, t.from, t.to}; }
Fault fault(RefusalReason r, const Token& t, const Token& second)
{
    return Fault{r, t.from, t.to, second.from, second.to};
}

bool isDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Splits the text [lo, hi) into tokens. A digit run is the number it starts
// with ('1.2.3' is 1.2, "." is 0); a typed number has no exponent. Besides
// the evaluators' names the familiar ones are read: sqrt for sqr, lg for
// log; arcsin, arccos and arctan are names of their own.
std::variant<Tokens, Fault> scan(const std::string& s, std::size_t lo, std::size_t hi, bool& sawFunction)
{
    Tokens tokens;
    const std::string_view text = std::string_view(s).substr(0, hi);
    for (std::size_t p = lo; p < hi;) {
        const char c = s[p];
        const std::string_view rest = text.substr(p);
        if (isDigitOrPoint(c)) {
            std::size_t q = p;
            while (q < hi && isDigitOrPoint(s[q])) ++q;
            const ScannedNumber n = scanNumber(text.substr(p, q - p), false, false);
            if (n.range != ScannedNumber::Range::Finite) return Fault{RefusalReason::NumberTooLarge, p, q};
            tokens.push_back(Token::num(n.value, p, q));
            p = q;
        } else if (std::string_view("+-*/\\^").find(c) != std::string_view::npos) {
            tokens.push_back(Token::of(Token::Type::Operator, std::string(1, c), p, p + 1));
            ++p;
        } else if (c == '(' || c == '[' || c == '{') {
            tokens.push_back(Token::of(Token::Type::Open, "(", p, p + 1, c));
            ++p;
        } else if (c == ')' || c == ']' || c == '}') {
            tokens.push_back(Token::of(Token::Type::Close, ")", p, p + 1, c == ')' ? '(' : c == ']' ? '[' : '{'));
            ++p;
        } else if (c == '|') {
            tokens.push_back(Token::of(Token::Type::Bar, "|", p, p + 1, '|'));
            ++p;
        } else if (c == '\'') {
            tokens.push_back(Token::of(Token::Type::Prime, "'", p, p + 1));
            ++p;
        } else if (isBlank(c)) {
            return Fault{RefusalReason::Blank, p, p + 1};
        } else if (rest.starts_with("sqrt") && !rest.substr(3).starts_with("tan")) {
            tokens.push_back(Token::of(Token::Type::Name, "sqr", p, p + 4));
            sawFunction = true;
            p += 4;
        } else if (rest.starts_with("lg")) {
            tokens.push_back(Token::of(Token::Type::Name, "log", p, p + 2));
            sawFunction = true;
            p += 2;
        } else if (const auto f = functionAt(rest)) {
            const std::size_t len = static_cast<std::size_t>(f->second);
            tokens.push_back(Token::of(Token::Type::Name, std::string(functionInfo(f->first).name), p, p + len));
            sawFunction = true;
            p += len;
        } else if (c == 'a' || c == 'e') {
            tokens.push_back(Token::of(Token::Type::Constant, std::string(1, c), p, p + 1));
            ++p;
        } else if (rest.starts_with("pi")) {
            tokens.push_back(Token::of(Token::Type::Constant, "pi", p, p + 2));
            p += 2;
        } else if (c == 'x') {
            tokens.push_back(Token::of(Token::Type::Variable, "xx", p, p + 1));
            ++p;
        } else if (isLetter(c)) {
            // The whole word: the names and constants just before it and the
            // letters after it ('sinh', 'arcsec').
            std::size_t from = p, to = p + 1;
            for (auto t = tokens.rbegin(); t != tokens.rend(); ++t) {
                if (!(t->is(Token::Type::Name) || t->is(Token::Type::Constant)) || t->to != from) break;
                from = t->from;
            }
            while (to < hi && isLetter(s[to]) && s[to] != 'x') ++to;
            return Fault{to - from > 1 ? RefusalReason::UnknownName : RefusalReason::UnknownCharacter, from, to};
        } else {
            return Fault{RefusalReason::UnknownCharacter, p, p + 1};
        }
        if (tokens.size() > static_cast<std::size_t>(kMaxTokens)) return Fault{RefusalReason::TooLong, lo, hi};
    }
    return tokens;
}

// Absolute-value bars: each "|" opens or closes. One that follows an
// operator, "(", a name, an opening bar or nothing opens; one that follows
// a factor closes the innermost open bar, or opens a new one multiplied on
// (2|x|). Every reading that pairs all bars is looked for, innermost
// closing first; one reading is taken, two are refused as ambiguous.
class BarReading {
public:
    explicit BarReading(const Tokens& t) : t_(t), choice_(t.size(), 0), barsFrom_(t.size() + 1, 0), opensFrom_(t.size() + 1, 0)
    {
        // From each token on: how many bars, and how many that must open
        // whatever the others do (after an operator, "(", a name, the start).
        for (std::size_t i = t.size(); i-- > 0;) {
            barsFrom_[i] = barsFrom_[i + 1];
            opensFrom_[i] = opensFrom_[i + 1];
            if (!t[i].is(Token::Type::Bar)) continue;
            ++barsFrom_[i];
            if (i == 0 || !(t[i - 1].endsFactor() || t[i - 1].is(Token::Type::Bar))) ++opensFrom_[i];
        }
    }

    std::optional<Fault> run(Tokens& out)
    {
        std::vector<std::size_t> bars;
        for (std::size_t i = 0; i < t_.size(); ++i)
            if (t_[i].is(Token::Type::Bar)) bars.push_back(i);
        if (bars.empty()) return std::nullopt;
        walk(0, {});
        if (exhausted_ || solutions_ > 1) {
            std::size_t k = bars.front();
            if (!exhausted_)
                for (std::size_t b : bars)
                    if (first_[b] != second_[b]) {
                        k = b;
                        break;
                    }
            return fault(RefusalReason::AmbiguousBars, t_[k]);
        }
        if (solutions_ == 0)
            return fault(RefusalReason::UnmatchedBar, t_[bars.size() % 2 == 1 ? bars.back() : bars.front()]);
        Tokens rewritten;
        for (std::size_t i = 0; i < t_.size(); ++i) {
            const Token& b = t_[i];
            if (!b.is(Token::Type::Bar)) {
                rewritten.push_back(b);
            } else if (first_[i] == 'o') {
                rewritten.push_back(Token::of(Token::Type::Name, "abs", b.from, b.to, '|'));
                rewritten.push_back(Token::of(Token::Type::Open, "(", b.from, b.to, '|'));
            } else {
                rewritten.push_back(Token::of(Token::Type::Close, ")", b.from, b.to, '|'));
            }
        }
        out = std::move(rewritten);
        return std::nullopt;
    }

private:
    void walk(std::size_t i, std::vector<char> stack)
    {
        for (; i < t_.size(); ++i) {
            if (solutions_ > 1 || exhausted_) return;
            if (--budget_ < 0) {
                exhausted_ = true;
                return;
            }
            const Token& k = t_[i];
            if (k.is(Token::Type::Open)) {
                stack.push_back('(');
            } else if (k.is(Token::Type::Close)) {
                if (!stack.empty() && stack.back() == '|') return;  // a bar left open inside a group
                if (!stack.empty()) stack.pop_back();
            } else if (k.is(Token::Type::Bar)) {
                // Each open bar and each bar bound to open later needs a
                // closing bar of its own among the bars still to come.
                const long open = std::count(stack.begin(), stack.end(), '|');
                if (open + 2 * opensFrom_[i] > barsFrom_[i]) return;
                // A place already found to lead nowhere is not walked again.
                std::string state(stack.begin(), stack.end());
                state += i > 0 ? choice_[i - 1] : '-';
                state += std::to_string(i);
                if (deadEnds_.count(state)) return;
                const int before = solutions_;
                const Token* prev = i > 0 ? &t_[i - 1] : nullptr;
                const bool afterFactor =
                    prev && (prev->endsFactor() || (prev->is(Token::Type::Bar) && choice_[i - 1] == 'c'));
                const Token* next = i + 1 < t_.size() ? &t_[i + 1] : nullptr;
                const bool canOpen = !afterFactor || (next && !next->is(Token::Type::Close) &&
                                                      !(next->is(Token::Type::Operator) && !next->isSign()));
                if (afterFactor && !stack.empty() && stack.back() == '|') {
                    std::vector<char> closed = stack;
                    closed.pop_back();
                    choice_[i] = 'c';
                    walk(i + 1, std::move(closed));
                }
                if (canOpen) {
                    stack.push_back('|');
                    choice_[i] = 'o';
                    walk(i + 1, std::move(stack));
                }
                if (solutions_ == before && !exhausted_) deadEnds_.insert(std::move(state));
                return;
            }
        }
        if (std::find(stack.begin(), stack.end(), '|') != stack.end()) return;
        ++solutions_;
        (solutions_ == 1 ? first_ : second_) = choice_;
    }

    const Tokens& t_;
    std::vector<char> choice_, first_, second_;
    std::vector<long> barsFrom_, opensFrom_;
    std::unordered_set<std::string> deadEnds_;
    int solutions_ = 0;
    long budget_ = 100000;
    bool exhausted_ = false;
};

// School notation leaves multiplication out: a "*" goes between every
// token that ends a factor and the token that starts the next one
// ('2x(x+1)' is 2*xx*(xx+1), 'x2' is xx*2, '3sinx' is 3*sin xx).
Tokens insertMultiplications(const Tokens& tokens)
{
    Tokens w;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        w.push_back(tokens[i]);
        if (i + 1 < tokens.size() && tokens[i].endsFactor() && tokens[i + 1].startsFactor()) {
            const std::size_t at = tokens[i + 1].from;
            w.push_back(Token::of(Token::Type::Operator, "*", at, at));
            w.back().implicit = true;
        }
    }
    return w;
}

// A sign right after "^" belongs to the exponent ('x^-1', '2^-x').
bool isExponentSign(const Tokens& w, std::size_t i)
{
    return i >= 1 && i + 1 < w.size() && w[i].isSign() && w[i - 1].isOperator('^') &&
           !w[i + 1].is(Token::Type::Operator);
}

// An operator at the start, two operators in a row, an operator at the
// end; a "-" sign is allowed at the start, after "(" and, as a sign of the
// exponent, after "^".
std::optional<Fault> operatorsWellPlaced(const Tokens& w)
{
    if (w.empty()) return std::nullopt;
    if (w[0].is(Token::Type::Operator) && !w[0].isSign()) return fault(RefusalReason::MissingOperandBefore, w[0]);
    const auto isOp = [&](std::size_t i) { return i < w.size() && w[i].is(Token::Type::Operator); };
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (!w[i].is(Token::Type::Operator) || isExponentSign(w, i)) continue;
        if (i + 1 >= w.size()) return fault(RefusalReason::MissingOperandAfter, w[i]);
        if (isOp(i + 1) && !isExponentSign(w, i + 1)) {
            if (!w[i + 1].isSign()) return fault(RefusalReason::MissingOperandBefore, w[i + 1]);
            if (i + 2 < w.size() && !isOp(i + 2)) return fault(RefusalReason::NegativeOperand, w[i], w[i + 1]);
            return fault(RefusalReason::MissingOperandAfter, w[i + 1]);
        }
        if (!w[i].isOperator('-') && isOp(i - 1)) return fault(RefusalReason::MissingOperandBefore, w[i]);
    }
    return std::nullopt;
}

// A function name (ln excepted) needs a number, a constant, "(" or x after it.
std::optional<Fault> argumentsPresent(const Tokens& w)
{
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (!w[i].is(Token::Type::Name) || w[i].text == "ln") continue;
        // |x| after a name is parenthesised already (sin|x|).
        if (i + 1 < w.size() && w[i + 1].is(Token::Type::Name) && w[i + 1].bracket != '|')
            return fault(RefusalReason::FunctionArgument, w[i], w[i + 1]);
        if (i + 1 < w.size() && w[i + 1].is(Token::Type::Name)) continue;
        if (i + 1 >= w.size() || !(w[i + 1].isPrimary() || w[i + 1].is(Token::Type::Open)))
            return fault(RefusalReason::MissingArgument, w[i]);
    }
    return std::nullopt;
}

// Function arguments as a school book writes them. An argument written
// without parentheses runs over the factors that follow the name joined by
// implicit multiplication, with their powers, and ends at an explicit
// operator, a closing parenthesis or the next function name; an argument of
// more than one token is put in parentheses. A parenthesised argument is
// the group alone (sin(x)^2 stays the square of sin x); an argument that is
// itself an application is that application (lnsinx). A signed exponent
// is put in parentheses with its sign: one factor, group or application.
class SchoolArguments {
public:
    explicit SchoolArguments(const Tokens& w) : w_(w) {}

    Tokens run()
    {
        Tokens out;
        std::size_t i = 0;
        while (i < w_.size()) {
            i = sequence(i, out);
            if (i < w_.size()) out.push_back(w_[i++]);  // an unmatched ")": the checks reject it
        }
        return out;
    }

private:
    // Tokens up to the end or an unmatched ")".
    std::size_t sequence(std::size_t i, Tokens& out)
    {
        while (i < w_.size() && !w_[i].is(Token::Type::Close)) {
            if (w_[i].is(Token::Type::Open)) i = group(i, out);
            else if (w_[i].is(Token::Type::Name)) i = application(i, out);
            else if (signedExponentAt(i)) i = signedExponent(i, out);
            else out.push_back(w_[i++]);
        }
        return i;
    }

    std::size_t group(std::size_t i, Tokens& out)
    {
        out.push_back(w_[i]);
        i = sequence(i + 1, out);
        if (i < w_.size()) out.push_back(w_[i++]);
        return i;
    }

    std::size_t application(std::size_t i, Tokens& out)
    {
        out.push_back(w_[i++]);
        if (i >= w_.size()) return i;
        if (w_[i].is(Token::Type::Open)) return group(i, out);
        if (w_[i].is(Token::Type::Name) && w_[i].bracket == '|') {
            // sin|x| is written sin(abs(x)), which reads back as it is.
            out.push_back(Token::of(Token::Type::Open, "(", w_[i].from, w_[i].from, '('));
            i = application(i, out);
            out.push_back(Token::of(Token::Type::Close, ")", out.back().to, out.back().to, '('));
            return i;
        }
        if (w_[i].is(Token::Type::Name)) return application(i, out);
        if (!w_[i].isPrimary()) return i;
        Tokens argument;
        i = powered(i, argument);
        while (i + 1 < w_.size() && w_[i].implicit && (w_[i + 1].isPrimary() || w_[i + 1].is(Token::Type::Open))) {
            argument.push_back(w_[i]);
            i = powered(i + 1, argument);
        }
        if (argument.size() > 1) out.push_back(Token::of(Token::Type::Open, "(", argument.front().from, argument.front().from, '('));
        out.insert(out.end(), argument.begin(), argument.end());
        if (argument.size() > 1) out.push_back(Token::of(Token::Type::Close, ")", argument.back().to, argument.back().to, '('));
        return i;
    }

    // A factor (a number, x, a constant or a group) with its powers.
    std::size_t powered(std::size_t i, Tokens& out)
    {
        if (w_[i].is(Token::Type::Open)) i = group(i, out);
        else out.push_back(w_[i++]);
        while (i + 1 < w_.size() && w_[i].isOperator('^')) {
            const Token& e = w_[i + 1];
            if (e.is(Token::Type::Open)) {
                out.push_back(w_[i]);
                i = group(i + 1, out);
            } else if (e.is(Token::Type::Name)) {
                out.push_back(w_[i]);
                i = application(i + 1, out);
            } else if (e.isPrimary()) {
                out.push_back(w_[i]);
                out.push_back(e);
                i += 2;
            } else if (signedExponentAt(i)) {
                i = signedExponent(i, out);
            } else {
                break;
            }
        }
        return i;
    }

    bool signedExponentAt(std::size_t i) const
    {
        if (!(w_[i].isOperator('^') && i + 2 < w_.size() && w_[i + 1].isSign())) return false;
        const Token& e = w_[i + 2];
        return e.isPrimary() || e.is(Token::Type::Open) || e.is(Token::Type::Name);
    }

    // "^" sign operand: "^" "(" sign operand ")".
    std::size_t signedExponent(std::size_t i, Tokens& out)
    {
        const Token& sign = w_[i + 1];
        out.push_back(w_[i]);
        out.push_back(Token::of(Token::Type::Open, "(", sign.from, sign.from, '('));
        out.push_back(sign);
        std::size_t j = i + 2;
        if (w_[j].is(Token::Type::Open)) j = group(j, out);
        else if (w_[j].is(Token::Type::Name)) j = application(j, out);
        else out.push_back(w_[j++]);
        out.push_back(Token::of(Token::Type::Close, ")", out.back().to, out.back().to, '('));
        return j;
    }

    const Tokens& w_;
};

// Every ")" closes the nearest open "(" of its own kind, and every "("
// is closed.
std::optional<Fault> parenthesesPaired(const Tokens& w)
{
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (w[k].is(Token::Type::Open)) {
            open.push_back(k);
        } else if (w[k].is(Token::Type::Close)) {
            if (open.empty()) return fault(RefusalReason::UnmatchedClose, w[k]);
            const Token& o = w[open.back()];
            if (o.bracket != w[k].bracket) return fault(RefusalReason::MismatchedBrackets, o, w[k]);
            open.pop_back();
        }
    }
    if (!open.empty()) return fault(RefusalReason::UnmatchedOpen, w[open.back()]);
    return std::nullopt;
}

// A prime (the derivative) stands after a parenthesised expression
// ('(x^3-3x)\'', '(sinx)\'\''), not after a number, x or a function's own
// argument ('sin(x)\'' would be the derivative of the argument alone).
std::optional<Fault> primesPlaced(const Tokens& w)
{
    std::vector<std::size_t> open;
    std::vector<std::size_t> openOf(w.size(), w.size());  // a ")" -> its "("
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (w[k].is(Token::Type::Open)) open.push_back(k);
        if (w[k].is(Token::Type::Close) && !open.empty()) {
            openOf[k] = open.back();
            open.pop_back();
        }
    }
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (!w[k].is(Token::Type::Prime)) continue;
        std::size_t c = k;
        while (c > 0 && w[c - 1].is(Token::Type::Prime)) --c;
        if (c == 0 || !w[c - 1].is(Token::Type::Close)) return fault(RefusalReason::PrimeWithoutGroup, w[k]);
        const std::size_t o = openOf[c - 1];
        if (o < w.size() && (w[o].bracket == '|' || (o > 0 && w[o - 1].is(Token::Type::Name))))
            return fault(RefusalReason::PrimeAfterArgument, w[k]);
    }
    return std::nullopt;
}

// What the evaluators' parser found, as a place among the tokens.
Fault parserFault(const ParseError& e, const Tokens& read, const std::vector<std::size_t>& tokenAt)
{
    using K = ParseError::Kind;
    if (e.kind == K::TooDeep) return Fault{RefusalReason::TooDeep, read.front().from, read.back().to};
    if (e.kind == K::TooLarge) return Fault{RefusalReason::DerivativeTooLong, read.front().from, read.back().to};
    const bool atEnd = e.position >= tokenAt.size();
    const std::size_t k = atEnd ? read.size() - 1 : tokenAt[e.position];
    const Token& t = read[k];
    if (e.kind == K::MissingArgument) return fault(RefusalReason::MissingArgument, t);
    if (e.kind == K::MissingOperand) {
        const Token* prev = k > 0 ? &read[k - 1] : nullptr;
        if (atEnd) return t.is(Token::Type::Operator) ? fault(RefusalReason::MissingOperandAfter, t)
                                                      : fault(RefusalReason::Unexpected, t);
        if (t.is(Token::Type::Close)) {
            if (prev && prev->is(Token::Type::Open)) return Fault{RefusalReason::EmptyParentheses, prev->from, t.to};
            if (prev && prev->is(Token::Type::Operator)) return fault(RefusalReason::MissingOperandAfter, *prev);
        }
        if (t.is(Token::Type::Operator)) return fault(RefusalReason::MissingOperandBefore, t);
    }
    return fault(RefusalReason::Unexpected, t);
}

std::string constantText(const std::string& name, float a)
{
    if (name == "pi") return kPiText;
    if (name == "e") return kEText;
    // Built by appending: GCC 12 warns wrongly about "literal" + string.
    std::string text = "(";
    text.append(formatNumber(static_cast<double>(a), 7)).append(")");
    return text;
}

WrittenToken written(const Token& t, float a)
{
    switch (t.type) {
    case Token::Type::Number: return WrittenToken{true, t.number, {}};
    case Token::Type::Constant: return WrittenToken{false, 0, constantText(t.text, a)};
    default: return WrittenToken{false, 0, t.text};
    }
}

std::string displayed(const Token& t)
{
    switch (t.type) {
    case Token::Type::Number: return plainNumberText(t.number);
    case Token::Type::Variable: return "x";
    default: return t.text;
    }
}

// The refusal as the caller sees it: typed characters and typed words.
Refusal refusalOf(const Fault& f, const FoldedText& folded)
{
    Refusal r;
    r.reason = f.reason;
    std::tie(r.begin, r.end) = folded.typedRange(f.from, f.to);
    r.token = folded.typedText(r.begin, r.end);
    if (f.secondTo > f.secondFrom) {
        const auto [b, e] = folded.typedRange(f.secondFrom, f.secondTo);
        r.second = folded.typedText(b, e);
        if (f.reason == RefusalReason::NegativeOperand) r.end = e;
    }
    if (f.reason == RefusalReason::MismatchedBrackets)  // the place is the closing bracket
        std::tie(r.begin, r.end) = folded.typedRange(f.secondFrom, f.secondTo);
    return r;
}

NormalisedFunction refused(const Fault& f, const FoldedText& folded)
{
    NormalisedFunction r;
    r.refusal = refusalOf(f, folded);
    return r;
}

}  // namespace

NormalisedFunction normaliseExpression(std::string_view expression, float a)
{
    const FoldedText folded = foldTypedText(expression);
    const std::string& s = folded.ascii;
    std::size_t lo = 0, hi = s.size();
    while (lo < hi && isBlank(s[lo])) ++lo;
    while (hi > lo && isBlank(s[hi - 1])) --hi;
    if (lo == hi) {
        NormalisedFunction r;
        r.refusal.reason = RefusalReason::Empty;
        r.refusal.begin = r.refusal.end = static_cast<int>(folded.typed.size());
        return r;
    }
    if (startsPiecewise(s, lo, hi)) return normalisePiecewise(folded, lo, hi, a);
    if (startsPrimedPiecewise(s, lo, hi)) return normalisePrimedPiecewise(folded, lo, hi, a);
    const Fault whole{RefusalReason::TooLong, lo, hi};

    bool sawFunction = false;
    auto scanned = scan(s, lo, hi, sawFunction);
    if (const Fault* f = std::get_if<Fault>(&scanned)) return refused(*f, folded);
    Tokens tokens = std::move(std::get<Tokens>(scanned));
    if (const auto f = BarReading(tokens).run(tokens)) return refused(*f, folded);
    for (const Token& t : tokens) sawFunction = sawFunction || t.is(Token::Type::Name);

    const Tokens w = insertMultiplications(tokens);
    if (w.size() > static_cast<std::size_t>(kMaxTokens)) return refused(whole, folded);
    if (const auto f = operatorsWellPlaced(w)) return refused(*f, folded);
    if (const auto f = argumentsPresent(w)) return refused(*f, folded);
    const Tokens read = SchoolArguments(w).run();
    if (read.size() > static_cast<std::size_t>(kMaxTokens)) return refused(whole, folded);
    if (const auto f = parenthesesPaired(read)) return refused(*f, folded);
    if (const auto f = primesPlaced(read)) return refused(*f, folded);

    // Something to compute: an x or a number (a constant counts as one).
    bool sawX = false, sawNumber = false, sawPrime = false;
    for (const Token& t : read) {
        sawPrime = sawPrime || t.is(Token::Type::Prime);
        if (t.is(Token::Type::Variable)) {
            if (sawX) sawNumber = true;
            sawX = true;
        } else if (t.is(Token::Type::Number) || t.is(Token::Type::Constant)) {
            sawNumber = true;
        }
    }
    if (!sawX && !sawNumber) return refused(Fault{RefusalReason::NothingToCompute, lo, hi}, folded);

    NormalisedFunction r;
    std::vector<std::size_t> tokenAt;  // the token of every byte of the evaluator text
    for (std::size_t k = 0; k < read.size(); ++k) {
        const Token& t = read[k];
        r.tokens.push_back(written(t, a));
        r.display += displayed(t);
        const WrittenToken& wt = r.tokens.back();
        r.expression += wt.isNumber ? formatNumber(wt.number) : wt.text;
        tokenAt.resize(r.expression.size(), k);
    }
    if (read.size() == 1 && read[0].is(Token::Type::Number)) r.loneNumber = read[0].number;
    if (read.size() == 2 && read[0].isOperator('-') && read[1].is(Token::Type::Variable)) {
        r.tokens = {WrittenToken{false, 0, "-xx"}, WrittenToken{}};
        sawNumber = false;
    }
    r.kind = sawX && !sawNumber ? ItemKind::PlainX
             : sawNumber && !sawX ? ItemKind::Constant
                                  : ItemKind::Algebraic;
    // A derivative of x alone is still a formula to compute ('(x)\'' is 1).
    if (sawPrime && r.kind == ItemKind::PlainX) r.kind = ItemKind::Algebraic;
    if (sawFunction) r.kind = ItemKind::WithFunction;

    // Nothing is stored that the evaluators cannot read ('(x+)', 'x()').
    ParseError error;
    const std::optional<ExprTree> tree = parseExpression(r.expression, ParseOptions{true, true}, &error);
    if (!tree) return refused(parserFault(error, read, tokenAt), folded);
    if (sawPrime) r.derived = derivativeDisplay(*tree);
    r.accepted = true;
    return r;
}

std::optional<double> constantExpressionValue(std::string_view text, std::optional<float> a)
{
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string lower(text.substr(b, e - b));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.empty()) return std::nullopt;
    if (const std::optional<double> v = parseNumber(lower)) return v;  // a number text, exponent form included
    // A number text beyond the double range ('1E+400') is no value; read as
    // an expression its E would be the constant e.
    std::string_view bare = lower;
    if (bare.size() >= 2 && bare.front() == '(' && bare.back() == ')') bare = bare.substr(1, bare.size() - 2);
    while (!bare.empty() && std::isspace(static_cast<unsigned char>(bare.front()))) bare.remove_prefix(1);
    while (!bare.empty() && std::isspace(static_cast<unsigned char>(bare.back()))) bare.remove_suffix(1);
    if (scanNumber(bare).length == bare.size()) return std::nullopt;
    const std::string ascii = foldTypedText(lower).ascii;
    if (!a && ascii.find('a') != std::string::npos) {
        // Only the a of a function name ("tan", "abs") may stand there.
        std::size_t i = 0;
        while (i < ascii.size()) {
            if (const auto f = functionAt(std::string_view(ascii).substr(i))) i += static_cast<std::size_t>(f->second);
            else if (ascii[i++] == 'a') return std::nullopt;
        }
    }
    const NormalisedFunction n = normaliseExpression(lower, a.value_or(0.0f));
    if (!n.accepted) return std::nullopt;
    if (n.kind == ItemKind::PlainX || n.kind == ItemKind::Algebraic) return std::nullopt;
    if (n.expression.find("xx") != std::string::npos) return std::nullopt;
    const std::optional<ExprTree> tree = parseExpression(n.expression, ParseOptions{true, true});
    if (!tree) return std::nullopt;
    const EvalOutcome v = evaluateChecked(*tree);
    if (v.status != EvalOutcome::Status::Value) return std::nullopt;
    return v.value;
}

}  // namespace zel
