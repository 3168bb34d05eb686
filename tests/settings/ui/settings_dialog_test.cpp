#include "settings/ui/settings_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "accessible_names.h"
#include "scripted_dialogs.h"
#include "widgets/color_box.h"
#include "widgets/spin_bar.h"
#include "../view_settings_printer.h"

namespace zel {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedDialogs;
using testing::ScriptedMessageBoxes;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The dialog on a settings file in a fresh folder, with scripted dialogs; a
// listener of the model (the owner, which redraws) notes what it saw.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("zel_settings_dialog_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / kSettingsFileName;
    }
    void TearDown() override
    {
        dialog_.reset();
        fs::remove_all(dir_);
    }

    // The owner reads the file into its model, then builds the dialog on it.
    SettingsDialog& open()
    {
        loadSettings(model_, file_);
        model_.subscribe([this] {
            ++redraws_;
            visibleAtRedraw_ = dialog_->isVisible();
            fileAtRedraw_ = readFile(file_);
        });
        dialog_ = std::make_unique<SettingsDialog>(nullptr, model_, dialogs_, messages_, [this] { return closing_; },
                                                   file_);
        dialog_->show();
        dialog_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        return *dialog_;
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* w = dialog_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Types over the box's text key by key, then leaves the box with Tab.
    void typeOver(const char* box, const QString& typed)
    {
        typeWithoutLeaving(box, typed);
        QTest::keyClick(child<QLineEdit>(box), Qt::Key_Tab);
    }
    void typeWithoutLeaving(const char* box, const QString& typed)
    {
        auto* edit = child<QLineEdit>(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    }

    // A click on the check mark itself (the box may be wider than its text).
    static void clickCheck(QCheckBox* box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
    }

    fs::path dir_;
    fs::path file_;
    ScriptedDialogs dialogs_;
    ScriptedMessageBoxes messages_;
    SettingsModel model_;
    std::unique_ptr<SettingsDialog> dialog_;
    bool closing_ = false;  // the owner's state
    int redraws_ = 0;
    bool visibleAtRedraw_ = false;
    std::string fileAtRedraw_;
};

TEST_F(SettingsDialogTest, EditColoursAndSaveOnOk)
{
    {
        std::ofstream out(file_, std::ios::binary);
        out << "1\r\n0\r\n\"2\"\r\n\"1\"\r\n1\r\n1\r\n16744448\r\n\"1\"\r\n\"1\"\r\n16777215\r\n1\r\n1\r\n";
    }
    const std::string before = readFile(file_);
    SettingsDialog& d = open();
    EXPECT_EQ(d.settings().XyWidth, "2") << "the dialog shows the owner's model";
    EXPECT_EQ(child<QLineEdit>("txtXyWidth")->text(), "2");

    // Typing into one step box: the model's rules run and both boxes show it.
    typeOver("txtXyStep", "3");
    EXPECT_EQ(d.settings().XyStep, "3");
    EXPECT_EQ(d.settings().GridStep, "3");
    EXPECT_EQ(child<QLineEdit>("txtGridStep")->text(), "3");
    EXPECT_EQ(child<SpinBar>("vsGridStep")->position(), 6);
    typeOver("txtGridStep", "9");
    EXPECT_EQ(child<QLineEdit>("txtXyStep")->text(), "5");
    EXPECT_EQ(child<SpinBar>("vsXyStep")->position(), 10);

    // A colour picked for the axes; the grid's picker cancelled.
    dialogs_.colors.push_back(rgb(200, 0, 0));
    QTest::mouseClick(child<ColorBox>("picXyColor"), Qt::LeftButton);
    QTest::mouseClick(child<ColorBox>("picGridColor"), Qt::LeftButton);
    ASSERT_EQ(dialogs_.colorsOpenedOn.size(), 2u);
    EXPECT_EQ(dialogs_.colorsOpenedOn[0], rgb(0, 0, 0));
    EXPECT_EQ(dialogs_.colorsOpenedOn[1], rgb(0, 128, 255)) << "each box opens on its own colour";
    EXPECT_EQ(d.settings().XyColor, rgb(200, 0, 0));
    EXPECT_EQ(d.settings().GridColor, rgb(0, 128, 255)) << "cancel leaves the colour";
    EXPECT_EQ(child<ColorBox>("picXyColor")->color(), rgb(200, 0, 0));

    // OK: redraw while still shown and before saving, then hidden and saved.
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(redraws_, 1);
    EXPECT_TRUE(visibleAtRedraw_);
    EXPECT_EQ(fileAtRedraw_, before);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(readFile(file_), settingsFileText(d.settings()));
    EXPECT_EQ(readFile(file_),
              "1\r\n200\r\n\"2\"\r\n\"5\"\r\n1\r\n1\r\n16744448\r\n\"1\"\r\n\"5\"\r\n16777215\r\n1\r\n1\r\n");
    EXPECT_TRUE(messages_.shown.empty());
}

// The rules wait until a text is finished: typing "0.8" key by key never
// turns into "0.5.8", and what is left in a box is always a number.
TEST_F(SettingsDialogTest, StepBoxesClampOnlyFinishedTexts)
{
    SettingsDialog& d = open();
    auto* xy = child<QLineEdit>("txtXyStep");
    typeWithoutLeaving("txtXyStep", "0.8");
    EXPECT_EQ(xy->text(), "0.8");
    EXPECT_EQ(d.settings().XyStep, "1") << "nothing is taken mid-typing";
    QTest::keyClick(xy, Qt::Key_Tab);  // leaving the box finishes it
    EXPECT_EQ(xy->text(), "0.8");
    EXPECT_EQ(d.settings().XyStep, "0.8");
    EXPECT_EQ(d.settings().GridStep, "0.8");
    EXPECT_EQ(child<QLineEdit>("txtGridStep")->text(), "0.8");

    // Finished by the spin control: the step starts from the typed text.
    typeWithoutLeaving("txtGridStep", "3");
    auto* bar = child<SpinBar>("vsGridStep");
    emit bar->aboutToStep();
    bar->setPosition(bar->position() + 1);
    EXPECT_EQ(d.settings().GridStep, "3.5");
    EXPECT_EQ(xy->text(), "3.5");

    // A text that is not a number never stays in a box.
    typeWithoutLeaving("txtXyStep", "2\",0");
    QTest::keyClick(xy, Qt::Key_Tab);
    EXPECT_EQ(xy->text(), "2");
    typeWithoutLeaving("txtXyWidth", "abc");
    QTest::keyClick(child<QLineEdit>("txtXyWidth"), Qt::Key_Tab);
    EXPECT_EQ(child<QLineEdit>("txtXyWidth")->text(), "1");

    // Finished by OK: the redraw and the file see the finished number.
    typeWithoutLeaving("txtGridStep", "9x");
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(d.settings().GridStep, "5");
    EXPECT_EQ(d.settings().XyStep, "5");
    EXPECT_EQ(readFile(file_), settingsFileText(d.settings()));
}

TEST_F(SettingsDialogTest, ClosingFinishesATypedText)
{
    SettingsDialog& d = open();
    typeWithoutLeaving("txtXyStep", "0");
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.settings().XyStep, "0.5");
    EXPECT_EQ(child<QLineEdit>("txtXyStep")->text(), "0.5");
}

