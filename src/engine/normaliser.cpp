#include "engine/normaliser.h"

#include "core/number_text.h"
#include "engine/evaluators.h"
#include "engine/expression_tree.h"
#include "engine/lexicon.h"

#include <cctype>
#include <cmath>

namespace zel {

namespace {

// A token of the typed text.
struct Token {
    enum class Type { Number, Operator, Open, Close, Name, Constant, Variable };
    Type type = Type::Number;
    double number = 0;
    std::string text;       // operator character, function name, constant name
    bool implicit = false;  // a "*" the normaliser inserted

    static Token num(double v) { return Token{Type::Number, v, {}, false}; }
    static Token of(Type t, std::string s) { return Token{t, 0, std::move(s), false}; }
    bool is(Type t) const { return type == t; }
    bool isOperator(char c) const { return type == Type::Operator && text[0] == c; }
    // A number, x or a constant.
    bool isPrimary() const { return type == Type::Number || type == Type::Constant || type == Type::Variable; }
    bool startsFactor() const { return isPrimary() || type == Type::Open || type == Type::Name; }
    bool endsFactor() const { return isPrimary() || type == Type::Close; }
};

using Tokens = std::vector<Token>;

bool isDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Splits the input into tokens; no value when a character is outside the
// vocabulary, a digit run leaves the double range, or there are more
// tokens than a row holds. A digit run is the number it starts with ('1.2.3'
// is 1.2, "." is 0); a typed number has no exponent.
std::optional<Tokens> scan(std::string_view s, bool& sawFunction)
{
    Tokens tokens;
    for (std::size_t p = 0; p < s.size();) {
        const char c = s[p];
        if (isDigitOrPoint(c)) {
            std::size_t q = p;
            while (q < s.size() && isDigitOrPoint(s[q])) ++q;
            const ScannedNumber n = scanNumber(s.substr(p, q - p), false, false);
            if (n.range != ScannedNumber::Range::Finite) return std::nullopt;
            tokens.push_back(Token::num(n.value));
            p = q;
        } else if (std::string_view("+-*/\\^").find(c) != std::string_view::npos) {
            tokens.push_back(Token::of(Token::Type::Operator, std::string(1, c)));
            ++p;
        } else if (c == '(' || c == ')') {
            tokens.push_back(Token::of(c == '(' ? Token::Type::Open : Token::Type::Close, std::string(1, c)));
            ++p;
        } else if (const auto f = functionAt(s.substr(p))) {
            tokens.push_back(Token::of(Token::Type::Name, std::string(functionInfo(f->first).name)));
            sawFunction = true;
            p += static_cast<std::size_t>(f->second);
        } else if (c == 'a' || c == 'e') {
            tokens.push_back(Token::of(Token::Type::Constant, std::string(1, c)));
            ++p;
        } else if (s.substr(p, 2) == "pi") {
            tokens.push_back(Token::of(Token::Type::Constant, "pi"));
            p += 2;
        } else if (c == 'x') {
            tokens.push_back(Token::of(Token::Type::Variable, "xx"));
            ++p;
        } else {
            return std::nullopt;
        }
        if (tokens.size() > static_cast<std::size_t>(kMaxTokens)) return std::nullopt;
    }
    return tokens;
}

// School notation leaves multiplication out: a "*" goes between every
// token that ends a factor and the token that starts the next one
// ('2x(x+1)' is 2*xx*(xx+1), 'x2' is xx*2, '3sinx' is 3*sin xx).
Tokens insertMultiplications(const Tokens& tokens)
{
    Tokens w;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        w.push_back(tokens[i]);
        if (i + 1 < tokens.size() && tokens[i].endsFactor() && tokens[i + 1].startsFactor()) {
            w.push_back(Token::of(Token::Type::Operator, "*"));
            w.back().implicit = true;
        }
    }
    return w;
}

// An operator at the start, two operators in a row, an operator at the
// end; a "-" sign is allowed at the start and after "(" only.
bool operatorsWellPlaced(const Tokens& w)
{
    if (w.empty()) return true;
    if (w[0].is(Token::Type::Operator) && !w[0].isOperator('+') && !w[0].isOperator('-')) return false;
    const auto opOrEmpty = [&](std::size_t i) { return i >= w.size() || w[i].is(Token::Type::Operator); };
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (!w[i].is(Token::Type::Operator)) continue;
        if (w[i].isOperator('-')) {
            if (opOrEmpty(i + 1)) return false;
        } else if (opOrEmpty(i - 1) || opOrEmpty(i + 1)) {
            return false;
        }
    }
    return true;
}

// A function name (ln excepted) needs a number, a constant, "(" or x after it.
bool argumentsPresent(const Tokens& w)
{
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (!w[i].is(Token::Type::Name) || w[i].text == "ln") continue;
        if (i + 1 >= w.size() || !(w[i + 1].isPrimary() || w[i + 1].is(Token::Type::Open))) return false;
    }
    return true;
}

