#include "document/document_file.h"
#include "document/item_fields.h"
#include "document/function_row.h"
#include "document/item_table.h"
#include "engine/normaliser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zel {
namespace {

namespace fs = std::filesystem;

// y = x^2 in red as the function editor stores it.
void storeParabola(ItemTable& t, int row)
{
    // The fields the function editor sets, each with the tag it writes. The evaluator text writes
    // x as xx, and fields 12 and 13 are set by number after it.
    t.at(row, field::Used) = Value::int16(1);
    t.at(row, field::Hide) = Value::int16(0);
    t.at(row, field::Color) = Value::single(255);
    t.at(row, field::DrawWidth) = Value::int16(1);
    t.at(row, field::ConstA) = Value::single(0);
    t.at(row, field::XMax) = Value::text("----");
    t.at(row, field::XMin) = Value::text("----");
    t.at(row, field::Kind) = Value::int16(kindNumber(ItemKind::Algebraic));
    t.at(row, field::Reserved9) = Value::int16(0);
    t.at(row, field::TokenCount) = Value::int16(3);
    t.at(row, field::Expression) = Value::text("xx^2");
    t.at(row, 12) = Value::text("^");
    t.at(row, 13) = Value::real(2);
    t.at(row, field::Text) = Value::text("x^2");
}

// One item of every layout, with values that test the written forms.
ItemTable sampleDrawing()
{
    ItemTable t;
    storeParabola(t, 1);
    // Overriding two fields of the stored parabola tests a negative single for a and a colour at
    // the top of 24 bits.
    t.at(1, field::ConstA) = Value::single(-0.1f);
    t.at(1, field::Color) = Value::single(16777215);  // white stays exact
    t.appendItemLine();

    // An ellipse, hidden, with a shift.
    t.clearRow(2);
    t.at(2, field::Used) = Value::int16(2);
    t.at(2, field::Hide) = Value::int16(1);
    t.at(2, field::Color) = Value::int32(16711680);
    t.at(2, field::DrawWidth) = Value::real(2.5);
    t.at(2, field::Kind) = Value::int16(kindNumber(ItemKind::Ellipse));
    t.at(2, field::ConicA) = Value::real(3);
    // 0.1 + 0.2 is not 0.3 in doubles, so its written form must carry all its digits. The shifts
    // test a small and a large exponent.
    t.at(2, field::ConicB) = Value::real(0.1 + 0.2);
    t.at(2, field::ConicR) = Value::single(0);
    t.at(2, field::ConicShiftX) = Value::real(-1e-7);
    t.at(2, field::ConicShiftY) = Value::real(1e20);
    t.at(2, field::ConicGuides) = Value::int16(0);
    t.at(2, field::Text) = Value::text("(x--1E-07)^2/9+(y-1E+20)^2/0.09=1");
    t.appendItemLine();

    // A parabola: the single p.
    t.clearRow(3);
    t.at(3, field::Used) = Value::int16(3);
    t.at(3, field::Hide) = Value::int16(0);
    t.at(3, field::Color) = Value::int32(0);
    t.at(3, field::DrawWidth) = Value::real(1);
    t.at(3, field::Kind) = Value::int16(kindNumber(ItemKind::ParabolaX));
    t.at(3, field::ConicA) = Value::real(0);
    t.at(3, field::ConicB) = Value::real(0);
    // p of a parabola is the single field r.
    t.at(3, field::ConicR) = Value::single(0.3f);
    t.at(3, field::ConicShiftX) = Value::real(0);
    t.at(3, field::ConicShiftY) = Value::real(0);
    t.at(3, field::ConicGuides) = Value::int16(1);
    t.at(3, field::Text) = Value::text("y^2=0.6x");
    t.appendItemLine();

    // A polyline, one segment changed by typing (texts).
    t.clearRow(4);
    t.at(4, field::Used) = Value::int16(4);
    t.at(4, field::Hide) = Value::int16(0);
    t.at(4, field::Color) = Value::int32(65280);
    t.at(4, field::DrawWidth) = Value::real(3);
    t.at(4, field::Kind) = Value::int16(kindNumber(ItemKind::Polyline));
    // Two points typed as texts, then doubles: a repeating fraction, a large value with a binary
    // fraction, the smallest subnormal and negative zero.
    t.at(4, 11) = Value::text("0");
    t.at(4, 12) = Value::text("-2.5");
    t.at(4, 13) = Value::real(1.0 / 3);
    t.at(4, 14) = Value::real(-123456789.125);
    t.at(4, 15) = Value::real(5e-324);
    t.at(4, 16) = Value::real(-0.0);
    t.at(4, field::Text) = Value::text("Line:(0,-2.5)-(0.333333333333333,-123456789.125)-(4.94065645841247E-324,0)");
    t.appendItemLine();
    return t;
}

// Splits on CR LF only; a final piece without its line end is reported and dropped.
std::vector<std::string> splitCrLf(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < s.size()) {
        const std::size_t end = s.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) break;
        out.push_back(s.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// ASSERT stops at the first differing field, and the message shows both written forms, so two
// values that print alike but differ in tag stand out.
void expectSameTable(const ItemTable& a, const ItemTable& b)
{
    ASSERT_EQ(a.lines(), b.lines());
    for (int row = 1; row <= kRows; ++row)
        for (int f = 1; f <= kFields; ++f)
            ASSERT_EQ(a.at(row, f), b.at(row, f)) << "row " << row << " field " << f << ": "
                                                  << writtenForm(a.at(row, f)) << " / " << writtenForm(b.at(row, f));
}

TEST(WrittenFormTest, EachTagHasItsForm)
{
    // An empty value writes nothing, while an empty text writes two quotes. A CR LF inside a text
    // becomes two blanks so a value never spans lines. Doubles are written without an exponent,
    // for example 1e20 as twenty-one digits. An infinite double writes an empty line.
    struct Case { Value v; const char* form; };
    const Case cases[] = {
        {Value(), ""},
        {Value::text(""), "\"\""},
        {Value::text("----"), "\"----\""},
        {Value::text("two\r\nlines"), "\"two  lines\""},
        {Value::int16(-32768), "-32768"},
        {Value::int32(16777215), "16777215"},
        {Value::single(16777215), "16777215"},
        {Value::single(0.1f), "0.1"},
        {Value::single(-2.5f), "-2.5"},
        {Value::real(2), "2"},
        {Value::real(0.1 + 0.2), "0.30000000000000004"},
        {Value::real(1e20), "100000000000000000000"},
        {Value::real(-1e-7), "-0.0000001"},
        {Value::real(1.0 / 0.0), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(writtenForm(c.v), c.form) << c.form;
}

TEST(WrittenFormTest, NumbersTakeTheTagOfTheirFieldAndKind)
{
    using T = Value::Tag;
    // The tag of a number depends on the kind as well as the field. The colour is a single in a
    // function row but 32-bit in conic and polyline rows, and the width is 16-bit in a function
    // row but a double elsewhere.
    struct Case { ItemKind kind; int field; T tag; };
    const Case cases[] = {
        {ItemKind::Algebraic, field::Used, T::Int16},     {ItemKind::Algebraic, field::Hide, T::Int16},
        {ItemKind::Algebraic, field::Color, T::Single},   {ItemKind::Algebraic, field::DrawWidth, T::Int16},
        {ItemKind::Algebraic, field::ConstA, T::Single},  {ItemKind::Algebraic, field::Kind, T::Int16},
        {ItemKind::Algebraic, field::Reserved9, T::Int16}, {ItemKind::Algebraic, field::TokenCount, T::Int16},
        {ItemKind::Constant, field::Expression, T::Double}, {ItemKind::WithFunction, 40, T::Double},
        {ItemKind::Circle, field::Color, T::Int32},       {ItemKind::Circle, field::DrawWidth, T::Double},
        {ItemKind::Circle, field::ConicA, T::Double},     {ItemKind::Circle, field::ConicR, T::Single},
        {ItemKind::HyperbolaY, field::ConicShiftY, T::Double}, {ItemKind::ParabolaY, field::ConicGuides, T::Int16},
        {ItemKind::Polyline, field::Color, T::Int32},     {ItemKind::Polyline, field::DrawWidth, T::Double},
        {ItemKind::Polyline, 13, T::Double},              {ItemKind::Polyline, 16, T::Double},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberTagOf(c.kind, c.field), c.tag) << "kind " << kindNumber(c.kind) << " field " << c.field;
}

TEST(DocumentTextTest, OneParabolaGives141Lines)
{
    ItemTable t;
    storeParabola(t, 1);
    t.appendItemLine();
    const std::string text = documentText(t);
    const auto lines = splitCrLf(text);
    // 2 + 139 = 141: the count, the empty line, then one item.
    ASSERT_EQ(lines.size(), 141u);
    const std::vector<std::string> head = {"1", "", "1", "0", "255", "1", "0", "\"----\"", "\"----\"", "2", "0", "3",
                                           "\"xx^2\"", "\"^\"", "2", ""};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 16), head);
    for (int line = 16; line <= 138; ++line) EXPECT_EQ(lines[static_cast<std::size_t>(line)], "") << line;
    EXPECT_EQ(lines[139], "\"x^2\"");
    EXPECT_EQ(lines[140], "");
}

TEST(DocumentTextTest, EmptyDrawingIsACountAndAnEmptyLine)
{
    // With no items the document is just the count and the empty line.
    EXPECT_EQ(documentText(ItemTable()), "0\r\n\r\n");
}

class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's and creates the folder, so each test gets a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "zel_document_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        // Owner rights are added back first because one test leaves the folder read-only and
        // remove_all could not empty it otherwise; the error_code overloads keep cleanup from
        // throwing.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    static std::string readBytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void writeBytes(const fs::path& p, const std::string& bytes)
    {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    fs::path dir;
};

TEST_F(DocumentFileTest, SaveAndLoadKeepEveryFieldAndTag)
{
    const ItemTable drawing = sampleDrawing();
    const fs::path file = dir / "drawing.qv";
    ASSERT_TRUE(saveDocument(drawing, file).ok());

    // Loading replaces whatever the table held.
    ItemTable loaded;
    // Row 7 and the extra line must disappear after the load.
    storeParabola(loaded, 7);
    loaded.appendLine("old line");
    const DocumentResult r = loadDocument(file, loaded);
    ASSERT_TRUE(r.ok()) << r.message;
    // Rows beyond the items are cleared; the sample's rows were all written.
    ItemTable expected = drawing;
    for (int row = 5; row <= kRows; ++row) expected.clearRow(row);
    expectSameTable(loaded, expected);
    // A function's list line is its display text after "y="; conic and polyline lines are their
    // stored texts.
    EXPECT_EQ(loaded.lines(), (std::vector<std::string>{"y=x^2", drawing.text(2), "y^2=0.6x", drawing.text(4)}));

    // Saving what was loaded writes the same file.
    const fs::path again = dir / "again.qv";
    ASSERT_TRUE(saveDocument(loaded, again).ok());
    // Byte-for-byte equality shows that loading keeps every tag and that writing is deterministic.
    EXPECT_EQ(readBytes(again), readBytes(file));
}

TEST_F(DocumentFileTest, SavingLeavesNoTemporaryFileAndReplacesTheOldOne)
{
    const fs::path file = dir / "drawing.qv";
    writeBytes(file, "old contents");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(saveDocument(sampleDrawing(), file).ok());
    EXPECT_EQ(readBytes(file), documentText(sampleDrawing()));
    // The saved file keeps the permissions of the file it replaced.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    // Only drawing.qv is left in the folder, so no temporary file stays behind after the save.
    EXPECT_EQ(entries, 1);
}

TEST_F(DocumentFileTest, LineEndsAndNumberFormsAReaderAccepts)
{
    ItemTable reference;
    ASSERT_TRUE(readDocument(documentText(sampleDrawing()), reference).ok());

    // LF-only lines, blanks around values, a missing final line end.
    std::string lf = documentText(sampleDrawing());
    // Turns every CR LF into a bare LF.
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.replace(p, 2, "\n");
    ItemTable t;
    ASSERT_TRUE(readDocument(lf, t).ok());
    expectSameTable(t, reference);
    lf.pop_back();  // the final empty line is gone with its line end
    ItemTable t2;
    ASSERT_TRUE(readDocument(lf, t2).ok());
    expectSameTable(t2, reference);
    ItemTable t3;
    // A count of 0 with its empty line cut off is still a complete document.
    ASSERT_TRUE(readDocument("0\r\n", t3).ok());
    EXPECT_EQ(t3.count(), 0);

    // Other ways of writing the same numbers.
    struct Case { int line; const char* form; Value expected; };
    const Case cases[] = {
        {3 + 139 + 2, "1.671168E+07", Value::int32(16711680)},   // ellipse colour
        {3 + 139 + 2, " 16711680 ", Value::int32(16711680)},
        {3 + 139 + 3, ".5", Value::real(0.5)},                   // ellipse width
        {3 + 139 + 3, "-.5", Value::real(-0.5)},
        {3 + 139 + 3, "2.", Value::real(2)},
        {3 + 139 + 3, "+2.5e0", Value::real(2.5)},
        {3 + 139 + 13, "1e-400", Value::real(0)},                // underflow reads as 0
        {3 + 139 + 12, "3E-01", Value::single(0.3f)},            // ellipse r, a single
        {3 + 3, "1.5", Value::real(1.5)},                        // a fraction in a 16-bit field stays a double
        {3 + 3, "40000", Value::real(40000)},
        {3 + 2, "2.55e2", Value::single(255)},
        // Text forms, in the x-maximum text of the function (its evaluator
        // text must be a reading of its display text).
        {3 + 5, "\"a \"quoted\" text\"", Value::text("a \"quoted\" text")},
        {3 + 5, "  \"  blanks kept inside \"", Value::text("  blanks kept inside ")},
        {3 + 5, "\"\"", Value::text("")},
        {3 + 5, "   ", Value()},
        {3 + 10, "  \"xx^2\" ", Value::text("xx^2")},
    };
    const auto lines = splitCrLf(documentText(sampleDrawing()));
    for (const Case& c : cases) {
        auto changed = lines;
        changed[static_cast<std::size_t>(c.line - 1)] = c.form;
        ItemTable r;
        const DocumentResult res = readDocument(joinCrLf(changed), r);
        ASSERT_TRUE(res.ok()) << c.form << ": " << res.message;
        const int row = (c.line - 3) / 139 + 1, f = (c.line - 3) % 139 + 1;
        EXPECT_EQ(r.at(row, f), c.expected) << c.form;
    }
}

// "x+x+…+x" with n x's, in school notation and as evaluator text.
std::string manyX(int n)
{
    std::string s = "x";
    for (int i = 1; i < n; ++i) s += "+x";
    return s;
}
std::string manyXX(int n)
{
    std::string s = "xx";
    for (int i = 1; i < n; ++i) s += "+xx";
    return s;
}

// The longest expression the editor accepts comes back from its file.
TEST_F(DocumentFileTest, AFunctionAtTheTypedLimitsReadsBack)
{
    ItemTable t;
    parseFunction(t, 1, 0, 255.0f, 1, "----", "----", "", "", 1.0f, manyX(64));  // 127 tokens
    ASSERT_EQ(t.used(1), 1);
    parseFunction(t, 2, 0, 255.0f, 1, "----", "----", "", "", 1.0f, manyX(65));  // 129: refused when typed
    ASSERT_EQ(t.used(2), 0);
    // The refused parse may have left fields in row 2, so the row is cleared before it is used
    // again.
    t.clearRow(2);
    t.appendItemLine();
    // Tests number forms, pi, a and e, and a very large coefficient in one expression, with a =
    // 2.5.
    parseFunction(t, 2, 0, 255.0f, 1, "----", "----", "", "", 2.5f, "0.00001x+sin(pi*a)/ln(e)-10000000000000000x");
    ASSERT_EQ(t.used(2), 1);
    t.appendItemLine();
    ItemTable read;
    const DocumentResult r = readDocument(documentText(t), read);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(read.lines(), t.lines());
}

// A piecewise function is stored as any other function row: the braces
// syntax in its evaluator and display texts, its tokens in the token
// fields. It reads back to the same row and the same values, and saving
// what was read writes the same text.
TEST_F(DocumentFileTest, APiecewiseFunctionReadsBack)
{
    ItemTable t;
    parseFunction(t, 1, 0, 255.0f, 1, "----", "----", "", "", 1.5f, "{x^2, x<0; a*x+1, 0≤x<1; 3, x>=1}");
    ASSERT_EQ(t.used(1), 1);
    t.appendItemLine();
    const std::string text = documentText(t);
    ItemTable read;
    const DocumentResult r = readDocument(text, read);
    ASSERT_TRUE(r.ok()) << r.message;
    for (int f = 1; f <= kFields; ++f) EXPECT_EQ(read.at(1, f), t.at(1, f)) << "field " << f;
    // The list line shows "≤" as typed "<=", after "y=".
    EXPECT_EQ(read.lines(), (std::vector<std::string>{"y={x^2, x<0; a*x+1, 0<=x<1; 3, x>=1}"}));
    // With a = 1.5: x = -1 gives 1, x = 0 gives 1.5*0 + 1 = 1, x = 0.5 gives 1.75, and x = 1 falls
    // in the last branch and gives 3. Exact equality holds for these values.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{-1, 1}, {0, 1}, {0.5, 1.75}, {1, 3}})
        EXPECT_EQ(evaluateItemAt(read, 1, x), std::optional<double>(y)) << "x = " << x;
    EXPECT_EQ(documentText(read), text);
}

// A function row draws what its legend shows: its evaluator text is today's
// reading of its display text or the earlier one documents keep (x as xx,
// pi, e and a as parenthesised numbers); any other is refused at its line.
TEST_F(DocumentFileTest, TheEvaluatorTextIsAReadingOfTheDisplayText)
{
    struct Case { const char* display; const char* evaluator; float a; bool loads; };
    // A case loads only if the evaluator computes the display text's function, either in today's
    // reading (with parentheses after sin) or in the earlier one, where pi, e and a appear as
    // parenthesised numbers. pi of 8 or 15 digits loads but 3.2 does not. a must match the stored
    // a, and a changed piecewise boundary or branch order is refused.
    const Case cases[] = {
        {"x^2", "xx^2", 0, true},
        {"x^2", "xx*xx", 0, false},
        {"x^2", "-xx", 0, false},
        {"x^2", "xx^3", 0, false},
        {"x^2", "xx^2+1E-20", 0, false},
        {"sin(2*x)", "sin(2*xx)", 0, true},                                   // today's reading
        {"sin2*x", "sin2*xx", 0, true},                                       // the earlier one
        {"sin2*x", "sin(2*xx)", 0, false},
        {"2*x^2-3*sinx+pi", "2*xx^2-3*sinxx+(3.1415926)", 0, true},         // pi of 8 digits
        {"2*x^2-3*sinx+pi", "2*xx^2-3*sinxx+(3.14159265358979)", 0, true},
        {"2*x^2-3*sinx+pi", "2*xx^2-3*sinxx+(3.2)", 0, false},
        {"a*x+e", "(2.5)*xx+(2.71828182845905)", 2.5f, true},
        {"a*x+e", "(2.5)*xx+(2.71828182845905)", 3.0f, false},
        {"exp(x)", "exp(xx)", 0, true},
        {"exp(x)", "ln(xx)", 0, false},
        {"100000*x", "1E+05*xx", 0, true},                                    // number forms differ
        {"-x", "-xx", 0, true},
        {"-x", "xx", 0, false},
        {"{x^2, x<0; x, x>=0}", "{xx^2,xx<0;xx,xx>=0}", 0, true},
        {"{x^2, x<0; x, x>=0}", "{xx^2,xx<=0;xx,xx>=0}", 0, false},                 // another boundary
        {"{x^2, x<0; x, x>=0}", "{xx,xx>=0;xx^2,xx<0}", 0, false},                   // another order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display) + " drawn as " + c.evaluator);
        ItemTable t;
        storeParabola(t, 1);
        t.at(1, field::Text) = Value::text(c.display);
        t.at(1, field::Expression) = Value::text(c.evaluator);
        t.at(1, field::ConstA) = Value::single(c.a);
        t.appendItemLine();
        ItemTable read;
        const DocumentResult r = readDocument(documentText(t), read);
        EXPECT_EQ(r.ok(), c.loads) << r.message;
        if (!c.loads) {
            EXPECT_EQ(r.error, DocumentError::BadExpression);
            EXPECT_EQ(r.line, 13);
            EXPECT_EQ(r.message, "第 13 行的表达式与第 140 行的显示文本不是同一个函数。");
        }
    }
}

TEST_F(DocumentFileTest, BadFilesFailAtTheirLineAndLeaveTheTableUntouched)
{
    const auto good = splitCrLf(documentText(sampleDrawing()));
    // Replaces one line, counted from 1, of the good sample.
    const auto with = [&good](int line, std::string form) {
        auto l = good;
        l[static_cast<std::size_t>(line - 1)] = std::move(form);
        return joinCrLf(l);
    };
    // Keeps the first n lines, so reading stops at line n + 1.
    const auto firstLines = [&good](std::size_t n) {
        return joinCrLf(std::vector<std::string>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
    };
    struct Case { const char* name; std::string bytes; DocumentError error; int line; };
    const std::vector<Case> cases = {
        {"empty file", "", DocumentError::Truncated, 1},
        {"count only", "1\r\n", DocumentError::Truncated, 2},
        {"garbage count", "abc\r\n\r\n", DocumentError::BadCount, 1},
        {"binary garbage", std::string("\x00\xff\xfe\x01\n\n", 6), DocumentError::BadCount, 1},
        {"count above 128", "129\r\n\r\n", DocumentError::BadCount, 1},
        {"negative count", "-1\r\n\r\n", DocumentError::BadCount, 1},
        {"fractional count", "1.5\r\n\r\n", DocumentError::BadCount, 1},
        {"quoted count", "\"1\"\r\n\r\n", DocumentError::BadCount, 1},
        {"empty count", "\r\n\r\n", DocumentError::BadCount, 1},
        {"line 2 not a value", "0\r\nx\r\n", DocumentError::BadValue, 2},
        {"no item after the count", "1\r\n\r\n", DocumentError::Truncated, 3},
        {"truncated in the second item", firstLines(200), DocumentError::Truncated, 201},
        {"last field missing", firstLines(good.size() - 2), DocumentError::Truncated, static_cast<int>(good.size() - 1)},
        {"text without its closing quote", with(140, "\"x^2"), DocumentError::BadValue, 140},
        {"text without quotes", with(140, "x^2"), DocumentError::BadValue, 140},
        {"a lone quote", with(140, "\""), DocumentError::BadValue, 140},
        {"two values on a line", with(15, "1 2"), DocumentError::BadValue, 15},
        {"not a decimal number", with(15, "0x10"), DocumentError::BadValue, 15},
        {"infinity spelled out", with(15, "inf"), DocumentError::BadValue, 15},
        {"number beyond the double range", with(15, "1e400"), DocumentError::BadValue, 15},
        {"exponent without digits", with(15, "1E+"), DocumentError::BadValue, 15},
        {"kind not a number", with(10, "\"2\""), DocumentError::BadAttribute, 10},
        {"kind empty", with(10, ""), DocumentError::BadAttribute, 10},
        {"kind unknown", with(10, "7"), DocumentError::BadAttribute, 10},
        {"kind fractional", with(10, "2.5"), DocumentError::BadAttribute, 10},
        {"colour negative", with(5, "-1"), DocumentError::BadAttribute, 5},
        {"colour beyond 24 bits", with(5, "16777216"), DocumentError::BadAttribute, 5},
        {"colour a text", with(5, "\"\""), DocumentError::BadAttribute, 5},
        {"hidden flag a text", with(4, "\"0\""), DocumentError::BadAttribute, 4},
        {"used flag missing", with(3, ""), DocumentError::BadAttribute, 3},
        {"item end not empty", with(141, "0"), DocumentError::MissingItemEnd, 141},
        // A function beyond what typing may store.
        {"token count zero", with(12, "0"), DocumentError::BadExpression, 12},
        {"token count beyond the cap", with(12, "128"), DocumentError::BadExpression, 12},
        {"display text not an expression", with(140, "\"(x+\""), DocumentError::BadExpression, 140},
        {"display text of 199 tokens", with(140, "\"" + manyX(100) + "\""), DocumentError::BadExpression, 140},
        {"a 60 KB evaluator text", with(13, "\"" + manyXX(20000) + "\""), DocumentError::BadExpression, 13},
        {"evaluator text of another function", with(13, "\"-xx\""), DocumentError::BadExpression, 13},
        {"enormous line", with(13, "\"" + std::string(kMaxLineLength + 10, 'x') + "\""), DocumentError::LineTooLong, 13},
    };

    ItemTable before;
    storeParabola(before, 1);
    before.appendItemLine();
    for (const Case& c : cases) {
        ItemTable t = before;
        const DocumentResult r = readDocument(c.bytes, t);
        EXPECT_EQ(r.error, c.error) << c.name << ": " << r.message;
        EXPECT_EQ(r.line, c.line) << c.name;
        EXPECT_FALSE(r.message.empty()) << c.name;
        // A failed read must leave the table exactly as it was, not half loaded.
        EXPECT_TRUE(t == before) << c.name;

        // The same through a file.
        const fs::path file = dir / "bad.qv";
        writeBytes(file, c.bytes);
        // A file load must report the same error and line as reading the same bytes.
        const DocumentResult rf = loadDocument(file, t);
        EXPECT_EQ(rf.error, c.error) << c.name;
        EXPECT_EQ(rf.line, c.line) << c.name;
        EXPECT_TRUE(t == before) << c.name;
    }
}

TEST_F(DocumentFileTest, FilesThatCannotBeOpened)
{
    ItemTable t;
    storeParabola(t, 1);
    t.appendItemLine();
    const ItemTable before = t;

    EXPECT_EQ(loadDocument(dir / "missing.qv", t).error, DocumentError::CannotOpen);
    // A folder cannot be opened as a document.
    EXPECT_EQ(loadDocument(dir, t).error, DocumentError::CannotOpen);
    // A FIFO without a writer and a device are refused without blocking.
    ASSERT_EQ(::mkfifo((dir / "fifo.qv").c_str(), 0600), 0);
    // The fifo has no writer, so opening it in an ordinary way would wait; the message must say
    // the path is not a regular file.
    for (const fs::path& special : {dir / "fifo.qv", fs::path("/dev/zero"), dir}) {
        const DocumentResult r = loadDocument(special, t);
        EXPECT_EQ(r.error, DocumentError::CannotOpen) << special;
        EXPECT_NE(r.message.find("不是普通文件"), std::string::npos) << r.message;
    }

    const fs::path huge = dir / "huge.qv";
    writeBytes(huge, "1\r\n\r\n");
    // Growing the file sets its size beyond the limit without writing the bytes, so the size alone
    // must cause the refusal.
    fs::resize_file(huge, kMaxDocumentBytes + 1);  // sparse
    const DocumentResult r = loadDocument(huge, t);
    EXPECT_EQ(r.error, DocumentError::TooLarge);
    EXPECT_NE(r.message.find("huge.qv"), std::string::npos);
    EXPECT_TRUE(t == before);
}

TEST_F(DocumentFileTest, SavingToALinkSavesThroughIt)
{
    fs::create_directory(dir / "real");
    writeBytes(dir / "real" / "drawing.qv", "0\r\n\r\n");
    fs::create_symlink("real/drawing.qv", dir / "link.qv");
    ASSERT_TRUE(saveDocument(sampleDrawing(), dir / "link.qv").ok());
    // The link stays a link, and the file it names receives the new contents.
    EXPECT_TRUE(fs::is_symlink(dir / "link.qv"));
    EXPECT_EQ(readBytes(dir / "real" / "drawing.qv"), documentText(sampleDrawing()));
}

TEST_F(DocumentFileTest, SaveIntoAMissingFolderReportsAnError)
{
    // The message names the file that could not be written.
    const DocumentResult r = saveDocument(sampleDrawing(), dir / "no such folder" / "x.qv");
    EXPECT_EQ(r.error, DocumentError::CannotWrite);
    EXPECT_NE(r.message.find("x.qv"), std::string::npos);
}

TEST_F(DocumentFileTest, SaveIntoAReadOnlyFolderKeepsTheOldFile)
{
    const fs::path file = dir / "drawing.qv";
    writeBytes(file, "0\r\n\r\n");
    // Owner read and execute only: files inside can be read, but none can be created.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    {
        // Someone who may write anyway (root) cannot see this failure.
        std::ofstream probe(dir / "probe");
        // If the probe file could be created, the failure this test needs cannot happen, so the
        // test is skipped.
        if (probe) GTEST_SKIP() << "the folder stays writable for this user (running as root?)";
    }
    const DocumentResult r = saveDocument(sampleDrawing(), file);
    EXPECT_EQ(r.error, DocumentError::CannotWrite);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(readBytes(file), "0\r\n\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    // The old file is untouched and no temporary file was left beside it.
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace zel
