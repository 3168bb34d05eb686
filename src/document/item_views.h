#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/item_table.h"
#include "document/polyline.h"
#include "document/polyline_row.h"
#include "engine/compiled_expression.h"

namespace zel {

// Typed, read-only views of one row of the item table. The field numbers
// stay inside the document; editors, the list window, the plot code and the
// calculator read an item through these names. A view holds a reference to
// the table: it is valid until the table changes.

// What every item has: the hidden flag, colour, width, kind and text.
class ItemView {
public:
    ItemView(const ItemTable& table, int row) : table_(table), row_(row) {}

    int row() const { return row_; }
    ItemKind kind() const { return table_.kind(row_); }
    bool hidden() const { return table_.hidden(row_); }
    int hideFlag() const { return table_.hideFlag(row_); }  // 0 drawn, 1 hidden, or whatever a file held
    std::uint32_t color() const { return table_.color(row_); }
    double width() const { return table_.widthBox(row_); }
    std::string widthText() const;
    std::string text() const { return table_.text(row_); }  // display, equation or segment text
    std::string listLine() const { return table_.listLine(row_); }

    bool isFunction() const { return isFunctionKind(kind()); }
    bool isConic() const { return isConicKind(kind()); }
    bool isPolyline() const { return kind() == ItemKind::Polyline; }
    bool isPoint() const { return kind() == ItemKind::Point; }

    // The colour field as stored, with its tag (color() reads it as RGB).
    const Value& storedColor() const;

protected:
    const ItemTable& table_;
    int row_;
};

// y = f(x): kinds 0-3.
class FunctionItem : public ItemView {
public:
    using ItemView::ItemView;
    std::string displayText() const { return text(); }              // without "y="
    std::string evaluatorText() const { return table_.expression(row_); }
    int tokenCount() const { return table_.tokenCount(row_); }
    double constA() const { return table_.constA(row_); }
    std::string constAText() const;
    std::string xMaxText() const { return table_.xMax(row_); }      // "----" when unbounded
    std::string xMinText() const { return table_.xMin(row_); }

    // The ends of the x range where their texts read as numbers; no value
    // for an open end.
    std::optional<double> xMin() const;
    std::optional<double> xMax() const;
    // The evaluator text compiled (the constant a is already in it); an
    // expression that does not compile gives one without a value anywhere.
    CompiledExpression compiled() const;
};

// Circle, ellipse, hyperbolas and parabolas: kinds 11-16. The raw numbers
// a, b, r and the shift as stored, and what they mean for each kind.
class ConicItem : public ItemView {
public:
    using ItemView::ItemView;
    double a() const;
    double b() const;
    double r() const;  // also p of a parabola
    double shiftX() const;
    double shiftY() const;
    bool guides() const;  // the directrix or asymptotes flag is set (not 0)
    std::string equationText() const { return text(); }
    // The parameters as the conic dialog shows them (r as a single).
    std::string aText() const;
    std::string bText() const;
    std::string rText() const;
    std::string shiftXText() const;
    std::string shiftYText() const;

    // The centre of a circle (a, b), of an ellipse or hyperbola (the
    // shift); the vertex of a parabola (the shift).
    double centreX() const { return kind() == ItemKind::Circle ? a() : shiftX(); }
    double centreY() const { return kind() == ItemKind::Circle ? b() : shiftY(); }
    // The radius of a circle and the semi-axes of an ellipse or hyperbola,
    // by their absolute values.
    double radius() const;
    double semiAxisA() const;
    double semiAxisB() const;
    // The parameter p of a parabola; its sign gives the side it opens to.
    double p() const { return r(); }
    // The directrix or the asymptotes are drawn: the flag is exactly 1.
    bool guidesDrawn() const;
    // The vertices are marked: the mark field holds the number 1 (a conic
    // stored before the choice existed holds nothing there).
    bool verticesMarked() const;

private:
    double number(int fieldNo) const;
};

// A chain of straight segments: kind 20.
class PolylineItem : public ItemView {
public:
    using ItemView::ItemView;
    std::vector<Vertex> vertices() const { return polylineVertices(table_, row_); }
    std::string segmentText() const { return text(); }
    // The segments the polyline dialog offers (at least 1), and segment k's
    // points as stored (a number as its number text, a typed text as typed).
    int segmentCount() const;
    SegmentTexts segment(int k) const;

    // The first two vertices read as numbers whatever the fields hold (a
    // text that is no number counts as 0): the first segment is always
    // drawn, even when the vertex list ends before it.
    std::array<Vertex, 2> firstSegment() const;
};

// A point: kind 30. Its coordinates as typed and their values, its label.
class PointItem : public ItemView {
public:
    using ItemView::ItemView;
    std::string xText() const;
    std::string yText() const;
    // The values; no value when a field read from a file holds no number.
    std::optional<double> x() const;
    std::optional<double> y() const;
    std::string label() const;
};

// A function row an editor built: accepted by the normaliser (field 1 is 1).
bool isAcceptedFunctionRow(const RowValues& row);

}  // namespace zel
