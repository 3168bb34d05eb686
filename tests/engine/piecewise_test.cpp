// Piecewise definitions typed in braces: how the normaliser reads them (or
// why and where it refuses them), and their values at and around the
// boundaries, checked and compiled alike.

#include "engine/compiled_expression.h"
#include "engine/evaluators.h"
#include "engine/expression_tree.h"
#include "engine/normaliser.h"
#include "engine/piece_ends.h"
#include "engine/piece_extrema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

namespace zel {
namespace {

struct PieceReading {
    const char* typed;
    const char* expression;  // the evaluator text
    const char* display;
};

class PiecewiseReading : public ::testing::TestWithParam<PieceReading> {};

TEST_P(PiecewiseReading, IsWrittenInTheEvaluatorNotation)
{
    const NormalisedFunction n = normaliseExpression(GetParam().typed, 2.0f);
    ASSERT_TRUE(n.accepted) << refusalText(n.refusal);
    EXPECT_EQ(n.expression, GetParam().expression);
    EXPECT_EQ(n.display, GetParam().display);
    // The display text read again is the same function.
    const NormalisedFunction again = normaliseExpression(n.display, 2.0f);
    ASSERT_TRUE(again.accepted) << refusalText(again.refusal);
    EXPECT_EQ(again.expression, n.expression);
    EXPECT_EQ(again.display, n.display);
    EXPECT_LE(n.tokens.size(), static_cast<std::size_t>(kMaxTokens));
    EXPECT_TRUE(parseExpression(n.expression, ParseOptions{true, true}));
}

INSTANTIATE_TEST_SUITE_P(
    Typed, PiecewiseReading,
    ::testing::Values(
        PieceReading{"{x^2,x<0;x,x>=0}", "{xx^2,xx<0;xx,xx>=0}", "{x^2, x<0; x, x>=0}"},
        PieceReading{"{x^2, x<0; 2x+1, 0<=x<1; 3, x>=1}", "{xx^2,xx<0;2*xx+1,0<=xx<1;3,xx>=1}",
                "{x^2, x<0; 2*x+1, 0<=x<1; 3, x>=1}"},
        // What an input method types: full-width braces, comma and
        // semicolon, ≤ and ≥.
        PieceReading{"｛x，x≤0；-x，x＞0｝", "{xx,xx<=0;-xx,xx>0}", "{x, x<=0; -x, x>0}"},
        PieceReading{"{sinx, x>=pi; 1, 0≤x<pi}", "{sinxx,xx>=(3.14159265358979);1,0<=xx<(3.14159265358979)}",
                "{sinx, x>=pi; 1, 0<=x<pi}"},
        // A descending chain and operands that are expressions.
        PieceReading{"{1/x, 2>x>-1; a, x^2>=4}", "{1/xx,2>xx>-1;(2),xx^2>=4}", "{1/x, 2>x>-1; a, x^2>=4}"},
        PieceReading{"{x, x<1}", "{xx,xx<1}", "{x, x<1}"}));

struct PieceRefused {
    const char* typed;
    RefusalReason reason;
    int begin;  // the typed character the refusal names
};

class PiecewiseRefusal : public ::testing::TestWithParam<PieceRefused> {};

TEST_P(PiecewiseRefusal, TellsWhyAndWhere)
{
    const NormalisedFunction n = normaliseExpression(GetParam().typed, 0.0f);
    ASSERT_FALSE(n.accepted);
    EXPECT_EQ(n.refusal.reason, GetParam().reason) << refusalText(n.refusal);
    EXPECT_EQ(n.refusal.begin, GetParam().begin) << refusalText(n.refusal);
    EXPECT_FALSE(refusalText(n.refusal).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Typed, PiecewiseRefusal,
    ::testing::Values(
        PieceRefused{"{x^2, x<0; x}", RefusalReason::PieceWithoutCondition, 11},
        PieceRefused{"{x, x}", RefusalReason::ConditionWithoutComparison, 4},
        PieceRefused{"{x, 1<2}", RefusalReason::ConditionWithoutX, 4},
        PieceRefused{"{x, 0<x>1}", RefusalReason::MixedComparisons, 7},
        PieceRefused{"{x, x<0;}", RefusalReason::EmptyPiece, 8},
        PieceRefused{"{x, x<0;;x,x>1}", RefusalReason::EmptyPiece, 8},
        PieceRefused{"{, x<0}", RefusalReason::MissingOperandBefore, 1},
        PieceRefused{"{x, }", RefusalReason::MissingOperandAfter, 2},
        PieceRefused{"{x, x<}", RefusalReason::MissingOperandAfter, 5},
        PieceRefused{"{x, <0}", RefusalReason::MissingOperandBefore, 4},
        PieceRefused{"{x, x<0, 1}", RefusalReason::Unexpected, 7},
        PieceRefused{"{x, x<0", RefusalReason::UnmatchedOpen, 0},
        // A fault inside a piece is placed in the whole typed text.
        PieceRefused{"{x+, x<0}", RefusalReason::MissingOperandAfter, 2},
        PieceRefused{"{x, x<sinh1}", RefusalReason::UnknownName, 6},
        PieceRefused{"｛x，x＜（1｝", RefusalReason::UnmatchedOpen, 5}));

struct Value {
    double x;
    std::optional<double> y;
};

struct Case {
    const char* typed;
    std::vector<Value> values;
};

class PiecewiseValue : public ::testing::TestWithParam<Case> {};

// The first piece whose condition holds gives the value, at the boundaries
// too; where none holds there is no value. The checked evaluation and the
// compiled one (one point and a block) agree.
TEST_P(PiecewiseValue, FirstTrueConditionWins)
{
    const NormalisedFunction n = normaliseExpression(GetParam().typed, 0.0f);
    ASSERT_TRUE(n.accepted) << refusalText(n.refusal);
    const std::optional<ExprTree> tree = parseExpression(n.expression, ParseOptions{true, true});
    ASSERT_TRUE(tree);
    const std::optional<CompiledExpression> compiled = CompiledExpression::compile(n.expression);
    ASSERT_TRUE(compiled);
    std::vector<double> xs, block;
    for (const Value& v : GetParam().values) xs.push_back(v.x);
    block.resize(xs.size());
    compiled->evaluate(xs, block);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const Value& v = GetParam().values[i];
        const EvalOutcome checked = evaluateChecked(*tree, v.x);
        const double point = compiled->evaluate(v.x);
        if (v.y) {
            ASSERT_EQ(checked.status, EvalOutcome::Status::Value) << "x = " << v.x;
            EXPECT_DOUBLE_EQ(checked.value, *v.y) << "x = " << v.x;
            EXPECT_DOUBLE_EQ(point, *v.y) << "x = " << v.x;
            EXPECT_DOUBLE_EQ(block[i], *v.y) << "x = " << v.x;
        } else {
            EXPECT_NE(checked.status, EvalOutcome::Status::Value) << "x = " << v.x;
            EXPECT_TRUE(std::isnan(point)) << "x = " << v.x;
            EXPECT_FALSE(std::isfinite(block[i])) << "x = " << v.x;
        }
    }
}

const double kJustBelowOne = std::nextafter(1.0, 0.0);

INSTANTIATE_TEST_SUITE_P(
    Boundaries, PiecewiseValue,
    ::testing::Values(
        Case{"{x^2, x<0; 2x+1, 0<=x<1; 3, x>=1}",
             {{-2, 4}, {-0.0, 1}, {0, 1}, {0.5, 2}, {kJustBelowOne, 2 * kJustBelowOne + 1}, {1, 3}, {7, 3}}},
        // Overlapping conditions: the first one wins.
        Case{"{1, x<=1; 2, x>=0}", {{0, 1}, {1, 1}, {1.5, 2}}},
        // Gaps: no value where no condition holds.
        Case{"{x, 0<x<1; -x, 2<=x<=3}", {{0, std::nullopt}, {0.5, 0.5}, {1, std::nullopt}, {1.5, std::nullopt},
                                         {2, -2}, {3, -3}, {3.5, std::nullopt}}},
        // A piece without a value where its condition holds has none: the
        // next piece does not take over.
        Case{"{sqrx, x<4; 1, x>=-10}", {{-1, std::nullopt}, {1, 1}, {4, 1}}},
        // A condition whose operand has no value does not hold.
        Case{"{1, lnx<0; 2, x<=0}", {{0.5, 1}, {-1, 2}, {2, std::nullopt}}},
        Case{"{x, 2>x>-1}", {{-1, std::nullopt}, {0, 0}, {2, std::nullopt}}}));

// The pieces as the plotting sees them: which piece holds, and each piece's
// value beyond its condition (for the open end of a piece).
TEST(PiecewiseCompiled, TellsPiecesApart)
{
    const std::optional<CompiledExpression> f = CompiledExpression::compile("{xx^2,xx<0;2*xx+1,0<=xx<1;3,xx>=1}");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pieceCount(), 3);
    EXPECT_EQ(f->pieceAt(-1), 0);
    EXPECT_EQ(f->pieceAt(0), 1);
    EXPECT_EQ(f->pieceAt(1), 2);
    EXPECT_EQ(f->pieceAt(std::numeric_limits<double>::quiet_NaN()), -1);
    EXPECT_DOUBLE_EQ(f->pieceValue(1, 1), 3);  // 2x+1 at its open end
    EXPECT_DOUBLE_EQ(f->pieceValue(0, 0), 0);
    EXPECT_TRUE(std::isnan(f->pieceValue(3, 0)));

