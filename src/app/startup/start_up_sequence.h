#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace zel {

class DeskCommands;
class MainWindow;
class MessageBoxes;
class SplashClock;
class StandardDialogs;
class TipOption;

// What start-up is given by the program (or by a test).
struct StartUpServices {
    StandardDialogs& dialogs;
    MessageBoxes& messages;
    QSettings& store;     // the per-user store: the window placement, the tip option
    SplashClock& clock;   // the splash window's wait
    QString dataFolder;   // the program's folder: the tips file, the manual
    QString pathVariable; // where the desktop's programs are looked for
};

// The program's start-up, in order: the splash window while the main
// window is made; the splash wait (the splash painted, no user input
// handled), then the main window shown; then the
// tip window when its option is on, else the function list window.
//
// The offer to restore a drawing left in the recovery file comes exactly
// once: when the tip window closes, or before the list window when no tip
// window is shown. A drawing named on the command line opens right after
// the offer, so the list window that follows shows it.
class StartUpSequence {
public:
    explicit StartUpSequence(StartUpServices services);
    ~StartUpSequence();

    // False when the main window was closed during start-up: the program
    // ends then.
    bool run(const QString& documentToOpen = QString());

    MainWindow* window() const { return window_.get(); }
    DeskCommands* desk() const { return desk_.get(); }

private:
    StartUpServices services_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<TipOption> option_;
    std::unique_ptr<DeskCommands> desk_;
};

// The clock of the real program: the seconds of the time of day.
std::unique_ptr<SplashClock> systemSplashClock();

}  // namespace zel
