#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

#include "document/item_table.h"
#include "document/ui/document_context.h"
#include "document/function_row.h"
#include "modal_script.h"
#include "scripted_dialogs.h"
#include "shell/app_closing.h"

namespace zel::testing {

// A drawing, scripted dialogs and message boxes, counters of the drawing
// operations, in a scratch working directory.
struct DocumentUiFixture : ::testing::Test {
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes messages;
    ItemTable items;
    std::mt19937 random{12345};
    int addFuncCalls = 0;
    int reDrawCalls = 0;
    DocumentContext context{items, dialogs, messages, random, [this] { ++addFuncCalls; }, [this] { ++reDrawCalls; },
                            {}, {}, {}, {}};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
        AppClosing = false;
    }
    void TearDown() override { QDir::setCurrent(previousDir); }

    // Appends an accepted function item as the program's editor would.
    void addItem(const std::string& expression, Rgb colour = rgb(255, 0, 0), bool hidden = false)
    {
        const int row = items.count() + 1;
        ParseFunc(items, row, hidden ? 1 : 0, static_cast<float>(colour), 2, "----", "----", "----", "----", 1.0f,
                  expression);
        ASSERT_EQ(items.used(row), 1) << expression;
        ASSERT_TRUE(items.appendItemLine());
    }
};

}  // namespace zel::testing
