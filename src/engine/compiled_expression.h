#pragma once

#include "engine/expression_tree.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zel {

struct PiecewiseProgram;

// An expression compiled once into a small register program and evaluated
// many times without reading text again: at one x, or over a block of x
// values (each instruction runs over the whole block, which is where the
// speed comes from). Parts without x are computed at compile time.
//
// "No value" (a function outside its domain, a division by zero, an
// overflow...) is a NaN result here; the text evaluators tell "no" from a
// formula error, the plotting only needs to know there is no point.
class CompiledExpression {
public:
    // An expression that never has a value.
    CompiledExpression();

    // Compiles an expression text in the evaluators' notation with "xx" as
    // the variable (field 11 of a function row). No value on a syntax fault.
    static std::optional<CompiledExpression> compile(std::string_view text);
    static CompiledExpression fromTree(const ExprTree& tree);

    // The value at x, NaN when there is none (also for a non-finite x).
    // The school quadratic a*x^2 + b*x + c is computed right here, where
    // the caller's loop can keep its coefficients in registers.
    double evaluate(double x) const
    {
        if (result_ == Result::Quadratic) {
            const double v = quadratic_[0] * (x * x) + quadratic_[1] * x + quadratic_[2];
            return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
        }
        if (result_ == Result::Register) return runPointProgram(this, x);
        return evaluateOther(x);
    }
    std::optional<double> valueAt(double x) const;

    // out[i] = evaluate(xs[i]), except that no value may also be an
    // infinity here: a value is there exactly where out[i] is finite. Runs
    // over the shorter of the two spans.
    void evaluate(std::span<const double> xs, std::span<double> out) const;

    static constexpr std::size_t kBlock = 256;

    // A piecewise definition: its number of pieces (0 for any other
    // expression), the piece whose condition is the first to hold at x (-1
    // when none holds, or the expression is not piecewise), and the value
    // of piece i's expression at x whether its condition holds or not (NaN
    // when it has none there).
    int pieceCount() const;
    int pieceAt(double x) const;
    double pieceValue(int piece, double x) const;
    // The values of the condition operands without x, in order (the
    // places where a condition may change).
    std::vector<double> pieceBoundaries() const;
    // The value of an expression without x; nothing for any other.
    std::optional<double> constantValue() const;

    enum class Op : std::uint8_t;
    struct Instr {
        Op op;
        Function function = Function::Sin;    // Call
        std::uint16_t dst = 0, a = 0, b = 0;  // registers; register 0 is x
        std::uint16_t first = 0, count = 0;   // a polynomial's terms; DivAdd: first is w
        std::uint16_t entry = 0;              // one point: the number of the handler to run
        // One point: a register the result is multiplied by (u * f(v) as
        // one instruction), kNoRegister for none.
        std::uint16_t times = 0xFFFF;
        double c = 0;                         // the constant operand
        // A constant added to the result ("... + c" fused into the
        // instruction before it); -0 adds nothing, not even to a -0.
        double post = -0.0;
        double (*call)(double) = nullptr;  // one point: the function called
        const void* handler = nullptr;     // one point: where the handler `entry` starts
    };

    // One term c * u^power of a polynomial in u; the terms are added left
    // to right, as the formula adds them.
    // A term may also be c * f(u + shift), its power then kCallTerm.
    struct PolyTerm {
        double c;
        std::uint32_t power;
        Function function = Function::Sin;
        double shift = -0.0;
    };
    static constexpr std::uint32_t kCallTerm = 0xFFFFFFFF;
    static constexpr std::uint16_t kNoRegister = 0xFFFF;

private:
    // The program for one point; a null program only hands out where its
    // handlers start.
    static double runPointProgram(const CompiledExpression* program, double x);
    // One point of every other result: a constant, x, a polynomial, and a
    // program of many registers (through the block code).
    double evaluateOther(double x) const;
    // Where each handler of runPointProgram starts, by its number.
    static const void* const* handlerAddresses();
    static std::vector<Instr> pointProgram(const std::vector<Instr>& code, const std::vector<PolyTerm>& terms);
    static void appendTerms(const Instr& poly, const std::vector<PolyTerm>& terms, std::vector<Instr>& point);
    static void fuseIntoNeighbours(std::vector<Instr>& point);
    void evaluateBlock(const double* xs, double* out, std::size_t n, double* scratch) const;
    static CompiledExpression piecewiseFromTree(const ExprTree& tree);
    double evaluatePiecewise(double x) const;

    // The operand register that means "the result of the instruction before".
    static constexpr std::uint16_t kPrevious = 0xFFFF;

    std::vector<Instr> code_;       // for blocks
    std::vector<Instr> pointCode_;  // the same for one point, with kPrevious operands
    std::vector<PolyTerm> terms_;   // of the polynomial instructions
    std::uint16_t registers_ = 1;  // x included
    // With no instructions the result is the constant or x itself.
    // A program of one polynomial in x is evaluated without dispatch.
    // Register: a program of at most kLocalRegisters registers, the others
    // in ManyRegisters.
    enum class Result : std::uint8_t {
        Register, ManyRegisters, Constant, X, Polynomial, Quadratic, Piecewise
    } result_ = Result::Constant;
    std::shared_ptr<const PiecewiseProgram> pieces_;  // Piecewise: the compiled pieces
    static constexpr std::size_t kLocalRegisters = 32;
    std::array<double, 3> quadratic_{};  // Quadratic: the coefficients of x^2, x and 1
    std::uint16_t resultRegister_ = 0;
    double constant_;
};

}  // namespace zel
