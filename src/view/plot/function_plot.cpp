#include "view/plot/function_plot.h"

#include "engine/evaluators.h"
#include "engine/lexicon.h"
#include "core/number_text.h"
#include "view/plot/curve_sampler.h"
#include "view/plot/piece_marks.h"
#include "view/plot/view_transform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace zel {

namespace {

int penWidthOf(const FunctionItem& item)
{
    const double w = roundHalfEven(item.width());
    if (!(w >= 1)) return 1;
    return static_cast<int>(std::min(w, 1000.0));
}

// The sign of a kind 0 expression: +1 for y = x, -1 for y = -x; nothing for a
// text that is not x under signs and balanced parentheses.
std::optional<int> plainXSign(const std::string& text)
{
    int sign = 1, depth = 0;
    bool sawX = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            if (sawX) return std::nullopt;
            ++depth;
        } else if (c == ')') {
            if (!sawX || --depth < 0) return std::nullopt;
        } else if (c == '+' || c == '-') {
            if (sawX) return std::nullopt;
            if (c == '-') sign = -sign;
        } else if (variableAt(std::string_view(text).substr(i))) {
            if (sawX) return std::nullopt;
            sawX = true;
            ++i;
        } else if (c != ' ') {
            return std::nullopt;
        }
    }
    if (!sawX || depth != 0) return std::nullopt;
    return sign;
}

}  // namespace

void drawPlainX(Surface& surface, const FunctionItem& item, const ViewSettings& settings)
{
    const std::optional<int> sign = plainXSign(item.evaluatorText());
    if (!sign) {
        // Not one of the plain forms: draw it as any other function.
        UninterruptedPass pass;
        drawGeneral(surface, item, settings, pass);
        return;
    }
    const ViewTransform t = ViewTransform::of(surface, settings);
    const ColumnRange columns = functionColumns(item, t);
    // With equal scales the line crosses the centre at 45 degrees: the row at
    // column sx is oy - s (sx - ox). Keep the part inside the surface.
    const double s = *sign, ox = t.originX(), oy = t.originY();
    const auto rowAt = [&](double sx) { return oy - s * (sx - ox); };
    const auto columnAt = [&](double sy) { return ox + s * (oy - sy); };
    double left = columns.left, right = columns.right;
    // Columns where the line is on the surface (0 <= row <= H).
    const double a = columnAt(s > 0 ? t.height() : 0), b = columnAt(s > 0 ? 0 : t.height());
    left = std::max(left, std::min(a, b));
    right = std::min(right, std::max(a, b));
    if (!(left <= right)) return;
    const SurfaceStateGuard guard(surface);
    surface.setPenWidth(penWidthOf(item));
    surface.line(left, rowAt(left), right, rowAt(right), item.color());
}

void drawConstant(Surface& surface, const FunctionItem& item, const ViewSettings& settings)
{
    const std::string expression = item.evaluatorText();
    std::optional<double> c = parseNumber(evaluateArithmetic(expression));
    if (!c) c = item.compiled().valueAt(0);  // a form the arithmetic evaluator leaves as it is
    if (!c || !std::isfinite(*c)) return;
    const ViewTransform t = ViewTransform::of(surface, settings);
    const ColumnRange columns = functionColumns(item, t);
    const double r = t.originY() - *c * t.unit();
    if (columns.empty() || !(r >= -CurveSampler::kMargin && r <= t.height() + CurveSampler::kMargin)) return;
    const SurfaceStateGuard guard(surface);
    surface.setPenWidth(penWidthOf(item));
    surface.line(columns.left, r, columns.right, r, item.color());
}

bool drawGeneral(Surface& surface, const FunctionItem& item, const ViewSettings& settings, PassControl& pass)
{
    const ViewTransform t = ViewTransform::of(surface, settings);
    const ColumnRange columns = functionColumns(item, t);
    if (columns.empty()) return pass.keepGoing(1);
    const CompiledExpression f = item.compiled();
    const CurveSampler sampler(f, t);
    // Sampling is the first half of the item's progress, stroking the second.
    const std::optional<CurvePieces> pieces =
        sampler.sample(columns, [&](double progress) { return pass.keepGoing(progress / 2); });
    if (!pieces) return false;

    std::size_t total = 0;
    for (const CurvePiece& p : *pieces) total += p.size();
    const Rgb color = item.color();
    const SurfaceStateGuard guard(surface);
    surface.setPenWidth(penWidthOf(item));
    std::size_t done = 0;
    constexpr std::size_t kAskEvery = 512;  // segments between two questions
    for (const CurvePiece& piece : *pieces) {
        if (piece.size() < 2) continue;
        surface.moveTo(piece.front().x, piece.front().y);
        for (std::size_t i = 1; i < piece.size(); ++i) {
            surface.lineTo(piece[i].x, piece[i].y, color);
            if (++done % kAskEvery == 0 &&
                !pass.keepGoing(0.5 + 0.5 * static_cast<double>(done) / static_cast<double>(total)))
                return false;
        }
    }
    drawPieceEnds(surface, f, t, columns, color, penWidthOf(item));
    return true;
}

}  // namespace zel
