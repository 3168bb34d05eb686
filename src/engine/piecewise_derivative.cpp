/*
 * Differentiates a piecewise expression tree piece by piece and writes the result back as a new
 * piecewise tree. Differentiator::run gets the pieces and boundaries from pieceLayout and
 * differentiates each piece's value. derivativeRuns then walks the open gaps and boundary points
 * along the axis, picks the piece whose derivative holds in each, and merges neighbours into runs.
 * written turns those runs into Piece nodes whose conditions reuse the boundary texts.
 * piecesDifferentiated instead keeps every condition as typed, and piecewiseDisplay renders a
 * piecewise tree as text with chained conditions.
 */
#include "engine/piecewise_derivative.h"

#include "engine/derivative.h"
#include "engine/evaluators.h"
#include "engine/piece_stretches.h"
#include "engine/piecewise.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace zel {

namespace {

using Kind = ExprNode::Kind;

// One end of a run of the derivative: its value and the boundary it is
// (-1 for an infinite end).
struct End {
    // condition() tells an infinite end by boundary < 0, not by at; closed says whether the point
    // at itself belongs to the run.
    double at = kInf;
    bool closed = false;
    int boundary = -1;
};

// True only for a tree that is one Variable node, the form x takes as an operand of a condition.
bool isVariable(const ExprTree& t) { return t.nodes.size() == 1 && t.nodes[0].kind == Kind::Variable; }

// Every outcome other than a value, and any infinite or NaN value, becomes nullopt, so callers
// only ever compare finite numbers.
std::optional<double> valueAt(const ExprTree& t, double x)
{
    const EvalOutcome v = evaluateChecked(t, x);
    if (v.status != EvalOutcome::Status::Value || !std::isfinite(v.value)) return std::nullopt;
    return v.value;
}

// Relative tolerance: a and b are equal when they differ by at most 1e-9 times (1 + the larger
// magnitude). For example, 1000 and 1000.000001 differ by 1e-6, under the 1.001e-6 allowed.
bool sameValue(double a, double b) { return std::fabs(a - b) <= 1e-9 * (1 + std::max(std::fabs(a), std::fabs(b))); }

// A piece with an IntDiv node may step exactly at a boundary, so a probe just beside it says
// nothing about continuity; derivativeOwnerAt refuses such pieces.
bool hasWholeDivision(const ExprTree& t)
{
    return std::any_of(t.nodes.begin(), t.nodes.end(), [](const ExprNode& n) { return n.kind == Kind::IntDiv; });
}

// Appends a tree's nodes; returns the index of its root.
int append(ExprTree& out, const ExprTree& part)
{
    // Child indices of the copied nodes are offset by the earlier node count so they still point
    // inside the part: node 1 of a part appended after 5 nodes becomes node 6, while -1 (no child)
    // stays -1.
    const int shift = static_cast<int>(out.nodes.size());
    for (ExprNode n : part.nodes) {
        if (n.left >= 0) n.left += shift;
        if (n.right >= 0) n.right += shift;
        out.nodes.push_back(n);
    }
    return out.root();
}

// Callers build the operands first, so each parent is pushed after its children.
int node(ExprTree& out, Kind kind, int left = -1, int right = -1)
{
    ExprNode n;
    n.kind = kind;
    n.left = left;
    n.right = right;
    out.nodes.push_back(n);
    return out.root();
}

class Differentiator {
public:
    // fault names the failing step: Condition when the conditions give no layout, TooLarge when a
    // piece's derivative cannot be formed, Nowhere when no gap or point has a derivative.
    // derivatives_ is filled in the order of layout_.pieces, so one piece index selects both its
    // value and its slope; piecewiseDerivativeOf uses a fresh Differentiator for each call.
    std::optional<ExprTree> run(const ExprTree& tree, PiecewiseDerivativeFault& fault)
    {
        std::optional<PieceLayout> layout = pieceLayout(tree);
        if (!layout) {
            fault = PiecewiseDerivativeFault::Condition;
            return std::nullopt;
        }
        layout_ = std::move(*layout);
        for (const PieceTrees& piece : layout_.pieces) {
            const std::optional<ExprTree> d = derivativeOf(piece.value);
            if (!d) {
                fault = PiecewiseDerivativeFault::TooLarge;
                return std::nullopt;
            }
            derivatives_.push_back(*d);
        }
        const std::vector<Run> runs = derivativeRuns();
        if (runs.empty()) {
            fault = PiecewiseDerivativeFault::Nowhere;
            return std::nullopt;
        }
        return written(runs);
    }

private:
    // A stretch of the axis where the derivative is one piece's derivative.
    struct Run {
        // piece indexes both layout_.pieces and derivatives_; lo and hi are the run's ends, each
        // open or closed.
        int piece = -1;
        End lo, hi;
    };

