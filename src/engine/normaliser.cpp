#include "engine/normaliser.h"

#include "engine/number_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace zel {

namespace {

// A token: a number, or one text of the vocabulary.
struct Token {
    bool isNumber = false;
    double number = 0;
    std::string text;

    static Token num(double v) { return Token{true, v, {}}; }
    static Token word(std::string t) { return Token{false, 0, std::move(t)}; }
    bool is(std::string_view t) const { return !isNumber && text == t; }
};

Value& fieldOf(RowValues& row, int fieldNo) { return row[static_cast<std::size_t>(fieldNo - 1)]; }

bool isDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

bool isOperator(const Token& t)
{
    return !t.isNumber && t.text.size() == 1 && std::string_view("+-*/\\^").find(t.text[0]) != std::string_view::npos;
}

bool isFunctionName(const Token& t)
{
    static const char* const names[] = {"abs", "exp", "sqr", "sin", "sec", "cos", "cot", "csc", "tan", "ln", "log"};
    return !t.isNumber && std::any_of(std::begin(names), std::end(names), [&](const char* n) { return t.text == n; });
}

// A token after which a factor means multiplication.
bool endsFactor(const Token& t)
{
    return t.isNumber || t.is("pi") || t.is("xx") || t.is(")") || t.is("e") || t.is("a");
}

// A token that starts a factor.
bool startsFactor(const Token& t)
{
    static const char* const names[] = {"abs", "log", "ln", "sqr", "sin", "cos", "tan", "cot",
                                        "sec", "csc", "exp", "xx", "e", "a", "(", "pi"};
    return t.isNumber || std::any_of(std::begin(names), std::end(names), [&](const char* n) { return t.text == n; });
}

// Splits the input into tokens by first letter and fixed look-ahead; no
// value when a character is outside the vocabulary, a digit run leaves the
// double range, or there are more tokens than a row holds.
std::optional<std::vector<Token>> scan(std::string_view s, bool& sawFunction)
{
    std::vector<Token> tokens;
    const auto ahead = [&](std::size_t p, std::string_view next) { return s.substr(p + 1, next.size()) == next; };
    for (std::size_t p = 0; p < s.size(); ++p) {
        if (isDigitOrPoint(s[p])) {
            std::size_t q = p;
            while (q < s.size() && isDigitOrPoint(s[q])) ++q;
            const double v = leadingNumber(s.substr(p, q - p));
            if (!std::isfinite(v)) return std::nullopt;
            tokens.push_back(Token::num(v));
            p = q;
            if (p == s.size()) break;
        }
        const char c = s[p];
        std::string name;
        switch (c) {
        case '+': case '-': case '*': case '(': case ')': case '/': case '^': case '\\':
            tokens.push_back(Token::word(std::string(1, c)));
            break;
        case 'a':
            tokens.push_back(Token::word(ahead(p, "bs") ? "abs" : "a"));
            break;
        case 'e':
            tokens.push_back(Token::word(ahead(p, "xp") ? "exp" : "e"));
            break;
        case 's':
            if (ahead(p, "qr")) name = "sqr";
            else if (ahead(p, "in")) name = "sin";
            else if (ahead(p, "ec")) name = "sec";
            else return std::nullopt;
            tokens.push_back(Token::word(name));
            break;
        case 'c':
            if (ahead(p, "os")) name = "cos";
            else if (ahead(p, "ot")) name = "cot";
            else if (ahead(p, "sc")) name = "csc";
            else return std::nullopt;
            tokens.push_back(Token::word(name));
            break;
        case 't':
            if (!ahead(p, "an")) return std::nullopt;
            tokens.push_back(Token::word("tan"));
            break;
        case 'p':
            if (!ahead(p, "i")) return std::nullopt;
            tokens.push_back(Token::word("pi"));
            break;
        case 'x':
            tokens.push_back(Token::word("xx"));
            break;
        case 'l':
            if (ahead(p, "n")) name = "ln";
            else if (ahead(p, "og")) name = "log";
            else return std::nullopt;
            tokens.push_back(Token::word(name));
            break;
        default:
            return std::nullopt;
        }
        const Token& t = tokens.back();
        if (isFunctionName(t)) sawFunction = true;
        if (t.text.size() > 1 && !t.is("xx")) p += t.text.size() - 1;  // the look-ahead letters
        if (tokens.size() > static_cast<std::size_t>(kMaxTokens)) return std::nullopt;
    }
    return tokens;
}

// School notation leaves multiplication out: a "*" goes between every
// token that ends a factor and the token that starts the next one
// ('2x(x+1)' is 2*xx*(xx+1), 'x2' is xx*2, '3sinx' is 3*sin xx).
std::vector<Token> insertMultiplications(const std::vector<Token>& tokens)
{
    std::vector<Token> w;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        w.push_back(tokens[i]);
        if (i + 1 < tokens.size() && endsFactor(tokens[i]) && startsFactor(tokens[i + 1]))
            w.push_back(Token::word("*"));
    }
    return w;
}