TEST_F(SettingsDialogTest, FailedSaveSaysSoAndKeepsTheSettings)
{
    file_ = dir_ / "no such folder" / kSettingsFileName;
    SettingsDialog& d = open();
    typeOver("txtGridStep", "2");
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(redraws_, 1);
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].title, "设置坐标系");
    EXPECT_TRUE(messages_.shown[0].text.contains("BckGrnd.ini"));
    EXPECT_EQ(messages_.shown[0].buttons, MessageBoxes::Buttons::Ok);
    EXPECT_EQ(d.settings().GridStep, "2");
}

TEST_F(SettingsDialogTest, CheckBoxesMirrorTheRules)
{
    SettingsDialog& d = open();
    auto* axes = child<QCheckBox>("chkXYvisible");
    auto* numbers = child<QCheckBox>("chkNumber");
    clickCheck(axes);
    EXPECT_EQ(d.settings().XyVisible, 0);
    EXPECT_FALSE(numbers->isChecked());
    EXPECT_FALSE(numbers->isEnabled());
    clickCheck(axes);
    EXPECT_TRUE(numbers->isEnabled());
    EXPECT_FALSE(numbers->isChecked());

    auto* legend = child<QCheckBox>("chkShowFunc");
    auto* transparent = child<QCheckBox>("chkFBT");
    clickCheck(legend);
    EXPECT_FALSE(transparent->isEnabled());
    EXPECT_TRUE(transparent->isChecked());
}

