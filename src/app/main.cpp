// Zelgraph: starts the program in the order of its start-up and runs the
// event loop of the main window.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "fileio/atomic_write.h"
#include "widgets/message_boxes.h"
#include "widgets/standard_dialogs.h"
#include "shell/splash_wait.h"
#include "app/startup/start_up_sequence.h"
#include "shell/ui/program_info.h"
#include "shell/user_settings.h"

int main(int argc, char** argv)
{
    // Under a file-size limit a write fails with its message; the window stays.
    zel::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelgraph"));
    QApplication::setOrganizationName(QStringLiteral("Zelgraph"));
    QApplication::setWindowIcon(zel::programIcon());

    // The program speaks Chinese, so Qt's own dialogs (files, colours,
    // printing) do too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    zel::QtStandardDialogs dialogs;
    zel::QtMessageBoxes messages;
    // Per user: the window placement and the tip option.
    const std::unique_ptr<QSettings> store = zel::openUserSettings();
    const std::unique_ptr<zel::SplashClock> clock = zel::systemSplashClock();

    // "zelgraph FILE.qv" opens that drawing once started.
    const QStringList arguments = QApplication::arguments();
    zel::StartUpSequence startUp({dialogs, messages, *store, *clock, QApplication::applicationDirPath(),
                                  qEnvironmentVariable("PATH")});
    if (!startUp.run(arguments.value(1))) return 0;  // closed during start-up
    return app.exec();
}
