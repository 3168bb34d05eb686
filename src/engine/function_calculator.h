#pragma once

#include "engine/refusal.h"

#include <optional>
#include <string>

namespace zel {

// The solve steps of the function calculator, without its window: the
// expression is normalised into a scratch row of its own (never one of the
// drawing's 128 rows), x is substituted, and the function and arithmetic
// evaluators give the text of the result box.
class FunctionCalculator {
public:
    // The two refusals, each shown with a warning icon and an OK button.
    static constexpr const char* kBadXTitle = "数值错误";
    static constexpr const char* kBadXText = "X 的值不正确";
    static constexpr const char* kBadExpressionTitle = "表达式错误";
    static constexpr const char* kBadExpressionText = "程序无法识别输入的表达式，请检查表达式是否正确。";

    struct Answer {
        enum class Kind { Result, Refused, Nothing };
        Kind kind = Kind::Nothing;
        std::string text;   // the result box's text, or the message of a refusal
        std::string title;  // the message's title
    };

    // The constant a counts as 0 unless another value is given.
    explicit FunctionCalculator(float a = 0) : a_(a) {}

    // One press of "求解": x must be a number or a constant expression
    // ('pi/2', '３', '√5'; else the message "X 的值不正确"); an empty expression does nothing; an expression the
    // normaliser rejects gives the message of "表达式错误" with the reason
    // as its second line; otherwise the result text: a number text, "no" or
    // "公式有错误".
    Answer solve(const std::string& expression, const std::string& xText) const;

    // The normalised evaluator text (field 11) of an expression as the
    // calculator parses it (blanks around it stripped, lower case), or no
    // value when the normaliser rejects it.
    std::optional<std::string> normalise(const std::string& expression) const;

    // The same with the reason of a refusal.
    struct Checked {
        std::optional<std::string> normalised;
        Refusal refusal;
    };
    Checked check(const std::string& expression) const;

    // The message of a refused expression: the program's sentence, then the
    // reason.
    static std::string refusedText(const Refusal& refusal);

    // The result text of a normalised expression at x.
    static std::string resultAt(const std::string& normalised, double x);

private:
    float a_;
};

}  // namespace zel
