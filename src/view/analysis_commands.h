#pragma once

namespace zel {

class MainWindow;

// The analysis menu's commands. "零点与极值(&Z)..." and "交点(&I)..." each
// open their page in the side panel over the visible x range of the drawing,
// with its marks on the drawing surface; the page follows later changes of
// the drawing and of the view. "数值表(&T)..." and "切线(&G)..." show their
// pages in the same panel.
void installAnalysisCommands(MainWindow& window);

}  // namespace zel
