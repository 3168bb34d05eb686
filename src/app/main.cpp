// Zelgraph: starts the program in the order of its start-up and runs the
// event loop of the main window.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "shell/app_closing.h"
#include "shell/dialogs/message_boxes.h"
#include "shell/dialogs/standard_dialogs.h"
#include "view/main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelgraph"));
    QApplication::setOrganizationName(QStringLiteral("Zelgraph"));

    // The program speaks Chinese, so Qt's own dialogs (files, colours,
    // printing) do too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    zel::QtStandardDialogs dialogs;
    zel::QtMessageBoxes messages;
    QSettings store;  // per user: organisation and application "Zelgraph"

    zel::MainWindow window({dialogs, messages, store});
    if (!window.startUp()) return 0;  // closed during start-up
    zel::AppClosing = false;
    return app.exec();
}
