#pragma once

#include <string>
#include <vector>

#include "core/colour.h"
#include "core/units.h"

namespace zel {

struct SurfacePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const SurfacePoint&, const SurfacePoint&) = default;
};

// A rectangle on a surface, twips: left and top inclusive.
struct TextBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const TextBox&, const TextBox&) = default;
};

// Whether two boxes share more than an edge.
inline bool overlaps(const TextBox& a, const TextBox& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Told what a surface draws, as it draws it: whoever places texts later
// (labels) learns where the picture's texts, dots and lines already are.
class SurfaceWatcher {
public:
    virtual ~SurfaceWatcher() = default;
    virtual void cleared() = 0;
    virtual void lineDrawn(double x1, double y1, double x2, double y2) = 0;
    virtual void ovalDrawn(double cx, double cy, double rx, double ry) = 0;
    virtual void discDrawn(double cx, double cy, double radius) = 0;
    // The box of a text: its corner, its width and one line height.
    virtual void textWritten(const TextBox& box) = 0;
};

// The drawing state a surface keeps between calls.
struct SurfaceState {
    int penWidth = 1;          // whole pixels, at least 1
    Rgb textColor = 0;         // black
    double fontSize = 9;       // points
    bool bold = false;
    bool transparentText = true;
    SurfacePoint current;      // the current point, twips
    Rgb backColor = rgb(255, 255, 255);
};

// The program's drawing surface. Positions and sizes are twips (15 twips to
// a logical pixel, 567 to a centimetre), x to the right and y downwards from
// the top left corner. Everything drawn stays on a retained image until the
// next clear. The public operations keep the drawing state; implementations
// supply the primitives.
class Surface {
public:
    virtual ~Surface() = default;

    double width() const { return width_; }
    double height() const { return height_; }
    void setSize(double width, double height);

    // Fills the whole image with the background colour.
    void clear();
    // Sets the background colour and clears.
    void setBackColor(Rgb color);
    Rgb backColor() const { return state_.backColor; }

    // A straight line in the current pen width; the end becomes the current point.
    void line(double x1, double y1, double x2, double y2, Rgb color);
    void lineTo(double x, double y, Rgb color);
    void moveTo(double x, double y) { state_.current = {x, y}; }
    SurfacePoint currentPoint() const { return state_.current; }

    void circle(double cx, double cy, double radius, Rgb color);
    void ellipse(double cx, double cy, double rx, double ry, Rgb color);
    // The inside of a closed polygon (its last point joined to its first)
    // filled with `color` at `opacity` (0 transparent to 1 opaque), without
    // an outline; the non-zero winding rule decides the inside.
    void fillPolygon(const std::vector<SurfacePoint>& points, Rgb color, double opacity = 1.0);
    // A filled round dot (a point, a focus), whatever the pen width.
    void disc(double cx, double cy, double radius, Rgb color);

    // Writes UTF-8 text with its top left corner at the current point; then
    // the current point moves to the start of the next line (x 0, one line
    // height lower).
    void writeText(const std::string& text);

    void setPenWidth(int pixels) { state_.penWidth = pixels < 1 ? 1 : pixels; }
    int penWidth() const { return state_.penWidth; }
    void setTextColor(Rgb color) { state_.textColor = color; }
    Rgb textColor() const { return state_.textColor; }
    void setFontSize(double points) { state_.fontSize = points; }
    double fontSize() const { return state_.fontSize; }
    void setBold(bool bold) { state_.bold = bold; }
    bool bold() const { return state_.bold; }
    void setTransparentText(bool transparent) { state_.transparentText = transparent; }
    bool transparentText() const { return state_.transparentText; }

    // The watcher told of everything drawn from now on (none: nullptr). The
    // surface does not own it.
    void watch(SurfaceWatcher* watcher) { watcher_ = watcher; }
    SurfaceWatcher* watcher() const { return watcher_; }

    const SurfaceState& state() const { return state_; }
    // Puts back pen width, text colour, font size, bold, transparent text
    // and current point; the background colour stays (setting it clears).
    void restoreState(const SurfaceState& saved);

    // Height of one text line and width of a text in the current font, twips.
    virtual double lineHeight() const = 0;
    virtual double textWidth(const std::string& text) const = 0;

protected:
    virtual void resizeImage(double width, double height) = 0;
    virtual void fill(Rgb color) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, Rgb color) = 0;
    virtual void drawEllipse(double cx, double cy, double rx, double ry, Rgb color, bool isCircle) = 0;
    virtual void drawText(double x, double y, const std::string& text) = 0;
    virtual void drawPolygon(const std::vector<SurfacePoint>& points, Rgb color, double opacity) = 0;
    // A filled disc. By default, rings one pixel apart in a two-pixel pen.
    virtual void drawDisc(double cx, double cy, double radius, Rgb color);

private:
    double width_ = 0;
    double height_ = 0;
    SurfaceState state_;
    SurfaceWatcher* watcher_ = nullptr;
};

// Scopes the drawing state: what a drawing routine changes (pen width, text
// colour, font size, bold, transparent text, current point) is put back as
// it found it when the guard goes out of scope, so no routine depends on
// what the one before it left behind. Each routine sets what it needs.
class SurfaceStateGuard {
public:
    explicit SurfaceStateGuard(Surface& surface) : surface_(surface), saved_(surface.state()) {}
    ~SurfaceStateGuard() { surface_.restoreState(saved_); }
    SurfaceStateGuard(const SurfaceStateGuard&) = delete;
    SurfaceStateGuard& operator=(const SurfaceStateGuard&) = delete;

private:
    Surface& surface_;
    SurfaceState saved_;
};

}  // namespace zel
