/*
 * Turns one typed text into a new last row of an ItemTable, or into a one-line refusal, and picks
 * the start colour for the next item. appendTypedItem first refuses empty text and a full table.
 * Curve-like text that reads as anything other than a plain function becomes a curve row. Any
 * other text goes through function normalisation on a copy of the table's next row. The table is
 * written only through append, and only after every check has passed.
 */
#include "document/typed_item.h"

#include "document/curve_row.h"
#include "document/drawing_document.h"
#include "document/function_row.h"
#include "engine/curve_input.h"
#include "engine/refusal.h"

#include <vector>

namespace zel {

namespace {

std::string oneLine(std::string text)
{
    // Each newline becomes a full-width semicolon, so "a\nb" comes back as "a；b". The search goes
    // on from the replaced spot, which is safe because the replacement holds no '\n'.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "；");
    return text;
}

void append(ItemTable& table, const RowValues& row)
{
    // The new row is always numbered count() + 1. It is written before its list line is appended.
    const int next = table.count() + 1;
    table.setRow(next, row);
    table.appendItemLine();
}

}  // namespace

std::optional<std::string> appendTypedItem(ItemTable& table, const std::string& typed, Rgb colour)
{
    if (typed.empty()) return std::string("没有输入表达式");
    if (table.full()) return "最多只能绘制 " + std::to_string(kRows) + " 个图形";

    std::string expression = typed;
    if (looksLikeCurveInput(typed)) {
        // A failed reading returns at once and leaves the table untouched.
        const CurveReading reading = readCurve(typed, 1.0f);
        if (!reading.ok) return oneLine(reading.problem);
        // Curves other than y = f(x) are written as curve rows and appended here. A plain function
        // falls through with its function text.
        if (reading.kind != CurveKind::Function) {
            CurveAttributes attributes;
            attributes.colour = static_cast<float>(colour);
            RowValues row = DrawingDocument::blankRow();
            writeCurveRow(row, reading, typed, attributes);
            append(table, row);
            return std::nullopt;
        }
        expression = reading.functionText;
    }

    // As the editor does: the row the item will take, normalised in place.
    RowValues row;
    const int next = table.count() + 1;
    // The row starts as whatever the table already holds at the next free row number.
    // normaliseFunction then rewrites it in place, as the editor does.
    for (int f = 1; f <= kFields; ++f) row[static_cast<std::size_t>(f - 1)] = table.at(next, f);
    FunctionAttributes attributes;
    attributes.colour = static_cast<float>(colour);
    attributes.width = 1;
    attributes.a = 1;
    const Refusal refusal = normaliseFunction(row, attributes, expression);
    // Acceptance is judged from the normalised row itself. The refusal is used only to word the
    // message, with a fixed text when it gives none.
    if (!isAcceptedFunctionRow(row)) {
        const std::string reason = oneLine(refusalText(refusal));
        return reason.empty() ? std::string("程序无法识别这个表达式") : reason;
    }
    append(table, row);
    return std::nullopt;
}

Rgb nextStartColour(std::mt19937& random, const ItemTable& table, const PictureColours& picture)
{
    std::vector<Rgb> drawn;
    // Hidden items are left out, so only colours actually on screen steer the pick.
    for (int i = 1; i <= table.count(); ++i)
        if (!table.hidden(i)) drawn.push_back(table.color(i));
    return pickStartColour(random, picture, drawn);
}

}  // namespace zel
