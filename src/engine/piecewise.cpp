/*
 * Splits a piecewise expression tree, whose root is its last node, into separate value and
 * comparison subtrees for each piece, and evaluates it by trying the pieces in order.
 * collectPieces walks the nested Pieces nodes. Each Piece node's left child is its condition,
 * which collectComparisons flattens through And nodes, and its right child is its value. subtreeOf
 * copies a child out as a standalone tree that the evaluators can take.
 */
#include "engine/piecewise.h"

#include <algorithm>
#include <cstddef>

namespace zel {

namespace {

using Kind = ExprNode::Kind;

const ExprNode& nodeAt(const ExprTree& tree, int i) { return tree.nodes[static_cast<std::size_t>(i)]; }

bool isComparison(Kind k) { return k == Kind::Less || k == Kind::LessEqual || k == Kind::Greater || k == Kind::GreaterEqual; }

// A condition node that is neither And nor a comparison adds no comparison.
void collectComparisons(const ExprTree& tree, int node, std::vector<ComparisonTrees>& out)
{
    const ExprNode& n = nodeAt(tree, node);
    if (n.kind == Kind::And) {
        collectComparisons(tree, n.left, out);
        collectComparisons(tree, n.right, out);
    } else if (isComparison(n.kind)) {
        out.push_back(ComparisonTrees{n.kind, subtreeOf(tree, n.left), subtreeOf(tree, n.right)});
    }
}

void collectPieces(const ExprTree& tree, int node, std::vector<PieceTrees>& out)
{
    const ExprNode& n = nodeAt(tree, node);
    if (n.kind == Kind::Pieces) {
        collectPieces(tree, n.left, out);
        collectPieces(tree, n.right, out);
    } else if (n.kind == Kind::Piece) {
        PieceTrees piece;
        piece.value = subtreeOf(tree, n.right);
        collectComparisons(tree, n.left, piece.conditions);
        out.push_back(std::move(piece));
    }
}

}  // namespace

bool isPiecewise(const ExprTree& tree)
{
    if (tree.nodes.empty()) return false;
    const Kind k = tree.nodes.back().kind;
    return k == Kind::Piece || k == Kind::Pieces;
}

std::vector<PieceTrees> piecesOf(const ExprTree& tree)
{
    std::vector<PieceTrees> out;
    if (isPiecewise(tree)) collectPieces(tree, tree.root(), out);
    return out;
}

ExprTree subtreeOf(const ExprTree& tree, int root)
{
    int start = root;
    // The loop bound falls as start drops, so descendants of descendants are reached. For example,
    // take root 4 with children 1 and 3, where 3 has child 2 and 1 has child 0; start ends at 0.
    for (int i = root; i >= start; --i) {
        const ExprNode& n = nodeAt(tree, i);
        if (n.left >= 0) start = std::min(start, n.left);
        if (n.right >= 0) start = std::min(start, n.right);
    }
    ExprTree out;
    // The whole run from start to root is copied, which assumes the subtree's nodes sit
    // contiguously below its root. Child indices are then rebased to the copy.
    out.nodes.assign(tree.nodes.begin() + start, tree.nodes.begin() + root + 1);
    for (ExprNode& n : out.nodes) {
        if (n.left >= 0) n.left -= start;
        if (n.right >= 0) n.right -= start;
    }
    return out;
}

bool comparisonHolds(Kind op, double a, double b)
{
    switch (op) {
    case Kind::Less: return a < b;
    case Kind::LessEqual: return a <= b;
    case Kind::Greater: return a > b;
    case Kind::GreaterEqual: return a >= b;
    default: return false;
    }
}

EvalOutcome evaluatePiecewiseChecked(const ExprTree& tree, double x)
{
    // The pieces are rebuilt from the tree on every call.
    for (const PieceTrees& piece : piecesOf(tree)) {
        bool holds = true;
        for (const ComparisonTrees& c : piece.conditions) {
            const EvalOutcome a = evaluateChecked(c.left, x);
            const EvalOutcome b = evaluateChecked(c.right, x);
            // An operand without a value makes only this piece fail, not the whole evaluation, so
            // the next piece is tried.
            if (a.status != EvalOutcome::Status::Value || b.status != EvalOutcome::Status::Value ||
                !comparisonHolds(c.op, a.value, b.value)) {
                holds = false;
                break;
            }
        }
        if (holds) return evaluateChecked(piece.value, x);
    }
    return {EvalOutcome::Status::NoValue, 0};
}

}  // namespace zel
