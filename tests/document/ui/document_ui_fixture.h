#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <random>

#include "document/drawing_document.h"
#include "document/ui/document_context.h"
#include "document/function_row.h"
#include "modal_script.h"
#include "scripted_dialogs.h"

namespace zel::testing {

// A drawing, scripted dialogs and message boxes, counters of what the
// main window does when the drawing changes, in a scratch working directory.
struct DocumentUiFixture : ::testing::Test {
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes messages;
    DrawingDocument document;
    const ItemTable& items = document.table();
    std::mt19937 random{12345};
    // The drawing's notifications as the main window follows them: an item
    // appended (drawAdded), the axes alone (clear all), else a full redraw.
    int addFuncCalls = 0;
    int reDrawCalls = 0;
    int repaintViewCalls = 0;
    int growingCalls = 0;  // a polyline being built, redrawn at each segment
    bool counting = true;
    // The owner's state the list window asks before its close box closes it
    // for good.
    bool ownerClosing = false;
    std::function<bool()> closing = [this] { return ownerClosing; };
    DocumentContext context{document, dialogs, messages, random, {}, {}, {}, {}, {}, {}, {}};

    DocumentUiFixture()
    {
        document.subscribe([this](const DrawingChange& change) {
            if (!counting) return;
            if (change.kind == DrawingChange::Kind::Added) ++addFuncCalls;
            else if (change.kind == DrawingChange::Kind::Cleared) ++repaintViewCalls;
            else if (change.kind == DrawingChange::Kind::Growing) ++growingCalls;
            else ++reDrawCalls;
        });
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previousDir); }

    // Appends an accepted function item as the program's editor would (not
    // counted).
    void addItem(const std::string& expression, Rgb colour = rgb(255, 0, 0), bool hidden = false, float a = 1.0f,
                 std::int16_t width = 2, const std::string& xMax = "----", const std::string& xMin = "----")
    {
        RowValues row = document.newRow();
        normaliseFunction(row, FunctionAttributes{static_cast<std::int16_t>(hidden ? 1 : 0), static_cast<float>(colour),
                                                  width, xMax, xMin, a},
                          expression);
        ASSERT_TRUE(isAcceptedFunctionRow(row)) << expression;
        counting = false;
        const bool added = document.add(row);
        counting = true;
        ASSERT_TRUE(added);
    }
};

}  // namespace zel::testing
