/*
 * These tests check that the line edit selects its whole text when focus arrives by Tab, by
 * program, by a first mouse click or by the window becoming active again, and that typing then
 * replaces that text. Every test starts from the fixture's state: focus is on the plain box and
 * the box under test has its cursor at 0 with nothing selected. Any selection a test sees
 * therefore comes from the focus change it makes.
 */
#include "widgets/select_all_line_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace zel {
namespace {

// A window with a plain box first and the box under test second.
class SelectAllLineEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window_);
        first_ = new QLineEdit("first", &window_);
        box_ = new SelectAllLineEdit("some text", &window_);
        layout->addWidget(first_);
        layout->addWidget(box_);
        window_.show();
        window_.activateWindow();
        // Keyboard focus only goes to widgets of an active window, so without this wait the focus
        // assertions below could fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        first_->setFocus();
        ASSERT_TRUE(first_->hasFocus());
        box_->setCursorPosition(0);
        ASSERT_FALSE(box_->hasSelectedText());
    }

    // Requiring focus as well keeps a box that merely holds a selection from passing.
    bool allSelected() const { return box_->hasFocus() && box_->selectedText() == box_->text(); }

    QWidget window_;
    QLineEdit* first_ = nullptr;
    SelectAllLineEdit* box_ = nullptr;
};

TEST_F(SelectAllLineEditTest, TabSelectsAll)
{
    QTest::keyClick(first_, Qt::Key_Tab);
    EXPECT_TRUE(allSelected());
}

TEST_F(SelectAllLineEditTest, ProgramSelectsAll)
{
    box_->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(allSelected());
}

TEST_F(SelectAllLineEditTest, ClickThatBringsFocusSelectsAllAndNextClickPlacesCursor)
{
    const QPoint inside(box_->width() / 2, box_->height() / 2);
    QTest::mouseClick(box_, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(allSelected());

    // The box already has focus, so this second click must only place the cursor and drop the
    // selection.
    QTest::mouseClick(box_, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(box_->hasFocus());
    EXPECT_FALSE(box_->hasSelectedText());
}

TEST_F(SelectAllLineEditTest, TypingReplacesTheSelectedText)
{
    QTest::keyClick(first_, Qt::Key_Tab);
    QTest::keyClicks(box_, "42");
    EXPECT_EQ(box_->text(), "42");
}

TEST_F(SelectAllLineEditTest, ReturningToTheWindowSelectsAll)
{
    box_->setFocus();
    // Placing the cursor clears the selection, so the check below proves that
    // ActiveWindowFocusReason selects everything again.
    box_->setCursorPosition(2);
    ASSERT_FALSE(box_->hasSelectedText());
    first_->setFocus();
    box_->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(allSelected());
}

}  // namespace
}  // namespace zel
