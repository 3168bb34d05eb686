/*
 * Tests the function list window against a document fixture that seeds items with addItem, counts
 * add and redraw calls, and records message boxes. Each test opens the window through open() and
 * acts on it with simulated mouse clicks. Editor dialogs that open modally are answered by a
 * ModalScript, which is given the dialog's object name and the actions to take on it. listed()
 * reads the list widget back so tests can compare what the user sees with the item table. The last
 * two tests check stacking order and how the window steps aside while the editor stores.
 */
#include "document/ui/function_list_window.h"
#include "document/item_fields.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "document/ui/function_editor.h"
#include "document_ui_fixture.h"
#include "widgets/select_all_line_edit.h"

using namespace zel;
using zel::testing::DocumentUiFixture;
using zel::testing::ModalScript;

namespace {

// Owns the window so it lives across helper calls within one test; the helpers assume open() has
// already run.
struct FunctionListWindowTest : DocumentUiFixture {
    std::unique_ptr<FunctionListWindow> window;
    FunctionListWindow& open()
    {
        // No parent, so this window is its own top-level window; the fixture's context and closing
        // flag are shared with every dialog it opens.
        window = std::make_unique<FunctionListWindow>(nullptr, context, closing);
        window->show();
        return *window;
    }
    QStringList listed() const
    {
        QStringList out;
        // Rows are read in list order, so entry i of the result is item i+1.
        for (int i = 0; i < window->itemList()->count(); ++i) out << window->itemList()->item(i)->text();
        return out;
    }
    // Takes a 1-based item number, as the window and table use; item 1 is list row 0.
    void click(int item)
    {
        QListWidget* list = window->itemList();
        const QRect r = list->visualItemRect(list->item(item - 1));
        // Mouse input for a list goes to its viewport, so the click lands at the centre of the
        // row's rectangle there.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
};

}  // namespace

TEST_F(FunctionListWindowTest, ButtonsCaptionsAndTips)
{
    FunctionListWindow& w = open();
    EXPECT_EQ(w.objectName(), "frmFunc");
    EXPECT_EQ(w.windowTitle(), "函数");
    EXPECT_EQ(w.itemList()->toolTip(), "您当前所绘制的函数");
    const std::vector<std::tuple<QPushButton*, const char*, const char*>> buttons{
        {w.addButton(), "添加(&A)", "添加一个函数图像"},
        {w.editButton(), "修改(&E)", "修改选中的函数"},
        {w.hideButton(), "隐藏(&H)", "隐藏/显示选中的函数"},
        {w.deleteButton(), "删除(&D)", "删除选中的函数"},
        {w.closeButton(), "隐藏窗口", "隐藏函数窗口。您可以通过双击鼠标左键或键盘上的空格键或菜单重新叫出。"}};
    for (const auto& [b, caption, tip] : buttons) {
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(tip));
    }
    // Only the four item buttons follow this switch; the close button stays enabled either way.
    w.setItemButtonsEnabled(false);
    for (QPushButton* b : {w.addButton(), w.editButton(), w.hideButton(), w.deleteButton()}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w.closeButton()->isEnabled());
    w.setItemButtonsEnabled(true);
    for (QPushButton* b : {w.addButton(), w.editButton(), w.hideButton(), w.deleteButton()}) EXPECT_TRUE(b->isEnabled());
}

TEST_F(FunctionListWindowTest, ShowsTheItemLinesAndAddsThroughTheEditor)
{
    // An item stored with expression x is listed with the "y=" prefix.
    addItem("x");
    FunctionListWindow& w = open();
    EXPECT_EQ(listed(), QStringList{"y=x"});

    ModalScript script;
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        EXPECT_EQ(e.okButton()->text(), "添加");
        QTest::keyClicks(e.expressionBox(), "x^2");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    // The click opens the editor in add mode, and the script types x^2 and confirms; when the
    // click returns, the new line is already listed.
    QTest::mouseClick(w.addButton(), Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"y=x", "y=x^2"}));
    EXPECT_EQ(addFuncCalls, 1);
    EXPECT_TRUE(w.isVisible());  // the list window stays up after a store
}

