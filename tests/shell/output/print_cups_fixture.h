#pragma once

// A main window with the red line y = 2 whose print command reaches the
// print system through CUPS_SERVER. Qt's print support and CUPS read
// CUPS_SERVER once per process, so every print system scenario is a suite
// of its own, run in a process of its own (one ctest test each, filtered to
// the suite); each suite's print system lives in a folder of its own.
#include <QCoreApplication>
#include <QTest>
#include <unistd.h>

#include "cups_sandbox.h"
#include "document/function_row.h"
#include "main_window_fixture.h"
#include "shell/output/output_commands.h"

namespace zel::testing {

inline const QString kPrintFailedTitle = QStringLiteral("打印失败");
inline const QString kPrintFailedText = QStringLiteral("打印失败,请检查打印机及相关设置等。");

struct PrintCupsTest : MainWindowFixture {
    CupsSandbox cups{QStringLiteral(ZEL_CUPS_FOLDER "/") +
                     QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name())};
    QString queue = QStringLiteral("zelgraph-test-%1").arg(QCoreApplication::applicationPid());

    // Points the print system at `server` (a socket path); before anything
    // in this process asks it.
    static void useServer(const QString& server) { qputenv("CUPS_SERVER", QFile::encodeName(server)); }

    MainWindow& start() { return showRedLineAtTwo(); }
};

}  // namespace zel::testing
