// The tip, splash, About and help windows and the launchers, on their own.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "scripted_dialogs.h"
#include "shell/tip_option.h"
#include "shell/tips_file.h"
#include "shell/ui/about_dialog.h"
#include "shell/ui/desktop_launchers.h"
#include "shell/ui/help_window.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/tip_dialog.h"

using namespace zel;

namespace {

// The settings key under which TipOption keeps the show-at-start-up choice; the tests read it back
// as the strings "1" and "0".
const char* const kOptionKey = "Options/在启动时显示提示";

// Each test gets its own INI file in a temporary directory, so stored tip options never reach the
// user's settings.
struct ShellWindowsTest : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<QSettings> store;
    std::unique_ptr<TipOption> option;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = std::make_unique<QSettings>(dir.filePath("zelgraph.ini"), QSettings::IniFormat);
        // TipOption reads and writes through the store, so the store must be made first and must
        // outlive the option; the member order keeps store alive longer.
        option = std::make_unique<TipOption>(*store);
    }
    // Writes raw bytes without any line-ending conversion, so the "\r\n" line ends in the tests
    // reach the tips reader as written.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Reads through the same QSettings object the option writes to, so the value shows up even
    // before anything is flushed to disk.
    QString stored() const { return store->value(kOptionKey).toString(); }
};

TEST_F(ShellWindowsTest, TheTipWindowWalksThroughTheTipsInFileOrder)
{
    TipDialog tip(nullptr, *option, write("TIPOFDAY.TXT", "A\r\nB\r\nC\r\n"));
    EXPECT_EQ(tip.objectName(), "frmTip");
    EXPECT_EQ(tip.windowTitle(), "日积月累");
    EXPECT_EQ(tip.findChild<QLabel*>("lblHeading")->text(), "您知道吗...");
    EXPECT_EQ(tip.showAtStartUpBox()->text(), "启动时显示(&S)");
    EXPECT_EQ(tip.nextTipButton()->text(), "下一条(&N)");
    EXPECT_EQ(tip.okButton()->text(), "确定");
    EXPECT_TRUE(tip.okButton()->isDefault());
    EXPECT_TRUE(tip.showsAtStartUp());
    // With no stored value the box starts ticked, and constructing the window already wrote "1" to
    // the store.
    EXPECT_EQ(stored(), "1");  // ticking the box stored it

    QStringList seen{tip.tipText()->text()};
    // Four clicks after the first tip go past the end of three tips, so the list wraps and shows A
    // and B again.
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(tip.nextTipButton(), Qt::LeftButton);
        seen << tip.tipText()->text();
    }
    EXPECT_EQ(seen, (QStringList{"A", "B", "C", "A", "B"}));
}

TEST_F(ShellWindowsTest, AnEmptySecondLineIsAnEmptyTip)
{
    // The second line is empty but still counts as a tip, so the empty text is shown before C is
    // reached; the last line needs no line end to count.
    TipDialog tip(nullptr, *option, write("TIPOFDAY.TXT", "A\r\n\r\nC"));
    QTest::mouseClick(tip.nextTipButton(), Qt::LeftButton);
    EXPECT_EQ(tip.tipText()->text(), "");
    QTest::mouseClick(tip.nextTipButton(), Qt::LeftButton);
    EXPECT_EQ(tip.tipText()->text(), "C");
}

TEST_F(ShellWindowsTest, AMissingTipsFileIsNamedAndNextChangesNothing)
{
    // The file does not exist, so the window shows the missing-file text, and Next keeps showing
    // it instead of walking through tips.
    TipDialog tip(nullptr, *option, dir.filePath("TIPOFDAY.TXT"));
    EXPECT_EQ(tip.tipText()->text(), tipsFileMissingText());
    QTest::mouseClick(tip.nextTipButton(), Qt::LeftButton);
    EXPECT_EQ(tip.tipText()->text(), tipsFileMissingText());
    EXPECT_TRUE(tip.showsAtStartUp());
}

