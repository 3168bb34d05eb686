#pragma once

#include <cstdint>

namespace zel {

// A colour as the program stores it: red in the low byte, green in the
// second, blue in the third (0 to 16777215).
using Rgb = std::uint32_t;

constexpr Rgb rgb(int r, int g, int b)
{
    return static_cast<Rgb>(r) | (static_cast<Rgb>(g) << 8) | (static_cast<Rgb>(b) << 16);
}
constexpr int redOf(Rgb c) { return c & 0xFF; }
constexpr int greenOf(Rgb c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(Rgb c) { return (c >> 16) & 0xFF; }

}  // namespace zel
