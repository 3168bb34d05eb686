#pragma once

// The layout of the handler table of the point interpreter, which the
// point program's builder numbers its instructions by.

#include "engine/compiled_program.h"

namespace zel::compiled {

constexpr int kOpCount = static_cast<int>(CompiledExpression::Op::DivAddSquareAdd) + 1;
// The handlers of one operation per point: operands in registers, the
// first operand or the second the result of the instruction before; each
// without and with a "+ c" after the operation, and with a "* r" after it;
// and, without either, as the last instruction, which returns its value.
constexpr int kPointVariants = 12;
constexpr int kLastVariant = 9;

}  // namespace zel::compiled
