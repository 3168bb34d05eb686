/*
 * Records each primitive a Surface is asked to draw as a SurfaceOp that also carries the pen, font
 * and text state current at that moment, and lets tests pick ops out by kind and measure texts in
 * fixed metrics. Each protected draw override builds its op through withState, fills in geometry
 * and colour, and appends it to ops. replay walks such a list and re-issues every op through
 * another surface's public calls. It sets each op's recorded state first and puts the target's pen
 * and text state back at the end.
 */
#include "view/surface/recording_surface.h"

#include <algorithm>

namespace zel {

std::vector<SurfaceOp> RecordingSurface::opsOf(SurfaceOp::Kind kind) const
{
    std::vector<SurfaceOp> out;
    // Keeps the recorded order and returns copies, so a test may keep the result after forget()
    // clears ops.
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
                 [kind](const SurfaceOp& op) { return op.kind == kind; });
    return out;
}

double RecordingSurface::textWidth(const std::string& text) const
{
    // Count code points, not bytes, so Chinese text measures like Latin text.
    size_t chars = 0;
    // Only bytes of the form 10xxxxxx continue a UTF-8 code point, so counting the other bytes
    // counts code points. At font size 9 the line height is 225, and "abé" (four bytes, three code
    // points) measures 3 * 225 / 2 = 337.5.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    return static_cast<double>(chars) * lineHeight() / 2.0;
}

TextBox RecordingSurface::boxOf(const SurfaceOp& text) const
{
    // Uses the op's own recorded font size rather than the surface's current one, so a text keeps
    // its box after later font changes: at size 10 the height is 250, and "abc" spans x1 to x1 +
    // 375 and y1 to y1 + 250.
    const double height = text.fontSize * 25.0;
    std::size_t chars = 0;
    for (unsigned char c : text.text)
        if ((c & 0xC0) != 0x80) ++chars;
    return {text.x1, text.y1, text.x1 + static_cast<double>(chars) * height / 2.0, text.y1 + height};
}

SurfaceOp RecordingSurface::withState(SurfaceOp::Kind kind) const
{
    // Captures the state at draw time; replay reads the pen width and text settings back from
    // here. A Fill op is replayed from its color, not from backColor.
    SurfaceOp op;
    op.kind = kind;
    op.penWidth = penWidth();
    op.fontSize = fontSize();
    op.bold = bold();
    op.transparentText = transparentText();
    op.backColor = backColor();
    return op;
}

void RecordingSurface::fill(Rgb color)
{
    SurfaceOp op = withState(SurfaceOp::Kind::Fill);
    op.color = color;
    ops.push_back(op);
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, Rgb color)
{
    SurfaceOp op = withState(SurfaceOp::Kind::Line);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.color = color;
    ops.push_back(op);
}

void RecordingSurface::drawEllipse(double cx, double cy, double rx, double ry, Rgb color, bool isCircle)
{
    // For both kinds x2 and y2 hold the two radii; replaying a Circle reads only x2.
    SurfaceOp op = withState(isCircle ? SurfaceOp::Kind::Circle : SurfaceOp::Kind::Ellipse);
    op.x1 = cx, op.y1 = cy, op.x2 = rx, op.y2 = ry, op.color = color;
    ops.push_back(op);
}

void RecordingSurface::drawText(double x, double y, const std::string& text)
{
    SurfaceOp op = withState(SurfaceOp::Kind::Text);
    op.x1 = x, op.y1 = y, op.color = textColor(), op.text = text;
    ops.push_back(op);
}

void RecordingSurface::drawPolygon(const std::vector<SurfacePoint>& points, Rgb color, double opacity)
{
    SurfaceOp op = withState(SurfaceOp::Kind::Polygon);
    op.points = points;
    op.color = color;
    op.opacity = opacity;
    ops.push_back(std::move(op));
}

void RecordingSurface::drawDisc(double cx, double cy, double radius, Rgb color)
{
    SurfaceOp op = withState(SurfaceOp::Kind::Disc);
    // The radius is stored in both fields, but replay passes only x2 to disc().
    op.x1 = cx, op.y1 = cy, op.x2 = radius, op.y2 = radius, op.color = color;
    ops.push_back(op);
}

void replay(const std::vector<SurfaceOp>& ops, Surface& target)
{
    // Taken before any op so the pen and text state can be put back once every op is drawn.
    const SurfaceState before = target.state();
    for (const SurfaceOp& op : ops) {
        switch (op.kind) {
        case SurfaceOp::Kind::Fill:
            // setBackColor both stores the colour and clears the target, so a recorded clear wipes
            // the target's picture as it did when it was recorded.
            target.setBackColor(op.color);
            break;
        case SurfaceOp::Kind::Line:
            target.setPenWidth(op.penWidth);
            target.line(op.x1, op.y1, op.x2, op.y2, op.color);
            break;
        case SurfaceOp::Kind::Circle:
            target.setPenWidth(op.penWidth);
            target.circle(op.x1, op.y1, op.x2, op.color);
            break;
        case SurfaceOp::Kind::Ellipse:
            target.setPenWidth(op.penWidth);
            target.ellipse(op.x1, op.y1, op.x2, op.y2, op.color);
            break;
        case SurfaceOp::Kind::Polygon:
            // Polygons and discs set no pen width here; they are drawn in whatever width the
            // previous op left on the target.
            target.fillPolygon(op.points, op.color, op.opacity);
            break;
        case SurfaceOp::Kind::Disc:
            target.disc(op.x1, op.y1, op.x2, op.color);
            break;
        case SurfaceOp::Kind::Text:
            // The font, bold, transparency and colour must be set before writeText, which draws in
            // the target's current text state. writeText then moves the current point to the next
            // line.
            target.setFontSize(op.fontSize);
            target.setBold(op.bold);
            target.setTransparentText(op.transparentText);
            target.setTextColor(op.color);
            target.moveTo(op.x1, op.y1);
            target.writeText(op.text);
            break;
        }
    }
    // The background colour is left as the ops set it, because setting it back would clear the
    // picture. The current point stays where the last line or text put it.
    target.setPenWidth(before.penWidth);
    target.setTextColor(before.textColor);
    target.setFontSize(before.fontSize);
    target.setBold(before.bold);
    target.setTransparentText(before.transparentText);
}

}  // namespace zel
