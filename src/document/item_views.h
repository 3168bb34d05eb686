#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/item_table.h"
#include "document/polyline.h"
#include "document/polyline_row.h"

namespace zel {

// Typed, read-only views of one row of the item table. The field numbers
// stay inside the document; editors, the list window and the calculator
// read an item through these names. A view holds a reference to the table:
// it is valid until the table changes.

// What every item has: the hidden flag, colour, width, kind and text.
class ItemView {
public:
    ItemView(const ItemTable& table, int row) : table_(table), row_(row) {}

    int row() const { return row_; }
    int kind() const { return table_.kind(row_); }
    bool hidden() const { return table_.hidden(row_); }
    int hideFlag() const { return table_.hideFlag(row_); }  // 0 drawn, 1 hidden, or whatever a file held
    std::uint32_t color() const { return table_.color(row_); }
    double width() const { return table_.drawWidth(row_); }
    std::string widthText() const { return table_.at(row_, field::DrawWidth).displayText(); }
    std::string text() const { return table_.text(row_); }  // field 138: display, equation or segment text
    std::string listLine() const { return table_.listLine(row_); }

    bool isFunction() const { return isFunctionKind(kind()); }
    bool isConic() const { return isConicKind(kind()); }
    bool isPolyline() const { return kind() == KindPolyline; }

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
    std::string constAText() const { return table_.at(row_, field::ConstA).displayText(); }
    std::string xMaxText() const { return table_.xMax(row_); }      // "----" when unbounded
    std::string xMinText() const { return table_.xMin(row_); }
};

// Circle, ellipse, hyperbolas and parabolas: kinds 11-16.
class ConicItem : public ItemView {
public:
    using ItemView::ItemView;
    double a() const { return number(field::ConicA); }
    double b() const { return number(field::ConicB); }
    double r() const { return number(field::ConicR); }  // also p of a parabola
    double shiftX() const { return number(field::ConicShiftX); }
    double shiftY() const { return number(field::ConicShiftY); }
    bool guides() const { return number(field::ConicGuides) != 0; }  // directrix or asymptotes
    std::string equationText() const { return text(); }
    // The parameters as the conic dialog shows them (r as a single).
    std::string aText() const { return table_.at(row_, field::ConicA).displayText(); }
    std::string bText() const { return table_.at(row_, field::ConicB).displayText(); }
    std::string rText() const { return table_.at(row_, field::ConicR).displayText(); }
    std::string shiftXText() const { return table_.at(row_, field::ConicShiftX).displayText(); }
    std::string shiftYText() const { return table_.at(row_, field::ConicShiftY).displayText(); }

private:
    double number(int f) const { return table_.at(row_, f).number(); }
};

// A chain of straight segments: kind 20.
class PolylineItem : public ItemView {
public:
    using ItemView::ItemView;
    std::vector<Vertex> vertices() const { return polylineVertices(table_, row_); }
    std::string segmentText() const { return text(); }
    // The segments the polyline dialog offers (at least 1), and segment k's
    // points as stored (a number as its number text, a typed text as typed).
    int segmentCount() const
    {
        const int segments = (vertexListEnd(table_, row_) - 10) / 2 - 1;
        return segments < 1 ? 1 : segments;
    }
    SegmentTexts segment(int k) const
    {
        const int first = field::FirstVertex + 2 * (k - 1);
        const auto textOf = [&](int f) { return f <= kFields ? table_.at(row_, f).displayText() : std::string(); };
        return {textOf(first), textOf(first + 1), textOf(first + 2), textOf(first + 3)};
    }
};

// A function row an editor built: accepted by the normaliser (field 1 is 1).
bool isAcceptedFunctionRow(const RowValues& row);

}  // namespace zel
