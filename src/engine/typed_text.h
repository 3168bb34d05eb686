#pragma once

// What a Chinese input method types, read as the ASCII the expression
// language is written in: full-width digits, letters, brackets and
// operators, the signs × · ÷ −, ≤ ≥ and "……" (the input method's "^"), π, ² and
// ³, √, and ideographic or full-width blanks. Every ASCII character of the
// result remembers the typed character it comes from, so that a place in
// the result can be shown as a place in what was typed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

struct FoldedText {
    std::string ascii;
    // For every byte of `ascii`: the index of the typed character (not
    // byte) it comes from.
    std::vector<int> source;
    // Every typed character as the bytes it was typed with (UTF-8; a byte
    // that is not UTF-8 counts as one character of its own).
    std::vector<std::string> typed;

    // The typed characters [begin, end) for the ASCII bytes [from, to).
    std::pair<int, int> typedRange(std::size_t from, std::size_t to) const;
    // The typed characters [begin, end) joined.
    std::string typedText(int begin, int end) const;
};

FoldedText foldTypedText(std::string_view utf8);

}  // namespace zel
