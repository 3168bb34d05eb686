#include "engine/derivative.h"

#include "core/number_text.h"
#include "engine/evaluators.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <numeric>
#include <optional>
#include <utility>

namespace zel {

namespace {

// The guard's 0 is told from every parsed number by a text place no text
// can have.
constexpr std::uint32_t kGuardMark = 0xFFFFFFFFu;

// An expression while it is differentiated and simplified: shared
// subexpressions, so that u appearing in u' * f'(u) is not copied.
struct Sym;
using S = std::shared_ptr<const Sym>;

struct Sym {
    enum class Kind : std::uint8_t { Num, X, Neg, Add, Sub, Mul, Div, IntDiv, Pow, Call, Guard };
    Kind kind = Kind::Num;
    double value = 0;
    Function function = Function::Sin;
    S a, b;  // operands; Guard: a is the value, b the expression whose domain it keeps
};

using K = Sym::Kind;

S make(K kind, S a = nullptr, S b = nullptr)
{
    auto s = std::make_shared<Sym>();
    s->kind = kind;
    s->a = std::move(a);
    s->b = std::move(b);
    return s;
}

S num(double v)
{
    auto s = std::make_shared<Sym>();
    s->value = v;
    return s;
}

S variable() { return make(K::X); }

S rawCall(Function f, S a)
{
    auto s = std::make_shared<Sym>();
    s->kind = K::Call;
    s->function = f;
    s->a = std::move(a);
    return s;
}

bool isNum(const S& s) { return s->kind == K::Num; }
bool isNum(const S& s, double v) { return s->kind == K::Num && s->value == v; }

bool hasX(const S& s)
{
    if (s->kind == K::X) return true;
    return (s->a && hasX(s->a)) || (s->b && hasX(s->b));
}

// A folded number is kept only when it reads as it is: whole numbers and
// numbers of a few digits; 1/3 stays a quotient.
bool readable(double v)
{
    if (!std::isfinite(v)) return false;
    const std::string t = plainNumberText(v);
    return t.size() <= 8 && decimalValue(t) == v;
}

// --- simplifying constructors ------------------------------------------------

bool same(const S& a, const S& b)
{
    if (a == b) return true;
    if (a->kind != b->kind) return false;
    if (a->kind == K::Num) return a->value == b->value;
    if (a->kind == K::Call && a->function != b->function) return false;
    return (!a->a || same(a->a, b->a)) && (!a->b || same(a->b, b->b));
}

bool contains(const S& s, const S& part)
{
    if (same(s, part)) return true;
    return (s->a && contains(s->a, part)) || (s->b && contains(s->b, part));
}

S rebuildWithin(const S& s, const S& positive);

// Whether `s` written out as a tree has at most `limit` nodes (shared
// subexpressions count every time); the walk stops at the limit.
bool writtenWithin(const S& s, std::size_t& limit)
{
    if (limit == 0) return false;
    --limit;
    return (!s->a || writtenWithin(s->a, limit)) && (!s->b || writtenWithin(s->b, limit));
}

// g + 0*h. Where g computes h itself it has no value wherever h has none,
// and the guard is left out. Under the guard of ln u or log u, u > 0, so
// u/u is 1 there ((x lnx)' is lnx + 1).
S guard(const S& value, const S& domain)
{
    S g = value;
    // A value too large to write out is left as it is: it will be refused.
    std::size_t limit = kMaxDerivativeNodes;
    if (!writtenWithin(value, limit)) return make(K::Guard, g, domain);
    if (domain->kind == K::Call && (domain->function == Function::Ln || domain->function == Function::Log))
        g = rebuildWithin(g, domain->a);
    if (contains(g, domain)) return g;
    return make(K::Guard, g, domain);
}

// A guard goes outward through the operations around it (g + 0*h is g
// wherever h has a value), so that what it guards simplifies as usual.
#define ZEL_HOIST_GUARD(op, a, b)                                              \
    if ((a)->kind == K::Guard) return guard(op((a)->a, (b)), (a)->b);          \
    if ((b)->kind == K::Guard) return guard(op((a), (b)->a), (b)->b)

S neg(const S& a)
{
    if (a->kind == K::Guard) return guard(neg(a->a), a->b);
    if (isNum(a)) return num(-a->value);
    if (a->kind == K::Neg) return a->a;
    return make(K::Neg, a);
}

S sub(const S& a, const S& b);

S add(const S& a, const S& b)
{
    ZEL_HOIST_GUARD(add, a, b);
    if (isNum(a, 0)) return b;
    if (isNum(b, 0)) return a;
    if (isNum(a) && isNum(b)) return num(a->value + b->value);
    if (b->kind == K::Neg) return sub(a, b->a);
    if (isNum(b) && b->value < 0) return sub(a, num(-b->value));
    if (a->kind == K::Neg) return sub(b, a->a);
    return make(K::Add, a, b);
}

S sub(const S& a, const S& b)
{
    ZEL_HOIST_GUARD(sub, a, b);
    if (isNum(b, 0)) return a;
    if (isNum(a, 0)) return neg(b);
    if (isNum(a) && isNum(b)) return num(a->value - b->value);
    if (b->kind == K::Neg) return add(a, b->a);
    if (isNum(b) && b->value < 0) return add(a, num(-b->value));
    return make(K::Sub, a, b);
}

S div(const S& a, const S& b);

S mul(const S& a, const S& b)
{
    ZEL_HOIST_GUARD(mul, a, b);
    if (isNum(a, 0) || isNum(b, 0)) return num(0);
    if (isNum(a, 1)) return b;
    if (isNum(b, 1)) return a;
    if (isNum(a) && isNum(b)) return num(a->value * b->value);
    if (isNum(b)) return mul(b, a);  // the number in front: 2*x
    if (a->kind == K::Neg) return neg(mul(a->a, b));
    if (b->kind == K::Neg) return neg(mul(a, b->a));
    if (isNum(a) && a->value < 0) return neg(mul(num(-a->value), b));
    if (isNum(a) && b->kind == K::Mul && isNum(b->a)) return mul(num(a->value * b->a->value), b->b);
    if (a->kind == K::Div && isNum(a->a, 1)) return div(b, a->b);  // 1/u * v is v/u
    if (b->kind == K::Div && isNum(b->a, 1)) return div(a, b->b);
    return make(K::Mul, a, b);
}

S div(const S& a, const S& b)
{
    ZEL_HOIST_GUARD(div, a, b);
    if (isNum(b, 1)) return a;
    if (isNum(a) && isNum(b) && b->value != 0) {
        const double q = a->value / b->value;
        if (readable(q) && q * b->value == a->value) return num(q);
    }
    if (a->kind == K::Neg) return neg(div(a->a, b));
    if (b->kind == K::Neg) return neg(div(a, b->a));
    if (isNum(a) && a->value < 0) return neg(div(num(-a->value), b));
    if (isNum(b) && a->kind == K::Mul && isNum(a->a) && b->value != 0) {
        const double q = a->a->value / b->value;  // 2*x/2 is x
        if (readable(q) && q * b->value == a->a->value) return mul(num(q), a->b);
    }
    if (a->kind == K::Mul && isNum(a->a) && b->kind == K::Mul && isNum(b->a) && b->a->value != 0) {
        const double q = a->a->value / b->a->value;  // 2*x/(2*u) is x/u
        if (q == std::floor(q) && readable(q) && q * b->a->value == a->a->value) return div(mul(num(q), a->b), b->b);
    }
    return make(K::Div, a, b);
}

S pow(const S& a, const S& b)
{
    if (isNum(b, 1)) return a;
    return make(K::Pow, a, b);
}

#undef ZEL_HOIST_GUARD

// `s` built again through the simplifying constructors, with u/u as 1
// (u is `positive`).
S rebuildWithin(const S& s, const S& positive)
{
    switch (s->kind) {
    case K::Num:
    case K::X: return s;
    case K::Neg: return neg(rebuildWithin(s->a, positive));
    case K::Add: return add(rebuildWithin(s->a, positive), rebuildWithin(s->b, positive));
    case K::Sub: return sub(rebuildWithin(s->a, positive), rebuildWithin(s->b, positive));
    case K::Mul: return mul(rebuildWithin(s->a, positive), rebuildWithin(s->b, positive));
    case K::Div:
        if (same(s->a, positive) && same(s->b, positive)) return num(1);
        return div(rebuildWithin(s->a, positive), rebuildWithin(s->b, positive));
    case K::Guard: return guard(rebuildWithin(s->a, positive), s->b);
    default: return s;
    }
}

// u' * outer, with a number u' written in front ('2*cos(2*x)').
S chain(const S& outer, const S& du) { return isNum(du) ? mul(du, outer) : mul(outer, du); }

// --- from and to parsed nodes -------------------------------------------------

S fromNodes(const std::vector<ExprNode>& nodes, std::size_t first, std::size_t end)
{
    std::vector<S> at(end - first);
    const auto operand = [&](int k) { return at[static_cast<std::size_t>(k) - first]; };
    for (std::size_t i = first; i < end; ++i) {
        const ExprNode& n = nodes[i];
        S s;
        switch (n.kind) {
        case ExprNode::Kind::Number: s = num(n.value); break;
        case ExprNode::Kind::Variable: s = variable(); break;
        case ExprNode::Kind::Negate: s = make(K::Neg, operand(n.left)); break;
        case ExprNode::Kind::Call: s = rawCall(n.function, operand(n.left)); break;
        case ExprNode::Kind::Add: {
            // g + 0*h, its 0 marked, is a guard.
            const ExprNode& r = nodes[static_cast<std::size_t>(n.right)];
            if (r.kind == ExprNode::Kind::Mul && isGuardZero(nodes[static_cast<std::size_t>(r.left)])) {
                s = guard(operand(n.left), operand(r.right));
            } else {
                s = make(K::Add, operand(n.left), operand(n.right));
            }
            break;
        }
        case ExprNode::Kind::Sub: s = make(K::Sub, operand(n.left), operand(n.right)); break;
        case ExprNode::Kind::Mul: s = make(K::Mul, operand(n.left), operand(n.right)); break;
        case ExprNode::Kind::Div: s = make(K::Div, operand(n.left), operand(n.right)); break;
        case ExprNode::Kind::IntDiv: s = make(K::IntDiv, operand(n.left), operand(n.right)); break;
        case ExprNode::Kind::Pow: s = make(K::Pow, operand(n.left), operand(n.right)); break;
        case ExprNode::Kind::Less:
        case ExprNode::Kind::LessEqual:
        case ExprNode::Kind::Greater:
        case ExprNode::Kind::GreaterEqual:
        case ExprNode::Kind::And:
        case ExprNode::Kind::Piece:
        case ExprNode::Kind::Pieces:
            // A piecewise definition is a whole expression, never inside a
            // parenthesised group; the callers below refuse one.
            s = num(std::numeric_limits<double>::quiet_NaN());
            break;
        }
        at[i - first] = std::move(s);
    }
    return at.back();
}

class Emitter {
public:
    explicit Emitter(std::vector<ExprNode>& out) : out_(out) {}

