/*
 * Checks the boxes of a conic item, builds its equation text and writes its row. checkConic reads
 * the boxes in a fixed order and stops at the first one it refuses, naming that box with a message
 * title and text; the parameters it accepts are what writeConicRow stores, with conicEquation
 * giving the text field.
 */
#include "document/item_fields.h"
#include "document/conic_row.h"

#include "core/number_text.h"
#include "engine/normaliser.h"

namespace zel {

namespace {

const char* const kValueTitle = "请输入正确的取值";
const char* const kNumberTitle = "请输入正确的数字";

// A box holds a number or a constant expression ('3', 'pi/2', '√5'), read
// as every number box of the program reads it.
std::optional<double> numberOf(const std::string& text)
{
    return constantExpressionValue(text);
}

// r and p are stored as single floats: a value the single cannot hold
// (beyond its range, or so small it would be 0) is no value for them.
std::optional<float> singleOf(const std::string& text)
{
    const std::optional<double> v = numberOf(text);
    return v ? singleValue(*v) : std::nullopt;
}

// No parameters, together with the box at fault and the title and text of its message.
ConicCheck refuse(ConicBox box, const char* title, const char* text)
{
    return {std::nullopt, ConicProblem{box, title, text}};
}

}  // namespace

ConicCheck checkConic(const ConicInput& in)
{
    if (!isConicKind(in.kind)) return refuse(ConicBox::Type, "请选择类型", "请先选择圆锥曲线的类型");
    ConicParameters p;
    p.kind = in.kind;
    const bool parabola = in.kind == ItemKind::ParabolaX || in.kind == ItemKind::ParabolaY;
    // A parabola shows no a and b boxes: what they hold is neither checked
    // nor stored.
    if (!parabola) {
        // For a circle a and b are the centre (see conicEquation), so here they only need to be
        // numbers; the sign tests for ellipses and hyperbolas come after r.
        const std::optional<double> a = numberOf(in.a);
        if (!a) return refuse(ConicBox::A, kValueTitle, "请输入正确的 a 值");
        p.a = *a;
        const std::optional<double> b = numberOf(in.b);
        if (!b) return refuse(ConicBox::B, kValueTitle, "请输入正确的 b 值");
        p.b = *b;
    }

    // r is read for every kind but used only by the circle and the two parabolas.
    const std::optional<float> r = singleOf(in.r);
    switch (in.kind) {
    case ItemKind::Circle:
        // A circle returns here: its centre is a and b, so the x and y boxes are neither read nor
        // checked, and p.x and p.y keep their defaults.
        if (!r || *r <= 0) return refuse(ConicBox::R, kValueTitle, "请输入正确的 r 值");
        p.r = *r;
        return {p, std::nullopt};
    case ItemKind::ParabolaX:
    case ItemKind::ParabolaY:
        // The parabola's p may be negative, which turns the curve round through 2*p*(X-x); only 0
        // is refused.
        if (!r || *r == 0) return refuse(ConicBox::R, kValueTitle, "p 的值不正确");
        p.r = *r;
        break;
    default:
        if (p.a <= 0) return refuse(ConicBox::A, kValueTitle, "a 的值必须大于0");
        if (p.b <= 0) return refuse(ConicBox::B, kValueTitle, "b 的值必须大于0");
        break;
    }
    const std::optional<double> x = numberOf(in.x);
    if (!x) return refuse(ConicBox::X, kNumberTitle, "X 的值不正确");
    const std::optional<double> y = numberOf(in.y);
    if (!y) return refuse(ConicBox::Y, kNumberTitle, "Y 的值不正确");
    p.x = *x;
    p.y = *y;
    return {p, std::nullopt};
}

std::string conicEquation(const ConicParameters& p)
{
    // r is a single, so seven digits show it as typed: 0.1f widened to a double prints as
    // 0.100000001490116 at 15 digits but as "0.1" at 7.
    const std::string a = formatNumber(p.a), b = formatNumber(p.b), r = formatNumber(p.r, 7);
    const std::string x = formatNumber(p.x), y = formatNumber(p.y);
    switch (p.kind) {
    // a = 1, b = 2, r = 3 give "(X-1)^2+(Y-2)^2=3^2".
    case ItemKind::Circle: return "(X-" + a + ")^2+(Y-" + b + ")^2=" + r + "^2";
    case ItemKind::Ellipse: return "(X-" + x + ")^2/" + a + "^2+(Y-" + y + ")^2/" + b + "^2=1";
    case ItemKind::HyperbolaX: return "(X-" + x + ")^2/" + a + "^2-(Y-" + y + ")^2/" + b + "^2=1";
    case ItemKind::HyperbolaY: return "(Y-" + y + ")^2/" + a + "^2-(X-" + x + ")^2/" + b + "^2=1";
    case ItemKind::ParabolaX: return "(Y-" + y + ")^2=2*" + r + "*(X-" + x + ")";
    case ItemKind::ParabolaY: return "(X-" + x + ")^2=2*" + r + "*(Y-" + y + ")";
    default: return {};
    }
}

void writeConicRow(RowValues& row, const ConicParameters& p, const ConicInput& input, int entryCount)
{
    fieldOf(row, field::Kind) = Value::int16(static_cast<std::int16_t>(kindNumber(p.kind)));
    fieldOf(row, field::Text) = Value::text(conicEquation(p));
    fieldOf(row, field::Used) = Value::int16(static_cast<std::int16_t>(entryCount));
    fieldOf(row, field::Hide) = Value::int16(input.hidden ? 1 : 0);
    fieldOf(row, field::Color) = Value::int32(static_cast<std::int32_t>(input.colour));
    fieldOf(row, field::DrawWidth) = Value::real(input.width);
    fieldOf(row, field::ConicA) = Value::real(p.a);
    fieldOf(row, field::ConicB) = Value::real(p.b);
    const bool usesR = p.kind == ItemKind::Circle || p.kind == ItemKind::ParabolaX || p.kind == ItemKind::ParabolaY;
    // Kinds without r store 0 there, as a single.
    fieldOf(row, field::ConicR) = Value::single(usesR ? p.r : 0.0f);
    // A circle's row keeps whatever shift values it already holds.
    if (p.kind != ItemKind::Circle) {
        fieldOf(row, field::ConicShiftX) = Value::real(p.x);
        fieldOf(row, field::ConicShiftY) = Value::real(p.y);
    }
    fieldOf(row, field::ConicGuides) = Value::int16(input.guides ? 1 : 0);
    // Vertex marks that are off are stored as empty text, not as 0.
    fieldOf(row, field::ConicVertexMarks) = input.vertices ? Value::int16(1) : Value::text({});
}

}  // namespace zel