    const std::optional<CompiledExpression> plain = CompiledExpression::compile("xx^2");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pieceCount(), 0);
    EXPECT_EQ(plain->pieceAt(1), -1);
}

// Braces are a piecewise definition only as the whole text of the
// evaluators; anything else around or inside them is a syntax fault.
TEST(PiecewiseSyntax, OnlyAsTheWholeExpression)
{
    for (const char* text : {"2*{xx,xx<0}", "{xx,xx<0}+1", "{xx,xx<0", "{xx;xx<0}", "{xx,xx}", "{xx,xx<0>1}",
                             "{{xx,xx<0},xx<1}", "{xx,xx<0;}", "{}"})
        EXPECT_FALSE(parseExpression(text, ParseOptions{true, true})) << text;
    // Plain braces typed as brackets are still brackets.
    const NormalisedFunction n = normaliseExpression("{x+1}^2", 0.0f);
    ASSERT_TRUE(n.accepted) << refusalText(n.refusal);
    EXPECT_EQ(n.display, "(x+1)^2");
}

struct Extremum {
    double x, y;
    KeyPoint::Kind kind;
};

struct ExtremaCase {
    const char* typed;
    std::vector<Extremum> extrema;
};

class PiecewiseExtrema : public ::testing::TestWithParam<ExtremaCase> {};

