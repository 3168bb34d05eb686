/*
 * Builds and edits polyline rows held as RowValues before they are stored. PolylineDraft appends
 * coordinates field by field as segments are drawn and keeps the segment text current, and finish
 * stamps the attributes. changeSegment rewrites one segment's four fields as typed. The vertex
 * readers follow the same stopping rule as the table's readers, so the dialog counts segments and
 * rebuilds text just as the drawing will read them.
 */
#include "document/item_fields.h"
#include "document/polyline_row.h"

#include "core/number_text.h"

namespace zel {

std::string polylineText(const std::vector<Vertex>& vertices)
{
    std::string text = "Line:";
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // An empty vertex list gives just "Line:".
        if (i > 0) text += "-";
        text += '(';
        text += formatNumber(vertices[i].x);
        text += ',';
        text += formatNumber(vertices[i].y);
        text += ')';
    }
    return text;
}

int vertexListEnd(const RowValues& row)
{
    int f = field::FirstVertex;
    while (f <= field::LastVertexField) {
        const Value& v = fieldOf(row, f);
        if (v.noValue() || !v.numeric()) break;
        ++f;
    }
    return f;
}

std::vector<Vertex> polylineVertices(const RowValues& row)
{
    const int end = vertexListEnd(row);
    std::vector<Vertex> out;
    for (int f = field::FirstVertex; f + 1 < end; f += 2) out.push_back({fieldOf(row, f).number(), fieldOf(row, f + 1).number()});
    return out;
}

void writePolylineAttributes(RowValues& row, const PolylineAttributes& attributes, int entryCount)
{
    fieldOf(row, field::Kind) = Value::int16(kindNumber(ItemKind::Polyline));
    fieldOf(row, field::Used) = Value::int16(static_cast<std::int16_t>(entryCount));
    fieldOf(row, field::Hide) = Value::int16(attributes.hidden ? 1 : 0);
    fieldOf(row, field::Color) = Value::int32(static_cast<std::int32_t>(attributes.colour));
    fieldOf(row, field::DrawWidth) = Value::real(attributes.width);
}

PolylineDraft::PolylineDraft(RowValues row) : row_(std::move(row)), nextField_(field::FirstVertex) {}

void PolylineDraft::store(double v)
{
    // Each coordinate goes to the field after the previous one, so the fields fill in call order.
    fieldOf(row_, nextField_) = Value::real(v);
    ++nextField_;
}

void PolylineDraft::addFirstSegment(double x1, double y1, double x2, double y2)
{
    for (double v : {x1, y1, x2, y2}) store(v);
    // The count is set, not added to, so this call must open a fresh draft.
    vertices_ = 2;
    fieldOf(row_, field::Kind) = Value::int16(kindNumber(ItemKind::Polyline));
    fieldOf(row_, field::Text) = Value::text(polylineText({{x1, y1}, {x2, y2}}));
}

void PolylineDraft::addSegment(double x2, double y2)
{
    store(x2);
    store(y2);
    ++vertices_;
    fieldOf(row_, field::Kind) = Value::int16(kindNumber(ItemKind::Polyline));
    // The text is extended rather than rebuilt, so it only stays right when addFirstSegment ran
    // first.
    fieldOf(row_, field::Text) = Value::text(fieldOf(row_, field::Text).textValue() + "-(" + formatNumber(x2) + "," +
                                        formatNumber(y2) + ")");
}

void PolylineDraft::finish(const PolylineAttributes& attributes, int entryCount)
{
    writePolylineAttributes(row_, attributes, entryCount);
}

void changeSegment(RowValues& row, int segment, const SegmentTexts& texts)
{
    // Segment 3 starts at FirstVertex + 4 and writes four fields up to FirstVertex + 7.
    const int first = field::FirstVertex + 2 * (segment - 1);
    // Segment numbers below 1, and segments whose last field would pass LastVertexField, leave the
    // row unchanged.
    if (segment < 1 || first + 3 > field::LastVertexField) return;
    fieldOf(row, first) = Value::text(texts.x1);
    fieldOf(row, first + 1) = Value::text(texts.y1);
    fieldOf(row, first + 2) = Value::text(texts.x2);
    fieldOf(row, first + 3) = Value::text(texts.y2);
    // The rebuilt text reads the vertices back through the numeric test, so a typed text that
    // fails it ends the vertex list at that field.
    fieldOf(row, field::Text) = Value::text(polylineText(polylineVertices(row)));
}

int segmentCount(const RowValues& row)
{
    const int end = vertexListEnd(row);
    // Two vertices fill fields 11 to 14, so end is 15 and (15 - 10) / 2 - 1 gives 1. Three
    // vertices give end 17 and 2 segments. An empty list gives end 11 and -1, which is raised to
    // 1.
    const int segments = (end - 10) / 2 - 1;
    return segments < 1 ? 1 : segments;
}

}  // namespace zel
