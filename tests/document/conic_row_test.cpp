/*
 * Checks the conic dialog's path from typed boxes to a stored row. checkConic reads the boxes and
 * returns either parameters or the first problem it finds, naming the box, a title and a text.
 * conicEquation turns accepted parameters into the equation text. writeConicRow copies the
 * parameters and the dialog's choices into a row taken from DrawingDocument::blankRow. Accepted
 * and refused inputs are parameterised tables, each case named by its own name string, and the row
 * tests read fields back with fieldOf.
 */
#include "document/item_fields.h"
#include "document/conic_row.h"

#include <gtest/gtest.h>

#include "document/drawing_document.h"

using namespace zel;

namespace {

// Builds a dialog input from box texts, with both shift boxes "0" unless given; the strings are
// moved in, so each call owns its copies.
ConicInput input(ItemKind kind, std::string a, std::string b, std::string r, std::string x = "0", std::string y = "0")
{
    ConicInput in;
    in.kind = kind;
    in.a = std::move(a);
    in.b = std::move(b);
    in.r = std::move(r);
    in.x = std::move(x);
    in.y = std::move(y);
    return in;
}

struct Accepted {
    const char* name;
    ConicInput in;
    const char* equation;
};

class ConicEquationTest : public ::testing::TestWithParam<Accepted> {};

// On success parameters is set; if it is not, the streamed problem text shows why. The equation
// keeps the typed signs literally, so a centre of -2 gives "Y--2".
TEST_P(ConicEquationTest, AcceptedInputGivesTheEquationText)
{
    const ConicCheck check = checkConic(GetParam().in);
    ASSERT_TRUE(check.parameters) << check.problem->text;
    EXPECT_EQ(conicEquation(*check.parameters), GetParam().equation);
}

// Cases worth tracing: a circle takes its centre from a and b, and its x and y boxes ("a", "b")
// are not read. "1/4" and "pi/2" are stored as their numbers, 0.25 and 1.5707963267949. A p of 1/3
// is written 0.3333333, seven digits, since p is a single. Semi-axes of 1e300 and 1e-50 pass
// because they are doubles.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConicEquationTest,
    ::testing::Values(
        Accepted{"CircleKeepsTheMinusOfItsCentre", input(ItemKind::Circle, "1", "-2", "3", "a", "b"), "(X-1)^2+(Y--2)^2=3^2"},
        Accepted{"CircleRadiusAsSingle", input(ItemKind::Circle, "0", "0", "0.1"), "(X-0)^2+(Y-0)^2=0.1^2"},
        Accepted{"Ellipse", input(ItemKind::Ellipse, "3", "2", "1", "1", "-1"), "(X-1)^2/3^2+(Y--1)^2/2^2=1"},
        Accepted{"EllipseFractions", input(ItemKind::Ellipse, "2.5", "0.5", "", "0", "0"), "(X-0)^2/2.5^2+(Y-0)^2/0.5^2=1"},
        Accepted{"HyperbolaX", input(ItemKind::HyperbolaX, "2", "1", "1", "0", "3"), "(X-0)^2/2^2-(Y-3)^2/1^2=1"},
        Accepted{"HyperbolaY", input(ItemKind::HyperbolaY, "2", "1", "1", "-1", "3"), "(Y-3)^2/2^2-(X--1)^2/1^2=1"},
        Accepted{"ParabolaX", input(ItemKind::ParabolaX, "0", "0", "2", "1", "0"), "(Y-0)^2=2*2*(X-1)"},
        Accepted{"ParabolaOpensTheOtherWay", input(ItemKind::ParabolaY, "0", "0", "-2", "0", "-1"), "(X-0)^2=2*-2*(Y--1)"},
        Accepted{"BlanksAndParenthesesAreNumbers", input(ItemKind::Ellipse, " 3", "(2)", "1", "(-1)", " 4 "),
                 "(X--1)^2/3^2+(Y-4)^2/2^2=1"},
        Accepted{"HiddenBoxesStillHoldNumbers", input(ItemKind::ParabolaX, "0", "0", "0.5"), "(Y-0)^2=2*0.5*(X-0)"},
        // A parabola shows no a and b boxes: what they hold is not read.
        Accepted{"ParabolaIgnoresItsHiddenA", input(ItemKind::ParabolaY, "", "b", "1", "2", "0"), "(X-2)^2=2*1*(Y-0)"},
        // Every box reads what the expression box reads: input-method
        // characters and constant expressions, stored as their numbers.
        Accepted{"InputMethodCharacters", input(ItemKind::Circle, "３", "－1", "２.5"), "(X-3)^2+(Y--1)^2=2.5^2"},
        Accepted{"ConstantExpressions", input(ItemKind::Ellipse, "sqr(4)", "√9", "", "1/4", "pi/2"),
                 "(X-0.25)^2/2^2+(Y-1.5707963267949)^2/3^2=1"},
        Accepted{"ParabolaPAsAnExpression", input(ItemKind::ParabolaX, "0", "0", "1/3"), "(Y-0)^2=2*0.3333333*(X-0)"},
        // The semi-axes are doubles: far beyond the single range is fine.
        Accepted{"SemiAxesBeyondTheSingleRange", input(ItemKind::Ellipse, "1e300", "1e-50", ""),
                 "(X-0)^2/1E+300^2+(Y-0)^2/1E-50^2=1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    ConicInput in;
    ConicBox box;
    const char* title;
    const char* text;
};

class ConicCheckTest : public ::testing::TestWithParam<Refused> {};

// Both parameters must be absent and a problem present; the box tells the dialog which box to
// point at.
TEST_P(ConicCheckTest, TheFirstFailedCheckIsReported)
{
    const ConicCheck check = checkConic(GetParam().in);
    ASSERT_FALSE(check.parameters);
    ASSERT_TRUE(check.problem);
    EXPECT_EQ(check.problem->box, GetParam().box);
    EXPECT_EQ(check.problem->title, GetParam().title);
    EXPECT_EQ(check.problem->text, GetParam().text);
}

// The cases fix the order of the checks: kind first, then a, b, r or p, then the shifts. So an
// ellipse with a = 0 and letters in both shift boxes reports a, as ShiftCheckedAfterTheAxes shows.
// A zero r fails like a letter, while a zero semi-axis gets its own "must be greater than 0" text.
// r and p values that round to zero or overflow as singles (1e-50, ±1e39) are refused like
// letters.
INSTANTIATE_TEST_SUITE_P(
    Checks, ConicCheckTest,
    ::testing::Values(
        Refused{"NoType", input(ItemKind::PlainX, "1", "1", "1"), ConicBox::Type, "请选择类型", "请先选择圆锥曲线的类型"},
        Refused{"ALetter", input(ItemKind::Circle, "x", "1", "1"), ConicBox::A, "请输入正确的取值", "请输入正确的 a 值"},
        Refused{"AEmpty", input(ItemKind::Ellipse, "", "1", "1"), ConicBox::A, "请输入正确的取值", "请输入正确的 a 值"},
        Refused{"BLetterOfAHyperbola", input(ItemKind::HyperbolaY, "1", "b", "1"), ConicBox::B, "请输入正确的取值",
                "请输入正确的 b 值"},
        Refused{"AnExpressionWithX", input(ItemKind::Ellipse, "2x", "1", "1"), ConicBox::A, "请输入正确的取值",
                "请输入正确的 a 值"},
        Refused{"CircleRadiusZero", input(ItemKind::Circle, "0", "0", "0"), ConicBox::R, "请输入正确的取值",
                "请输入正确的 r 值"},
        Refused{"CircleRadiusNegative", input(ItemKind::Circle, "0", "0", "-1"), ConicBox::R, "请输入正确的取值",
                "请输入正确的 r 值"},
        Refused{"EllipseAZero", input(ItemKind::Ellipse, "0", "1", "1"), ConicBox::A, "请输入正确的取值", "a 的值必须大于0"},
        Refused{"HyperbolaBNegative", input(ItemKind::HyperbolaX, "1", "-1", "1"), ConicBox::B, "请输入正确的取值",
                "b 的值必须大于0"},
        Refused{"HyperbolaYAZero", input(ItemKind::HyperbolaY, "0", "0", "1"), ConicBox::A, "请输入正确的取值",
                "a 的值必须大于0"},
        Refused{"ParabolaPZero", input(ItemKind::ParabolaY, "0", "0", "0"), ConicBox::R, "请输入正确的取值", "p 的值不正确"},
        // r and p are stored as singles: one the single cannot hold is refused.
        Refused{"CircleRadiusBeyondTheSingleRange", input(ItemKind::Circle, "0", "0", "1e39"), ConicBox::R,
                "请输入正确的取值", "请输入正确的 r 值"},
        Refused{"CircleRadiusStoredAsZero", input(ItemKind::Circle, "0", "0", "1e-50"), ConicBox::R, "请输入正确的取值",
                "请输入正确的 r 值"},
        Refused{"ParabolaPStoredAsZero", input(ItemKind::ParabolaX, "0", "0", "1e-50"), ConicBox::R, "请输入正确的取值",
                "p 的值不正确"},
        Refused{"ParabolaPBeyondTheSingleRange", input(ItemKind::ParabolaY, "0", "0", "-1e39"), ConicBox::R,
                "请输入正确的取值", "p 的值不正确"},
        Refused{"ParabolaPLetter", input(ItemKind::ParabolaX, "0", "0", "p"), ConicBox::R, "请输入正确的取值",
                "p 的值不正确"},
        Refused{"EllipseXLetter", input(ItemKind::Ellipse, "2", "1", "1", "x", "0"), ConicBox::X, "请输入正确的数字",
                "X 的值不正确"},
        Refused{"ParabolaYLetter", input(ItemKind::ParabolaX, "0", "0", "1", "0", "1a"), ConicBox::Y, "请输入正确的数字",
                "Y 的值不正确"},
        Refused{"ShiftCheckedAfterTheAxes", input(ItemKind::Ellipse, "0", "1", "1", "x", "y"), ConicBox::A,
                "请输入正确的取值", "a 的值必须大于0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each stored field has its own tag: the used number and the flags are 16-bit, the colour is
// 32-bit, the width and a, b are doubles, and r is a single. The circle's centre goes into a and
// b, so the shift fields keep the empty text of a blank row.
TEST(ConicRowTest, CircleRowHoldsTheTaggedFieldsAndLeavesTheShift)
{
    ConicInput in = input(ItemKind::Circle, "1", "-2", "3", "a", "b");
    in.hidden = true;
    in.colour = 0x00ff40;
    in.width = 2;
    in.guides = false;
    RowValues row = DrawingDocument::blankRow();
    // The input passes checkConic, so dereferencing parameters is sound here.
    writeConicRow(row, *checkConic(in).parameters, in, 4);
    EXPECT_EQ(fieldOf(row, field::Used), Value::int16(4));
    EXPECT_EQ(fieldOf(row, field::Hide), Value::int16(1));
    EXPECT_EQ(fieldOf(row, field::Color), Value::int32(0x00ff40));
    EXPECT_EQ(fieldOf(row, field::DrawWidth), Value::real(2));
    EXPECT_EQ(fieldOf(row, field::Kind), Value::int16(kindNumber(ItemKind::Circle)));
    EXPECT_EQ(fieldOf(row, field::ConicA), Value::real(1));
    EXPECT_EQ(fieldOf(row, field::ConicB), Value::real(-2));
    EXPECT_EQ(fieldOf(row, field::ConicR), Value::single(3));
    EXPECT_EQ(fieldOf(row, field::ConicShiftX), Value::text(""));  // as the row held it
    EXPECT_EQ(fieldOf(row, field::ConicShiftY), Value::text(""));
    EXPECT_EQ(fieldOf(row, field::ConicGuides), Value::int16(0));
    EXPECT_EQ(fieldOf(row, field::Text), Value::text("(X-1)^2+(Y--2)^2=3^2"));
}

TEST(ConicRowTest, ParabolaStoresNoSemiAxes)
{
    // A parabola's a and b boxes are not read: "5" and "x" are stored as 0, p goes into r as a
    // single and the shift is stored as a double.
    const ConicInput parabola = input(ItemKind::ParabolaX, "5", "x", "2", "1", "0");
    RowValues row = DrawingDocument::blankRow();
    writeConicRow(row, *checkConic(parabola).parameters, parabola, 1);
    EXPECT_EQ(fieldOf(row, field::ConicA), Value::real(0));
    EXPECT_EQ(fieldOf(row, field::ConicB), Value::real(0));
    EXPECT_EQ(fieldOf(row, field::ConicR), Value::single(2));
    EXPECT_EQ(fieldOf(row, field::ConicShiftX), Value::real(1));
}

TEST(ConicRowTest, EllipseStoresNoRAndAHyperbolaItsAsymptotes)
{
    // An ellipse's r box ("7") is not stored; r becomes a single 0 beside the shift doubles.
    ConicInput ellipse = input(ItemKind::Ellipse, "3", "2", "7", "1", "-1");
    RowValues row = DrawingDocument::blankRow();
    writeConicRow(row, *checkConic(ellipse).parameters, ellipse, 1);
    EXPECT_EQ(fieldOf(row, field::ConicR), Value::single(0));
    EXPECT_EQ(fieldOf(row, field::ConicShiftX), Value::real(1));
    EXPECT_EQ(fieldOf(row, field::ConicShiftY), Value::real(-1));

    ConicInput hyperbola = input(ItemKind::HyperbolaX, "3", "2", "7");
    hyperbola.guides = true;
    // The same row is written again as a hyperbola, so the kind is overwritten and the guides flag
    // set to 1 replaces the ellipse's 0.
    writeConicRow(row, *checkConic(hyperbola).parameters, hyperbola, 1);
    EXPECT_EQ(fieldOf(row, field::Kind), Value::int16(kindNumber(ItemKind::HyperbolaX)));
    EXPECT_EQ(fieldOf(row, field::ConicGuides), Value::int16(1));
}

TEST(ConicRowTest, VertexMarksAreStoredOnlyWhenChosen)
{
    // A conic without the marks keeps field 17 as a blank row holds it, so
    // its file lines are those of a conic stored before the choice existed.
    for (const bool marked : {true, false}) {
        // Each pass writes the row twice with opposite choices, so a set mark is cleared and a
        // cleared one is set on the same row.
        ConicInput ellipse = input(ItemKind::Ellipse, "3", "2", "0");
        ellipse.vertices = marked;
        RowValues row = DrawingDocument::blankRow();
        writeConicRow(row, *checkConic(ellipse).parameters, ellipse, 1);
        EXPECT_EQ(fieldOf(row, field::ConicVertexMarks), marked ? Value::int16(1) : Value::text("")) << marked;
        // Changing a marked conic to one without marks clears the field again.
        ellipse.vertices = !marked;
        writeConicRow(row, *checkConic(ellipse).parameters, ellipse, 1);
        EXPECT_EQ(fieldOf(row, field::ConicVertexMarks), !marked ? Value::int16(1) : Value::text("")) << marked;
    }
}

}  // namespace
