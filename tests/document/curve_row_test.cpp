/*
 * Checks the free-form curve items. readCurve turns a typed text into a CurveReading, and
 * writeCurveRow stores that reading, the typed text and the look attributes in a blank row. The
 * tests follow such rows through ItemTable list lines, CurveItem reading, a round trip through
 * document text, a refused unknown kind number, undo and redo in DrawingDocument, and a row whose
 * kind number does not fit its text.
 */
#include "document/curve_row.h"
#include "document/document_file.h"
#include "document/drawing_document.h"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

// EXPECT, not ASSERT, so a failed reading is reported while a row is still written and returned;
// the default attributes give the plain look.
RowValues curveRow(const std::string& typed, const CurveAttributes& attributes = {})
{
    const CurveReading reading = readCurve(typed, attributes.a);
    EXPECT_TRUE(reading.ok) << typed << ": " << reading.problem;
    RowValues row = DrawingDocument::blankRow();
    writeCurveRow(row, reading, typed, attributes);
    return row;
}

struct StoredCase {
    const char* typed;
    ItemKind kind;
    const char* listLine;
};

TEST(CurveRow, EachKindIsStoredWithItsNumberTextAndReading)
{
    const StoredCase cases[] = {
        {"x^2/9+y^2/4=1", ItemKind::ImplicitCurve, "x^2/9+y^2/4=1"},
        {"x=cos t; y=sin t", ItemKind::ParametricCurve, "x=cos(t)，y=sin(t)（0≤t≤2π）"},
        {"r=1+cosθ", ItemKind::PolarCurve, "r=1+cos(θ)（0≤θ≤2π）"},
        {"y>2x-1; x+y<=4", ItemKind::InequalityRegion, "y>2*x-1，x+y≤4"},
    };
    for (const StoredCase& c : cases) {
        ItemTable t;
        t.setRow(1, curveRow(c.typed));
        // setRow alone leaves no list line; appendItemLine adds the line that listLine(1) reads.
        t.appendItemLine();
        EXPECT_EQ(t.kind(1), c.kind) << c.typed;
        EXPECT_EQ(t.listLine(1), c.listLine) << c.typed;
        const CurveItem item(t, 1);
        EXPECT_EQ(item.typedText(), c.typed);
        // Reading the stored row again must give the same kind, so what was stored is enough to
        // draw the curve without the first reading.
        const CurveReading again = item.reading();
        EXPECT_TRUE(again.ok) << c.typed;
        EXPECT_EQ(curveItemKind(again.kind), c.kind);
    }
}

TEST(CurveRow, SavedAndReadBackUnchanged)
{
    ItemTable t;
    t.clearAll();
    CurveAttributes look;
    look.colour = 255;
    look.width = 3;
    look.hidden = 1;
    look.a = 2.5f;
    look.t0Text = "0";
    look.t1Text = "3.14159265358979";
    // The look is shared by all four rows: a = 2.5 for the circle, and a t range of 0 to about pi,
    // which both the parametric row and the polar row with its own θ range read back.
    const char* const texts[] = {"x^2+y^2=a", "x=2cos t; y=sin t", "r=sin3θ; 0<=θ<=pi", "x+y<=4; x>=0; y>=0"};
    for (const char* typed : texts) {
        t.setRow(t.count() + 1, curveRow(typed, look));
        t.appendItemLine();
    }
    const std::string bytes = documentText(t);
    ItemTable back;
    const DocumentResult r = readDocument(bytes, back);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(back, t);
    EXPECT_EQ(documentText(back), bytes);
    const CurveItem polar(back, 3);
    const auto [t0, t1] = polar.parameterRange(polar.reading());
    EXPECT_DOUBLE_EQ(t0, 0);
    EXPECT_NEAR(t1, 3.14159265358979, 1e-12);
    const CurveItem parametric(back, 2);
    const auto [p0, p1] = parametric.parameterRange(parametric.reading());
    EXPECT_DOUBLE_EQ(p0, 0);  // from the range fields
    EXPECT_NEAR(p1, 3.14159265358979, 1e-12);
}

// A reader refuses a row whose kind number it does not know, naming the
// line; readers that came before the curve kinds refuse 40-43 this way.
TEST(CurveRow, AKindNumberTheReaderDoesNotKnowIsRefusedWithItsLine)
{
    ItemTable t;
    t.setRow(1, curveRow("x^2+y^2=1"));
    t.appendItemLine();
    std::string bytes = documentText(t);
    // An implicit curve stores kind 40, on a line of its own; 44 is a number the reader does not
    // know.
    const std::string kindLine = "\r\n40\r\n";
    const std::size_t at = bytes.find(kindLine);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, kindLine.size(), "\r\n44\r\n");
    ItemTable back;
    const DocumentResult r = readDocument(bytes, back);
    EXPECT_EQ(r.error, DocumentError::BadAttribute);
    EXPECT_EQ(r.message, "第 10 行的类型不是有效的数。");
}

TEST(CurveRow, AddedUndoneAndRedoneLikeAnyItem)
{
    DrawingDocument document;
    ASSERT_TRUE(document.add(curveRow("xy=1")));
    ASSERT_EQ(document.count(), 1);
    EXPECT_EQ(document.item(1).kind(), ItemKind::ImplicitCurve);
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.count(), 0);
    ASSERT_TRUE(document.redo());
    // The list line is written from the reading, so the typed "xy" shows as "x*y".
    EXPECT_EQ(document.lines().at(0), "x*y=1");
}

TEST(CurveRow, ARowWhoseTextIsNotItsKindDoesNotRead)
{
    ItemTable t;
    RowValues row = curveRow("x^2+y^2=1");
    // Field 8 holds the kind, at index 7 of the zero-based row; an implicit text under the polar
    // kind number must not read.
    row[static_cast<std::size_t>(8 - 1)] = Value::int16(kindNumber(ItemKind::PolarCurve));
    t.setRow(1, row);
    t.appendItemLine();
    EXPECT_FALSE(CurveItem(t, 1).reading().ok);
}

}  // namespace
}  // namespace zel