    bool emit(const S& s)
    {
        if (!node(s)) return false;
        return true;
    }

private:
    bool push(ExprNode n)
    {
        if (++count_ > kMaxDerivativeNodes) return false;
        out_.push_back(n);
        return true;
    }
    int last() const { return static_cast<int>(out_.size()) - 1; }

    bool unary(ExprNode::Kind kind, const S& a, Function f = Function::Sin)
    {
        if (!node(a)) return false;
        ExprNode n;
        n.kind = kind;
        n.function = f;
        n.left = last();
        return push(n);
    }

    bool binary(ExprNode::Kind kind, const S& a, const S& b)
    {
        if (!node(a)) return false;
        const int left = last();
        if (!node(b)) return false;
        ExprNode n;
        n.kind = kind;
        n.left = left;
        n.right = last();
        return push(n);
    }

    bool node(const S& s)
    {
        switch (s->kind) {
        case K::Num: {
            ExprNode n;
            n.value = s->value;
            return push(n);
        }
        case K::X: {
            ExprNode n;
            n.kind = ExprNode::Kind::Variable;
            return push(n);
        }
        case K::Neg: return unary(ExprNode::Kind::Negate, s->a);
        case K::Call: return unary(ExprNode::Kind::Call, s->a, s->function);
        case K::Add: return binary(ExprNode::Kind::Add, s->a, s->b);
        case K::Sub: return binary(ExprNode::Kind::Sub, s->a, s->b);
        case K::Mul: return binary(ExprNode::Kind::Mul, s->a, s->b);
        case K::Div: return binary(ExprNode::Kind::Div, s->a, s->b);
        case K::IntDiv: return binary(ExprNode::Kind::IntDiv, s->a, s->b);
        case K::Pow: return binary(ExprNode::Kind::Pow, s->a, s->b);
        case K::Guard: {
            if (!node(s->a)) return false;
            const int value = last();
            ExprNode zero;
            zero.textBegin = kGuardMark;
            if (!push(zero)) return false;
            const int z = last();
            if (!node(s->b)) return false;
            ExprNode times;
            times.kind = ExprNode::Kind::Mul;
            times.left = z;
            times.right = last();
            if (!push(times)) return false;
            ExprNode sum;
            sum.kind = ExprNode::Kind::Add;
            sum.left = value;
            sum.right = last();
            return push(sum);
        }
        }
        return false;
    }

