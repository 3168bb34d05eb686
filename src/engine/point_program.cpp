// The block program turned into the program for one point: operands read
// from where the instruction before left them, polynomials term by term,
// neighbouring instructions fused, and every instruction's handler set.

#include "engine/point_interpreter.h"

#include <utility>
#include <vector>

namespace zel {

namespace {
using namespace compiled;
}

// The program for one point: the block program with the operands that the
// instruction just before computed read from where they still are, each
// function chosen once, a polynomial with terms beyond x^2 one instruction
// per term, and the handler of every instruction set.
std::vector<CompiledExpression::Instr> CompiledExpression::pointProgram(const std::vector<Instr>& code,
                                                                        const std::vector<PolyTerm>& terms)
{
    std::vector<Instr> block = code;
    for (std::size_t k = 1; k < block.size(); ++k) {
        Instr& in = block[k];
        const std::uint16_t before = block[k - 1].dst;
        if (in.a == before) in.a = kPrevious;
        else if (in.b == before) in.b = kPrevious;
    }
    std::vector<Instr> point;
    for (Instr in : block) {
        in.call = functionInfo(in.function).evaluate;
        if (in.op == Op::PolyPow && in.a == 0) appendTerms(in, terms, point);
        else point.push_back(in);
    }
    fuseIntoNeighbours(point);
    // Each instruction runs the handler made for where its operands are (an
    // operand of the instruction before is never looked for), and one
    // without the "+ c" when it adds nothing, which would lengthen every chain.
    for (Instr& in : point) {
        int variant = in.times != kNoRegister ? 6 : hasNoPost(in) ? 0 : 1;
        if (in.a == kPrevious) {
            variant += in.times != kNoRegister ? 1 : 2;
            in.a = 0;
        } else if (in.b == kPrevious) {
            variant += in.times != kNoRegister ? 2 : 4;
            in.b = 0;
        }
        in.entry = static_cast<std::uint16_t>(static_cast<int>(in.op) + variant * kOpCount);
    }
    // The last instruction returns its value itself when it has a handler
    // for that; otherwise an end entry after it returns, so no handler asks
    // whether it was the last.
    Instr& last = point.back();
    const int lastOp = last.entry % kOpCount, lastVariant = last.entry / kOpCount;
    if (lastVariant == 0 || lastVariant == 2 || lastVariant == 4)  // rr, pr, rp: no "+ c", no "* r"
        last.entry = static_cast<std::uint16_t>(lastOp + (kLastVariant + lastVariant / 2) * kOpCount);
    Instr end = point.back();
    end.entry = static_cast<std::uint16_t>(kPointVariants * kOpCount);
    point.push_back(end);
    const void* const* handlers = handlerAddresses();
    for (Instr& in : point) in.handler = handlers[in.entry];
    return point;
}

// Two shapes per point whose second instruction uses the result of the
// first, run as one. The value of every instruction is used once (the
// program computes a tree), so nothing else reads the value fused away.
// - u * v, v the result just before: that instruction multiplies its own
//   result by u (unless it already adds a constant or multiplies).
// - u / v and w + u / v, v the u^2 + c just before.
void CompiledExpression::fuseIntoNeighbours(std::vector<Instr>& point)
{
    std::vector<Instr> fused;
    fused.reserve(point.size());
    for (const Instr& in : point) {
        const bool quotient = (in.op == Op::DivRR || in.op == Op::DivAdd) && in.b == kPrevious && in.a != kPrevious;
        if (quotient && !fused.empty() && fused.back().op == Op::SquareAdd && fused.back().times == kNoRegister &&
            hasNoPost(fused.back())) {
            const Instr square = fused.back();
            fused.back() = in;
            fused.back().op = in.op == Op::DivRR ? Op::DivSquareAdd : Op::DivAddSquareAdd;
            fused.back().b = square.a;
            fused.back().c = square.c;
            // With the square gone, u may be the result just before.
            if (fused.size() >= 2 && fused[fused.size() - 2].dst == in.a) fused.back().a = kPrevious;
            continue;
        }
        const bool productOfPrevious = in.op == Op::MulRR && hasNoPost(in) && (in.a == kPrevious) != (in.b == kPrevious);
        if (productOfPrevious && !fused.empty()) {
            Instr& factor = fused.back();
            if (hasNoPost(factor) && factor.times == kNoRegister) {
                factor.times = in.a == kPrevious ? in.b : in.a;
                factor.dst = in.dst;
                continue;
            }
        }
        fused.push_back(in);
    }
    point = std::move(fused);
}

// A polynomial in x as one instruction per term or per run of terms up to
// x^2, each adding to the sum of the one before, in the formula's order; a
// constant term rides on the instruction before it as its "+ c".
void CompiledExpression::appendTerms(const Instr& poly, const std::vector<PolyTerm>& terms, std::vector<Instr>& point)
{
    const PolyTerm* t = terms.data() + poly.first;
    const std::size_t count = poly.count;
    const auto runUpTo2 = [&](std::size_t k) {
        std::size_t end = k;
        while (end < count && t[end].power <= 2) ++end;
        return end - k;
    };
    const auto functionOfTerm = [](const PolyTerm& term) { return functionInfo(term.function).evaluate; };
    Instr head = poly;
    head.post = -0.0;
    std::size_t k = 1;
    if (t[0].power <= 2) {
        head.op = Op::Poly;
        k = runUpTo2(0);
    } else if (t[0].power == kCallTerm) {
        head.op = Op::CallTerm;
        head.call = functionOfTerm(t[0]);
    }
    head.count = static_cast<std::uint16_t>(k);
    point.push_back(head);
    while (k < count) {
        const PolyTerm& term = t[k];
        if (term.power == 0 && hasNoPost(point.back())) {
            point.back().post = term.c;  // sum + c * 1 is sum + c
            ++k;
            continue;
        }
        Instr next = poly;
        next.b = kPrevious;
        next.post = -0.0;
        next.first = static_cast<std::uint16_t>(poly.first + k);
        next.count = 1;
        if (term.power <= 2) {
            next.op = Op::PolyAdd;
            next.count = static_cast<std::uint16_t>(runUpTo2(k));
        } else if (term.power == kCallTerm) {
            next.op = term.function == Function::Sin   ? Op::SinTermAdd
                      : term.function == Function::Cos ? Op::CosTermAdd
                                                       : Op::CallTermAdd;
            next.call = functionOfTerm(term);
        } else {
            next.op = Op::PowTermAdd;
        }
        k += next.count;
        point.push_back(next);
    }
    if (hasNoPost(poly)) return;
    if (hasNoPost(point.back())) {
        point.back().post = poly.post;
        return;
    }
    Instr add = poly;  // the polynomial's own "+ c", after its last term's
    add.op = Op::AddRC;
    add.a = kPrevious;
    add.c = poly.post;
    add.post = -0.0;
    point.push_back(add);
}

}  // namespace zel
