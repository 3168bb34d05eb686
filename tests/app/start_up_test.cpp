// The whole start-up and the help menu's commands, on a main window in a
// scratch working folder with scripted dialogs, a clock that ticks on
// demand and an empty PATH.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "document/document_file.h"
#include "document/function_row.h"
#include "document/ui/function_list_window.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "shell/splash_wait.h"
#include "app/startup/desk_commands.h"
#include "app/startup/start_up_sequence.h"
#include "shell/tips_file.h"
#include "shell/ui/about_dialog.h"
#include "shell/ui/help_window.h"
#include "shell/ui/tip_dialog.h"
#include "view/main_menus.h"
#include "view/main_window.h"

using namespace zel;
using zel::testing::ModalScript;
using zel::testing::listed;
using Answer = zel::MessageBoxes::Answer;

namespace {

// The settings key for tips at start-up; tests write "0" to skip the tip window, and the roads
// test expects "1" after the window was shown.
const char* const kTipOptionKey = "Options/在启动时显示提示";
// recoveryOffers counts shown messages whose text equals this exactly.
const QString kRecoveryQuestion = QStringLiteral("程序检测到上次软件为非正常退出。\n是否要恢复图像？");

// The next second comes as soon as the wait asks how long it is off;
// notes what was on the screen when the wait began.
struct TickingClock : SplashClock {
    // 58 is two ticks below the wrap at 60, so a wait that ticks twice ends on 0, which the first
    // test checks.
    int now = 58;
    int readings = 0;
    // Runs on the first call to seconds, which the tests treat as the moment the wait begins;
    // onLaterReading runs on every call after it.
    std::function<void()> onFirstReading;
    std::function<void()> onLaterReading;
    int seconds() override
    {
        if (readings++ == 0) {
            if (onFirstReading) onFirstReading();
        } else if (onLaterReading) {
            onLaterReading();
        }
        return now;
    }
    int msecsToNextSecond() override
    {
        // Each call moves the clock on by one second and reports no time left, so the wait never
        // sleeps; % 60 wraps 59 to 0.
        now = (now + 1) % 60;
        return 0;
    }
};

// Returns the top-level window named frmSplash only while it is visible, otherwise null.
QWidget* shownSplash()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmSplash" && top->isVisible()) return top;
    return nullptr;
}

// Counts the paint events of the splash window.
struct SplashPaints : QObject {
    int count = 0;
    SplashPaints() { qApp->installEventFilter(this); }
    // The filter is removed in the destructor so the application never calls into a destroyed
    // object.
    ~SplashPaints() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == "frmSplash") ++count;
        return false;
    }
};

// The path is relative, so the file is written in the working folder; "temp.qv" is the recovery
// file the start-up offers to restore.
void writeDrawing(const char* path, const char* expression)
{
    ItemTable table;
    parseFunction(table, 1, 0, 255.0f, 1, "----", "----", "----", "----", 1.0f, expression);
    table.appendItemLine();
    ASSERT_TRUE(saveDocument(table, path));
}

struct StartUpTest : zel::testing::MainWindowFixture {
    QTemporaryDir data;  // the program's folder
    TickingClock clock;
    std::unique_ptr<StartUpSequence> startUp;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Each test gets the shipped tips in the program's folder; firstTip reads them back from
        // there for comparison.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEL_DATA_DIR "/TIPOFDAY.TXT"), data.filePath("TIPOFDAY.TXT")));
    }
    void TearDown() override
    {
        // The sequence and its window are destroyed before the fixture tears down the dialogs,
        // messages and store they were made with.
        startUp.reset();
        MainWindowFixture::TearDown();
    }
    StartUpSequence& make(const QString& pathVariable = QString())
    {
        // Each call replaces any earlier sequence; pathVariable defaults to an empty string, which
        // stands for an empty PATH.
        startUp = std::make_unique<StartUpSequence>(
            StartUpServices{dialogs, messages, *store, clock, data.path(), pathVariable});
        return *startUp;
    }
    int recoveryOffers() const
    {
        int n = 0;
        // Each matching message adds a bool, counted as 1.
        for (const auto& m : messages.shown) n += m.text == kRecoveryQuestion;
        return n;
    }
    // A started program with the tips off and no drawing left.
    MainWindow& started(ModalScript& script, const QString& pathVariable = QString())
    {
        store->setValue(kTipOptionKey, "0");
        // The list window comes up as a modal during the start-up and must be dismissed here, or
        // run would not return.
        script.expect("frmFunc", [](QDialog& d) { static_cast<FunctionListWindow&>(d).hideWindow(); });
        EXPECT_TRUE(make(pathVariable).run());
        return *startUp->window();
    }
    // value(0) gives an empty string when there are no tips, so the comparison fails rather than
    // crashing.
    QString firstTip() const { return readTips(data.filePath("TIPOFDAY.TXT")).lines.tips.value(0); }
};

