/*
 * Compiles an expression tree in x and y into a flat postfix program and runs it on a value stack.
 * fromTree first folds every subtree without x or y into a single constant, with infinite results
 * stored as NaN. appendSteps then emits the steps depth-first, operands before operators. The
 * largest stack depth is measured from the steps, so evaluate can choose a fixed local buffer or a
 * heap one.
 */
#include "engine/plane_expression.h"

#include "engine/lexicon.h"
#include "engine/scalar_ops.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

// Infinities and NaN both become NaN, so an overflow reads as no value.
double finiteOrNaN(double v) { return std::isfinite(v) ? v : ops::kNaN; }

double binary(ExprNode::Kind kind, double a, double b)
{
    switch (kind) {
    case ExprNode::Kind::Add: return a + b;
    case ExprNode::Kind::Sub: return a - b;
    case ExprNode::Kind::Mul: return a * b;
    case ExprNode::Kind::Div: return ops::div(a, b);
    case ExprNode::Kind::IntDiv: return ops::intDiv(a, b);
    case ExprNode::Kind::Pow: return ops::pow(a, b);
    // Any kind other than the arithmetic ones folds to NaN.
    default: return ops::kNaN;
    }
}

}  // namespace

bool isYNode(const ExprTree& tree, int i)
{
    const ExprNode& n = tree.nodes[static_cast<std::size_t>(i)];
    return n.kind == ExprNode::Kind::Number && n.value == kYStandIn;
}

// The program is a single Const NaN step, so evaluate on a default object returns NaN, and depth_
// 1 covers that step.
PlaneExpression::PlaneExpression() { steps_.push_back({Op::Const, ops::kNaN, nullptr}); }

PlaneExpression PlaneExpression::fromTree(const ExprTree& tree)
{
    PlaneExpression e;
    if (tree.nodes.empty()) return e;
    // Which nodes hold no variable, and their values.
    const std::size_t n = tree.nodes.size();
    std::vector<bool> constant(n, true);
    std::vector<double> values(n, 0.0);
    // Nodes are processed in index order, so each node's operands must have lower indices than the
    // node itself.
    for (std::size_t i = 0; i < n; ++i) {
        const ExprNode& node = tree.nodes[i];
        // A missing operand (-1) maps to the node itself, which at that point is still marked
        // constant with value 0.
        const auto operand = [&](int k) { return k >= 0 ? static_cast<std::size_t>(k) : i; };
        switch (node.kind) {
        case ExprNode::Kind::Number:
            if (isYNode(tree, static_cast<int>(i))) {
                constant[i] = false;
                e.usesY_ = true;
            } else {
                values[i] = node.value;
            }
            break;
        case ExprNode::Kind::Variable:
            constant[i] = false;
            e.usesX_ = true;
            break;
        case ExprNode::Kind::Negate:
            constant[i] = constant[operand(node.left)];
            values[i] = -values[operand(node.left)];
            break;
        case ExprNode::Kind::Call:
            constant[i] = constant[operand(node.left)];
            values[i] = functionInfo(node.function).evaluate(values[operand(node.left)]);
            break;
        default:
            constant[i] = constant[operand(node.left)] && constant[operand(node.right)];
            values[i] = binary(node.kind, values[operand(node.left)], values[operand(node.right)]);
            break;
        }
        // A folded constant that comes out infinite is stored as NaN, matching what evaluate
        // returns.
        if (constant[i]) values[i] = finiteOrNaN(values[i]);
    }
    e.steps_.clear();
    e.appendSteps(tree, tree.root(), constant, values);
    // The stack depth the program needs.
    int depth = 0, most = 1;
    // Const, X and Y push; Neg and Call rewrite the top; every binary step pops one. x*2+1 becomes
    // X, Const 2, Mul, Const 1, Add, with depths 1,2,1,2,1, so depth_ is 2.
    for (const Step& s : e.steps_) {
        switch (s.op) {
        case Op::Const:
        case Op::X:
        case Op::Y: ++depth; break;
        case Op::Neg:
        case Op::Call: break;
        default: --depth; break;
        }
        most = std::max(most, depth);
    }
    e.depth_ = most;
    return e;
}

void PlaneExpression::appendSteps(const ExprTree& tree, int node, const std::vector<bool>& constant,
                           std::vector<double>& values)
{
    const auto i = static_cast<std::size_t>(node);
    const ExprNode& n = tree.nodes[i];
    // A constant subtree becomes one Const step holding its folded value, and its children are
    // never visited.
    if (constant[i]) {
        steps_.push_back({Op::Const, values[i], nullptr});
        return;
    }
    switch (n.kind) {
    case ExprNode::Kind::Number: steps_.push_back({Op::Y, 0, nullptr}); return;
    case ExprNode::Kind::Variable: steps_.push_back({Op::X, 0, nullptr}); return;
    case ExprNode::Kind::Negate:
        appendSteps(tree, n.left, constant, values);
        steps_.push_back({Op::Neg, 0, nullptr});
        return;
    case ExprNode::Kind::Call:
        appendSteps(tree, n.left, constant, values);
        steps_.push_back({Op::Call, 0, functionInfo(n.function).evaluate});
        return;
    default: break;
    }
    appendSteps(tree, n.left, constant, values);
    appendSteps(tree, n.right, constant, values);
    Op op = Op::Add;
    switch (n.kind) {
    case ExprNode::Kind::Add: op = Op::Add; break;
    case ExprNode::Kind::Sub: op = Op::Sub; break;
    case ExprNode::Kind::Mul: op = Op::Mul; break;
    case ExprNode::Kind::Div: op = Op::Div; break;
    case ExprNode::Kind::IntDiv: op = Op::IntDiv; break;
    default: op = Op::Pow; break;
    }
    steps_.push_back({op, 0, nullptr});
}

double PlaneExpression::evaluate(double x, double y) const
{
    constexpr int kLocal = 32;
    double local[kLocal];
    std::vector<double> heap;
    double* stack = local;
    // Up to 32 slots live on the stack; deeper programs use a heap buffer sized to depth_.
    if (depth_ > kLocal) {
        heap.resize(static_cast<std::size_t>(depth_));
        stack = heap.data();
    }
    int top = -1;
    for (const Step& s : steps_) {
        switch (s.op) {
        case Op::Const: stack[++top] = s.c; break;
        case Op::X: stack[++top] = x; break;
        case Op::Y: stack[++top] = y; break;
        case Op::Neg: stack[top] = -stack[top]; break;
        case Op::Call: stack[top] = s.call(stack[top]); break;
        case Op::Add: --top; stack[top] = stack[top] + stack[top + 1]; break;
        case Op::Sub: --top; stack[top] = stack[top] - stack[top + 1]; break;
        case Op::Mul: --top; stack[top] = stack[top] * stack[top + 1]; break;
        case Op::Div: --top; stack[top] = ops::div(stack[top], stack[top + 1]); break;
        case Op::IntDiv: --top; stack[top] = ops::intDiv(stack[top], stack[top + 1]); break;
        case Op::Pow: --top; stack[top] = ops::pow(stack[top], stack[top + 1]); break;
        }
    }
    // The result is the bottom slot, mapped to NaN when it is not finite.
    return finiteOrNaN(stack[0]);
}

}  // namespace zel