// An operator at the start, two operators in a row, an operator at the
// end; a "-" sign is allowed at the start and after "(" only.
bool operatorsWellPlaced(const std::vector<Token>& w)
{
    if (w.empty()) return true;
    if (w[0].is("*") || w[0].is("/") || w[0].is("\\") || w[0].is("^")) return false;
    const auto opOrEmpty = [&](std::size_t i) { return i >= w.size() || isOperator(w[i]); };
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (!isOperator(w[i])) continue;
        if (w[i].is("-")) {
            if (opOrEmpty(i + 1)) return false;
        } else if (opOrEmpty(i - 1) || opOrEmpty(i + 1)) {
            return false;
        }
    }
    return true;
}

std::string constantText(const Token& t, float a)
{
    if (t.is("pi")) return kPiText;
    if (t.is("e")) return kEText;
    return "(" + formatNumber(static_cast<double>(a), 7) + ")";
}

std::string fieldText(const Value& v)
{
    return v.isNumber() ? formatNumber(v.number()) : v.textValue();
}

bool isText(const Value& v, std::string_view t) { return v.isText() && v.textValue() == t; }

}  // namespace

void ClearRow(RowValues& row)
{
    row.fill(Value::text({}));
    row[0] = Value::int16(0);
}

void ClearRow(ItemTable& table, int row)
{
    table.clearRow(row);
    table.at(row, field::Used) = Value::int16(0);
}

