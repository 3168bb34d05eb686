/*
 * Connects five menu entries of the main window to the help, tip, about and calculator commands
 * and enables them. The help window is made on first use, parented to the main window and held in
 * a QPointer; the manual, the tips list and the about dialog's manual action all share it. The
 * tips and manual paths are worked out from the data folder on each call.
 */
#include "app/startup/desk_commands.h"

#include <QAction>
#include <QCoreApplication>

#include "widgets/modal_runner.h"
#include "widgets/message_boxes.h"
#include "shell/program_lookup.h"
#include "shell/tip_option.h"
#include "shell/tips_file.h"
#include "shell/ui/about_dialog.h"
#include "shell/ui/help_window.h"
#include "shell/ui/tip_dialog.h"
#include "view/main_menus.h"
#include "view/main_window.h"

namespace zel {

namespace {

const char* const kManualFileName = "zelgraph-help.html";

}  // namespace

DeskCommands::DeskCommands(MainWindow& window, MessageBoxes& messages, TipOption& option, QString dataFolder,
                           QString pathVariable)
    : window_(window),
      messages_(messages),
      option_(option),
      dataFolder_(std::move(dataFolder)),
      launchers_(messages, std::move(pathVariable))
{
    // Connecting with window_ as the context object drops each connection when the main window is
    // destroyed.
    const auto enable = [this](const char* name, auto slot) {
        QAction* a = window_.menus().action(QString::fromUtf8(name));
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, &window_, slot);
    };
    enable("mnuHelp", [this] { showHelp(); });
    enable("mnuTip", [this] { showTip(); });
    enable("mnuAbout", [this] { showAbout(); });
    enable("mnuCalculator", [this] { startCalculator(); });
    enable("popCalculator", [this] { startCalculator(); });
}

DeskCommands::~DeskCommands()
{
    // If the main window already destroyed its child help window, the QPointer reads null and this
    // delete does nothing.
    delete help_.data();
}

QString DeskCommands::tipsFile() const
{
    return programDataFile(QString::fromLatin1(kTipsFileName), dataFolder_);
}

QString DeskCommands::manualFile() const
{
    return programDataFile(QString::fromLatin1(kManualFileName), dataFolder_);
}

HelpWindow* DeskCommands::helpWindow() const
{
    return help_.data();
}

HelpWindow& DeskCommands::help()
{
    // Made lazily; if the window was destroyed, the QPointer is null again and a fresh one is made
    // here.
    if (!help_) help_ = new HelpWindow(&window_);
    return *help_;
}

bool DeskCommands::showManualIn(QWidget* owner)
{
    if (!help().openManual(manualFile())) {
        messages_.inform(owner ? owner : &window_, QStringLiteral("打开帮助文件失败"),
                         QStringLiteral("打开帮助文件失败。重新安装软件应该能解决问题。"));
        return false;
    }
    return true;
}

void DeskCommands::showHelp()
{
    // A null owner makes the failure message appear over the main window.
    if (!showManualIn(nullptr)) return;
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void DeskCommands::showTipsIn(QWidget* owner)
{
    const QString problem = help().openTips(tipsFile());
    if (!problem.isEmpty()) {
        messages_.inform(owner, QStringLiteral("日积月累"), problem);
        return;
    }
    // Over the modal window that asked for it, so it can be read now.
    help_->hide();
    runModal(*help_);
}

void DeskCommands::showTip()
{
    option_.store(true);
    bool accepted = false;
    {
        // The dialog is scoped so it is destroyed before events are processed and the function
        // list is shown.
        TipDialog tip(&window_, option_, tipsFile());
        accepted = runModal(tip) == QDialog::Accepted;
    }
    QCoreApplication::processEvents();
    if (accepted) window_.showFunctionList();
}

void DeskCommands::showAbout()
{
    // The action lambdas capture this pointer by reference, so they see the dialog once it is
    // assigned below; they only run inside runModal, after that assignment.
    AboutDialog* about = nullptr;
    AboutActions actions;
    actions.systemInformation = [this, &about] { launchers_.startSystemInformation(about); };
    actions.openManual = [this, &about] {
        if (!showManualIn(about)) return;
        help_->hide();
        runModal(*help_);
    };
    actions.openTips = [this, &about] { showTipsIn(about); };
    AboutDialog dialog(&window_, std::move(actions));
    about = &dialog;
    runModal(dialog);
}

bool DeskCommands::startCalculator()
{
    return launchers_.startCalculator(&window_);
}

}  // namespace zel
