#include "settings/print_layout.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kOriginMargin = kScreenDpi / 2.54;  // a centimetre, logical pixels

// Where a cut of `length` starts along a side of `total`: centred, then
// moved so that `origin` (when on the picture) is `margin` inside it.
double cutStart(double total, double length, double origin)
{
    double start = (total - length) / 2;
    if (origin >= 0 && origin <= total) {
        const double margin = std::min(kOriginMargin, length / 2);
        start = std::clamp(start, origin + margin - length, origin - margin);
    }
    return std::clamp(start, 0.0, total - length);
}

}  // namespace

PrintPlacement placePrintedPicture(const PrintInput& in)
{
    PrintPlacement out;
    if (!(in.pageWidth > 0 && in.pageHeight > 0 && in.dpi > 0 && in.pictureWidth > 0 && in.pictureHeight > 0))
        return out;
    const double actual = in.dpi / kScreenDpi;
    double stripHeight = std::max(0.0, in.stripHeight) * actual;
    // The picture keeps at least a centimetre of the page's height.
    if (in.pageHeight - stripHeight < kOriginMargin * actual) stripHeight = 0;
    const double roomHeight = in.pageHeight - stripHeight;

    double scale = actual;
    PrintRect cut{0, 0, in.pictureWidth, in.pictureHeight};
    if (in.scale == PrintScale::FitPage) {
        scale = std::min({actual, in.pageWidth / in.pictureWidth, roomHeight / in.pictureHeight});
    } else {
        cut.width = std::min(in.pictureWidth, in.pageWidth / actual);
        cut.height = std::min(in.pictureHeight, roomHeight / actual);
        cut.x = cutStart(in.pictureWidth, cut.width, in.originX);
        cut.y = cutStart(in.pictureHeight, cut.height, in.originY);
    }
    out.cut = cut;
    out.pictureScale = scale;
    out.stripScale = actual;
    out.picture = {0, 0, cut.width * scale, cut.height * scale};
    if (stripHeight > 0) {
        // The status bar is as wide as the window: as much of it as the page holds.
        const double width = std::min(in.pictureWidth * actual, in.pageWidth);
        out.strip = {0, out.picture.height, width, stripHeight};
        out.stripWidth = width / actual;
    }
    return out;
}

double printedTextScale(double points, double paperScale)
{
    if (!(points > 0) || !(paperScale > 0)) return 1;
    return std::max(points, kMinimumPrintedPoints) / points / paperScale;
}

}  // namespace zel