    std::vector<ExprNode>& out_;
    std::size_t count_ = 0;
};

// The value of an expression without x, when it has one.
std::optional<double> constantValue(const S& s)
{
    ExprTree t;
    if (!Emitter(t.nodes).emit(s)) return std::nullopt;
    const EvalOutcome v = evaluateChecked(t);
    if (v.status != EvalOutcome::Status::Value) return std::nullopt;
    return v.value;
}

// A whole or rational exponent p/q (q > 0, in lowest terms) as written.
std::optional<std::pair<long long, long long>> rational(const S& s)
{
    constexpr double kLimit = 1e9;
    const auto whole = [](const S& n) { return isNum(n) && n->value == std::floor(n->value) && std::fabs(n->value) < kLimit; };
    if (whole(s)) return std::pair{static_cast<long long>(s->value), 1LL};
    if (s->kind == K::Neg) {
        if (auto r = rational(s->a)) return std::pair{-r->first, r->second};
        return std::nullopt;
    }
    if (s->kind == K::Div && whole(s->a) && whole(s->b) && s->b->value != 0) {
        long long p = static_cast<long long>(s->a->value), q = static_cast<long long>(s->b->value);
        if (q < 0) p = -p, q = -q;
        const long long g = std::gcd(p, q);
        return std::pair{p / g, q / g};
    }
    return std::nullopt;
}

S fraction(long long p, long long q)
{
    if (q == 1) return num(static_cast<double>(p));
    const S f = make(K::Div, num(static_cast<double>(p < 0 ? -p : p)), num(static_cast<double>(q)));
    return p < 0 ? neg(f) : f;
}

bool isE(double v) { return v == std::numbers::e; }

// --- the rules -------------------------------------------------------------------

S derive(const S& s);

S deriveCall(const S& s)
{
    const S& u = s->a;
    const S du = derive(u);
    const S two = num(2);
    switch (s->function) {
    case Function::Sin: return chain(rawCall(Function::Cos, u), du);
    case Function::Cos: return neg(chain(rawCall(Function::Sin, u), du));
    case Function::Tan: return div(du, pow(rawCall(Function::Cos, u), two));
    case Function::Cot: return neg(div(du, pow(rawCall(Function::Sin, u), two)));
    case Function::Sec: return chain(mul(rawCall(Function::Sec, u), rawCall(Function::Tan, u)), du);
    case Function::Csc: return neg(chain(mul(rawCall(Function::Csc, u), rawCall(Function::Cot, u)), du));
    case Function::Sqr: return div(du, mul(two, rawCall(Function::Sqr, u)));
    case Function::Log: return guard(div(du, mul(u, rawCall(Function::Ln, num(10)))), s);
    case Function::Exp: return chain(rawCall(Function::Exp, u), du);
    case Function::Abs: return chain(div(rawCall(Function::Abs, u), u), du);
    case Function::Ln: return guard(div(du, u), s);
    case Function::Asin: return div(du, rawCall(Function::Sqr, sub(num(1), pow(u, two))));
    case Function::Acos: return neg(div(du, rawCall(Function::Sqr, sub(num(1), pow(u, two)))));
    case Function::Atan: return div(du, add(num(1), pow(u, two)));
    }
    return guard(num(0), s);
}

S derivePower(const S& s)
{
    const S& u = s->a;
    const S& v = s->b;
    if (!hasX(v)) {
        // c * u^(c-1) * u'
        const S du = derive(u);
        S coefficient, exponent;
        if (const auto r = rational(v)) {
            const auto [p, q] = *r;
            if (p == 0) return guard(num(0), s);
            if (p == q) return du;
            coefficient = fraction(p, q);
            const long long e = p - q, g = std::gcd(e, q);
            exponent = fraction(e / g, q / g);
        } else {
            coefficient = v;
            exponent = sub(v, num(1));
        }
        return mul(mul(coefficient, pow(u, exponent)), du);
    }
    const S dv = derive(v);
    if (!hasX(u)) {
        // a^v * ln a * v'
        const std::optional<double> base = constantValue(u);
        const S lnA = base && isE(*base) ? num(1) : rawCall(Function::Ln, u);
        return mul(mul(s, lnA), dv);
    }
    // u^v * (v' ln u + v u' / u)
    return mul(s, add(mul(dv, rawCall(Function::Ln, u)), div(mul(v, derive(u)), u)));
}

S derive(const S& s)
{
    if (!hasX(s)) {
        // A constant has the derivative 0 where it has a value; one without a
        // value keeps having none.
        if (s->kind == K::Num || constantValue(s)) return num(0);
        return guard(num(0), s);
    }
    switch (s->kind) {
    case K::Num: return num(0);
    case K::X: return num(1);
    case K::Neg: return neg(derive(s->a));
    case K::Add: return add(derive(s->a), derive(s->b));
    case K::Sub: return sub(derive(s->a), derive(s->b));
    case K::Mul:
        if (!hasX(s->a)) return mul(s->a, derive(s->b));
        if (!hasX(s->b)) return mul(derive(s->a), s->b);
        return add(mul(derive(s->a), s->b), mul(s->a, derive(s->b)));
    case K::Div: {
        if (!hasX(s->b)) return div(derive(s->a), s->b);
        const S denominator = pow(s->b, num(2));
        if (!hasX(s->a)) return neg(div(mul(s->a, derive(s->b)), denominator));
        return div(sub(mul(derive(s->a), s->b), mul(s->a, derive(s->b))), denominator);
    }
    case K::IntDiv: return guard(num(0), s);  // a step function: flat where it has a value
    case K::Pow: return derivePower(s);
    case K::Call: return deriveCall(s);
    case K::Guard: return guard(derive(s->a), s->b);
    }
    return guard(num(0), s);
}

// --- display -----------------------------------------------------------------

// Binding strength, loosest first, as the language reads operators.
enum Level { Sum = 1, Whole = 2, Product = 3, Sign = 4, Power = 5, Application = 6, Atom = 7 };

Level level(const S& s)
{
    switch (s->kind) {
    case K::Num: return s->value < 0 ? Sign : Atom;
    case K::X: return Atom;
    case K::Neg: return Sign;
    case K::Add:
    case K::Sub: return Sum;
    case K::IntDiv: return Whole;
    case K::Mul:
    case K::Div: return Product;
    case K::Pow: return Power;
    case K::Call: return Application;
    case K::Guard: return level(s->a);
    }
    return Atom;
}

class Printer {
public:
    std::string conditions;

