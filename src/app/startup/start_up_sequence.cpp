#include "app/startup/start_up_sequence.h"

#include <QApplication>
#include <QTime>

#include "document/ui/document_commands.h"
#include "widgets/modal_runner.h"
#include "shell/splash_wait.h"
#include "app/startup/desk_commands.h"
#include "shell/tip_option.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/tip_dialog.h"
#include "view/main_window.h"

namespace zel {

namespace {

class SystemSplashClock : public SplashClock {
public:
    int seconds() override { return QTime::currentTime().second(); }
    // A millisecond past the change, so a timer that fires on time reads
    // the new second.
    int msecsToNextSecond() override { return 1001 - QTime::currentTime().msec(); }
};

}  // namespace

std::unique_ptr<SplashClock> systemSplashClock()
{
    return std::make_unique<SystemSplashClock>();
}

StartUpSequence::StartUpSequence(StartUpServices services) : services_(std::move(services)) {}

StartUpSequence::~StartUpSequence()
{
    desk_.reset();
    window_.reset();
}

bool StartUpSequence::run(const QString& documentToOpen)
{
    {
        // Painted by the wait's event loop, once the window system has
        // mapped it.
        SplashWindow splash(QApplication::windowIcon());
        splash.show();
        window_ = std::make_unique<MainWindow>(
            MainWindowServices{services_.dialogs, services_.messages, services_.store});
        option_ = std::make_unique<TipOption>(services_.store);
        desk_ = std::make_unique<DeskCommands>(*window_, services_.messages, *option_, services_.dataFolder,
                                               services_.pathVariable);
        waitForSplash(services_.clock);
    }
    if (!window_->showAtStartUp()) return false;

    // The tip window is made either way; with its option off it stays
    // hidden and its closing offers nothing.
    bool showList = true;
    {
        TipDialog tip(window_.get(), *option_, desk_->tipsFile());
        if (tip.showsAtStartUp()) showList = runModal(tip) == QDialog::Accepted;
    }
    QCoreApplication::processEvents();
    if (window_->closed()) return false;
    window_->recoverTemp();
    if (window_->closed()) return false;
    if (!documentToOpen.isEmpty()) window_->documents().openFile(documentToOpen);
    if (showList) window_->showFunctionList();
    return !window_->closed();
}

}  // namespace zel