void normaliseFunction(RowValues& row, const FunctionAttributes& attributes, const std::string& expression)
{
    fieldOf(row, field::Used) = Value::int16(1);
    fieldOf(row, field::Hide) = Value::int16(attributes.hidden);
    fieldOf(row, field::Color) = Value::single(attributes.colour);
    fieldOf(row, field::DrawWidth) = Value::int16(attributes.width);
    fieldOf(row, field::ConstA) = Value::single(attributes.a);
    fieldOf(row, field::XMax) = Value::text(attributes.xMaxText);
    fieldOf(row, field::XMin) = Value::text(attributes.xMinText);
    fieldOf(row, field::Kind) = Value::int16(KindPlainX);
    fieldOf(row, field::Reserved9) = Value::int16(0);

    const auto reject = [&] { ClearRow(row); };

    bool sawFunction = false;
    const std::optional<std::vector<Token>> tokens = scan(expression, sawFunction);
    if (!tokens) return reject();
    const std::vector<Token> w = insertMultiplications(*tokens);
    if (w.size() > static_cast<std::size_t>(kMaxTokens)) return reject();
    if (!operatorsWellPlaced(w)) return reject();

    // Write the tokens back, the constants as parenthesised numbers; the
    // display text keeps their names.
    const int m = static_cast<int>(w.size());
    std::string display;
    for (int i = 0; i < m; ++i) {
        const Token& t = w[static_cast<std::size_t>(i)];
        display += t.isNumber ? formatNumber(t.number) : t.text;
        Value& f = fieldOf(row, field::Expression + i);
        if (t.isNumber) f = Value::real(t.number);
        else if (t.is("pi") || t.is("e") || t.is("a")) f = Value::text(constantText(t, attributes.a));
        else f = Value::text(t.text);
    }
    fieldOf(row, field::TokenCount) = Value::int16(static_cast<std::int16_t>(m));
    const int last = field::Expression + m - 1;
    const auto at = [&](int fieldNo) -> const Value& { return fieldOf(row, fieldNo); };

    // A function name (ln excepted) needs a number, "(" or x after it.
    for (int i = field::Expression; i <= last; ++i) {
        const Value& v = at(i);
        if (!v.isText() || v.textValue() == "ln" || !isFunctionName(Token::word(v.textValue()))) continue;
        const Value next = i < last ? at(i + 1) : Value::text({});
        if (!(next.numeric().has_value() || isText(next, "(") || isText(next, "xx"))) return reject();
    }

    // A lone "-x".
    if (m == 2 && isText(at(field::Expression), "-") && isText(at(field::Expression + 1), "xx")) {
        fieldOf(row, field::Expression) = Value::text("-xx");
        fieldOf(row, field::Expression + 1) = Value::text({});
        fieldOf(row, field::Kind) = Value::int16(KindPlainX);
    }

    // Parentheses: equal counts, and neither the first nor the last ")"
    // before its "(".
    int opens = 0, closes = 0, firstOpen = 0, firstClose = 0, lastOpen = 0, lastClose = 0;
    for (int i = field::Expression; i <= last; ++i) {
        if (isText(at(i), "(")) {
            ++opens;
            if (!firstOpen) firstOpen = i;
            lastOpen = i;
        } else if (isText(at(i), ")")) {
            ++closes;
            if (!firstClose) firstClose = i;
            lastClose = i;
        }
    }
    if (opens != closes || firstClose < firstOpen || lastClose < lastOpen) return reject();

    // Something to compute: an x or a number.
    bool sawX = false, sawNumber = false;
    for (int i = field::Expression; i <= last; ++i) {
        const Value& v = at(i);
        if (isText(v, "xx") || isText(v, "-xx")) {
            if (sawX) sawNumber = true;
            sawX = true;
        } else if (v.numeric().has_value()) {
            sawNumber = true;
        }
    }
    if (!sawX && !sawNumber) return reject();

    if (m > 1) {
        std::string joined;
        for (int i = field::Expression; i <= last; ++i) joined += fieldText(at(i));
        fieldOf(row, field::Expression) = Value::text(joined);
    }
    int kind = sawX && !sawNumber ? KindPlainX : sawNumber && !sawX ? KindConstant : KindAlgebraic;
    if (sawFunction) kind = KindWithFunction;
    fieldOf(row, field::Kind) = Value::int16(static_cast<std::int16_t>(kind));

    // The display text writes x once.
    std::string shown;
    for (std::size_t i = 0; i < display.size();) {
        if (i + 1 < display.size() && (display[i] == 'x' || display[i] == 'X') &&
            (display[i + 1] == 'x' || display[i + 1] == 'X')) {
            shown += 'x';
            i += 2;
        } else {
            shown += display[i++];
        }
    }
    fieldOf(row, field::Text) = Value::text(shown);
}

void ParseFunc(ItemTable& table, int row, std::int16_t hidden, float colour, std::int16_t width,
               const std::string& xMaxText, const std::string& xMinText, const std::string& /*reserved1*/,
               const std::string& /*reserved2*/, float a, const std::string& expression)
{
    RowValues values;
    for (int f = 1; f <= kFields; ++f) values[static_cast<std::size_t>(f - 1)] = table.at(row, f);
    normaliseFunction(values, FunctionAttributes{hidden, colour, width, xMaxText, xMinText, a}, expression);
    for (int f = 1; f <= kFields; ++f) table.at(row, f) = values[static_cast<std::size_t>(f - 1)];
}

}  // namespace zel
