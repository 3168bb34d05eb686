/*
 * Writes and reads the rows of function items. normaliseFunction turns a typed expression into the
 * row's fields through the engine's normaliser, or clears the row when it is refused;
 * parseFunction does the same on a table row by copying it out to a RowValues and back. The other
 * functions read a stored row: expressionText gives field 11's evaluator text,
 * evaluatorMatchesDisplay checks it against the display text under today's reading and the earlier
 * one, and compileRow and evaluateItemAt evaluate it.
 */
#include "document/function_row.h"
#include "document/item_fields.h"

#include "core/number_text.h"

#include "engine/expression_tree.h"
#include "engine/lexicon.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zel {

void clearItemRow(RowValues& row)
{
    row.fill(Value::text({}));
    row[0] = Value::int16(0);
}

void clearItemRow(ItemTable& table, int row)
{
    table.clearRow(row);
    // clearRow runs first, then field Used is set to 0 on top of it.
    table.at(row, field::Used) = Value::int16(0);
}

Refusal normaliseFunction(RowValues& row, const FunctionAttributes& attributes, const std::string& expression)
{
    const NormalisedFunction n = normaliseExpression(expression, attributes.a);
    if (!n.accepted) {
        // On a refusal every field given by the caller is lost, not only those this function
        // writes.
        clearItemRow(row);
        return n.refusal;
    }
    fieldOf(row, field::Used) = Value::int16(1);
    // hidden, width and kind are stored as 16-bit integers; colour and a as single-precision
    // floats.
    fieldOf(row, field::Hide) = Value::int16(attributes.hidden);
    fieldOf(row, field::Color) = Value::single(attributes.colour);
    fieldOf(row, field::DrawWidth) = Value::int16(attributes.width);
    fieldOf(row, field::ConstA) = Value::single(attributes.a);
    fieldOf(row, field::XMax) = Value::text(attributes.xMaxText);
    fieldOf(row, field::XMin) = Value::text(attributes.xMinText);
    fieldOf(row, field::Kind) = Value::int16(static_cast<std::int16_t>(n.kind));
    fieldOf(row, field::Reserved9) = Value::int16(0);
    fieldOf(row, field::TokenCount) = Value::int16(static_cast<std::int16_t>(n.tokens.size()));
    // Token i goes into field Expression + i from the second token on; the first token's field,
    // Expression itself, receives the whole evaluator text instead. With 3 tokens, Expression + 1
    // and Expression + 2 are written and TokenCount is 3.
    for (std::size_t i = 1; i < n.tokens.size(); ++i) {
        const WrittenToken& t = n.tokens[i];
        fieldOf(row, field::Expression + static_cast<int>(i)) = t.isNumber ? Value::real(t.number) : Value::text(t.text);
    }
    // An expression that is one number is stored as a number; expressionText turns it back into
    // its number text.
    fieldOf(row, field::Expression) = n.loneNumber ? Value::real(*n.loneNumber) : Value::text(n.expression);
    fieldOf(row, field::Text) = Value::text(n.display);
    return {};
}

void parseFunction(ItemTable& table, int row, std::int16_t hidden, float colour, std::int16_t width,
               const std::string& xMaxText, const std::string& xMinText, const std::string& /*reserved1*/,
               const std::string& /*reserved2*/, float a, const std::string& expression)
{
    RowValues values;
    // The whole row is copied out, so fields after the last token keep what the table held.
    for (int f = 1; f <= kFields; ++f) values[static_cast<std::size_t>(f - 1)] = table.at(row, f);
    normaliseFunction(values, FunctionAttributes{hidden, colour, width, xMaxText, xMinText, a}, expression);
    for (int f = 1; f <= kFields; ++f) table.at(row, f) = values[static_cast<std::size_t>(f - 1)];
}

std::string expressionText(const Value& field11)
{
    return field11.isNumber() ? formatNumber(field11.number()) : field11.textValue();
}

std::string earlierEvaluatorText(std::string_view display, float a)
{
    // Lowercased first, so names and the letters x, a, e and pi match in any case.
    std::string lower(display);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string out;
    for (std::size_t i = 0; i < lower.size();) {
        const std::string_view rest = std::string_view(lower).substr(i);
        std::size_t length = 1;
        if (const auto f = functionAt(rest)) {
            // A function name is copied whole with the length functionAt gives, so its letters are
            // never read as e, a or x.
            length = static_cast<std::size_t>(f->second);
            out += rest.substr(0, length);
        } else if (const std::size_t n = numberLength(rest)) {
            length = n;
            out += rest.substr(0, length);
        } else if (rest.starts_with("pi")) {
            length = 2;
            out += kPiText;
        } else if (rest[0] == 'e') {
            out += kEText;
        } else if (rest[0] == 'a') {
            out += "(" + formatNumber(a) + ")";
        } else if (rest[0] == 'x') {
            out += "xx";
        } else {
            out += rest[0];
        }
        // Every case not setting length moves on by one character.
        i += length;
    }
    return out;
}

bool sameFunction(std::string_view evaluator, std::string_view other)
{
    const ParseOptions options{true, true};
    const std::optional<ExprTree> a = parseExpression(evaluator, options);
    const std::optional<ExprTree> b = parseExpression(other, options);
    // The trees are compared node by node at the same positions, so both must have the same shape.
    if (!a || !b || a->nodes.size() != b->nodes.size()) return false;
    for (std::size_t i = 0; i < a->nodes.size(); ++i) {
        const ExprNode &p = a->nodes[i], &q = b->nodes[i];
        if (p.kind != q.kind || p.left != q.left || p.right != q.right) return false;
        if (p.kind == ExprNode::Kind::Call && p.function != q.function) return false;
        // Numbers match within a relative 1e-7: 3.1415926 against pi differs by about 5.4e-8,
        // under 1e-7 times 3.14, so they match.
        if (p.kind == ExprNode::Kind::Number && p.value != q.value &&
            !(std::abs(p.value - q.value) <= 1e-7 * std::max(std::abs(p.value), std::abs(q.value))))
            return false;
    }
    return true;
}

bool evaluatorMatchesDisplay(const Value& field11, const std::string& display, float a)
{
    const std::string stored = expressionText(field11);
    const NormalisedFunction today = normaliseExpression(display, a);
    // Today's reading is tried first; a display text it refuses, or one it reads differently,
    // falls back to the earlier reading.
    if (today.accepted && sameFunction(stored, today.expression)) return true;
    return sameFunction(stored, earlierEvaluatorText(display, a));
}

CompiledExpression compileRow(const ItemTable& table, int row)
{
    const std::optional<CompiledExpression> c =
        CompiledExpression::compile(expressionText(table.at(row, field::Expression)));
    // A failed compile gives a default CompiledExpression, which never has a value.
    return c ? *c : CompiledExpression();
}

std::optional<double> evaluateItemAt(const ItemTable& table, int row, double x)
{
    // A non-finite x is refused before compiling; this compiles the row on every call, so for many
    // x call compileRow once.
    if (!std::isfinite(x)) return std::nullopt;
    return compileRow(table, row).valueAt(x);
}

}  // namespace zel
