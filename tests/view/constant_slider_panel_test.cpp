// The slider for the constant a, driven in the main window: the curve
// follows while the slider moves; the item changes once, on release.
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "document/function_row.h"
#include "document/ui/function_list_window.h"
#include "main_window_fixture.h"
#include "modal_script.h"
#include "view/constant_slider_panel.h"
#include "view/main_menus.h"
#include "view/main_window.h"
#include "view/surface_widget.h"

using namespace zel;
using zel::testing::ModalScript;

namespace {

struct ConstantSliderPanelTest : zel::testing::MainWindowFixture {
    int changes = 0;

    ConstantSliderPanel& open(ModalScript& script)
    {
        MainWindow& w = startUpWithListHidden(script);
        addItem("x^2", 2);
        addItem("ax^2", 2);
        EXPECT_TRUE(waitForDrawing());
        w.document().subscribe([this](const DrawingChange&) { ++changes; });
        w.menus().action(QStringLiteral("mnuSliderA"))->trigger();
        auto* panel = w.findChild<ConstantSliderPanel*>(QStringLiteral("frmSliderA"));
        EXPECT_NE(panel, nullptr);
        // The side panel takes its width from the drawing, which is laid out
        // and drawn again.
        EXPECT_TRUE(QTest::qWaitFor([panel] { return panel->isVisible(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(waitForDrawing());
        return *panel;
    }
    float storedA() const { return static_cast<float>(window->document().function(2).constA()); }
    QImage picture() { return window->drawingSurface().surface().logicalImage().copy(); }
    void setRange(ConstantSliderPanel& panel, const char* from, const char* to, const char* step)
    {
        panel.fromBox()->setText(QString::fromUtf8(from));
        panel.toBox()->setText(QString::fromUtf8(to));
        panel.stepBox()->setText(QString::fromUtf8(step));
        emit panel.stepBox()->editingFinished();
    }
};

}  // namespace

TEST_F(ConstantSliderPanelTest, DraggingDrawsLiveAndReleasingStoresOnce)
{
    ModalScript script;
    ConstantSliderPanel& panel = open(script);
    ASSERT_EQ(panel.item(), 2);  // the first item that uses a
    setRange(panel, "-2", "2", "0.5");
    QSlider& slider = *panel.slider();
    ASSERT_EQ(slider.maximum(), 8);
    ASSERT_EQ(slider.value(), 6);  // a = 1
    const QImage before = picture();

    slider.setSliderDown(true);
    for (int position : {5, 4, 3, 2, 1}) slider.setSliderPosition(position);
    QCoreApplication::processEvents();  // the frame waiting for its turn starts
    ASSERT_TRUE(window->drawing());
    ASSERT_TRUE(waitForDrawing());
    EXPECT_FLOAT_EQ(panel.liveA(), -1.5f);
    EXPECT_EQ(changes, 0);                         // nothing stored while dragging
    EXPECT_FLOAT_EQ(storedA(), 1.0f);
    EXPECT_NE(picture(), before);                  // but the curve followed

    slider.setSliderDown(false);                   // released
    ASSERT_TRUE(waitForDrawing());
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(storedA(), -1.5f);
    EXPECT_EQ(window->document().function(2).evaluatorText(), "(-1.5)*xx^2");
    const QImage released = picture();

    // One undo step brings the a before the drag back.
    ASSERT_TRUE(window->document().undo());
    EXPECT_FLOAT_EQ(storedA(), 1.0f);
    ASSERT_TRUE(waitForDrawing());
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(slider.value(), 6);                  // the panel follows the drawing
    EXPECT_NE(released, before);
}

TEST_F(ConstantSliderPanelTest, PlayingStoresOnPauseAndAKeyStoresAtOnce)
{
    ModalScript script;
    ConstantSliderPanel& panel = open(script);
    setRange(panel, "0", "3", "1");
    panel.playButton()->click();
    EXPECT_EQ(panel.playButton()->text(), QStringLiteral("暂停"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.liveA() != 1.0f; }, 10000));
    EXPECT_EQ(changes, 0);
    panel.playButton()->click();
    EXPECT_EQ(panel.playButton()->text(), QStringLiteral("播放"));
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(storedA(), panel.liveA());

    const float paused = storedA();
    QTest::keyClick(panel.slider(), paused < 3 ? Qt::Key_Right : Qt::Key_Left);
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(storedA(), paused < 3 ? paused + 1 : paused - 1);
}

TEST_F(ConstantSliderPanelTest, FollowsTheListSelectionAndNamesItsBoxes)
{
    ModalScript script;
    ConstantSliderPanel& panel = open(script);
    EXPECT_EQ(panel.fromBox()->accessibleName(), QStringLiteral("从"));
    EXPECT_EQ(panel.toBox()->accessibleName(), QStringLiteral("到"));
    EXPECT_EQ(panel.stepBox()->accessibleName(), QStringLiteral("步长"));
    addItem("sin(a*x)", 2);
    window->functionList().selectItem(3);
    EXPECT_EQ(panel.item(), 3);
    window->functionList().selectItem(1);  // x^2 does not use a: the first that does
    EXPECT_EQ(panel.item(), 2);
    // A range typed wrong keeps the range it had.
    setRange(panel, "5", "-5", "abc");
    EXPECT_EQ(panel.fromBox()->text(), QStringLiteral("-5"));
    EXPECT_EQ(panel.toBox()->text(), QStringLiteral("5"));
    EXPECT_EQ(panel.stepBox()->text(), QStringLiteral("0.1"));
}

// A range a single cannot hold is refused with its message under the
// boxes, and the range before stays; a range that leaves a outside moves a
// to its nearest end, shown and stored.
TEST_F(ConstantSliderPanelTest, RefusesARangeBeyondTheSingleAndKeepsAInside)
{
    ModalScript script;
    ConstantSliderPanel& panel = open(script);
    ASSERT_EQ(panel.item(), 2);
    ASSERT_EQ(storedA(), 1.0f);
    struct Case {
        const char *from, *to, *step, *message;
    };
    for (const Case& c : {Case{"-1e300", "1e300", "0.1", ConstantSlider::kBeyondSingleText},
                          Case{"0", "5e-324", "0", ConstantSlider::kTooNarrowText},
                          Case{"-10", "1e39", "1", ConstantSlider::kBeyondSingleText}}) {
        SCOPED_TRACE(c.to);
        setRange(panel, c.from, c.to, c.step);
        EXPECT_FALSE(panel.rangeNote()->isHidden());
        EXPECT_EQ(panel.rangeNote()->text(), QString::fromUtf8(c.message));
        EXPECT_EQ(panel.fromBox()->text(), QStringLiteral("-10"));
        EXPECT_EQ(panel.toBox()->text(), QStringLiteral("10"));
        EXPECT_EQ(panel.stepBox()->text(), QStringLiteral("0.1"));
        EXPECT_EQ(panel.valueText(), QStringLiteral("a = 1"));
        EXPECT_EQ(storedA(), 1.0f);
        EXPECT_EQ(changes, 0);
    }

    // From = to widens one unit up, to -4: a follows into the range.
    setRange(panel, "-5", "-5", "0.5");
    EXPECT_TRUE(panel.rangeNote()->isHidden());
    EXPECT_EQ(panel.toBox()->text(), QStringLiteral("-4"));
    EXPECT_EQ(panel.valueText(), QStringLiteral("a = -4"));
    EXPECT_EQ(panel.slider()->value(), panel.slider()->maximum());
    EXPECT_EQ(storedA(), -4.0f);
    EXPECT_EQ(changes, 1);

    // The widest range the single holds moves the slider through finite a.
    setRange(panel, "-3e38", "3e38", "0");
    EXPECT_TRUE(panel.rangeNote()->isHidden());
    QTest::keyClick(panel.slider(), Qt::Key_End);
    EXPECT_EQ(panel.valueText(), QStringLiteral("a = 3E+38"));
    EXPECT_EQ(storedA(), 3e38f);
}

TEST(ConstantSliderFrames, ANewerFrameReplacesOneNotDrawnYet)
{
    DrawingDocument document;
    RowValues row = document.newRow();
    normaliseFunction(row, FunctionAttributes{0, 255.0f, 2, "----", "----", 0.0f}, "x+a");
    ASSERT_TRUE(document.add(row));
    std::vector<double> drawn;  // the a of every frame drawn
    std::vector<std::string> legends;  // and the end of its legend line
    ConstantSliderPanel::Hooks hooks;
    hooks.preview = [&](ItemTable drawing, std::vector<std::string> notes) {
        drawn.push_back(FunctionItem(drawing, 1).constA());
        legends.push_back(notes.size() == 1 ? notes[0] : "wrong count");
    };
    ConstantSliderPanel panel(nullptr, document, hooks);
    panel.stepBox()->setText(QStringLiteral("1"));
    panel.applyRange();

    panel.slider()->setSliderDown(true);
    for (int position : {11, 12, 13, 14}) panel.slider()->setSliderPosition(position);
    QCoreApplication::processEvents();
    panel.slider()->setSliderPosition(15);
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn, (std::vector<double>{4, 5}));
    EXPECT_EQ(legends, (std::vector<std::string>{" (a=4)", " (a=5)"}));  // the value the slider shows
    EXPECT_EQ(document.function(1).constA(), 0);

    // A frame still waiting at the release is not drawn: the stored change
    // draws the picture.
    panel.slider()->setSliderPosition(16);
    panel.slider()->setSliderDown(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_EQ(document.function(1).constA(), 6);
}
