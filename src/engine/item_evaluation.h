#pragma once

#include <string>

namespace zel {

// The expression text with every "xx" (any case, left to right, without
// overlap) replaced by "(" + the number text of x + ")".
std::string substituteX(const std::string& expression, double x);

}  // namespace zel