TEST_F(StartUpTest, TheSplashIsUpWhileTheMainWindowIsMadeAndGoneWhenItShows)
{
    bool splashUp = false, windowMadeHidden = false;
    // At the first reading the wait has just begun: the splash must be visible and the main window
    // must already exist but still be hidden.
    clock.onFirstReading = [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "frmSplash") splashUp = top->isVisible();
            if (top->objectName() == "frmMain") windowMadeHidden = !top->isVisible();
        }
    };
    ModalScript script;
    store->setValue(kTipOptionKey, "0");
    // By the time the list window shows, no splash may remain visible.
    script.expect("frmFunc", [](QDialog& d) {
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->objectName() == "frmSplash" && top->isVisible());
        static_cast<FunctionListWindow&>(d).hideWindow();
    });
    EXPECT_TRUE(make().run());
    EXPECT_TRUE(splashUp);
    EXPECT_TRUE(windowMadeHidden);
    EXPECT_EQ(clock.now, 0);  // from 58 the wait ends at 0
    // One first reading and two later ones, matching the two ticks from 58 to 0.
    EXPECT_EQ(clock.readings, 3);
    EXPECT_TRUE(startUp->window()->isVisible());
}

// The splash is painted while the wait lasts, and again when it is
// uncovered: the wait handles its paint events.
TEST_F(StartUpTest, TheSplashPaintsAndRepaintsDuringTheWait)
{
    SplashPaints paints;
    int paintsAtFirstReading = -1, paintsAtLastReading = -1;
    clock.onFirstReading = [&] {
        paintsAtFirstReading = paints.count;
        // update only schedules a paint; the later reading sees a higher count only if the wait
        // itself delivered that paint event.
        if (QWidget* splash = shownSplash()) splash->update();  // as if uncovered
    };
    clock.onLaterReading = [&] { paintsAtLastReading = paints.count; };
    ModalScript script;
    store->setValue(kTipOptionKey, "0");
    script.expect("frmFunc", [](QDialog& d) { static_cast<FunctionListWindow&>(d).hideWindow(); });
    EXPECT_TRUE(make().run());
    ASSERT_GE(paintsAtFirstReading, 0);
    EXPECT_GT(paintsAtLastReading, paintsAtFirstReading);
}

// The four roads: tips on or off, a drawing left in the recovery file or
// not. The offer comes once, after the tip window when there is one, and
// always before the list window.
struct Road {
    bool tips;
    bool leftDrawing;
};

class StartUpRoads : public StartUpTest, public ::testing::WithParamInterface<Road> {};

