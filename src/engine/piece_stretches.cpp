/*
 * Turns a piecewise tree into stretches of x, each owned by one piece. narrow intersects each
 * piece's comparisons into one interval. The finite ends of the non-empty intervals become sorted
 * boundaries. Each open gap between boundaries, and each boundary point, goes to the first piece
 * whose interval contains a sample there. Touching stretches of one piece are merged, so the
 * stretches stay ordered and disjoint.
 */
#include "engine/piece_stretches.h"

#include "engine/evaluators.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zel {

namespace {

using Kind = ExprNode::Kind;

bool isX(const ExprTree& t) { return t.nodes.size() == 1 && t.nodes[0].kind == Kind::Variable; }

bool withoutX(const ExprTree& t)
{
    return std::none_of(t.nodes.begin(), t.nodes.end(), [](const ExprNode& n) { return n.kind == Kind::Variable; });
}

// Narrows s by one comparison x op c (or c op x); false for another form.
// `bound` is c.
bool narrow(PieceStretch& s, const ComparisonTrees& c, const ExprTree*& bound)
{
    const bool xLeft = isX(c.left);
    // Only x against a side without x qualifies. x<x or 2*x<1 return false, and then pieceLayout
    // gives no layout.
    if (!(xLeft ? withoutX(c.right) : isX(c.right) && withoutX(c.left))) return false;
    bound = xLeft ? &c.right : &c.left;
    const EvalOutcome v = evaluateChecked(*bound);
    if (v.status != EvalOutcome::Status::Value || !std::isfinite(v.value)) return false;
    // For 2>=x the bound is on the left, so the flip reads it as x<=2.
    bool below = c.op == Kind::Less || c.op == Kind::LessEqual;  // x below the bound
    if (!xLeft) below = !below;
    const bool closed = c.op == Kind::LessEqual || c.op == Kind::GreaterEqual;
    double& end = below ? s.to : s.from;
    bool& endClosed = below ? s.toClosed : s.fromClosed;
    // This intersects the intervals. A tighter bound replaces the end along with its closedness.
    // An equal bound keeps the end closed only if both are closed, so x<=1 and x<1 together give
    // an open end at 1.
    if (below ? v.value < end : v.value > end) {
        end = v.value;
        endClosed = closed;
    } else if (v.value == end) {
        endClosed = endClosed && closed;
    }
    return true;
}

// A single point counts only when both of its ends are closed. An empty piece adds no boundary,
// though its bounds are still collected.
bool isEmpty(const PieceStretch& s) { return s.from > s.to || (s.from == s.to && !(s.fromClosed && s.toClosed)); }

}  // namespace

bool PieceStretch::contains(double x) const
{
    return (x > from || (x == from && fromClosed)) && (x < to || (x == to && toClosed));
}

int PieceLayout::pieceAt(double x) const
{
    for (const PieceStretch& s : stretches)
        if (s.contains(x)) return s.piece;
    return -1;
}

std::optional<PieceLayout> pieceLayout(const ExprTree& tree)
{
    PieceLayout out;
    out.pieces = piecesOf(tree);
    if (out.pieces.empty()) return std::nullopt;
    std::vector<PieceStretch> conditions;
    std::vector<const ExprTree*> bounds;
    for (std::size_t i = 0; i < out.pieces.size(); ++i) {
        PieceStretch s{static_cast<int>(i), -kInf, kInf, false, false};
        for (const ComparisonTrees& c : out.pieces[i].conditions) {
            const ExprTree* bound = nullptr;
            // One comparison of another form discards the whole layout.
            if (!narrow(s, c, bound)) return std::nullopt;
            bounds.push_back(bound);
        }
        conditions.push_back(s);
        if (isEmpty(s)) continue;
        for (double e : {s.from, s.to})
            if (std::isfinite(e)) out.boundaries.push_back(e);
    }
    std::sort(out.boundaries.begin(), out.boundaries.end());
    out.boundaries.erase(std::unique(out.boundaries.begin(), out.boundaries.end()), out.boundaries.end());
    // Each boundary takes the text of the first bound, in piece order, whose value is exactly that
    // boundary.
    for (double b : out.boundaries)
        for (const ExprTree* t : bounds)
            if (evaluateChecked(*t).value == b) {
                out.boundaryTexts.push_back(*t);
                break;
            }
    const auto ownerAt = [&](double x) {
        for (const PieceStretch& s : conditions)
            if (s.contains(x)) return s.piece;
        return -1;
    };
    // The open gaps between boundaries and the boundaries themselves, in
    // order, each owned by the first piece that holds there; neighbours of
    // one owner join.
    const std::vector<double>& b = out.boundaries;
    const auto extend = [&](int piece, double from, bool fromClosed, double to, bool toClosed) {
        if (piece < 0) return;
        if (!out.stretches.empty()) {
            PieceStretch& last = out.stretches.back();
            // Joining needs the shared point covered. If one piece has x<1 and x>1, the point 1
            // has no owner, the two open ends do not join, and the hole stays.
            if (last.piece == piece && last.to == from && (last.toClosed || fromClosed)) {
                last.to = to;
                last.toClosed = toClosed;
                return;
            }
        }
        out.stretches.push_back(PieceStretch{piece, from, to, fromClosed, toClosed});
    };
    for (std::size_t k = 0; k <= b.size(); ++k) {
        const double from = k == 0 ? -kInf : b[k - 1], to = k == b.size() ? kInf : b[k];
        double mid = 0;
        // Boundaries {0,1} give the samples -1, 0.5 and 2 for the gaps, and the points 0 and 1 are
        // sampled themselves. With no boundaries, the single gap is the whole line, sampled at 0.
        if (!b.empty()) mid = k == 0 ? to - 1 : k == b.size() ? from + 1 : from + (to - from) / 2;
        extend(ownerAt(mid), from, false, to, false);
        if (k < b.size()) extend(ownerAt(b[k]), b[k], true, b[k], true);
    }
    return out;
}

}  // namespace zel
