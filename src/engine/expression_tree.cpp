#include "engine/expression_tree.h"
#include "engine/number_text.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Deep nesting ('((((...))))', '----x', 'lnlnln...x') is refused rather
// than recursed into without bound.
constexpr int kMaxDepth = 200;

class Parser {
public:
    Parser(std::string_view text, ParseOptions options) : text_(text), options_(options) {}

    std::optional<ExprTree> run()
    {
        if (!sum(true)) return std::nullopt;
        if (pos_ != text_.size()) return std::nullopt;
        return std::move(tree_);
    }

private:
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    int add(ExprNode n)
    {
        tree_.nodes.push_back(n);
        return static_cast<int>(tree_.nodes.size()) - 1;
    }

    int binary(ExprNode::Kind kind, int left, int right)
    {
        ExprNode n;
        n.kind = kind;
        n.left = left;
        n.right = right;
        return add(n);
    }

    // The operand index of the subtree just parsed is the last node.
    int last() const { return static_cast<int>(tree_.nodes.size()) - 1; }

    // sum := idiv (("+" | "-") idiv)*, with a "+" sign allowed in front
    // when the sum starts the text or a group.
    bool sum(bool signAllowed)
    {
        if (signAllowed && peek() == '+') ++pos_;
        if (!intDiv()) return false;
        while (peek() == '+' || peek() == '-') {
            const auto kind = peek() == '+' ? ExprNode::Kind::Add : ExprNode::Kind::Sub;
            const int left = last();
            ++pos_;
            if (!intDiv()) return false;
            binary(kind, left, last());
        }
        return true;
    }

    bool intDiv()
    {
        if (!product()) return false;
        while (peek() == '\\') {
            const int left = last();
            ++pos_;
            if (!product()) return false;
            binary(ExprNode::Kind::IntDiv, left, last());
        }
        return true;
    }

    bool product()
    {
        if (!signedOperand()) return false;
        while (peek() == '*' || peek() == '/') {
            const auto kind = peek() == '*' ? ExprNode::Kind::Mul : ExprNode::Kind::Div;
            const int left = last();
            ++pos_;
            if (!signedOperand()) return false;
            binary(kind, left, last());
        }
        return true;
    }

    // A "-" sign binds looser than "^": '-2^2' is -(2^2).
    bool signedOperand() { return negatedOr(&Parser::signedOperand, &Parser::power); }

    bool power()
    {
        if (!application()) return false;
        while (peek() == '^') {
            const int left = last();
            ++pos_;
            if (!exponent()) return false;
            binary(ExprNode::Kind::Pow, left, last());
        }
        return true;
    }

    // The right operand of "^" may carry a "-" sign ('2^-1', as a
    // substituted negative x gives '2^(-1)').
    bool exponent() { return negatedOr(&Parser::exponent, &Parser::application); }

    // A "-" sign followed by what `self` reads is its negation; without the
    // sign the text is what `operand` reads.
    bool negatedOr(bool (Parser::*self)(), bool (Parser::*operand)())
    {
        if (peek() != '-') return (this->*operand)();
        if (++depth_ > kMaxDepth) return false;
        ++pos_;
        if (!(this->*self)()) return false;
        --depth_;
        ExprNode n;
        n.kind = ExprNode::Kind::Negate;
        n.left = last();
        add(n);
        return true;
    }

    // A function name applies to the whole next operand: a number, x, a
    // group or another application.
    bool application()
    {
        if (options_.functions) {
            if (const auto f = functionAt(text_.substr(pos_))) {
                if (++depth_ > kMaxDepth) return false;
                pos_ += static_cast<std::size_t>(f->second);
                if (!application()) return false;
                --depth_;
                ExprNode n;
                n.kind = ExprNode::Kind::Call;
                n.function = f->first;
                n.left = last();
                add(n);
                return true;
            }
        }
        return primary();
    }

    bool primary()
    {
        const char c = peek();
        if (isDigit(c) || c == '.') {
            const std::size_t len = numberLength(text_.substr(pos_));
            if (len == 0) return false;
            const std::string digits(text_.substr(pos_, len));
            ExprNode n;
            n.kind = ExprNode::Kind::Number;
            n.value = decimalValue(digits);
            n.textBegin = static_cast<std::uint32_t>(pos_);
            n.textLength = static_cast<std::uint32_t>(len);
            pos_ += len;
            add(n);
            return true;
        }
        if (c == '(') {
            if (++depth_ > kMaxDepth) return false;
            ++pos_;
            if (!sum(true)) return false;
            if (peek() != ')') return false;
            ++pos_;
            --depth_;
            return true;
        }
        if (options_.variable && (c == 'x' || c == 'X') && pos_ + 1 < text_.size() &&
            (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X')) {
            pos_ += 2;
            ExprNode n;
            n.kind = ExprNode::Kind::Variable;
            add(n);
            return true;
        }
        return false;
    }

    std::string_view text_;
    ParseOptions options_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    ExprTree tree_;
};

}  // namespace

std::optional<std::pair<Function, int>> functionAt(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, Function>, 11> names{{
        {"sin", Function::Sin}, {"cos", Function::Cos}, {"tan", Function::Tan}, {"cot", Function::Cot},
        {"sec", Function::Sec}, {"csc", Function::Csc}, {"sqr", Function::Sqr}, {"log", Function::Log},
        {"exp", Function::Exp}, {"abs", Function::Abs}, {"ln", Function::Ln},
    }};
    for (const auto& [name, f] : names)
        if (text.substr(0, name.size()) == name) return std::pair{f, static_cast<int>(name.size())};
    return std::nullopt;
}

std::size_t numberLength(std::string_view t)
{
    std::size_t i = 0, digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const std::size_t expStart = j;
        while (j < t.size() && isDigit(t[j])) ++j;
        if (j > expStart) i = j;
    }
    return i;
}

std::optional<ExprTree> parseExpression(std::string_view text, ParseOptions options)
{
    return Parser(text, options).run();
}

}  // namespace zel
