#include "engine/expression_tree.h"
#include "core/number_text.h"
#include "engine/derivative.h"
#include "engine/piecewise_derivative.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace zel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Deep nesting ('((((...))))', '----x', 'lnlnln...x') is refused rather
// than recursed into without bound.
constexpr int kMaxDepth = 200;

class Parser {
public:
    Parser(std::string_view text, ParseOptions options, ParseError* error)
        : text_(text), options_(options), error_(error) {}

    std::optional<ExprTree> run()
    {
        if (peek() == '{') {
            if (!pieces()) return std::nullopt;
        } else if (opensPieces()) {
            if (!primedPieces()) return std::nullopt;
        } else if (!sum(true)) {
            return std::nullopt;
        }
        if (pos_ != text_.size()) return fail(ParseError::Kind::Unexpected, pos_), std::nullopt;
        return std::move(tree_);
    }

private:
    // The first fault is the one reported.
    bool fail(ParseError::Kind kind, std::size_t position)
    {
        if (error_ && !failed_) *error_ = ParseError{kind, position};
        failed_ = true;
        return false;
    }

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
        if (++depth_ > kMaxDepth) return fail(ParseError::Kind::TooDeep, pos_);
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
                if (++depth_ > kMaxDepth) return fail(ParseError::Kind::TooDeep, pos_);
                const std::size_t name = pos_;
                pos_ += static_cast<std::size_t>(f->second);
                if (!startsOperand()) return fail(ParseError::Kind::MissingArgument, name);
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
            const ScannedNumber number = scanNumber(text_.substr(pos_), false, true);
            const std::size_t len = number.length;
            if (len == 0) return fail(ParseError::Kind::MissingOperand, pos_);
            ExprNode n;
            n.kind = ExprNode::Kind::Number;
            n.value = number.value;
            n.textBegin = static_cast<std::uint32_t>(pos_);
            n.textLength = static_cast<std::uint32_t>(len);
            pos_ += len;
            add(n);
            return true;
        }
        if (c == '(') {
            if (++depth_ > kMaxDepth) return fail(ParseError::Kind::TooDeep, pos_);
            ++pos_;
            const std::size_t first = tree_.nodes.size();
            if (!sum(true)) return false;
            if (peek() != ')') return fail(ParseError::Kind::Unexpected, pos_);
            ++pos_;
            --depth_;
            // A prime after the group is its derivative, taken at once:
            // the tree holds the derivative, never the prime.
            while (peek() == '\'') {
                if (!differentiateSubtree(tree_.nodes, first)) return fail(ParseError::Kind::TooLarge, pos_);
                ++pos_;
            }
            return true;
        }
        if (options_.variable && variableAt(text_.substr(pos_))) {
            pos_ += 2;
            ExprNode n;
            n.kind = ExprNode::Kind::Variable;
            add(n);
            return true;
        }
        return fail(ParseError::Kind::MissingOperand, pos_);
    }

    // pieces := "{" piece (";" piece)* "}", piece := sum "," condition.
    bool pieces()
    {
        ++pos_;
        int list = -1;
        for (;;) {
            if (!sum(true)) return false;
            const int value = last();
            if (peek() != ',') return fail(ParseError::Kind::Unexpected, pos_);
            ++pos_;
            if (!condition()) return false;
            const int piece = binary(ExprNode::Kind::Piece, last(), value);
            list = list < 0 ? piece : binary(ExprNode::Kind::Pieces, list, piece);
            if (peek() == ';') {
                ++pos_;
                continue;
            }
            if (peek() != '}') return fail(ParseError::Kind::Unexpected, pos_);
            ++pos_;
            return true;
        }
    }

    // Whether the text here is "(" (any number of them) then "{".
    bool opensPieces() const
    {
        std::size_t p = pos_;
        while (p < text_.size() && text_[p] == '(') ++p;
        return p > pos_ && p < text_.size() && text_[p] == '{';
    }

    // "(" pieces ")" (or such a group in parentheses again) followed by
    // primes: the derivative of the whole piecewise definition, taken at once.
    bool primedPieces()
    {
        if (++depth_ > kMaxDepth) return fail(ParseError::Kind::TooDeep, pos_);
        ++pos_;
        if (peek() == '(') {
            if (!primedPieces()) return false;
        } else if (!pieces()) {
            return false;
        }
        --depth_;
        if (peek() != ')') return fail(ParseError::Kind::Unexpected, pos_);
        ++pos_;
        while (peek() == '\'') {
            PiecewiseDerivativeFault fault = PiecewiseDerivativeFault::None;
            std::optional<ExprTree> d = piecewiseDerivativeOf(tree_, &fault);
            if (!d) {
                return fail(fault == PiecewiseDerivativeFault::TooLarge ? ParseError::Kind::TooLarge
                                                                       : ParseError::Kind::PiecewiseDerivative,
                            pos_);
            }
            tree_ = std::move(*d);
            ++pos_;
        }
        return true;
    }

    // The comparison operator at the current place, its length 0 if none.
    std::pair<ExprNode::Kind, std::size_t> comparisonAt() const
    {
        const char c = peek();
        const bool equal = pos_ + 1 < text_.size() && text_[pos_ + 1] == '=';
        if (c == '<') return {equal ? ExprNode::Kind::LessEqual : ExprNode::Kind::Less, equal ? 2 : 1};
        if (c == '>') return {equal ? ExprNode::Kind::GreaterEqual : ExprNode::Kind::Greater, equal ? 2 : 1};
        return {ExprNode::Kind::Less, 0};
    }

    static bool upward(ExprNode::Kind k) { return k == ExprNode::Kind::Less || k == ExprNode::Kind::LessEqual; }

    // condition := sum (comparison sum)+, every comparison the same way.
    bool condition()
    {
        if (!sum(true)) return false;
        int conjunction = -1;
        int previous = last();  // the right operand of the comparison before
        std::optional<bool> direction;
        for (;;) {
            const auto [kind, length] = comparisonAt();
            if (length == 0) break;
            if (direction && *direction != upward(kind)) return fail(ParseError::Kind::Unexpected, pos_);
            direction = upward(kind);
            // After the first comparison the left operand is a copy of the
            // right operand before.
            const int left = conjunction < 0 ? previous : copyOf(subtreeStart(previous), previous);
            pos_ += length;
            if (!sum(true)) return false;
            previous = last();
            const int comparison = binary(kind, left, previous);
            conjunction = conjunction < 0 ? comparison : binary(ExprNode::Kind::And, conjunction, comparison);
        }
        if (conjunction < 0) return fail(ParseError::Kind::Unexpected, pos_);
        return true;
    }

    // The first node of the subtree whose root is `root` (its nodes stand
    // together, the root last).
    std::size_t subtreeStart(int root) const
    {
        std::size_t start = static_cast<std::size_t>(root);
        for (int i = root; i >= 0 && static_cast<std::size_t>(i) >= start; --i) {
            const ExprNode& n = tree_.nodes[static_cast<std::size_t>(i)];
            if (n.left >= 0) start = std::min(start, static_cast<std::size_t>(n.left));
            if (n.right >= 0) start = std::min(start, static_cast<std::size_t>(n.right));
        }
        return start;
    }

    // Appends a copy of the nodes [from, to] and returns its root.
    int copyOf(std::size_t from, int to)
    {
        const int shift = static_cast<int>(tree_.nodes.size() - from);
        for (std::size_t i = from; i <= static_cast<std::size_t>(to); ++i) {
            ExprNode n = tree_.nodes[i];
            if (n.left >= 0) n.left += shift;
            if (n.right >= 0) n.right += shift;
            add(n);
        }
        return last();
    }

    // What may follow a function name: a number, a group, x, another name.
    bool startsOperand() const
    {
        const char c = peek();
        if (isDigit(c) || c == '.' || c == '(') return true;
        if (options_.variable && variableAt(text_.substr(pos_))) return true;
        return static_cast<bool>(functionAt(text_.substr(pos_)));
    }

    std::string_view text_;
    ParseOptions options_;
    ParseError* error_ = nullptr;
    bool failed_ = false;
    std::size_t pos_ = 0;
    int depth_ = 0;
    ExprTree tree_;
};

}  // namespace

std::optional<ExprTree> parseExpression(std::string_view text, ParseOptions options, ParseError* error)
{
    return Parser(text, options, error).run();
}

}  // namespace zel