// "x 轴以 π 为单位": its box edits the model like the others, OK redraws, the
// settings file keeps its twelve lines, and "预设" leaves it on.
TEST_F(SettingsDialogTest, ThePiBoxIsAModelOptionOutsideTheFile)
{
    SettingsDialog& d = open();
    auto* pi = child<QCheckBox>("chkXPi");
    EXPECT_EQ(pi->text(), "x 轴以 π 为单位");
    EXPECT_FALSE(pi->isChecked());
    clickCheck(pi);
    EXPECT_EQ(d.settings().XPiUnits, 1);
    QTest::mouseClick(child<QPushButton>("cmdDef"), Qt::LeftButton);
    EXPECT_TRUE(pi->isChecked());
    EXPECT_EQ(d.settings().XPiUnits, 1);
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(redraws_, 1);
    EXPECT_EQ(readFile(file_), settingsFileText(ViewSettings{}));
}

TEST_F(SettingsDialogTest, DefaultsAndCloseBoxNeitherRedrawNorSave)
{
    std::ofstream(file_, std::ios::binary) << "0\r\n255\r\n\"3\"\r\n\"2\"\r\n";
    const std::string before = readFile(file_);
    SettingsDialog& d = open();
    ASSERT_EQ(d.settings().XyStep, "2");

    QTest::mouseClick(child<QPushButton>("cmdDef"), Qt::LeftButton);
    EXPECT_EQ(d.settings(), ViewSettings{});
    EXPECT_TRUE(child<QCheckBox>("chkNumber")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("txtXyStep")->text(), "1");
    EXPECT_EQ(child<QLineEdit>("txtXyWidth")->text(), "1");

    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(redraws_, 0);
    EXPECT_EQ(readFile(file_), before);
    EXPECT_EQ(d.settings(), ViewSettings{}) << "hiding keeps the edits";
}

// The "+" and "-" keys step the owner's model while the dialog is hidden;
// the dialog shows the result when it is shown again.
TEST_F(SettingsDialogTest, StepKeysOnTheModelShowWhenTheDialogShowsAgain)
{
    SettingsDialog& d = open();
    typeOver("txtXyStep", "1.2");
    ASSERT_EQ(d.settings().GridStep, "1.2");
    d.close();
    EXPECT_EQ(redraws_, 0);
    model_.stepUp();  // the owner hears of it and redraws
    EXPECT_EQ(redraws_, 1);
    EXPECT_EQ(d.settings().GridStep, "1.5");
    d.show();
    EXPECT_EQ(child<QLineEdit>("txtXyStep")->text(), "1.5");
    EXPECT_EQ(child<SpinBar>("vsGridStep")->position(), 3);
    d.close();
    for (int i = 0; i < 3; ++i) model_.stepDown();  // the third one is at the limit
    d.show();
    EXPECT_EQ(child<QLineEdit>("txtGridStep")->text(), "0.5");
    EXPECT_EQ(redraws_, 3) << "showing the dialog changes nothing";
}

// Edits left by the close box are in effect but not announced; the next OK
// announces them even when nothing else was edited, and an OK without any
// edit announces nothing.
TEST_F(SettingsDialogTest, EditsLeftByTheCloseBoxAreAnnouncedByTheNextOk)
{
    SettingsDialog& d = open();
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(redraws_, 0) << "nothing edited, nothing to redraw";

    d.show();
    typeOver("txtGridWidth", "3");
    d.close();
    EXPECT_EQ(model_.settings().GridWidth, "3");
    EXPECT_EQ(redraws_, 0);
    d.show();
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(redraws_, 1);
    EXPECT_EQ(readFile(file_), settingsFileText(model_.settings()));
}

