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

TEST_F(PrintCupsTest, WithoutAPrintSystemThePrintFailsWithItsMessage)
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

}  // namespace