    const ExprTree& valueOf(int piece) const { return layout_.pieces[static_cast<std::size_t>(piece)].value; }
    const ExprTree& slopeOf(int piece) const { return derivatives_[static_cast<std::size_t>(piece)]; }

    // The piece whose derivative is the function's derivative at the
    // boundary point b, -1 where the function is not differentiable there.
    // left and right are the pieces just beside b.
    int derivativeOwnerAt(double b, int left, int right) const
    {
        // The owner is the piece holding at b itself. The function must have a finite value there
        // and there must be pieces on both sides, otherwise b gets no derivative.
        const int owner = layout_.pieceAt(b);
        if (owner < 0 || left < 0 || right < 0) return -1;
        const std::optional<double> y = valueAt(valueOf(owner), b);
        if (!y) return -1;
        // The probe step scales with b: 1e-9 at b = 0, about 1e-6 at b = 1000. Each side's piece
        // must have a value that close to b on its own side.
        const double h = 1e-9 * (1 + std::fabs(b));
        std::optional<double> slope;
        // Both side pieces must reach f(b) at b and have the same finite slope there; slope keeps
        // the first side's value to check the second against. For example, in {x^2, x<0; x^2,
        // x>=0} at 0, both sides reach 0 with slope 0.
        for (const auto& [piece, side] : {std::pair{left, -1}, std::pair{right, +1}}) {
            const ExprTree& value = valueOf(piece);
            // The side's piece reaches f(b) where it is continuous up to b
            // (a whole-number division may jump there).
            if (hasWholeDivision(value) || !valueAt(value, b + side * h)) return -1;
            const std::optional<double> reached = valueAt(value, b);
            const std::optional<double> d = valueAt(slopeOf(piece), b);
            if (!reached || !sameValue(*reached, *y) || !d) return -1;
            if (slope && !sameValue(*slope, *d)) return -1;
            slope = d;
        }
        // When the owner's own derivative at b differs from the shared one-sided slope, the left
        // piece is returned instead, because its derivative does take that slope at b.
        const std::optional<double> own = valueAt(slopeOf(owner), b);
        return own && sameValue(*own, *slope) ? owner : left;
    }

    std::vector<Run> derivativeRuns() const
    {
        const std::vector<double>& bounds = layout_.boundaries;
        // The piece giving the values in each open gap between boundaries.
        std::vector<int> gapOwner;
        // One sample x per gap: one unit left of the first boundary, one unit right of the last,
        // the midpoint between neighbours (boundaries 0 and 1 give 0.5), or 0 with no boundaries.
        // The piece holding at that x owns the whole gap.
        for (std::size_t k = 0; k <= bounds.size(); ++k) {
            double x = 0;
            if (bounds.empty()) x = 0;
            else if (k == 0) x = bounds.front() - 1;
            else if (k == bounds.size()) x = bounds.back() + 1;
            else x = bounds[k - 1] + (bounds[k] - bounds[k - 1]) / 2;
            gapOwner.push_back(layout_.pieceAt(x));
        }
        // Gaps and points in order along the axis, merged into runs.
        std::vector<Run> runs;
        // A stretch merges into the last run when it has the same piece and the two meet at one
        // value that at least one of them includes; a piece < 0 adds nothing. So (-inf,0) followed
        // by [0,0] of the same piece gives x<=0. Without the point, the open gaps x<0 and x>0 stay
        // separate runs, leaving 0 out.
        const auto extend = [&](int piece, End lo, End hi) {
            if (piece < 0) return;
            if (!runs.empty() && runs.back().piece == piece && runs.back().hi.at == lo.at &&
                (runs.back().hi.closed || lo.closed)) {
                runs.back().hi = hi;
                return;
            }
            runs.push_back(Run{piece, lo, hi});
        };
        const auto endAt = [&](std::size_t k, bool closed) { return End{bounds[k], closed, static_cast<int>(k)}; };
        // Gap k is followed by boundary point k, so runs come out in order along the axis.
        for (std::size_t k = 0; k <= bounds.size(); ++k) {
            const End lo = k == 0 ? End{-kInf, false, -1} : endAt(k - 1, false);
            const End hi = k == bounds.size() ? End{kInf, false, -1} : endAt(k, false);
            extend(gapOwner[k], lo, hi);
            if (k == bounds.size()) break;
            // gapOwner[k] and gapOwner[k+1] are the pieces just left and right of boundary k.
            const int owner = derivativeOwnerAt(bounds[k], gapOwner[k], gapOwner[k + 1]);
            extend(owner, endAt(k, true), endAt(k, true));
        }
        return runs;
    }

    // --- the tree of the derivative -------------------------------------