// Function arguments as a school book writes them. An argument written
// without parentheses runs over the factors that follow the name joined by
// implicit multiplication, with their powers, and ends at an explicit
// operator, a closing parenthesis or the next function name; an argument of
// more than one token is put in parentheses. A parenthesised argument is
// the group alone (sin(x)^2 stays the square of sin x); an argument that is
// itself an application is that application (lnsinx).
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
        if (w_[i].is(Token::Type::Name)) return application(i, out);
        if (!w_[i].isPrimary()) return i;
        Tokens argument;
        i = powered(i, argument);
        while (i + 1 < w_.size() && w_[i].implicit && (w_[i + 1].isPrimary() || w_[i + 1].is(Token::Type::Open))) {
            argument.push_back(w_[i]);
            i = powered(i + 1, argument);
        }
        if (argument.size() > 1) out.push_back(Token::of(Token::Type::Open, "("));
        out.insert(out.end(), argument.begin(), argument.end());
        if (argument.size() > 1) out.push_back(Token::of(Token::Type::Close, ")"));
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
            } else {
                break;
            }
        }
        return i;
    }

    const Tokens& w_;
};

// Parentheses: equal counts, and neither the first nor the last ")" before
// its "(".
bool parenthesesInOrder(const Tokens& w)
{
    long opens = 0, closes = 0, firstOpen = -1, firstClose = -1, lastOpen = -1, lastClose = -1;
    for (std::size_t k = 0; k < w.size(); ++k) {
        const long i = static_cast<long>(k);
        if (w[k].is(Token::Type::Open)) {
            ++opens;
            if (firstOpen < 0) firstOpen = i;
            lastOpen = i;
        } else if (w[k].is(Token::Type::Close)) {
            ++closes;
            if (firstClose < 0) firstClose = i;
            lastClose = i;
        }
    }
    return opens == closes && firstClose >= firstOpen && lastClose >= lastOpen;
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

std::string joined(const std::vector<WrittenToken>& tokens)
{
    std::string s;
    for (const WrittenToken& t : tokens) s += t.isNumber ? formatNumber(t.number) : t.text;
    return s;
}

}  // namespace

NormalisedFunction normaliseExpression(std::string_view expression, float a)
{
    NormalisedFunction r;
    bool sawFunction = false;
    const std::optional<Tokens> tokens = scan(expression, sawFunction);
    if (!tokens) return r;
    const Tokens w = insertMultiplications(*tokens);
    if (w.size() > static_cast<std::size_t>(kMaxTokens)) return r;
    if (!operatorsWellPlaced(w) || !argumentsPresent(w)) return r;
    const Tokens read = SchoolArguments(w).run();
    if (read.size() > static_cast<std::size_t>(kMaxTokens)) return r;
    if (!parenthesesInOrder(read)) return r;

    // Something to compute: an x or a number (a constant counts as one).
    bool sawX = false, sawNumber = false;
    for (const Token& t : read) {
        if (t.is(Token::Type::Variable)) {
            if (sawX) sawNumber = true;
            sawX = true;
        } else if (t.is(Token::Type::Number) || t.is(Token::Type::Constant)) {
            sawNumber = true;
        }
    }
    if (!sawX && !sawNumber) return r;

    for (const Token& t : read) {
        r.tokens.push_back(written(t, a));
        r.display += displayed(t);
    }
    r.expression = joined(r.tokens);
    if (read.size() == 1 && read[0].is(Token::Type::Number)) r.loneNumber = read[0].number;
    if (read.size() == 2 && read[0].isOperator('-') && read[1].is(Token::Type::Variable)) {
        r.tokens = {WrittenToken{false, 0, "-xx"}, WrittenToken{}};
        sawNumber = false;
    }
    r.kind = sawX && !sawNumber ? FunctionKind::PlainX
             : sawNumber && !sawX ? FunctionKind::Constant
                                  : FunctionKind::Algebraic;
    if (sawFunction) r.kind = FunctionKind::WithFunction;

    // Nothing is stored that the evaluators cannot read ('(x+)', 'x()').
    if (!parseExpression(r.expression, ParseOptions{true, true})) return NormalisedFunction{};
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
    if (!a && lower.find('a') != std::string::npos) {
        // Only the a of a function name ("tan", "abs") may stand there.
        std::size_t i = 0;
        while (i < lower.size()) {
            if (const auto f = functionAt(std::string_view(lower).substr(i))) i += static_cast<std::size_t>(f->second);
            else if (lower[i++] == 'a') return std::nullopt;
        }
    }
    const NormalisedFunction n = normaliseExpression(lower, a.value_or(0.0f));
    if (!n.accepted) return std::nullopt;
    if (n.kind == FunctionKind::PlainX || n.kind == FunctionKind::Algebraic) return std::nullopt;
    if (n.expression.find("xx") != std::string::npos) return std::nullopt;
    const std::optional<ExprTree> tree = parseExpression(n.expression, ParseOptions{true, true});
    if (!tree) return std::nullopt;
    const EvalOutcome v = evaluateChecked(*tree);
    if (v.status != EvalOutcome::Status::Value) return std::nullopt;
    return v.value;
}

}  // namespace zel
