#include "engine/typed_text.h"

#include <algorithm>
#include <utility>

namespace zel {

namespace {

// The code point at s[i] and its length in bytes; a byte that does not
// start a well-formed sequence is read alone (as itself, below 0x100 it
// cannot be mistaken for one of the characters folded here).
std::pair<char32_t, std::size_t> decode(std::string_view s, std::size_t i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1};
    std::size_t len = b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (b >= 0xF8) len = 0;
    if (len == 0 || i + len > s.size()) return {0xFFFD, 1};
    char32_t c = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return {0xFFFD, 1};
        c = (c << 6) | (t & 0x3F);
    }
    return {c, len};
}

// The ASCII reading of one typed character, or nothing when it has none
// (then it stays as typed and the normaliser names it).
const char* asciiOf(char32_t c)
{
    switch (c) {
    case U'\u3000': case U'\u00A0': return " ";  // ideographic and no-break blanks
    case U'\u00D7': case U'\u00B7': case U'\u22C5': case U'\u2219': return "*";  // × · ⋅ ∙
    case U'\u00F7': return "/";
    case U'\u2212': return "-";
    case U'\u2026': return "^";  // "……": the input method's shift-6
    case U'\u03C0': return "pi";
    case U'\u00B2': return "^2";
    case U'\u00B3': return "^3";
    case U'\u221A': return "sqr";
    case U'\u3002': return ".";  // the ideographic full stop of 0。5
    case U'\u2264': case U'\u2A7D': return "<=";  // ≤ ⩽
    case U'\u2265': case U'\u2A7E': return ">=";  // ≥ ⩾
    case U'\u3010': return "[";  // 【】, the input method's brackets
    case U'\u3011': return "]";
    case U'\u2032': case U'\u2019': return "'";  // the prime ′ and the apostrophe ’ an input method types
    case U'\u2033': return "''";                  // the double prime ″
    default: return nullptr;
    }
}

}  // namespace

FoldedText foldTypedText(std::string_view s)
{
    FoldedText out;
    out.ascii.reserve(s.size());
    out.source.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto [c, len] = decode(s, i);
        const int index = static_cast<int>(out.typed.size());
        out.typed.emplace_back(s.substr(i, len));
        const auto put = [&](char a) {
            out.ascii.push_back(a);
            out.source.push_back(index);
        };
        if (c < 0x80) {
            put(static_cast<char>(c));
        } else if (c >= 0xFF01 && c <= 0xFF5E) {  // the full-width forms of ASCII
            char a = static_cast<char>(c - 0xFF01 + 0x21);
            if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
            put(a);
        } else if (const char* a = asciiOf(c)) {
            // The two "…" of one "……" are one "^".
            const bool secondOfPair = c == U'\u2026' && !out.source.empty() && out.source.back() == index - 1 &&
                                      out.typed[static_cast<std::size_t>(index) - 1] == "\u2026" &&
                                      out.ascii.back() == '^';
            if (!secondOfPair)
                for (; *a; ++a) put(*a);
        } else {
            // Kept as its bytes: outside the vocabulary, the normaliser names it.
            for (std::size_t k = 0; k < len; ++k) put(s[i + k]);
        }
        i += len;
    }
    return out;
}

std::pair<int, int> FoldedText::typedRange(std::size_t from, std::size_t to) const
{
    if (source.empty()) return {0, 0};
    if (from >= source.size()) {
        const int end = static_cast<int>(typed.size());
        return {end, end};
    }
    if (to > source.size()) to = source.size();
    if (to <= from) to = from + 1;
    // A typed character that gave no byte (the second "…" of "……") goes
    // with the byte before it.
    const int next = to < source.size() ? source[to] : static_cast<int>(typed.size());
    return {source[from], std::max(source[to - 1] + 1, next)};
}

std::string FoldedText::typedText(int begin, int end) const
{
    std::string t;
    for (int i = begin; i < end && i < static_cast<int>(typed.size()); ++i) t += typed[static_cast<std::size_t>(i)];
    return t;
}

}  // namespace zel