// While the owner is closing, the close box closes the dialog for good.
TEST_F(SettingsDialogTest, TheCloseBoxOnlyHidesUntilTheOwnerIsClosing)
{
    SettingsDialog& d = open();
    QCloseEvent hideOnly;
    QCoreApplication::sendEvent(&d, &hideOnly);
    EXPECT_FALSE(hideOnly.isAccepted());
    EXPECT_FALSE(d.isVisible());
    d.show();
    closing_ = true;
    QCloseEvent forGood;
    QCoreApplication::sendEvent(&d, &forGood);
    EXPECT_TRUE(forGood.isAccepted());
}

TEST_F(SettingsDialogTest, CaptionsAndTooltips)
{
    SettingsDialog& d = open();
    EXPECT_EQ(d.windowTitle(), "设置坐标系");
    QStringList groups;
    for (auto* g : d.findChildren<QGroupBox*>()) groups << g->title();
    EXPECT_EQ(groups, (QStringList{"坐标", "网格", "其它"}));
    QStringList labels;
    for (auto* l : d.findChildren<QLabel*>()) labels << l->text();
    for (const char* label : {"坐标轴单位", "坐标轴宽度", "坐标轴颜色", "网格宽度", "网格线宽度", "网格线颜色", "背景颜色"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(label))) << label;

    const std::pair<const char*, const char*> tips[] = {
        {"txtXyStep", "设置X,Y轴单位刻度大小。您可以通过键盘上的+，-键快速调整。"},
        {"txtGridStep", "设置网格线单位刻度大小。您可以通过键盘上的+，-键快速调整。"},
        {"txtXyWidth", "设置X,Y轴线条宽度"},
        {"txtGridWidth", "设置网格线线条宽度"},
        {"picXyColor", "设置X,Y轴的线条颜色"},
        {"picGridColor", "设置网格线的线条颜色"},
        {"picBackColor", "设置图像主窗口的背景颜色"},
        {"chkXYvisible", "选择是否显示X,Y轴"},
        {"chkGridvisible", "选择是否显示网格线"},
        {"chkNumber", "选择是否显示X,Y轴上的数字刻度"},
        {"chkShowFunc", "选择是否将已绘制的图像的原函数显示在图像主窗口"},
        {"chkFBT", "选择是否将函数表达式的文字背景设置为透明"},
        {"cmdDef", "恢复软件预设的设置值"},
        {"cmdOK", " 保存当前设置并刷新图像。"},
    };
    for (const auto& [name, tip] : tips) {
        QWidget* w = child<QWidget>(name);
        if (w) {
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(tip)) << name;
        }
    }
    const std::pair<const char*, const char*> captions[] = {
        {"chkXYvisible", "显示坐标轴"},     {"chkGridvisible", "显示网格"},
        {"chkNumber", "显示数字刻度"},      {"chkShowFunc", "在图像上标注表达式"},
        {"chkFBT", "表达式文字背景透明"},
    };
    for (const auto& [name, caption] : captions)
        if (auto* box = child<QCheckBox>(name)) {
            EXPECT_EQ(box->text(), QString::fromUtf8(caption)) << name;
        }
    EXPECT_EQ(child<QPushButton>("cmdDef")->text(), "预设");
    EXPECT_EQ(child<QPushButton>("cmdOK")->text(), "确定");
    EXPECT_TRUE(child<QPushButton>("cmdOK")->isDefault());
    EXPECT_EQ(child<SpinBar>("vsXyWidth")->maximumPosition(), 5);
    EXPECT_EQ(child<SpinBar>("vsGridStep")->maximumPosition(), 10);
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

TEST_F(SettingsDialogTest, EveryInputBoxHasItsOwnAccessibleName)
{
    SettingsDialog& d = open();
    const QStringList names = testing::expectAccessibleNames(d);
    EXPECT_EQ(names.size(), 11);
    const std::pair<const char*, const char*> expected[] = {
        {"txtXyStep", "坐标轴单位"},   {"txtXyWidth", "坐标轴宽度"},   {"picXyColor", "坐标轴颜色"},
        {"txtGridStep", "网格宽度"},   {"txtGridWidth", "网格线宽度"}, {"picGridColor", "网格线颜色"},
        {"picBackColor", "背景颜色"},  {"vsGridStep", "网格宽度调节"},
    };
    for (const auto& [box, name] : expected)
        EXPECT_EQ(child<QWidget>(box)->accessibleName(), QString::fromUtf8(name)) << box;
}

}  // namespace
}  // namespace zel
