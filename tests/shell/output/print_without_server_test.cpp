// No print system answers (its socket does not exist): the print command
// says it failed, once, and nothing else happens.
#include <QAction>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "print_cups_fixture.h"
#include "view/main_menus.h"

using namespace zel;
using namespace zel::testing;

namespace {

// Printing where no print system answers.
struct PrintWithoutServerTest : PrintCupsTest {};

TEST_F(PrintWithoutServerTest, WithoutAPrintSystemThePrintFailsWithItsMessage)
{
    const QString nowhere = dir.filePath("no-such-cupsd.sock");
    ASSERT_FALSE(QFileInfo::exists(nowhere));
    useServer(nowhere);

    MainWindow& w = start();
    w.menus().action("mnuPrint")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, kPrintFailedTitle);
    EXPECT_EQ(messages.shown[0].text, kPrintFailedText);
    EXPECT_EQ(messages.shown[0].buttons, MessageBoxes::Buttons::Ok);

    // A second try tells it again.
    EXPECT_FALSE(w.output().print());
    EXPECT_EQ(messages.shown.size(), 2u);
}

// The print preview's own print button goes the same way as the menu's
// print: the same checks, the same failure message.
TEST_F(PrintWithoutServerTest, ThePreviewsPrintButtonFailsAsPrintDoes)
{
    useServer(dir.filePath("no-such-cupsd.sock"));
    MainWindow& w = start();
    dialogs.previewPrints.push_back(true);
    w.menus().action("mnuPrintPreview")->trigger();
    EXPECT_EQ(dialogs.titles, QStringList{"打印预览"});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, kPrintFailedTitle);
    EXPECT_EQ(messages.shown[0].text, kPrintFailedText);
    EXPECT_FALSE(w.output().busy());
}

}  // namespace
