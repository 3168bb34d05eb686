#include "engine/refusal.h"

namespace zel {

namespace {

std::string quoted(const std::string& s) { return "'" + s + "'"; }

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
    }
    return {};
}

}  // namespace zel
