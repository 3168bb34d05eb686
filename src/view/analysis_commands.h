#pragma once

namespace zel {

class MainWindow;

// The analysis menu's commands, "零点与极值(&Z)..." and "交点(&I)...": each
// opens the analysis window over the visible x range of the drawing, with
// its marks on the drawing surface; "数值表(&T)..." shows the table of
// values beside the main window.
void installAnalysisCommands(MainWindow& window);

}  // namespace zel
