/*
 * Fills rows of the item table by name from plain structs, choosing the value tag each field is
 * stored with (16-bit, 32-bit, single, double or text). Each writer sets only its own fields, so a
 * row is built by writeLook plus the writer for its kind.
 */
#include "document/item_rows.h"
#include "document/item_fields.h"

namespace zel {

void writeLook(RowValues& row, const ItemLook& look)
{
    fieldOf(row, field::Used) = Value::int16(static_cast<std::int16_t>(look.used));
    // Hide is written as 0 here, so a row built with writeLook is drawn.
    fieldOf(row, field::Hide) = Value::int16(0);
    fieldOf(row, field::Color) = Value::int32(static_cast<std::int32_t>(look.color));
    fieldOf(row, field::DrawWidth) = Value::real(look.width);
    fieldOf(row, field::Kind) = Value::int16(static_cast<std::int16_t>(kindNumber(look.kind)));
    fieldOf(row, field::Text) = Value::text(look.text);
}

void writeFunction(RowValues& row, const FunctionFields& fields)
{
    fieldOf(row, field::ConstA) = Value::single(fields.a);
    fieldOf(row, field::XMax) = Value::text(fields.xMaxText);
    fieldOf(row, field::XMin) = Value::text(fields.xMinText);
    fieldOf(row, field::Expression) = Value::text(fields.expression);
}

void writeConic(RowValues& row, const ConicFields& fields)
{
    fieldOf(row, field::ConicA) = Value::real(fields.a);
    fieldOf(row, field::ConicB) = Value::real(fields.b);
    fieldOf(row, field::ConicR) = Value::single(fields.r);
    fieldOf(row, field::ConicShiftX) = Value::real(fields.shiftX);
    fieldOf(row, field::ConicShiftY) = Value::real(fields.shiftY);
    fieldOf(row, field::ConicGuides) = Value::int16(fields.guides);
    // When the flag is unset, the field keeps whatever the row already held.
    if (fields.vertexMarks) fieldOf(row, field::ConicVertexMarks) = Value::int16(1);
}

void writePoint(RowValues& row, const PointFields& fields)
{
    // A coordinate with no value is stored as an empty text instead of a number.
    const auto number = [](const std::optional<double>& v) { return v ? Value::real(*v) : Value::text({}); };
    fieldOf(row, field::PointXText) = Value::text(fields.xText);
    fieldOf(row, field::PointYText) = Value::text(fields.yText);
    fieldOf(row, field::PointX) = number(fields.x);
    fieldOf(row, field::PointY) = number(fields.y);
    fieldOf(row, field::PointLabel) = Value::text(fields.label);
}

void writeVertices(RowValues& row, const std::vector<Vertex>& vertices)
{
    int f = field::FirstVertex;
    for (const Vertex& v : vertices) {
        // Stops when a pair would not fit: the last pair fills fields 135 and 136, so at most 63
        // vertices are written, and f then stands at 137.
        if (f + 1 > field::LastVertexField) break;
        fieldOf(row, f++) = Value::real(v.x);
        fieldOf(row, f++) = Value::real(v.y);
    }
    // The empty text at f ends the vertex list; with no vertices it lands in field 11.
    fieldOf(row, f) = Value::text("");
}

}  // namespace zel
