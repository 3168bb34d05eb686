#pragma once

// Readable names for value-parameterised tests: ctest lists every case by
// its name, so a case is named after what it tries, never after the bytes
// of its parameter.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace zel::testing {

// A test name from a text such as an expression: letters and digits stay,
// the usual signs become words ("x^2+1" -> "x_pow_2_plus_1"), anything
// else (blanks, non-ASCII) becomes "_". The case's index leads, which keeps
// names unique and in table order.
inline std::string paramName(std::size_t index, std::string_view text)
{
    std::string name = "c" + std::to_string(index);
    auto word = [&](const char* w) { name += '_', name += w; };
    bool inWord = false;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            if (!inWord) name += '_';
            name += static_cast<char>(c);
            inWord = true;
            continue;
        }
        inWord = false;
        switch (c) {
        case '+': word("plus"); break;
        case '-': word("minus"); break;
        case '*': word("times"); break;
        case '/': word("over"); break;
        case '\\': word("div"); break;
        case '^': word("pow"); break;
        case '(': word("open"); break;
        case ')': word("close"); break;
        case '.': word("point"); break;
        case ',': word("comma"); break;
        default: break;
        }
    }
    return name;
}

// The text a case is named after: the text itself, or a case's input.
inline std::string caseText(const char* text)
{
    return text;
}
template <class Case>
    requires requires(const Case& c) { std::string(c.input); }
std::string caseText(const Case& c)
{
    return std::string(c.input);
}

// A name generator for INSTANTIATE_TEST_SUITE_P that names each case after
// the text `textOf(param)` returns.
template <class TextOf>
auto nameBy(TextOf textOf)
{
    return [textOf](const auto& info) { return paramName(info.index, textOf(info.param)); };
}

}  // namespace zel::testing