    // `s` where an operand of at least `least` stands; a sign only where
    // `signAllowed` (the start of a sum).
    std::string text(const S& s, int least, bool signAllowed)
    {
        const Level l = level(s);
        if (l < least || (l == Sign && !signAllowed)) return "(" + text(s, 0, true) + ")";
        switch (s->kind) {
        case K::Num: return numberText(s->value);
        case K::X: return "x";
        case K::Neg: return "-" + text(s->a, Product, false);
        // The left operand is written first, so that the conditions it
        // notes come first (the operands of + are evaluated in no set order).
        case K::Add: return joined(text(s->a, Sum, signAllowed), "+", s->b, Whole);
        case K::Sub: return joined(text(s->a, Sum, signAllowed), "-", s->b, Whole);
        case K::IntDiv: return joined(text(s->a, Whole, signAllowed), "\\", s->b, Product);
        case K::Mul: return joined(text(s->a, Product, signAllowed), "*", s->b, Sign);
        case K::Div: return joined(text(s->a, Product, signAllowed), "/", s->b, Sign);
        case K::Pow: {
            // sinx^2 would read as sin(x^2): a function's value is raised
            // with its argument in parentheses.
            const std::string base = s->a->kind == K::Call ? callText(s->a, true) : text(s->a, Atom, false);
            return base + "^" + text(s->b, Atom, false);
        }
        case K::Call: return callText(s, false);
        case K::Guard: {
            const std::string value = text(s->a, least, signAllowed);
            domainOf(s->b);
            return value;
        }
        }
        return {};
    }

private:
    std::string joined(const std::string& left, const char* op, const S& right, int least)
    {
        return left + op + text(right, least, false);
    }