TEST_F(ShellWindowsTest, TheTipWindowShowsWhyADamagedFileGivesNoTipAndCutsALongOne)
{
    {
        // Passing the folder itself as the tips file gives the NotAFile problem text instead of a
        // tip.
        TipDialog tip(nullptr, *option, dir.path());
        EXPECT_EQ(tip.tipText()->text(), tipsProblemText(TipsReading::Problem::NotAFile));
    }
    TipDialog tip(nullptr, *option, write("TIPOFDAY.TXT", QByteArray(kMaxTipsFileBytes, 'a')));
    // A file of kMaxTipsFileBytes with no line end is a single tip, cut so that kMaxTipLength + 1
    // characters remain.
    EXPECT_EQ(tip.tipText()->text().size(), kMaxTipLength + 1);
}

TEST_F(ShellWindowsTest, AnEmptyTipsFileShowsNothing)
{
    // An empty file yields no tip at all, and Next stays on the empty text.
    TipDialog tip(nullptr, *option, write("TIPOFDAY.TXT", ""));
    EXPECT_EQ(tip.tipText()->text(), "");
    QTest::mouseClick(tip.nextTipButton(), Qt::LeftButton);
    EXPECT_EQ(tip.tipText()->text(), "");
}

TEST_F(ShellWindowsTest, WithTheOptionOffTheWindowStaysHiddenAndEmpty)
{
    // Storing "0" before the window is built makes it skip loading: the tips list stays empty and
    // the stored value is left unchanged.
    store->setValue(kOptionKey, "0");
    TipDialog tip(nullptr, *option, write("TIPOFDAY.TXT", "A\r\n"));
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(tip.showsAtStartUp());
    EXPECT_TRUE(tip.tips().isEmpty());
    EXPECT_EQ(tip.tipText()->text(), "");
    EXPECT_EQ(stored(), "0");
}

TEST_F(ShellWindowsTest, EveryChangeOfTheBoxIsStoredAtOnce)
{
    TipDialog tip(nullptr, *option, write("TIPOFDAY.TXT", "A\r\n"));
    tip.show();
    // Each click flips the box, and the new value is written at once. The second QSettings opens
    // the same file to prove it was synced to disk and not only held in memory.
    QTest::mouseClick(tip.showAtStartUpBox(), Qt::LeftButton);
    EXPECT_EQ(stored(), "0");
    QSettings reader(dir.filePath("zelgraph.ini"), QSettings::IniFormat);
    EXPECT_EQ(reader.value(kOptionKey).toString(), "0");  // on disk already
    QTest::mouseClick(tip.showAtStartUpBox(), Qt::LeftButton);
    EXPECT_EQ(stored(), "1");
}

// Enter and Esc answer as "确定" does; the close box does not.
TEST_F(ShellWindowsTest, EnterAndEscAcceptTheTipWindowTheCloseBoxRejectsIt)
{
    const QString path = write("TIPOFDAY.TXT", "A\r\n");
    // A fresh window for each key, since an accepted window is hidden and its result stays set.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        TipDialog tip(nullptr, *option, path);
        tip.show();
        // Key clicks only reach a window that is exposed and active, so the test waits for both
        // before pressing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
        tip.activateWindow();
        QTest::keyClick(&tip, key);
        EXPECT_EQ(tip.result(), QDialog::Accepted) << key;
        EXPECT_FALSE(tip.isVisible());
    }
    TipDialog tip(nullptr, *option, path);
    tip.show();
    // close() goes through the close box path, which rejects the dialog, unlike Enter and Esc.
    tip.close();
    EXPECT_EQ(tip.result(), QDialog::Rejected);
}