TEST_F(FunctionListWindowTest, HideAndShowFollowTheSelectedItem)
{
    addItem("x");
    addItem("x^2");
    FunctionListWindow& w = open();
    // With no selection, the hide button neither changes an item nor redraws.
    QTest::mouseClick(w.hideButton(), Qt::LeftButton);  // nothing selected: nothing happens
    EXPECT_EQ(reDrawCalls, 0);

    click(2);
    // selectedItem() reports the same 1-based number that click() takes.
    EXPECT_EQ(w.selectedItem(), 2);
    QTest::mouseClick(w.hideButton(), Qt::LeftButton);
    // Hiding is stored as the int16 value 1 in the item's Hide field, and showing is stored as 0.
    EXPECT_EQ(items.at(2, field::Hide), Value::int16(1));
    // The caption toggles to the show caption while the selected item is hidden, and it stays
    // enabled so it can be pressed again.
    EXPECT_EQ(w.hideButton()->text(), "显示(&S)");
    EXPECT_TRUE(w.hideButton()->isEnabled());
    EXPECT_EQ(reDrawCalls, 1);
    EXPECT_EQ(listed(), (QStringList{"y=x", "y=x^2"}));  // the line does not change

    // The caption follows the selection: item 1 is visible and item 2 is hidden.
    click(1);
    EXPECT_EQ(w.hideButton()->text(), "隐藏(&H)");
    click(2);
    EXPECT_EQ(w.hideButton()->text(), "显示(&S)");
    QTest::mouseClick(w.hideButton(), Qt::LeftButton);
    EXPECT_EQ(items.at(2, field::Hide), Value::int16(0));
    EXPECT_EQ(w.hideButton()->text(), "隐藏(&H)");
    EXPECT_EQ(reDrawCalls, 2);
}

TEST_F(FunctionListWindowTest, DeletingTheMiddleOfThreeShiftsTheRest)
{
    addItem("x", rgb(255, 0, 0));
    addItem("x^2", rgb(0, 255, 0));
    addItem("sinx", rgb(0, 0, 255));
    // A copy is taken so the shifted rows can be compared with their old positions field by field.
    const ItemTable before = items;
    FunctionListWindow& w = open();
    click(2);
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);

    // Deleting asks no question, so no message box is recorded.
    EXPECT_TRUE(messages.shown.empty());  // no question
    EXPECT_EQ(listed(), (QStringList{"y=x", "y=sinx"}));
    EXPECT_EQ(items.count(), 2);
    // Shift example for three rows when row 2 is deleted: row 1 is unchanged, row 2 takes old row
    // 3, and row 3 is left as empty text in every field.
    for (int f = 1; f <= kFields; ++f) {
        EXPECT_EQ(items.at(1, f), before.at(1, f)) << "field " << f;
        EXPECT_EQ(items.at(2, f), before.at(3, f)) << "field " << f;
        EXPECT_EQ(items.at(3, f), Value::text("")) << "field " << f;
    }
    EXPECT_EQ(reDrawCalls, 1);
}

TEST_F(FunctionListWindowTest, DoubleClickChangesTheItem)
{
    addItem("x");
    addItem("x^2");
    FunctionListWindow& w = open();
    ModalScript script;
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        EXPECT_EQ(e.okButton()->text(), "修改");
        EXPECT_EQ(e.expressionBox()->text(), "x^2");
        // Selecting everything first makes the typed text replace x^2 instead of appending to it.
        e.expressionBox()->selectAll();
        QTest::keyClicks(e.expressionBox(), "cosx");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    QListWidget* list = w.itemList();
    // List row 1 is the second item, x^2, whose text the editor must show in change mode.
    const QRect r = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    // The first click selects the item, and the double click then opens the editor on it.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(listed(), (QStringList{"y=x", "y=cosx"}));
    EXPECT_EQ(reDrawCalls, 1);
}

TEST_F(FunctionListWindowTest, TheCloseBoxOnlyHidesWhileTheProgramRuns)
{
    addItem("x");
    FunctionListWindow& w = open();
    // While the owner is not closing, close() is refused and the window is only hidden; the list
    // is kept for the next show().
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_EQ(listed(), QStringList{"y=x"});  // the same list
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // Once the owner flag is set, close() succeeds.
    ownerClosing = true;
    w.show();
    EXPECT_TRUE(w.close());
}

