/*
 * Builds and runs the piecewise form of a CompiledExpression. piecewiseFromTree compiles each
 * piece's value, and both operands of each of its conditions, on their own into one
 * PiecewiseProgram. The query methods read that program. A point belongs to the first piece, in
 * definition order, whose conditions all hold: pieceAt finds it, and evaluatePiecewise evaluates
 * its value there. The piece queries check result_ first, so an expression that is not piecewise
 * reports zero pieces, no boundaries, -1 or NaN.
 */
#include "engine/compiled_piecewise.h"

#include "engine/compiled_program.h"
#include "engine/piecewise.h"

namespace zel {

// The conditions are joined by "and": the first failing one ends the check, and a piece with no
// conditions holds at every x.
bool CompiledPiece::holdsAt(double x) const
{
    for (const CompiledComparison& c : conditions)
        if (!comparisonHolds(c.op, c.left.evaluate(x), c.right.evaluate(x))) return false;
    return true;
}

CompiledExpression CompiledExpression::piecewiseFromTree(const ExprTree& tree)
{
    // Kept behind a shared_ptr, so copies of the expression share this one program.
    auto program = std::make_shared<PiecewiseProgram>();
    for (const PieceTrees& piece : piecesOf(tree)) {
        CompiledPiece compiled;
        compiled.value = fromTree(piece.value);
        for (const ComparisonTrees& c : piece.conditions)
            compiled.conditions.push_back(CompiledComparison{c.op, fromTree(c.left), fromTree(c.right)});
        program->pieces.push_back(std::move(compiled));
    }
    CompiledExpression out;
    out.result_ = Result::Piecewise;
    out.pieces_ = std::move(program);
    return out;
}

int CompiledExpression::pieceCount() const
{
    return result_ == Result::Piecewise ? static_cast<int>(pieces_->pieces.size()) : 0;
}

int CompiledExpression::pieceAt(double x) const
{
    // A non-finite x matches no piece, and evaluatePiecewise turns the -1 into NaN.
    if (result_ != Result::Piecewise || !std::isfinite(x)) return -1;
    const std::vector<CompiledPiece>& pieces = pieces_->pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].holdsAt(x)) return static_cast<int>(i);
    return -1;
}

double CompiledExpression::pieceValue(int piece, double x) const
{
    // Going through pieceCount also rejects an expression that is not piecewise, whose count is 0.
    if (piece < 0 || piece >= pieceCount() || !std::isfinite(x)) return ops::kNaN;
    return pieces_->pieces[static_cast<std::size_t>(piece)].value.evaluate(x);
}

std::vector<double> CompiledExpression::pieceBoundaries() const
{
    // Only operands that compile to a finite constant count: x < 2 gives 2, while x < x^2 gives
    // nothing. Values repeated across pieces are kept, in piece order and then condition order.
    std::vector<double> out;
    if (result_ != Result::Piecewise) return out;
    for (const CompiledPiece& piece : pieces_->pieces)
        for (const CompiledComparison& c : piece.conditions)
            for (const CompiledExpression* side : {&c.left, &c.right})
                if (const std::optional<double> v = side->constantValue(); v && std::isfinite(*v)) out.push_back(*v);
    return out;
}

std::optional<double> CompiledExpression::constantValue() const
{
    if (result_ != Result::Constant) return std::nullopt;
    return constant_;
}

double CompiledExpression::evaluatePiecewise(double x) const
{
    const int piece = pieceAt(x);
    return piece < 0 ? ops::kNaN : pieces_->pieces[static_cast<std::size_t>(piece)].value.evaluate(x);
}

}  // namespace zel
