#pragma once

// The drawings the redraw benchmarks draw.
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>

#include "document/item_table.h"
#include "document/function_row.h"
#include "engine/normaliser.h"

namespace zel::bench {

// 128 function items hard to draw: poles, domain edges, fast oscillation,
// a hole and plain curves, in pen widths 1 and 2.
inline ItemTable galleryTable()
{
    static const char* const kGallery[] = {
        "tanx",        "1/(x-1)",    "secx",       "cscx",      // poles
        "sqr(4-x^2)",  "lnx",        "sqrx",       "log(x+3)",  // domain edges
        "sin(50x)",    "sin(1/x)",   "xsin(10x)",  "cos(20x)",  // oscillation
        "(x^2-1)/(x-1)", "x^3-2x",   "abs(x)-2",   "exp(x)/4",  // a hole and plain curves
    };
    ItemTable table;
    for (int row = 1; row <= kRows; ++row) {
        const std::string base = kGallery[(row - 1) % std::size(kGallery)];
        // Shift the copies apart so they do not all cover the same pixels.
        const int shift = (row - 1) / static_cast<int>(std::size(kGallery));
        const std::string expression = shift == 0 ? base : "(" + base + ")+" + std::to_string(shift) + "/4";
        const float colour = static_cast<float>((row * 2654435761u) & 0xFFFFFFu);
        parseFunction(table, row, 0, colour, static_cast<std::int16_t>(1 + row % 2), "----", "----", "", "", 1.0f,
                  expression);
        if (table.used(row) != 1) throw std::runtime_error("gallery expression rejected: " + expression);
        table.appendItemLine();
    }
    return table;
}

// A typical lesson's drawing: ten school functions in pen width 1.
inline ItemTable schoolTable()
{
    static const char* const kSchool[] = {"x^2",      "2x+1",  "sinx", "cosx",     "1/x",
                                          "sqrx",     "lnx",   "abs(x-1)", "x^3-3x", "exp(x)/2"};
    ItemTable table;
    int row = 0;
    for (const char* e : kSchool) {
        ++row;
        const float colour = static_cast<float>((row * 2654435761u) & 0xFFFFFFu);
        parseFunction(table, row, 0, colour, 1, "----", "----", "", "", 1.0f, e);
        if (table.used(row) != 1) throw std::runtime_error(std::string("school expression rejected: ") + e);
        table.appendItemLine();
    }
    return table;
}

}  // namespace zel::bench