TEST_P(StartUpRoads, OfferTheRecoveryOnceThenTheListWindow)
{
    const Road road = GetParam();
    // With tips on, the key is left as the fresh store has it and the tip window is expected.
    if (!road.tips) store->setValue(kTipOptionKey, "0");
    if (road.leftDrawing) writeDrawing("temp.qv", "x^2");
    // One Yes is queued; it is used only if the recovery question is asked.
    messages.answers.push_back(Answer::Yes);
    ModalScript script;
    if (road.tips) {
        script.expect("frmTip", [&](QDialog& d) {
            auto& tip = static_cast<TipDialog&>(d);
            EXPECT_EQ(tip.tipText()->text(), firstTip());
            EXPECT_TRUE(tip.showAtStartUpBox()->isChecked());
            // The tip window comes before any recovery offer.
            EXPECT_EQ(recoveryOffers(), 0);  // not yet
            QTest::mouseClick(tip.okButton(), Qt::LeftButton);
        });
    }
    script.expect("frmFunc", [&](QDialog& d) {
        auto& list = static_cast<FunctionListWindow&>(d);
        EXPECT_EQ(recoveryOffers(), road.leftDrawing ? 1 : 0);
        // After the Yes, the restored drawing is the one the list window shows.
        EXPECT_EQ(listed(list), road.leftDrawing ? QStringList{"y=x^2"} : QStringList{});
        list.hideWindow();
    });
    EXPECT_TRUE(make().run());
    EXPECT_EQ(recoveryOffers(), road.leftDrawing ? 1 : 0);
    // The recovery question is the only message on every road.
    EXPECT_EQ(messages.shown.size(), road.leftDrawing ? 1u : 0u);
    const std::vector<QString> shown =
        road.tips ? std::vector<QString>{"frmTip", "frmFunc"} : std::vector<QString>{"frmFunc"};
    EXPECT_EQ(script.shown, shown);
    // The tip window was closed by OK with its box ticked, which stores "1"; without the tip
    // window the "0" written above stays.
    EXPECT_EQ(store->value(kTipOptionKey).toString(), road.tips ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(Roads, StartUpRoads,
                         ::testing::Values(Road{true, true}, Road{true, false}, Road{false, true}, Road{false, false}),
                         [](const auto& info) {
                             // Names the instances, e.g. TipsOn_DrawingLeft.
                             return std::string(info.param.tips ? "TipsOn" : "TipsOff") +
                                    (info.param.leftDrawing ? "_DrawingLeft" : "_NothingLeft");
                         });

TEST_F(StartUpTest, ClosingTheTipWindowByItsCloseBoxOffersTheRecoveryButShowsNoList)
{
    writeDrawing("temp.qv", "sinx");
    messages.answers.push_back(Answer::No);
    ModalScript script;
    // Closing by the close box skips the list window, and the No leaves the drawing unrestored,
    // with no items.
    script.expect("frmTip", [](QDialog& d) { d.close(); });
    EXPECT_TRUE(make().run());
    EXPECT_EQ(recoveryOffers(), 1);
    EXPECT_EQ(script.shown, std::vector<QString>{"frmTip"});
    EXPECT_TRUE(startUp->window()->items().count() == 0);
}

TEST_F(StartUpTest, ADrawingNamedOnTheCommandLineOpensBeforeTheListWindow)
{
    writeDrawing("named.qv", "2x(x+1)");
    store->setValue(kTipOptionKey, "0");
    ModalScript script;
    script.expect("frmFunc", [](QDialog& d) {
        auto& list = static_cast<FunctionListWindow&>(d);
        // The list shows the expression as stored, "2*x*(x+1)", not as it was typed.
        EXPECT_EQ(listed(list), QStringList{"y=2*x*(x+1)"});
        list.hideWindow();
    });
    // No recovery file was written here, so no message at all is expected.
    EXPECT_TRUE(make().run(dir.filePath("named.qv")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartUpTest, ANamedDrawingThatCannotBeReadIsReportedAndTheDrawingStaysEmpty)
{
    store->setValue(kTipOptionKey, "0");
    ModalScript script;
    script.expect("frmFunc", [](QDialog& d) { static_cast<FunctionListWindow&>(d).hideWindow(); });
    const QString missing = dir.filePath("missing.qv");
    // The file is never created; run still succeeds, and one message names the file.
    EXPECT_TRUE(make().run(missing));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "打开");
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("无法读取文件 %1。").arg(missing)));
    EXPECT_EQ(startUp->window()->items().count(), 0);
}

// The offer comes first, so the recovery file is not overwritten by the
// named drawing; the restored drawing is then kept or dropped by the save
// question of the open command.
TEST_F(StartUpTest, ARestoredDrawingIsOfferedBeforeTheNamedOneReplacesIt)
{
    writeDrawing("temp.qv", "x^2");
    writeDrawing("named.qv", "sinx");
    store->setValue(kTipOptionKey, "0");
    // The first answer goes to the recovery offer, the second to the open command's save question,
    // so only the named drawing is left.
    messages.answers = {Answer::Yes, Answer::No};  // restore; do not save it
    ModalScript script;
    script.expect("frmFunc", [](QDialog& d) {
        auto& list = static_cast<FunctionListWindow&>(d);
        EXPECT_EQ(listed(list), QStringList{"y=sinx"});
        list.hideWindow();
    });
    EXPECT_TRUE(make().run(dir.filePath("named.qv")));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, kRecoveryQuestion);
    EXPECT_EQ(messages.shown[1].title, "打开");
    // The save question offers Yes, No and Cancel.
    EXPECT_EQ(messages.shown[1].buttons, MessageBoxes::Buttons::YesNoCancel);
}

