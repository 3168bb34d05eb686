#pragma once

// A polyline item's row as the polyline dialog builds and changes it.

#include <cstdint>
#include <string>
#include <vector>

#include "document/item_table.h"
#include "document/polyline.h"

namespace zel {

// Fields 11-136 hold the coordinates of at most 63 vertices.
constexpr int kMaxVertices = 63;

// The segment text: "Line:(x1,y1)-(x2,y2)" and "-(x,y)" per further vertex.
std::string polylineText(const std::vector<Vertex>& vertices);

// The vertex list of a row, read as the table's own reader does.
int vertexListEnd(const RowValues& row);
std::vector<Vertex> polylineVertices(const RowValues& row);

// The attributes a polyline takes when it is finished or changed: kind 20,
// used (the list's entry count), hidden, colour and width.
struct PolylineAttributes {
    bool hidden = false;
    std::uint32_t colour = 0;
    double width = 1;
};
void writePolylineAttributes(RowValues& row, const PolylineAttributes& attributes, int entryCount);

// A new polyline, one segment at a time: the first segment stores both its
// points, every further one its end point; the coordinates go to the next
// free field, starting at 11. The kind is set with the first segment.
class PolylineDraft {
public:
    explicit PolylineDraft(RowValues row);

    int vertexCount() const { return vertices_; }
    bool started() const { return vertices_ > 0; }
    // One more segment would need a 64th vertex.
    bool full() const { return vertices_ >= kMaxVertices; }
    // The field of the next coordinate.
    int nextField() const { return nextField_; }

    void addFirstSegment(double x1, double y1, double x2, double y2);
    void addSegment(double x2, double y2);
    void finish(const PolylineAttributes& attributes, int entryCount);

    const RowValues& row() const { return row_; }

private:
    void store(double v);

    RowValues row_;
    int nextField_;
    int vertices_ = 0;
};

// Change mode: segment k (1-based) of a row runs from vertex k to vertex
// k + 1. The four coordinates are stored as typed; the text is rebuilt
// from every vertex.
struct SegmentTexts {
    std::string x1, y1, x2, y2;
};
void changeSegment(RowValues& row, int segment, const SegmentTexts& texts);
// The number of segments the dialog offers for a row (at least 1).
int segmentCount(const RowValues& row);

}  // namespace zel