TEST_F(ShellWindowsTest, TheSplashShowsTitleVersionAndIcon)
{
    QPixmap square(16, 16);
    square.fill(Qt::blue);
    // Any non-null icon serves; the test only checks that the logo label received a pixmap.
    SplashWindow splash{QIcon(square)};
    EXPECT_EQ(splash.objectName(), "frmSplash");
    EXPECT_EQ(splash.productNameLabel()->text(), "Zelgraph");
    EXPECT_EQ(splash.versionLabel()->text(), "Version 1.5.0");
    EXPECT_FALSE(splash.logoLabel()->pixmap().isNull());
    splash.show();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&splash));
}

TEST_F(ShellWindowsTest, TheAboutWindowShowsItsTextsAndRunsItsActions)
{
    int sysInfo = 0, manual = 0, tips = 0;
    // The three callbacks are the system-information, manual and tips actions, in that order.
    // Counters show each one runs exactly once for each trigger.
    AboutDialog about(nullptr, {[&] { ++sysInfo; }, [&] { ++manual; }, [&] { ++tips; }});
    EXPECT_EQ(about.objectName(), "frmAbout");
    EXPECT_EQ(about.windowTitle(), "关于 高中Zelgraph");
    EXPECT_EQ(about.titleLabel()->text(), "Zelgraph");
    EXPECT_EQ(about.versionLabel()->text(), "版本  1.5.0");
    EXPECT_EQ(about.okButton()->text(), "确定");
    EXPECT_TRUE(about.okButton()->isDefault());
    EXPECT_EQ(about.systemInfoButton()->text(), "系统信息(&S)...");
    EXPECT_FALSE(about.findChild<QLabel*>("lblDescription")->text().isEmpty());
    EXPECT_FALSE(about.findChild<QLabel*>("lblDisclaimer")->text().isEmpty());

    QTest::mouseClick(about.systemInfoButton(), Qt::LeftButton);
    // The links are triggered by emitting linkActivated directly, so no rendered text needs
    // clicking; the two tips emissions must count twice.
    emit about.manualLink()->linkActivated("#");
    emit about.tipsLink()->linkActivated("#");
    emit about.tipsLink()->linkActivated("#");
    EXPECT_EQ(sysInfo, 1);
    EXPECT_EQ(manual, 1);
    EXPECT_EQ(tips, 2);
}

TEST_F(ShellWindowsTest, EnterAndEscCloseTheAboutWindow)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // An empty action set is enough, since only closing by key is tested.
        AboutDialog about(nullptr, {});
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        about.activateWindow();
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible()) << key;
    }
}