// Where the pieces meet, the value at the boundary is an extremum when the
// function stays on one side of it on both sides; a jump through the value
// or a boundary the function has no value at is none.
TEST_P(PiecewiseExtrema, AtTheBoundaries)
{
    const NormalisedFunction n = normaliseExpression(GetParam().typed, 0.0f);
    ASSERT_TRUE(n.accepted) << refusalText(n.refusal);
    const std::optional<CompiledExpression> f = CompiledExpression::compile(n.expression);
    ASSERT_TRUE(f);
    const std::vector<KeyPoint> found = pieceBoundaryExtrema(*f, -5, 5);
    ASSERT_EQ(found.size(), GetParam().extrema.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_DOUBLE_EQ(found[i].x, GetParam().extrema[i].x);
        EXPECT_DOUBLE_EQ(found[i].y, GetParam().extrema[i].y);
        EXPECT_EQ(found[i].kind, GetParam().extrema[i].kind);
    }
}

using K = KeyPoint::Kind;

INSTANTIATE_TEST_SUITE_P(
    Boundaries, PiecewiseExtrema,
    ::testing::Values(
        ExtremaCase{"{-x^2, x<1; 2-x, x>=1}", {{1, 1, K::Maximum}}},
        ExtremaCase{"{x^2+1, x<0; x, x>=0}", {{0, 0, K::Minimum}}},
        ExtremaCase{"{1-abs(x), x<=2; 5, x>2}", {{2, -1, K::Minimum}}},
        ExtremaCase{"{x+1, x<0; -x, x>=0}", {}},          // jumps through its value
        ExtremaCase{"{1, x<0; -1, x>0}", {}},              // no value at the boundary
        ExtremaCase{"{x, 0<=x<2}", {}},                   // one side only
        ExtremaCase{"{x, x<1; 2-x, x>=1}", {{1, 1, K::Maximum}}},  // a corner, as any corner
        ExtremaCase{"x^2", {}}));

// A list that holds an extremum already does not get it twice; a new one
// goes in its place by x.
TEST(PiecewiseExtremaList, MergedInOrder)
{
    const std::optional<CompiledExpression> f = CompiledExpression::compile("{-xx^2,xx<1;2-xx,xx>=1}");
    ASSERT_TRUE(f);
    KeyPointList list;
    list.points = {{K::Maximum, 0, 0}, {K::Zero, 2, 0}};
    addPieceBoundaryExtrema(list, *f, -5, 5);
    ASSERT_EQ(list.points.size(), 3u);
    EXPECT_EQ(list.points[1].x, 1);
    EXPECT_EQ(list.points[1].kind, K::Maximum);
    addPieceBoundaryExtrema(list, *f, -5, 5);
    EXPECT_EQ(list.points.size(), 3u);
}

// The boundaries of the pieces: where they lie, which piece holds on each
// side and which one the place belongs to.
TEST(PiecewiseBoundaries, PlacedOnTheConditionsConstants)
{
    const std::optional<CompiledExpression> f =
        CompiledExpression::compile("{xx^2,xx<0;2*xx+1,0<=xx<=1;3,1<xx<(3.14159265358979)}");
    ASSERT_TRUE(f);
    const std::vector<PieceBoundary> b = pieceBoundariesIn(*f, -5, 5, 7);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].x, 0);
    EXPECT_EQ(b[0].left, 0);
    EXPECT_EQ(b[0].right, 1);
    EXPECT_EQ(b[0].owner, 1);
    EXPECT_EQ(b[1].x, 1);
    EXPECT_EQ(b[1].owner, 1);
    const std::vector<double> constants = f->pieceBoundaries();
    EXPECT_NE(std::find(constants.begin(), constants.end(), b[2].x), constants.end());
    EXPECT_DOUBLE_EQ(b[2].x, std::numbers::pi);  // the evaluators read pi's 15 digits as pi
    EXPECT_EQ(b[2].left, 2);
    EXPECT_EQ(b[2].right, -1);
    EXPECT_EQ(b[2].owner, -1);
}

}  // namespace
}  // namespace zel
