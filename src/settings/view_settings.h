#pragma once

#include <string>

#include "core/number_text.h"
#include "core/colour.h"
#include "core/units.h"

namespace zel {

// How the coordinate system is drawn. The step and width fields hold the
// texts of their boxes; their numeric value is the number the text begins
// with. XyStep and GridStep always hold the same text.
struct ViewSettings {
    int XyVisible = 1;
    Rgb XyColor = rgb(0, 0, 0);
    std::string XyWidth = "1";
    std::string XyStep = "1";
    int ShowNumber = 1;
    int GridVisible = 1;
    Rgb GridColor = rgb(0, 128, 255);  // 16744448
    std::string GridWidth = "1";
    std::string GridStep = "1";
    Rgb BackColor = rgb(255, 255, 255);
    int ShowFunc = 1;
    int LabelTransparent = 1;

    // How far the origin lies from the surface centre, in twips (right and
    // down): where the mouse has moved the view. It lives for the session
    // only and is never written to the settings file; 0 puts the origin at
    // the centre.
    double OriginShiftX = 0;
    double OriginShiftY = 0;
    // How far the mouse wheel has scaled the unit away from GridStep, for the
    // session only (never written to the file); 1 leaves GridStep as it is.
    double ZoomScale = 1;
    // "x 轴以 π 为单位": the x axis is numbered and gridded in multiples of π
    // (1) rather than in units (0). A program option kept in the per-user
    // store, never in the settings file; "预设" leaves it as it is.
    int XPiUnits = 0;

    // Centimetres per coordinate unit: GridStep, scaled by the wheel.
    double gridStep() const { return leadingNumber(GridStep) * ZoomScale; }
    // Twips per coordinate unit.
    double unitTwips() const { return gridStep() * kTwipsPerCm; }
    // Pen widths in pixels: the width values rounded, halves to even.
    int xyPenWidth() const { return static_cast<int>(roundHalfEven(leadingNumber(XyWidth))); }
    int gridPenWidth() const { return static_cast<int>(roundHalfEven(leadingNumber(GridWidth))); }

    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

}  // namespace zel