// The manual the program ships.
TEST_F(ShellWindowsTest, TheHelpWindowListsTheManualsHeadingsAndFindsText)
{
    HelpWindow help(nullptr);
    // ZEL_DATA_DIR points at the manual shipped with the program, so the headings checked here
    // must match that file's headings.
    ASSERT_TRUE(help.openManual(QStringLiteral(ZEL_DATA_DIR "/zelgraph-help.html")));
    QStringList headings;
    for (int i = 0; i < help.contents()->count(); ++i) headings << help.contents()->item(i)->text().trimmed();
    for (const char* expected : {"函数表达式的写法", "“函数”菜单", "“工具”菜单", "“帮助”菜单", "弹出菜单",
                                 "键盘和鼠标", "程序保存的文件", "圆锥曲线"})
        EXPECT_TRUE(headings.contains(QString::fromUtf8(expected))) << expected;

    help.resize(600, 300);
    help.show();
    const int last = help.contents()->count() - 1;
    // Choosing the last heading with a small window must scroll the browser down and put the
    // cursor on that heading's block.
    help.contents()->setCurrentRow(last);
    EXPECT_GT(help.browser()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(help.browser()->textCursor().block().text().trimmed(), headings[last]);

    // Every place of a text in turn, then the first again.
    EXPECT_TRUE(help.findNext("temp.qv"));
    // The first match's position is the stop mark: findNext wraps around to the start, so the loop
    // ends when the cursor comes back to it.
    const int first = help.browser()->textCursor().position();
    int places = 1;
    while (help.findNext("temp.qv") && help.browser()->textCursor().position() != first) ++places;
    EXPECT_GE(places, 2);
    EXPECT_EQ(help.browser()->textCursor().position(), first);
    // Successful searches leave the search state empty; only a failed one writes the not-found
    // text.
    EXPECT_TRUE(help.searchState()->text().isEmpty());

    EXPECT_FALSE(help.findNext("不在手册里的字"));
    EXPECT_EQ(help.searchState()->text(), "没有找到“不在手册里的字”");
    EXPECT_EQ(help.searchBox()->accessibleName(), "搜索");
}

TEST_F(ShellWindowsTest, AMissingManualOpensNothing)
{
    HelpWindow help(nullptr);
    EXPECT_FALSE(help.openManual(dir.filePath("zelgraph-help.html")));
    EXPECT_FALSE(help.openManual(dir.path()));
    EXPECT_EQ(help.contents()->count(), 0);
}

TEST_F(ShellWindowsTest, TheHelpWindowShowsEveryTip)
{
    HelpWindow help(nullptr);
    // The tips are shown as plain text, so "<b>" appears literally and is not read as markup.
    ASSERT_EQ(help.openTips(write("TIPOFDAY.TXT", "一 <b>\r\n二\r\n")), QString());
    const QString text = help.browser()->toPlainText();
    EXPECT_TRUE(text.contains("一 <b>"));  // as written, not as markup
    EXPECT_TRUE(text.contains("二"));
    // openTips returns the problem text on failure and an empty string on success.
    EXPECT_EQ(help.openTips(dir.filePath("missing.txt")), tipsFileMissingText());
    EXPECT_EQ(help.openTips(dir.path()), tipsProblemText(TipsReading::Problem::NotAFile));
}

TEST_F(ShellWindowsTest, TheHelpWindowListsADamagedTipsFileQuicklyAndSaysWhatItLeftOut)
{
    HelpWindow help(nullptr);
    // A file made only of "\r" bytes holds a huge number of empty tips. Only up to kMaxTips are
    // listed, plus a note saying what was left out, which keeps the block count bounded.
    ASSERT_EQ(help.openTips(write("TIPOFDAY.TXT", QByteArray(kMaxTipsFileBytes, '\r'))), QString());
    EXPECT_LT(help.browser()->document()->blockCount(), 2 * kMaxTips + 10);
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("没有显示")));
}

// A PATH with a stand-in calculator that notes its start in a file.
TEST_F(ShellWindowsTest, TheCalculatorFoundOnThePathStarts)
{
    QDir(dir.path()).mkdir("bin");
    const QString record = dir.filePath("started");
    // The script writes a file when run, so the test can tell that it actually started.
    const QString script = write("bin/galculator", QStringLiteral("#!/bin/sh\necho started > '%1'\n").arg(record).toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    zel::testing::ScriptedMessageBoxes messages;
    // The first folder on the path does not exist and must be passed over, so galculator is found
    // in bin.
    DesktopLaunchers launchers(messages, dir.filePath("nothing-here") + ":" + dir.filePath("bin"));
    EXPECT_TRUE(launchers.startCalculator(nullptr));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 10000));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ShellWindowsTest, NothingOnThePathIsReported)
{
    zel::testing::ScriptedMessageBoxes messages;
    // With an empty path no program is found, so each launcher reports its own failure message, in
    // call order.
    DesktopLaunchers launchers(messages, QString());
    EXPECT_FALSE(launchers.startCalculator(nullptr));
    EXPECT_FALSE(launchers.startSystemInformation(nullptr));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, "打开计算器失败");
    EXPECT_EQ(messages.shown[0].text, "打开系统自带计算器失败。");
    EXPECT_EQ(messages.shown[1].title, "Zelgraph");
    EXPECT_EQ(messages.shown[1].text, "此时系统信息不可用");
    EXPECT_EQ(messages.shown[1].buttons, MessageBoxes::Buttons::Ok);
}

}  // namespace