    int comparison(ExprTree& out, Kind op, int boundary, bool boundLeft) const
    {
        // With boundLeft the boundary is written first (b op x), as the lower end of a chain
        // needs; otherwise the comparison is x op b. The boundary is copied from its typed text,
        // so it reads as entered.
        const ExprTree& text = layout_.boundaryTexts[static_cast<std::size_t>(boundary)];
        if (boundLeft) {
            const int b = append(out, text);
            return node(out, op, b, node(out, Kind::Variable));
        }
        const int x = node(out, Kind::Variable);
        return node(out, op, x, append(out, text));
    }

    // x<hi, x>lo or the chain lo<x<hi (a single point as b<=x<=b).
    int condition(ExprTree& out, const Run& r) const
    {
        // The lower end is written with the boundary on the left, so an open lower end reads b<x
        // and a closed one b<=x. A run bounded on both sides becomes an And of two comparisons.
        const Kind upper = r.hi.closed ? Kind::LessEqual : Kind::Less;
        if (r.lo.boundary < 0) return comparison(out, upper, r.hi.boundary, false);
        if (r.hi.boundary < 0) return comparison(out, r.lo.closed ? Kind::GreaterEqual : Kind::Greater, r.lo.boundary, false);
        const int first = comparison(out, r.lo.closed ? Kind::LessEqual : Kind::Less, r.lo.boundary, true);
        return node(out, Kind::And, first, comparison(out, upper, r.hi.boundary, false));
    }

    ExprTree written(const std::vector<Run>& runs) const
    {
        ExprTree out;
        // Pieces are nested to the left: runs p1, p2, p3 give Pieces(Pieces(p1, p2), p3).
        int list = -1;
        for (const Run& r : runs) {
            const int value = append(out, slopeOf(r.piece));
            const int piece = node(out, Kind::Piece, condition(out, r), value);
            list = list < 0 ? piece : node(out, Kind::Pieces, list, piece);
        }
        return out;
    }

    PieceLayout layout_;
    std::vector<ExprTree> derivatives_;
};

const char* comparisonText(Kind op)
{
    switch (op) {
    case Kind::Less: return "<";
    case Kind::LessEqual: return "<=";
    case Kind::Greater: return ">";
    case Kind::GreaterEqual: return ">=";
    default: return "?";
    }
}

}  // namespace

// fault, when given, gets None on success; a tree that is not piecewise is reported as a Condition
// fault.
std::optional<ExprTree> piecewiseDerivativeOf(const ExprTree& tree, PiecewiseDerivativeFault* fault)
{
    PiecewiseDerivativeFault f = PiecewiseDerivativeFault::None;
    std::optional<ExprTree> out;
    if (isPiecewise(tree)) out = Differentiator().run(tree, f);
    else f = PiecewiseDerivativeFault::Condition;
    if (fault) *fault = f;
    return out;
}

std::optional<ExprTree> piecesDifferentiated(const ExprTree& tree)
{
    ExprTree out;
    int list = -1;
    // Each piece's conditions are copied as typed and joined with And in their order. If any
    // piece's derivative cannot be formed, or the tree has no pieces, there is no result.
    for (const PieceTrees& p : piecesOf(tree)) {
        const std::optional<ExprTree> d = derivativeOf(p.value);
        if (!d) return std::nullopt;
        const int value = append(out, *d);
        int condition = -1;
        for (const ComparisonTrees& c : p.conditions) {
            const int left = append(out, c.left);
            const int comparison = node(out, c.op, left, append(out, c.right));
            condition = condition < 0 ? comparison : node(out, Kind::And, condition, comparison);
        }
        const int piece = node(out, Kind::Piece, condition, value);
        list = list < 0 ? piece : node(out, Kind::Pieces, list, piece);
    }
    if (list < 0) return std::nullopt;
    return out;
}

std::string piecewiseDisplay(const ExprTree& tree)
{
    std::string out = "{";
    bool firstPiece = true;
    for (const PieceTrees& piece : piecesOf(tree)) {
        if (!firstPiece) out += "; ";
        firstPiece = false;
        out += derivativeDisplay(piece.value) + ", ";
        // A chain a<x<b is written once: the right operand of one
        // comparison is the left one of the next.
        for (std::size_t i = 0; i < piece.conditions.size(); ++i) {
            const ComparisonTrees& c = piece.conditions[i];
            // The left operand is skipped only when it is x and the previous comparison ended in
            // x, so 0<x followed by x<1 prints 0<x<1. Any other later comparison is set off with a
            // full-width comma and written whole.
            const bool chained = i > 0 && isVariable(c.left) && isVariable(piece.conditions[i - 1].right);
            if (i > 0 && !chained) out += "，" + derivativeDisplay(c.left);
            if (i == 0) out += derivativeDisplay(c.left);
            out += comparisonText(c.op) + derivativeDisplay(c.right);
        }
    }
    return out + "}";
}

}  // namespace zel
