#pragma once

// A started main window whose tools are opened through its menus, with the
// user's part in the dialogs scripted.
#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "document/ui/function_list_window.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "widgets/select_all_line_edit.h"
#include "view/main_menus.h"
#include "view/main_window.h"

namespace zel::testing {

struct ToolsUiFixture : MainWindowFixture {
    ModalScript script;

    MainWindow& start()
    {
        script.expect("frmFunc", [](QDialog& d) { static_cast<FunctionListWindow&>(d).hideWindow(); });
        MainWindow& w = create();
        w.startUp();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
    // Chooses a menu entry by its action's name.
    void choose(const char* entry)
    {
        QAction* action = window->menus().action(QString::fromUtf8(entry));
        ASSERT_TRUE(action);
        EXPECT_TRUE(action->isEnabled()) << entry;
        action->trigger();
    }
};

// Types into a box as the user does: the focus selects the whole text, the
// typed text replaces it.
inline void typeInto(SelectAllLineEdit* box, const QString& text)
{
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

inline void pressSolve(QDialog& dialog)
{
    auto* ok = dialog.findChild<QPushButton*>("cmdOK");
    ASSERT_TRUE(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// The widgets the Tab key visits from `first`, `count` of them.
inline QStringList tabOrder(QWidget* first, int count)
{
    QStringList names;
    QWidget* w = first;
    for (int i = 0; i < count; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
        names << w->objectName();
    }
    return names;
}

}  // namespace zel::testing