TEST_F(StartUpTest, EveryHelpAndToolsEntryIsEnabled)
{
    ModalScript script;
    MainWindow& w = started(script);
    // mid(1) skips the first menu of the menu bar; every non-separator entry in the remaining
    // menus must be enabled.
    for (QAction* menu : w.menuBar()->actions().mid(1))
        for (QAction* entry : menu->menu()->actions()) {
            if (!entry->isSeparator()) {
                EXPECT_TRUE(entry->isEnabled()) << entry->text().toStdString();
            }
        }
    // The popup calculator entry is not in the menu bar, so it is checked here by its name.
    EXPECT_TRUE(w.menus().action("popCalculator")->isEnabled());
}

TEST_F(StartUpTest, TheTipCommandStoresOnAndOffersNoRecovery)
{
    writeDrawing("temp.qv", "x^2");
    // The No answers the start-up offer, so the drawing is not restored.
    messages.answers.push_back(Answer::No);  // the start-up offer
    ModalScript script;
    MainWindow& w = started(script);
    ASSERT_EQ(recoveryOffers(), 1);

    script.expect("frmTip", [&](QDialog& d) {
        auto& tip = static_cast<TipDialog&>(d);
        EXPECT_TRUE(tip.showAtStartUpBox()->isChecked());
        EXPECT_EQ(tip.tipText()->text(), firstTip());
        QTest::mouseClick(tip.okButton(), Qt::LeftButton);
    });
    script.expect("frmFunc", [](QDialog& d) { static_cast<FunctionListWindow&>(d).hideWindow(); });
    w.menus().action("mnuTip")->trigger();
    EXPECT_EQ(store->value(kTipOptionKey).toString(), "1");
    // The tip command makes no second recovery offer.
    EXPECT_EQ(recoveryOffers(), 1);

    // Closed by its close box: no list window.
    script.expect("frmTip", [](QDialog& d) { d.close(); });
    w.menus().action("mnuTip")->trigger();
    // script.shown keeps growing across the test: the list window from the start-up, then the tip
    // window and list window of the first command, then only the tip window of the second.
    EXPECT_EQ(script.shown, (std::vector<QString>{"frmFunc", "frmTip", "frmFunc", "frmTip"}));
}

TEST_F(StartUpTest, HelpShowsTheManualOrSaysItIsMissing)
{
    ModalScript script;
    MainWindow& w = started(script);
    // The help file is not yet in the program's folder, so a failure message is expected.
    w.menus().action("mnuHelp")->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "打开帮助文件失败");
    EXPECT_EQ(messages.shown[0].text, "打开帮助文件失败。重新安装软件应该能解决问题。");

    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEL_DATA_DIR "/zelgraph-help.html"), data.filePath("zelgraph-help.html")));
    w.menus().action("mnuHelp")->trigger();
    // The count stays at one: this time the help opens without a new message.
    EXPECT_EQ(messages.shown.size(), 1u);
    HelpWindow* help = startUp->desk()->helpWindow();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_GT(help->contents()->count(), 10);
}

