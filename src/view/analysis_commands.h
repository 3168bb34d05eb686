#pragma once

#include "core/colour.h"

namespace zel {

class DrawingDocument;
class MainWindow;
struct KeyPoint;

// The colour of a point pinned from the analysis window: the marks' red.
inline constexpr Rgb kPinnedPointColour = rgb(200, 0, 0);

// Keeps a point the analysis window found as a point item of the drawing,
// labelled with the next free letter (nothing when the drawing is full).
void pinKeyPoint(DrawingDocument& document, const KeyPoint& point);

// The analysis menu's commands. "零点与极值(&Z)..." and "交点(&I)..." each
// open their page in the side panel over the visible x range of the drawing,
// with its marks on the drawing surface and "标注到图上" keeping the chosen
// point as a point item; the page follows later changes of the drawing and
// of the view. "函数性质", "数值表", "切线", "面积" and "线性规划" show their
// pages in the same panel.
void installAnalysisCommands(MainWindow& window);

}  // namespace zel
