#include "engine/refusal.h"

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace zel {

namespace {

// A character that shows nothing (or nothing that can be told apart) between
// quotes: the controls, DEL, blanks other than the plain space, the
// zero-width and direction marks and the other format characters.
bool invisible(char32_t c)
{
    if (c < 0x20 || (c >= 0x7f && c <= 0xa0)) return true;
    if (c == 0xad || c == 0x34f || c == 0x61c || c == 0x115f || c == 0x1160 || c == 0x1680 || c == 0x3164) return true;
    if (c == 0x17b4 || c == 0x17b5 || (c >= 0x180b && c <= 0x180f)) return true;
    if (c >= 0x2000 && c <= 0x200f) return true;   // blanks of other widths, zero-width marks
    if (c >= 0x2028 && c <= 0x202f) return true;   // line and paragraph separators, embeddings
    if (c >= 0x205f && c <= 0x206f) return true;   // word joiner, invisible operators, isolates
    if (c == 0x3000 || c == 0xfeff || (c >= 0xfe00 && c <= 0xfe0f) || (c >= 0xfff9 && c <= 0xfffb)) return true;
    if ((c >= 0x1d173 && c <= 0x1d17a) || (c >= 0xe0000 && c <= 0xe0fff)) return true;
    return false;
}

std::string codeOf(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// The next character of UTF-8 text at `i` and its length in bytes; a byte
// that starts no valid sequence is one character of its own (no value).
std::pair<std::optional<char32_t>, std::size_t> nextCharacter(const std::string& s, std::size_t i)
{
    const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
    if (length == 0 || i + length > s.size()) return {std::nullopt, 1};
    char32_t c = lead & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return {std::nullopt, 1};
        c = (c << 6) | (byte(i + k) & 0x3f);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return {std::nullopt, 1};
    return {c, length};
}

// A typed text between quotes ('sinh'). What would not show there is named
// by its code instead, outside the quotes (U+0001, U+200B; a byte that is no
// UTF-8 as 0xFF): 'x' U+200B 'y'.
std::string quoted(const std::string& s)
{
    std::vector<std::string> parts;
    std::string run;
    bool inRun = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto [c, length] = nextCharacter(s, i);
        if (c && !invisible(*c)) {
            run.append(s, i, length);
            inRun = true;
        } else {
            if (inRun) parts.push_back("'" + run + "'");
            run.clear();
            inRun = false;
            if (c) {
                parts.push_back(codeOf(*c));
            } else {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(s[i])));
                parts.push_back(buffer);
            }
        }
        i += length;
    }
    if (inRun || parts.empty()) parts.push_back("'" + run + "'");
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

std::string place(const Refusal& r)
{
    if (r.end - r.begin > 1)
        return "第 " + std::to_string(r.begin + 1) + "–" + std::to_string(r.end) + " 个字符：";
    return "第 " + std::to_string(r.begin + 1) + " 个字符：";
}

}  // namespace

std::string refusalText(const Refusal& r)
{
    using R = RefusalReason;
    switch (r.reason) {
    case R::None: return {};
    case R::Empty: return "表达式是空的";
    case R::Blank: return place(r) + "表达式中间不能有空格";
    case R::UnknownCharacter: return place(r) + "无法识别的字符 " + quoted(r.token);
    case R::UnknownName: return "未知的函数名 " + quoted(r.token);
    case R::NumberTooLarge: return place(r) + "数太大";
    case R::TooLong: return "表达式太长";
    case R::MissingOperandBefore: return place(r) + quoted(r.token) + " 前缺少运算数";
    case R::MissingOperandAfter: return place(r) + quoted(r.token) + " 后缺少运算数";
    case R::NegativeOperand:
        return place(r) + "运算符后的负数要加括号，请写作 " + r.token + "(" + r.second + "…)";
    case R::MissingArgument: return place(r) + "函数 " + quoted(r.token) + " 后缺少自变量";
    case R::FunctionArgument:
        return place(r) + "函数作自变量要加括号，请写作 " + r.token + "(" + r.second + "…)";
    case R::UnmatchedClose: return place(r) + "括号不配对，" + quoted(r.token) + " 前面没有对应的左括号";
    case R::UnmatchedOpen: return place(r) + "括号不配对，" + quoted(r.token) + " 后面没有对应的右括号";
    case R::MismatchedBrackets: return place(r) + "括号不配对，" + quoted(r.token) + " 与 " + quoted(r.second) + " 不是一对";
    case R::EmptyParentheses: return place(r) + "括号中缺少内容";
    case R::UnmatchedBar: return place(r) + "绝对值符号 " + quoted(r.token) + " 不配对";
    case R::AmbiguousBars: return place(r) + "绝对值符号 " + quoted(r.token) + " 有两种读法，请用 abs(…) 或括号写明";
    case R::NothingToCompute: return "表达式中没有数，也没有 x";
    case R::Unexpected: return place(r) + "这里不能是 " + quoted(r.token);
    case R::TooDeep: return "括号或函数套得太深";
    case R::PrimeWithoutGroup: return place(r) + "求导符号 ′ 要写在括号括起的式子后面，如 (x^3-3x)′";
    case R::PrimeAfterArgument:
        return place(r) + "求导符号 ′ 不能只加在函数的自变量后面，请把整个函数括起来，如 (sinx)′";
    case R::DerivativeTooLong: return "导数的式子太长";
    case R::EmptyPiece: return place(r) + "分段函数的这一段是空的";
    case R::PieceWithoutCondition: return place(r) + "分段函数的每一段应写作“表达式, 条件”，这里缺少条件";
    case R::ConditionWithoutComparison: return place(r) + "条件 " + quoted(r.token) + " 中缺少比较符号（<、<=、>、>=）";
    case R::MixedComparisons: return place(r) + "条件中的比较符号方向要一致，如 0<=x<1";
    case R::ConditionWithoutX: return place(r) + "条件 " + quoted(r.token) + " 中没有 x";
    case R::PiecewiseDerivativeCondition:
        return place(r) + "分段函数求导时，条件要写成 x 与数比较，如 x<1 或 0<=x<2，且导数至少在一处有值";
    }
    return {};
}

}  // namespace zel