TEST_F(StartUpTest, AboutOpensTheManualAndTheTipsAndReportsMissingSystemInformation)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEL_DATA_DIR "/zelgraph-help.html"), data.filePath("zelgraph-help.html")));
    ModalScript script;
    MainWindow& w = started(script);
    // Each help expectation is registered just before its link is activated, because each link
    // opens its own modal help window.
    script.expect("frmAbout", [&](QDialog& d) {
        auto& about = static_cast<AboutDialog&>(d);
        script.expect("frmHelp", [](QDialog& help) {
            EXPECT_TRUE(static_cast<HelpWindow&>(help).browser()->toPlainText().contains("函数表达式的写法"));
        });
        emit about.manualLink()->linkActivated("#");
        script.expect("frmHelp", [&](QDialog& help) {
            EXPECT_TRUE(static_cast<HelpWindow&>(help).browser()->toPlainText().contains(firstTip()));
        });
        emit about.tipsLink()->linkActivated("#");
        // The only message comes from the system information button.
        QTest::mouseClick(about.systemInfoButton(), Qt::LeftButton);
        QTest::mouseClick(about.okButton(), Qt::LeftButton);
    });
    w.menus().action("mnuAbout")->trigger();
    EXPECT_EQ(script.shown, (std::vector<QString>{"frmFunc", "frmAbout", "frmHelp", "frmHelp"}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "此时系统信息不可用");
}

// Both calculator entries start the same program from PATH.
TEST_F(StartUpTest, BothCalculatorEntriesStartTheCalculatorOnThePath)
{
    // A shell script named mate-calc in the scratch bin folder appends "started" to a record file;
    // that folder alone is then given as PATH.
    QDir(dir.path()).mkdir("bin");
    const QString record = dir.filePath("starts");
    QFile script(dir.filePath("bin/mate-calc"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho started >> '%1'\n").arg(record).toUtf8());
    script.close();
    // Without the owner's execute bit the script could not be started.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ModalScript modal;
    MainWindow& w = started(modal, dir.filePath("bin"));
    w.menus().action("mnuCalculator")->trigger();
    w.menus().action("popCalculator")->trigger();
    // Counts the lines written so far; returns 0 while the record file does not yet exist.
    const auto starts = [&] {
        QFile f(record);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count("started") : 0;
    };
    // The calculator runs as a separate process, so the test waits up to ten seconds for both
    // starts to be recorded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return starts() == 2; }, 10000));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartUpTest, WithoutACalculatorBothEntriesSaySo)
{
    ModalScript script;
    // With an empty PATH no calculator is found, and both entries show the same message.
    MainWindow& w = started(script);
    w.menus().action("mnuCalculator")->trigger();
    w.menus().action("popCalculator")->trigger();
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& m : messages.shown) {
        EXPECT_EQ(m.title, "打开计算器失败");
        EXPECT_EQ(m.text, "打开系统自带计算器失败。");
    }
}

// The tips the program ships: at least twenty, none empty, UTF-8 with CR LF.
TEST(ShippedTips, TwentyOrMoreTipsInUtf8)
{
    QFile file(QStringLiteral(ZEL_DATA_DIR "/TIPOFDAY.TXT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts mean that every line feed follows a carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));  // no line feed alone
    const QStringList tips = boundedTipLines(decodeTipsText(bytes)).tips;
    // Decoding and encoding back returns the same bytes only when they are valid UTF-8.
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);  // valid UTF-8
    EXPECT_GE(tips.size(), 20);
    for (const QString& tip : tips) EXPECT_FALSE(tip.trimmed().isEmpty());
    EXPECT_TRUE(tips.join("").contains("sin2x"));
    EXPECT_TRUE(tips.join("").contains("2x(x+1)"));
}

}  // namespace
