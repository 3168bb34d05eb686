#pragma once

// A main window over a scratch working directory and settings store, with
// scripted dialogs and message boxes.
#include <QDir>
#include <QSettings>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>
#include <string>

#include "document/function_row.h"
#include "document/item_table.h"
#include "document/ui/document_commands.h"
#include "document/ui/function_list_window.h"
#include "modal_script.h"
#include "scripted_dialogs.h"
#include "shell/output/output_commands.h"
#include "view/main_window.h"

namespace zel::testing {

// The lines of the function list window, in order.
inline QStringList listed(const FunctionListWindow& w)
{
    QStringList out;
    for (int i = 0; i < w.itemList()->count(); ++i) out << w.itemList()->item(i)->text();
    return out;
}

struct MainWindowFixture : ::testing::Test {
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes messages;
    std::unique_ptr<QSettings> store;
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
        store = std::make_unique<QSettings>(dir.filePath("user.ini"), QSettings::IniFormat);
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previousDir);
    }
    // Lets events run until the drawing pass (its threads and the painting
    // they hand to this thread) has ended; false when it did not end within
    // a minute.
    bool waitForDrawing()
    {
        return QTest::qWaitFor([this] { return !window->drawing(); }, 60000);
    }
    // Waits until the recovery file holds the drawing's last change and lets
    // the window hear how the write went.
    void settleRecoveryFile()
    {
        window->documents().waitForRecoveryFile();
        QCoreApplication::processEvents();
    }
    // Lets events run until the running export or print has ended and told
    // its outcome; false when it did not end within a minute.
    bool waitForOutput()
    {
        return QTest::qWaitFor([this] { return !window->output().busy(); }, 60000);
    }
    // The window as constructed: complete, not shown yet.
    MainWindow& create()
    {
        window = std::make_unique<MainWindow>(MainWindowServices{dialogs, messages, *store});
        return *window;
    }
    // The whole start-up; the list window it shows at the end is hidden at once.
    MainWindow& startUpWithListHidden(ModalScript& script)
    {
        script.expect("frmFunc", [](QDialog& d) { static_cast<FunctionListWindow&>(d).hideWindow(); });
        MainWindow& w = create();
        w.startUp();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
    // Shown at 640 x 480 with one red line y = 2, drawn.
    MainWindow& showRedLineAtTwo()
    {
        create();
        window->resize(640, 480);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ItemTable table;
        parseFunction(table, 1, 0, 255.0f, 3, "----", "----", "----", "----", 1.0f, "2");
        table.appendItemLine();
        window->document().replace(table);
        EXPECT_TRUE(waitForDrawing());
        return *window;
    }
    // Appends a function through the drawing, as the editor does.
    void addItem(const std::string& expression, std::int16_t width = 1)
    {
        RowValues row = window->document().newRow();
        normaliseFunction(row, FunctionAttributes{0, 255.0f, width, "----", "----", 1.0f}, expression);
        ASSERT_TRUE(isAcceptedFunctionRow(row)) << expression;
        ASSERT_TRUE(window->document().add(row));
    }
};

}  // namespace zel::testing
