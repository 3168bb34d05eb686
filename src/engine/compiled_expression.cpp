/*
 * Carries the out-of-line evaluation paths of CompiledExpression: one point for the results the
 * inline evaluate passes to evaluateOther, the optional wrapper valueAt, and evaluation over spans
 * in blocks of kBlock. Scratch registers for the block code come from a per-thread buffer that
 * only grows, so threads never share it and repeated calls do not reallocate.
 */
#include "engine/compiled_expression.h"

#include "engine/compiled_program.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zel {

namespace {

using namespace compiled;

std::vector<double>& scratchBuffer(std::size_t size)
{
    // The returned reference stays valid until a later, larger request on the same thread resizes
    // the buffer; the size is counted in doubles.
    thread_local std::vector<double> buffer;
    if (buffer.size() < size) buffer.resize(size);
    return buffer;
}

}  // namespace

// With a NaN constant and the Constant result, a default-constructed expression has no value
// anywhere.
CompiledExpression::CompiledExpression() : constant_(ops::kNaN) {}

double CompiledExpression::evaluateOther(double x) const
{
    switch (result_) {
    case Result::Constant: return constant_;
    case Result::X: return finiteOrNaN(x);
    // One point runs through the block code with n = 1; finiteOrNaN turns an infinity into NaN to
    // keep the single-point rule.
    case Result::ManyRegisters: {
        double out = 0;
        evaluateBlock(&x, &out, 1, scratchBuffer(static_cast<std::size_t>(registers_ - 1) * kBlock).data());
        return finiteOrNaN(out);
    }
    case Result::Register: return runPointProgram(this, x);
    case Result::Piecewise: return evaluatePiecewise(x);
    // Both are a single polynomial instruction: its terms plus its post constant.
    case Result::Polynomial:
    case Result::Quadratic: {
        const Instr& in = code_[0];
        return finiteOrNaN(polyValueUpTo2(terms_.data(), in.count, x) + in.post);
    }
    }
    return ops::kNaN;
}

std::optional<double> CompiledExpression::valueAt(double x) const
{
    const double v = evaluate(x);
    // NaN, the "no value" result, becomes an empty optional.
    if (std::isnan(v)) return std::nullopt;
    return v;
}

void CompiledExpression::evaluate(std::span<const double> xs, std::span<double> out) const
{
    const std::size_t total = std::min(xs.size(), out.size());
    // Piecewise results are evaluated one point at a time.
    if (result_ == Result::Piecewise) {
        for (std::size_t i = 0; i < total; ++i) out[i] = evaluatePiecewise(xs[i]);
        return;
    }
    if (result_ == Result::Constant || result_ == Result::X) {
        for (std::size_t i = 0; i < total; ++i) out[i] = result_ == Result::X ? finiteOrNaN(xs[i]) : constant_;
        return;
    }
    // The last block may be short: 600 points run as 256, 256 and 88. Block results are not passed
    // through finiteOrNaN, which is why an infinity may also mean no value here.
    double* scratch = scratchBuffer(static_cast<std::size_t>(registers_ - 1) * kBlock).data();
    for (std::size_t i = 0; i < total; i += kBlock)
        evaluateBlock(xs.data() + i, out.data() + i, std::min(kBlock, total - i), scratch);
}

}  // namespace zel
