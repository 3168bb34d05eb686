/*
 * Turns what the point dialog holds into checked point parameters and writes them into an item
 * row. The row's list line shows each coordinate in its exact form or as a short decimal.
 * checkPoint trims and evaluates the texts and returns either the parameters or the first problem
 * it finds; writePointRow then stores them. pinnedPoint builds parameters for a computed place
 * without any checks, taking its label from nextPointLabel.
 */
#include "document/point_row.h"
#include "document/item_fields.h"

#include <cmath>

#include "core/exact_form.h"
#include "core/number_text.h"
#include "engine/normaliser.h"

namespace zel {

namespace {

// Only spaces and tabs are stripped, and an all-blank text becomes empty.
std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

int codePoints(const std::string& s)
{
    int n = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each character counts
    // once: "点A" is 4 bytes and counts 2.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The result has no parameters and one problem, which names the box the dialog should point at.
PointCheck refuse(PointBox box, const char* title, const char* text) { return {std::nullopt, PointProblem{box, title, text}}; }

std::optional<double> finiteValue(const std::string& text)
{
    const std::optional<double> v = constantExpressionValue(text);
    // NaN and infinite values are refused in the same way as a text that does not evaluate.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace

PointCheck checkPoint(const PointInput& input, const std::string& freeLabel)
{
    PointParameters p;
    p.xText = trimmed(input.x);
    p.yText = trimmed(input.y);
    // x is checked before y, so when both are wrong only the x box is reported.
    const std::optional<double> x = finiteValue(p.xText);
    if (!x) return refuse(PointBox::X, "请输入正确的数字", "x 的值不正确（可以是数或 pi/3、sqr(2) 这样的常数表达式）");
    const std::optional<double> y = finiteValue(p.yText);
    if (!y) return refuse(PointBox::Y, "请输入正确的数字", "y 的值不正确（可以是数或 pi/3、sqr(2) 这样的常数表达式）");
    p.x = *x;
    p.y = *y;
    p.label = trimmed(input.label);
    // The fallback label is put in before the length and character checks, so it is checked as
    // well.
    if (p.label.empty()) p.label = freeLabel;
    // Counts characters, not bytes: eight Chinese characters (24 bytes) pass, nine fail.
    if (codePoints(p.label) > kMaxPointLabel)
        return refuse(PointBox::Label, "名称不正确", "点的名称最多 8 个字");
    if (p.label.find_first_of("\"\r\n") != std::string::npos)
        return refuse(PointBox::Label, "名称不正确", "点的名称不能含引号或换行");
    return {p, std::nullopt};
}

std::string nextPointLabel(const ItemTable& table)
{
    // Round 0 tries "A" to "Z", round 1 tries "A1" to "Z1", and so on. With A to Z and A1 all
    // taken, the result is "B1". The loop ends at the first label that no row uses.
    for (int round = 0;; ++round) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::string label = std::string(1, letter) + (round > 0 ? std::to_string(round) : std::string());
            bool used = false;
            for (int row = 1; row <= table.count() && !used; ++row)
                used = table.kind(row) == ItemKind::Point && table.at(row, field::PointLabel).displayText() == label;
            if (!used) return label;
        }
    }
}

std::string pointCoordinateText(double v)
{
    if (const std::optional<std::string> exact = exactForm(v)) return *exact;
    return shortDecimal(v);
}

std::string pointListLine(const std::string& label, double x, double y)
{
    return "点 " + label + "(" + pointCoordinateText(x) + ", " + pointCoordinateText(y) + ")";
}

void writePointRow(RowValues& row, const PointParameters& p, bool hidden, std::uint32_t colour, int entryCount)
{
    // The entry count is narrowed to int16 to match the other small integer fields.
    fieldOf(row, field::Used) = Value::int16(static_cast<std::int16_t>(entryCount));
    fieldOf(row, field::Hide) = Value::int16(hidden ? 1 : 0);
    fieldOf(row, field::Color) = Value::int32(static_cast<std::int32_t>(colour));
    fieldOf(row, field::DrawWidth) = Value::real(1);
    fieldOf(row, field::Kind) = Value::int16(static_cast<std::int16_t>(kindNumber(ItemKind::Point)));
    fieldOf(row, field::PointXText) = Value::text(p.xText);
    fieldOf(row, field::PointYText) = Value::text(p.yText);
    fieldOf(row, field::PointX) = Value::real(p.x);
    fieldOf(row, field::PointY) = Value::real(p.y);
    fieldOf(row, field::PointLabel) = Value::text(p.label);
    // The list line is built from the evaluated values, not the typed texts, so "pi/3" appears in
    // its exact form.
    fieldOf(row, field::Text) = Value::text(pointListLine(p.label, p.x, p.y));
}

PointParameters pinnedPoint(const ItemTable& table, double x, double y)
{
    PointParameters p;
    p.x = x;
    p.y = y;
    // A computed place has no typed text, so its number text stands in as what was typed.
    p.xText = formatNumber(x);
    p.yText = formatNumber(y);
    p.label = nextPointLabel(table);
    return p;
}

}  // namespace zel