namespace {

// Notes every window raised in the stack, in order.
struct RaisedWindows : QObject {
    // Every top-level widget that received a ZOrderChange, in arrival order; the last entry is the
    // window raised most recently.
    std::vector<QObject*> raised;
    // The filter is installed on the application, so it sees events for every object; the
    // destructor removes it again.
    RaisedWindows() { qApp->installEventFilter(this); }
    ~RaisedWindows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            raised.push_back(watched);
        // Returning false lets every event continue to its target unchanged.
        return false;
    }
};

}  // namespace

// Without a window manager a window shown again keeps its old place in the
// stack, under its owner raised meanwhile: the list raises itself and takes
// the focus each time it is shown, the time it comes back after the editor
// stored included.
TEST_F(FunctionListWindowTest, ComesUpOverItsOwnerEachTimeItIsShown)
{
    QWidget owner;
    owner.show();
    FunctionListWindow w(&owner, context, closing);
    RaisedWindows stack;
    // The list counts as on top only when it was the latest window raised.
    const auto onTop = [&] { return !stack.raised.empty() && stack.raised.back() == &w; };

    w.show();
    EXPECT_TRUE(onTop());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));

    w.hide();
    owner.raise();
    owner.activateWindow();
    // This is a precondition: raising the owner must leave the list below it before the re-show is
    // checked.
    ASSERT_FALSE(onTop());
    w.show();
    EXPECT_TRUE(onTop());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));

    ModalScript script;
    script.expect("frmEdit", [](QDialog& d) {
        auto& e = static_cast<FunctionEditor&>(d);
        QTest::keyClicks(e.expressionBox(), "x^2");
        QTest::mouseClick(e.okButton(), Qt::LeftButton);
    });
    // Cleared so that only the raises made during addFunction() are counted.
    stack.raised.clear();
    EXPECT_TRUE(w.addFunction());
    EXPECT_TRUE(w.isVisible());
    // The owner is raised while the editor stores, then the list is raised after it, so at least
    // two entries are expected.
    ASSERT_GE(stack.raised.size(), 2u);  // the owner while the editor stored, then the list
    EXPECT_TRUE(onTop());
}

// The list window steps aside while the editor stores, so the user sees the
// new curve drawn, and comes back afterwards still in its modal display.
TEST_F(FunctionListWindowTest, HidesWhileTheEditorStoresAndComesBack)
{
    addItem("x");
    FunctionListWindow& w = open();
    // One entry per drawing change, holding whether the list was visible when the change was
    // announced.
    std::vector<bool> visibleWhileDrawing;
    // The main window draws when the drawing tells it of a change.
    document.subscribe([&](const DrawingChange&) { visibleWhileDrawing.push_back(w.isVisible()); });

    ModalScript script;
    // Builds one editor answer that replaces the expression with the given text and confirms it.
    const auto typeAndStore = [](const char* expression) {
        return [expression](QDialog& d) {
            auto& e = static_cast<FunctionEditor&>(d);
            e.expressionBox()->selectAll();
            QTest::keyClicks(e.expressionBox(), expression);
            QTest::mouseClick(e.okButton(), Qt::LeftButton);
        };
    };
    script.expect("frmEdit", typeAndStore("x^2"));
    script.expect("frmEdit", typeAndStore("2x"));
    bool execReturned = false;
    bool visibleAfterStores = false;
    // A zero-delay timer runs once the event loop turns, which is inside exec() below, so the
    // clicks act on the window while it is modal.
    QTimer::singleShot(0, &w, [&] {
        QTest::mouseClick(w.addButton(), Qt::LeftButton);
        // Item 1 is y=x, which the second editor answer turns into 2x.
        w.selectItem(1);
        QTest::mouseClick(w.editButton(), Qt::LeftButton);
        // Runs in the list's own modal loop only if no store ended it.
        QTimer::singleShot(0, &w, [&] {
            // This is true only if the window came back after both stores and exec() has not yet
            // returned, meaning the same modal run is still going.
            visibleAfterStores = w.isVisible() && !execReturned;
            // Hiding here is what lets exec() return below.
            w.hideWindow();
        });
    });
    w.exec();
    execReturned = true;
    // Two stores produce two drawing changes, and the list was hidden during both.
    EXPECT_EQ(visibleWhileDrawing, (std::vector<bool>{false, false}));
    EXPECT_TRUE(visibleAfterStores);
    // The changed item is listed as y=2*x, not as it was typed.
    EXPECT_EQ(listed(), (QStringList{"y=2*x", "y=x^2"}));
}
