#pragma once

// A main window over a scratch working directory and settings store, with
// scripted dialogs and message boxes.
#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "scripted_dialogs.h"
#include "shell/app_closing.h"
#include "view/main_window.h"

namespace zel::testing {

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
        AppClosing = false;
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previousDir);
        AppClosing = false;
    }
    // Lets events run until the drawing pass (its threads and the painting
    // they hand to this thread) has ended; false when it did not end within
    // a minute.
    bool waitForDrawing()
    {
        return QTest::qWaitFor([this] { return !window->drawing(); }, 60000);
    }
    // The window as constructed: complete, not shown yet.
    MainWindow& create()
    {
        window = std::make_unique<MainWindow>(MainWindowServices{dialogs, messages, *store});
        return *window;
    }
};

}  // namespace zel::testing
