#pragma once

#include <QPointer>
#include <QString>

#include "shell/ui/desktop_launchers.h"

namespace zel {

class HelpWindow;
class MainWindow;
class MessageBoxes;
class TipOption;

// The commands of the help menu, the calculators of the tools menu and the
// pop-up menu, connected to the main window's entries and enabled:
// "帮助(&H)...", "日积月累(&T)...", "关于(&A)...", "普通计算器(&C)..." and
// "计算器".
//
// The tips file and the manual are looked for beside the program (the
// data folder given) or in share/zelgraph under its install prefix.
class DeskCommands {
public:
    DeskCommands(MainWindow& window, MessageBoxes& messages, TipOption& option, QString dataFolder,
                 QString pathVariable);
    ~DeskCommands();

    // "帮助(&H)...": the manual in the help window, or the message that it
    // could not be opened.
    void showHelp();
    // "日积月累(&T)...": stores "1" and shows a new tip window modally;
    // "确定" then shows the function list window. Its closing makes no
    // recovery offer.
    void showTip();
    // "关于(&A)...".
    void showAbout();
    bool startCalculator();

    QString tipsFile() const;
    QString manualFile() const;
    // The help window once it was opened.
    HelpWindow* helpWindow() const;

private:
    HelpWindow& help();
    // The manual or all tips in the help window, modally over `owner` when
    // one is given; false (after saying so) when the file is missing.
    bool showManualIn(QWidget* owner);
    void showTipsIn(QWidget* owner);

    MainWindow& window_;
    MessageBoxes& messages_;
    TipOption& option_;
    QString dataFolder_;
    DesktopLaunchers launchers_;
    QPointer<HelpWindow> help_;
};

}  // namespace zel
