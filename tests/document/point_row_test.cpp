/*
 * These tests cover point items from typed text to stored file. checkPoint turns the typed x, y
 * and label into PointParameters, or into a problem that names the failing box. writePointRow
 * stores the parameters in a row, and nextPointLabel chooses the next free letter label.
 * DrawingDocument adds, changes, undoes and redoes rows and tells its subscribers about each step.
 * documentText and readDocument carry points through a file, and a reader that does not accept the
 * point kind refuses them.
 */
#include "document/point_row.h"
#include "document/document_file.h"
#include "document/drawing_document.h"
#include "document/item_fields.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zel {
namespace {

// Passes "Q" as the free label, records a failure without stopping the test, and returns default
// parameters so the caller can go on.
PointParameters accepted(const std::string& x, const std::string& y, const std::string& label = "")
{
    const PointCheck check = checkPoint({x, y, label, false, 0}, "Q");
    EXPECT_TRUE(check.parameters.has_value()) << x << ", " << y << ", " << label;
    return check.parameters.value_or(PointParameters{});
}

// The point takes the document's next free label and the number count + 1. The parameters are
// dereferenced without a check, so callers must pass texts that checkPoint accepts.
RowValues pointRow(const DrawingDocument& d, const std::string& x, const std::string& y, const std::string& label = "")
{
    const PointCheck check = checkPoint({x, y, label, false, 0}, nextPointLabel(d.table()));
    RowValues row = d.newRow();
    // The arguments after the parameters are the hide flag, the colour and the used number, as the
    // checks in PointRowTest show.
    writePointRow(row, *check.parameters, false, 0xff0000, d.count() + 1);
    return row;
}

TEST(PointCheckTest, CoordinatesAreNumbersOrConstantExpressions)
{
    const double pi = std::acos(-1.0);
    struct Case {
        const char* x;
        const char* y;
        double vx, vy;
    };
    // The cases cover a constant expression, surrounding blanks, implied multiplication (2pi), the
    // √ sign, exponent notation and negative zero.
    for (const Case& c : {Case{"pi/3", "0", pi / 3, 0}, Case{" sqr(2) ", "-1.5", std::sqrt(2.0), -1.5},
                          Case{"2pi/3", "√3/2", 2 * pi / 3, std::sqrt(3.0) / 2}, Case{"1E+05", "-0", 1e5, 0}}) {
        const PointParameters p = accepted(c.x, c.y);
        EXPECT_NEAR(p.x, c.vx, 1e-12) << c.x;
        EXPECT_NEAR(p.y, c.vy, 1e-12) << c.y;
        EXPECT_EQ(p.label, "Q");  // an empty label takes the free one
    }
    EXPECT_EQ(accepted("sqr(2)", "0").xText, "sqr(2)");  // kept as typed, blanks dropped
}

TEST(PointCheckTest, TheFirstFailedCheckNamesItsBox)
{
    struct Case {
        const char* x;
        const char* y;
        const char* label;
        PointBox box;
    };
    // Each case fails in one box. The failures are an empty x, a variable in x, division by zero,
    // a word as y, sqr(-1) with no real value, a nine-character label and a label containing a
    // quote.
    for (const Case& c : {Case{"", "0", "", PointBox::X}, Case{"x+1", "0", "", PointBox::X},
                          Case{"1/0", "0", "", PointBox::X}, Case{"1", "abc", "", PointBox::Y},
                          Case{"1", "sqr(-1)", "", PointBox::Y}, Case{"1", "2", "ABCDEFGHI", PointBox::Label},
                          Case{"1", "2", "A\"", PointBox::Label}}) {
        const PointCheck check = checkPoint({c.x, c.y, c.label, false, 0}, "A");
        ASSERT_FALSE(check.parameters) << c.x << " " << c.y << " " << c.label;
        // The problem names only the box that failed first and always carries a message.
        EXPECT_EQ(check.problem->box, c.box) << c.x << " " << c.y << " " << c.label;
        EXPECT_FALSE(check.problem->text.empty());
    }
    // Eight characters, Chinese ones counted as one each, are allowed.
    EXPECT_TRUE(checkPoint({"1", "2", "顶点ABCDEF", false, 0}, "A").parameters);
}

TEST(PointRowTest, TheRowHoldsTypedTextsValuesLabelAndListLine)
{
    PointParameters p = accepted("pi/3", "0", "P");
    RowValues row = DrawingDocument::blankRow();
    // Passing true as the hide flag stores Hide as 1, and the used number 3 goes into Used.
    writePointRow(row, p, true, 0x00ff40, 3);
    EXPECT_EQ(fieldOf(row, field::Used), Value::int16(3));
    EXPECT_EQ(fieldOf(row, field::Hide), Value::int16(1));
    EXPECT_EQ(fieldOf(row, field::Color), Value::int32(0x00ff40));
    EXPECT_EQ(fieldOf(row, field::Kind), Value::int16(kindNumber(ItemKind::Point)));
    EXPECT_EQ(fieldOf(row, field::PointXText), Value::text("pi/3"));
    EXPECT_EQ(fieldOf(row, field::PointYText), Value::text("0"));
    EXPECT_EQ(fieldOf(row, field::PointX), Value::real(std::acos(-1.0) / 3));
    EXPECT_EQ(fieldOf(row, field::PointY), Value::real(0));
    EXPECT_EQ(fieldOf(row, field::PointLabel), Value::text("P"));
    // The list line starts with "点 P(", and its coordinate forms are checked below.
    EXPECT_EQ(fieldOf(row, field::Text).textValue().rfind("点 P(", 0), 0u);
    // Coordinates in their exact forms where the value has one.
    const double pi = std::acos(-1.0);
    // When no exact form is found, a value is written to six significant digits: 1.23456789
    // becomes 1.23457. Values with an exact form keep it, so 0.1 becomes 1/10 and 1.5 becomes 3/2.
    const struct {
        double x, y;
        const char* line;
    } lines[] = {
        {1.5, -2, "点 A(3/2, -2)"},
        {pi / 3, 0, "点 A(π/3, 0)"},
        {std::sqrt(2.0) / 2, -std::sqrt(3.0), "点 A(√2/2, -√3)"},
        {1.23456789, 0.1, "点 A(1.23457, 1/10)"},
    };
    for (const auto& l : lines) EXPECT_EQ(pointListLine("A", l.x, l.y), l.line);
}

TEST(PointRowTest, LabelsRunThroughTheAlphabetSkippingUsedOnes)
{
    DrawingDocument d;
    EXPECT_EQ(nextPointLabel(d.table()), "A");
    // The first point takes A, and the second asks for C explicitly.
    d.add(pointRow(d, "1", "1"));
    d.add(pointRow(d, "2", "2", "C"));
    EXPECT_EQ(d.point(1).label(), "A");
    EXPECT_EQ(nextPointLabel(d.table()), "B");
    d.add(pointRow(d, "3", "3"));
    EXPECT_EQ(d.point(3).label(), "B");
    EXPECT_EQ(nextPointLabel(d.table()), "D");  // C is taken
    // After A, C and B, the 23 new points take D through Z, so point 26 is Z. Once Z is used, the
    // labels continue with A1.
    for (int i = 0; i < 23; ++i) d.add(pointRow(d, "0", "0"));
    EXPECT_EQ(d.point(26).label(), "Z");
    EXPECT_EQ(nextPointLabel(d.table()), "A1");
}

TEST(PointRowTest, APinnedPointKeepsItsValueAsTypedText)
{
    DrawingDocument d;
    // pinnedPoint builds parameters from numeric values, takes the next free label, and writes
    // texts that checkPoint reads back to within 1e-14.
    const PointParameters p = pinnedPoint(d.table(), std::acos(-1.0) / 2, -1);
    EXPECT_EQ(p.label, "A");
    EXPECT_EQ(p.yText, "-1");
    const PointCheck again = checkPoint({p.xText, p.yText, p.label, false, 0}, "A");
    ASSERT_TRUE(again.parameters);
    EXPECT_NEAR(again.parameters->x, std::acos(-1.0) / 2, 1e-14);
}

// The subscriber records each change kind in order. Add and change report Added and Changed, and
// every undo or redo reports Restored, which gives four Restored here.
TEST(PointDocumentTest, AddUndoRedoAndChangeGoThroughTheDocument)
{
    DrawingDocument d;
    std::vector<DrawingChange::Kind> heard;
    d.subscribe([&](const DrawingChange& c) { heard.push_back(c.kind); });
    ASSERT_TRUE(d.add(pointRow(d, "pi/3", "0")));
    EXPECT_EQ(d.count(), 1);
    EXPECT_TRUE(d.item(1).isPoint());
    EXPECT_EQ(d.lines().front().rfind("点 A(", 0), 0u);
    RowValues moved = d.row(1);
    // The row is rewritten in place with label M and new coordinates, and keeps its used number
    // d.count().
    writePointRow(moved, accepted("1", "2", "M"), false, 0xff, d.count());
    d.change(1, moved);
    EXPECT_EQ(d.lines().front(), "点 M(1, 2)");
    ASSERT_TRUE(d.undo());
    EXPECT_EQ(d.point(1).label(), "A");
    ASSERT_TRUE(d.undo());
    EXPECT_TRUE(d.empty());
    ASSERT_TRUE(d.redo());
    ASSERT_TRUE(d.redo());
    EXPECT_EQ(d.lines().front(), "点 M(1, 2)");
    EXPECT_EQ(*d.point(1).x(), 1);
    EXPECT_EQ(heard, (std::vector<DrawingChange::Kind>{DrawingChange::Kind::Added, DrawingChange::Kind::Changed,
                                                       DrawingChange::Kind::Restored, DrawingChange::Kind::Restored,
                                                       DrawingChange::Kind::Restored,
                                                       DrawingChange::Kind::Restored}));
}

// A reader that knows every kind but the point, as the release before points did.
bool knowsNoPoints(ItemKind kind) { return isKnownKind(kind) && kind != ItemKind::Point; }

// Reading the text back must reproduce every field and list line, and writing it again must give
// the same text.
TEST(PointFileTest, PointsReadBackAndAnEarlierReaderRefusesThem)
{
    DrawingDocument d;
    d.add(pointRow(d, "pi/3", "sqr(2)"));
    d.add(pointRow(d, "-1", "2", "顶"));
    const std::string text = documentText(d.table());

    ItemTable read;
    const DocumentResult r = readDocument(text, read);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(read.lines(), d.lines());
    for (int row = 1; row <= 2; ++row)
        for (int f = 1; f <= kFields; ++f) EXPECT_EQ(read.at(row, f), d.table().at(row, f)) << row << ":" << f;
    EXPECT_EQ(documentText(read), text);

    ItemTable old;
    // The third argument limits which kinds the reader accepts. Refusing an item fails the whole
    // read, so no rows are kept.
    const DocumentResult refused = readDocument(text, old, knowsNoPoints);
    EXPECT_EQ(refused.error, DocumentError::BadAttribute);
    // Field 8 of the first item is line 2 + 8.
    EXPECT_EQ(refused.line, 10);
    EXPECT_EQ(refused.message, "第 10 行的类型不是有效的数。");
    EXPECT_EQ(old.count(), 0);
}

TEST(PointFileTest, PointsFromAFileWithoutNumbersDrawNothingButRead)
{
    DrawingDocument d;
    d.add(pointRow(d, "1", "2"));
    RowValues row = d.row(1);
    // Rows are indexed from zero and field numbers from one, hence the - 1. A text where PointX
    // should be a number still reads, but x() then has no value while y() keeps 2.
    row[field::PointX - 1] = Value::text("oops");
    d.change(1, row);
    ItemTable read;
    ASSERT_TRUE(readDocument(documentText(d.table()), read).ok());
    EXPECT_FALSE(PointItem(read, 1).x().has_value());
    EXPECT_EQ(*PointItem(read, 1).y(), 2);
}

}  // namespace
}  // namespace zel