    // The condition a logarithm of x puts on x, said after the expression.
    void domainOf(const S& s)
    {
        if (s->kind != K::Call || !(s->function == Function::Ln || s->function == Function::Log) || !hasX(s->a)) return;
        Printer inner;
        condition(inner.text(s->a, 0, true) + ">0");
    }

    void condition(const std::string& c)
    {
        const std::string item = c;
        if (("，" + conditions + "，").find("，" + item + "，") != std::string::npos) return;
        conditions += (conditions.empty() ? "" : "，") + item;
    }

    std::string callText(const S& s, bool parenthesised)
    {
        const S& a = s->a;
        domainOf(s);
        if (s->function == Function::Abs) return "|" + text(a, 0, true) + "|";  // as the book writes it
        const std::string name(functionInfo(s->function).name);
        const bool bare = !parenthesised && (a->kind == K::X || (isNum(a) && a->value >= 0 && a->value != std::numbers::pi &&
                                                                 !isE(a->value)));
        return bare ? name + text(a, Atom, false) : name + "(" + text(a, 0, true) + ")";
    }

    static std::string numberText(double v)
    {
        const std::string sign = v < 0 ? "-" : "";
        const double a = std::fabs(v);
        if (a == std::numbers::pi) return sign + "pi";
        if (isE(a)) return sign + "e";
        return sign + plainNumberText(a);
    }
};

}  // namespace

namespace {

bool isPiecewise(const std::vector<ExprNode>& nodes, std::size_t first)
{
    for (std::size_t i = first; i < nodes.size(); ++i)
        if (isPiecewisePart(nodes[i].kind)) return true;
    return false;
}

}  // namespace

bool isGuardZero(const ExprNode& n)
{
    return n.kind == ExprNode::Kind::Number && n.value == 0 && n.textBegin == kGuardMark && n.textLength == 0;
}

bool differentiateSubtree(std::vector<ExprNode>& nodes, std::size_t first)
{
    if (first >= nodes.size() || isPiecewise(nodes, first)) return false;
    const S d = derive(fromNodes(nodes, first, nodes.size()));
    std::vector<ExprNode> out(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(first));
    if (!Emitter(out).emit(d)) return false;
    nodes = std::move(out);
    return true;
}

std::optional<ExprTree> derivativeOf(const ExprTree& tree)
{
    ExprTree t = tree;
    if (!differentiateSubtree(t.nodes, 0)) return std::nullopt;
    return t;
}

std::string derivativeDisplay(const ExprTree& tree)
{
    // The pieces of a piecewise function are shown as typed.
    if (tree.nodes.empty() || isPiecewise(tree.nodes, 0)) return {};
    Printer p;
    std::string text = p.text(fromNodes(tree.nodes, 0, tree.nodes.size()), 0, true);
    if (!p.conditions.empty()) text += " (" + p.conditions + ")";
    return text;
}

}  // namespace zel
