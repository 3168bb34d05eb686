#pragma once

namespace zel {

// How a printed page shows the picture.
enum class PrintScale {
    ActualSize,  // a centimetre of the grid is a centimetre on paper; cut to the page
    FitPage,     // the whole picture, shrunk (never enlarged) to fit the page
};

// The page setup's choices beyond the paper, kept between sessions.
struct PrintOptions {
    PrintScale scale = PrintScale::ActualSize;
    bool statusBar = true;  // the status bar is printed under the picture
    friend bool operator==(const PrintOptions&, const PrintOptions&) = default;
};

// Text on paper is never smaller than this, whatever the picture's scale.
inline constexpr double kMinimumPrintedPoints = 8.0;

// An axis-parallel rectangle.
struct PrintRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool empty() const { return !(width > 0 && height > 0); }
    friend bool operator==(const PrintRect&, const PrintRect&) = default;
};

// What is printed and where.
struct PrintInput {
    double pageWidth = 0;   // the printable area, device units
    double pageHeight = 0;
    double dpi = 0;         // device units per inch
    double pictureWidth = 0;   // the drawing surface, logical pixels (96 to an inch)
    double pictureHeight = 0;
    double stripHeight = 0;    // the status bar under it, logical pixels; 0: none
    // Where the coordinate origin lies on the picture, logical pixels
    // (anywhere, also outside it).
    double originX = 0;
    double originY = 0;
    PrintScale scale = PrintScale::ActualSize;
};

struct PrintPlacement {
    PrintRect cut;      // the part of the picture printed, logical pixels of the picture
    PrintRect picture;  // where that part lies on the page, device units
    PrintRect strip;    // where the status bar lies, device units; empty: not printed
    double stripWidth = 0;  // how much of the status bar is printed, logical pixels from its left
    // Device units per logical pixel of the picture and of the status bar
    // (which is always printed at its size on screen).
    double pictureScale = 0;
    double stripScale = 0;
    // How many times its size on screen the picture is on paper (1 at
    // actual size).
    double paperScale() const { return stripScale > 0 ? pictureScale / stripScale : 0; }
};

// The page, with the printable area's top left corner at (0, 0):
// - ActualSize: one logical pixel is a 96th of an inch on paper. A picture
//   larger than the printable area is cut to it around its centre; the cut
//   moves (no further than needed) so that the origin, when it lies on the
//   picture, is on the page at least a centimetre inside the cut's edges.
// - FitPage: the whole picture, shrunk (keeping its proportions) only where
//   it would not fit beside the status bar.
// The picture lies at the top left; the status bar, at its size on screen,
// directly under it, cut to the page's width. A status bar that would
// leave no room for the picture is left off. Nothing fits on an empty page
// or of an empty picture: everything empty then.
PrintPlacement placePrintedPicture(const PrintInput& input);

// How many times its own point size a text of `points` is to be drawn in a
// picture printed at `paperScale` (paperScale()) so that it comes out on
// paper at its size on screen, never below kMinimumPrintedPoints.
double printedTextScale(double points, double paperScale);

}  // namespace zel
