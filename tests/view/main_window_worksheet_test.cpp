// 函数 → 导出讲义: the dialog, the file name and the page it writes.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "accessible_names.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "pdf_probe.h"
#include "shell/output/worksheet_dialog.h"
#include "view/main_menus.h"

using namespace zel;
using namespace zel::testing;

namespace {

// Adds a second function to the fixture's picture, so the worksheet dialog has two items to list
// and choose from.
struct MainWindowWorksheetTest : MainWindowFixture {
    MainWindow& startWithTwoFunctions()
    {
        // Waits for the drawing after both items are in, so each test starts from a finished
        // picture of y = 2 and y = x^2 - 1.
        MainWindow& w = showRedLineAtTwo();  // y = 2
        addItem("x^2-1");
        EXPECT_TRUE(waitForDrawing());
        return w;
    }
    void trigger() { window->menus().action("mnuWorksheet")->trigger(); }
};

TEST_F(MainWindowWorksheetTest, TheDialogAsksTitleScaleAndItemsThenTheFileAndWritesThePage)
{
    ASSERT_TRUE(havePopplerTools()) << "poppler-utils are needed";
    MainWindow& w = startWithTwoFunctions();
    QAction* action = w.menus().action("mnuWorksheet");
    EXPECT_EQ(action->text(), "导出讲义(&W)...");
    ASSERT_TRUE(action->isEnabled());

    // The handler given for frmWorksheet plays the user's part inside that modal dialog when the
    // menu command opens it.
    ModalScript script;
    script.expect("frmWorksheet", [](QDialog& d) {
        auto& dialog = static_cast<WorksheetDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), "导出讲义");
        expectAccessibleNames(dialog);
        // The functions, none chosen at first.
        QListWidget& items = dialog.itemList();
        ASSERT_EQ(items.count(), 2);
        EXPECT_EQ(items.item(0)->text(), "① y=2");
        EXPECT_EQ(items.item(1)->text(), "② y=x^2-1");
        EXPECT_EQ(items.item(1)->checkState(), Qt::Unchecked);
        // The blanks around the title are deliberate: the next dialog expects the trimmed text
        // "第三课：二次函数".
        dialog.titleBox().setText("  第三课：二次函数  ");
        items.item(1)->setCheckState(Qt::Checked);
        dialog.accept();
    });
    // The name is given without an ending, and the file checked afterwards is "讲义.pdf".
    dialogs.saveNames.push_back(dir.filePath("讲义"));
    trigger();
    ASSERT_TRUE(waitForOutput());
    EXPECT_EQ(dialogs.titles, QStringList{"导出讲义"});
    EXPECT_EQ(dialogs.filters, QStringList{"PDF 文档 (*.pdf)|*.pdf"});
    EXPECT_TRUE(messages.shown.empty());

    const QString file = dir.filePath("讲义.pdf");  // the ending given
    ASSERT_TRUE(QFile::exists(file));
    // Blanks are removed from both the extracted text and each expected piece, so "① y = 2" still
    // matches "①y=2" whatever spacing the PDF text has.
    const std::string text = withoutBlanks(pdfText(file));
    // The minimum of x^2 - 1 is at x = 0, where y = -1, hence "(0, -1)".
    for (const char* expected : {"第三课：二次函数", "① y = 2", "② y = x² - 1", "极小值点", "(0, -1)"})
        EXPECT_NE(text.find(withoutBlanks(expected)), std::string::npos) << expected << " not in\n" << text;
    EXPECT_EQ(pdfImageCount(file), 0);

    // The next one opens on the same choices.
    script.expect("frmWorksheet", [](QDialog& d) {
        auto& dialog = static_cast<WorksheetDialog&>(d);
        EXPECT_EQ(dialog.titleBox().text(), "第三课：二次函数");
        EXPECT_EQ(dialog.itemList().item(1)->checkState(), Qt::Checked);
        dialog.reject();
    });
    trigger();
    // The title list still holds one entry because reject ends the command before any file dialog
    // is asked.
    EXPECT_EQ(dialogs.titles.size(), 1);  // cancelled before the file dialog
}

TEST_F(MainWindowWorksheetTest, CancellingTheFileDialogWritesNothing)
{
    startWithTwoFunctions();
    ModalScript script;
    script.expect("frmWorksheet", [](QDialog& d) { d.accept(); });
    // No name is queued in saveNames this time, so the file dialog answers with a cancel.
    trigger();  // the file dialog answers with a cancel
    EXPECT_FALSE(window->output().busy());
    EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf"}, QDir::Files), QStringList{});
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
