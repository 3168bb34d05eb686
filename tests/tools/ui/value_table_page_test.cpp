// The table of values: its rows against the command line's --table for the
// same function and range, its messages, the clipboard, and the window
// that the analysis menu opens beside the main window.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "accessible_names.h"
#include "command_run.h"
#include "document/drawing_document.h"
#include "document/function_row.h"
#include "tools/ui/value_table_page.h"
#include "tools_ui_fixture.h"
#include "view/analysis_panel.h"
#include "view/surface_widget.h"

using namespace zel;
using namespace zel::testing;

namespace {

// Builds one function row and adds it to the drawing; the last attribute receives `a`, the same
// value the first test passes to the command line as --a. The ASSERTs return only from this
// helper, so a refused expression fails the test while the caller goes on.
void addFunction(DrawingDocument& drawing, const std::string& expression, float a = 0)
{
    RowValues row = drawing.newRow();
    normaliseFunction(row, FunctionAttributes{0, 255.0f, 1, "----", "----", a}, expression);
    ASSERT_TRUE(isAcceptedFunctionRow(row)) << expression;
    ASSERT_TRUE(drawing.add(row));
}

// Runs the calculator binary with its path in single quotes and stderr merged into stdout, then
// splits the output into lines at each '\n'. Text after the last newline is dropped, and empty
// output gives an empty vector.
std::vector<std::string> commandLineTable(const std::string& args)
{
    const std::string out =
        zel::testing::runCommand(std::string("'") + ZELGRAPH_CALC + "' " + args + " 2>&1").out;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each newline found ends one line and start moves just past it. For example, "-1\t2\n0\t1\n"
    // gives the two lines "-1\t2" and "0\t1".
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(out.substr(start, end - start));
    return lines;
}

// Sets the boxes with setText rather than by typing, then clicks the list button, so the table is
// built from exactly these four inputs.
void listFor(ValueTablePage& page, int entry, const char* from, const char* to, const char* step)
{
    page.functionChoice()->setCurrentIndex(entry);
    page.fromBox()->setText(QString::fromUtf8(from));
    page.toBox()->setText(QString::fromUtf8(to));
    page.stepBox()->setText(QString::fromUtf8(step));
    page.listButton()->click();
}

// One function with its constant a and the range texts used both for the page and for the command
// line's --table.
struct TableCase {
    const char* expression;
    float a;
    const char *from, *to, *step;
};

}  // namespace

TEST(ValueTablePage, ListsWhatTheCommandLineTableLists)
{
    const TableCase cases[] = {
        {"sqr(x)+1/x", 0, "-1", "1", "0.25"},
        {"x^(1/3)", 0, "-8", "8", "2"},
        {"tanx", 0, "0", "pi", "pi/4"},
        {"ax^2-1", 2, "1", "-1", "-0.5"},
        {"ln(x)", 0, "0", "1", "0.1"},
    };
    DrawingDocument drawing;
    for (const TableCase& c : cases) addFunction(drawing, c.expression, c.a);
    ValueTablePage page(drawing);
    // There is one entry per added function, in the order added, so entry k is cases[k].
    ASSERT_EQ(page.functionChoice()->count(), static_cast<int>(std::size(cases)));
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
        const TableCase& c = cases[k];
        SCOPED_TRACE(c.expression);
        listFor(page, k, c.from, c.to, c.step);
        // An empty message line is expected for every case here; on failure the stream prints the
        // message that was shown.
        EXPECT_TRUE(page.messageLine()->text().isEmpty()) << page.messageLine()->text().toStdString();
        const std::vector<std::string> expected =
            commandLineTable("--a " + std::to_string(c.a) + " '" + c.expression + "' --table '" + c.from + "' '" +
                             c.to + "' '" + c.step + "'");
        ASSERT_EQ(page.table()->rowCount(), static_cast<int>(expected.size()));
        // Without this guard an empty command-line output would match an empty table, and the row
        // loop would check nothing.
        ASSERT_FALSE(expected.empty());
        for (int r = 0; r < page.table()->rowCount(); ++r) {
            const std::string& line = expected[static_cast<std::size_t>(r)];
            // The x column is the text before the first tab and y is the rest. In a line with no
            // tab, npos + 1 wraps to 0, so both would be the whole line.
            const std::string x = line.substr(0, line.find('\t')), y = line.substr(line.find('\t') + 1);
            EXPECT_EQ(page.table()->item(r, 0)->text().toStdString(), x) << "row " << r;
            const std::string shown = page.table()->item(r, 1)->text().toStdString();
            // Where the command line prints "no" or its formula-error text, the page shows 无;
            // every other y must match character for character.
            EXPECT_EQ(shown, y == "no" || y == "公式有错误" ? "无" : y) << "row " << r;
        }
    }
}

TEST(ValueTablePage, SaysWhyARangeGivesNoTable)
{
    DrawingDocument drawing;
    addFunction(drawing, "x^2");
    ValueTablePage page(drawing);
    // These cases cover a zero step, a step whose sign cannot reach the end, 0 to 1 by 0.0001
    // (10001 rows, over the 5000 limit), and each box holding text that is not a value.
    const struct {
        const char *from, *to, *step;
        QString message;
    } cases[] = {
        {"0", "1", "0", QStringLiteral("步长不能为 0")},
        {"0", "1", "-0.5", QStringLiteral("按这个步长从起点到不了终点，请改变步长的正负")},
        {"0", "1", "0.0001", QStringLiteral("行数太多：数值表最多 5000 行，请增大步长或缩小范围")},
        {"abc", "1", "1", QStringLiteral("起点的值不正确")},
        {"0", "x", "1", QStringLiteral("终点的值不正确")},
        {"0", "1", "", QStringLiteral("步长的值不正确")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // A good range, -1 to 1 by 1, is listed first and gives three rows, so each bad case is
        // seen to clear an existing table and disable copying.
        listFor(page, 0, "-1", "1", "1");
        ASSERT_EQ(page.table()->rowCount(), 3);
        listFor(page, 0, c.from, c.to, c.step);
        EXPECT_EQ(page.messageLine()->text(), c.message);
        EXPECT_EQ(page.table()->rowCount(), 0);
        EXPECT_FALSE(page.copyButton()->isEnabled());
    }
    // the largest table is listed
    listFor(page, 0, "0", "4999", "1");
    // 0 to 4999 by 1 gives exactly 5000 rows, so the limit itself is accepted.
    EXPECT_EQ(page.table()->rowCount(), 5000);
    EXPECT_TRUE(page.messageLine()->text().isEmpty());
}

TEST(ValueTablePage, CopiesTabSeparatedTextWithAHeading)
{
    DrawingDocument drawing;
    addFunction(drawing, "sqr(x)");
    ValueTablePage page(drawing);
    listFor(page, 0, "-1", "1", "0.5");
    ASSERT_TRUE(page.copyButton()->isEnabled());
    // The clipboard is cleared first, so the text compared can only come from the click.
    QApplication::clipboard()->clear();
    page.copyButton()->click();
    // The expected text is a heading "x\ty", then one newline-ended row per value. Negative x
    // shows 无, and 0.5 gives 0.707106781186548, the square root to 15 significant digits.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "x\ty\n-1\t无\n-0.5\t无\n0\t0\n0.5\t0.707106781186548\n1\t1\n");
}

TEST(ValueTablePage, FollowsTheFunctionsOfTheDrawing)
{
    DrawingDocument drawing;
    ValueTablePage page(drawing);
    EXPECT_EQ(page.functionChoice()->count(), 0);
    EXPECT_FALSE(page.listButton()->isEnabled());
    addFunction(drawing, "x^2");
    addFunction(drawing, "sinx");
    ASSERT_EQ(page.functionChoice()->count(), 2);
    // Entries read "y=" followed by the expression.
    EXPECT_EQ(page.functionChoice()->itemText(1), "y=sinx");
    EXPECT_TRUE(page.listButton()->isEnabled());
    page.functionChoice()->setCurrentIndex(1);
    // Removing item 1 renumbers the rest, yet the choice follows the function rather than the
    // index.
    drawing.remove(1);  // the chosen function stays chosen
    ASSERT_EQ(page.functionChoice()->count(), 1);
    EXPECT_EQ(page.functionChoice()->currentText(), "y=sinx");
    // Every control must have an accessible name, and the three range boxes must carry these.
    const QStringList names = expectAccessibleNames(page);
    for (const char* box : {"起点", "终点", "步长"}) EXPECT_TRUE(names.contains(QString::fromUtf8(box))) << box;
}

TEST_F(ToolsUiFixture, TheAnalysisMenuShowsTheValueTableInTheSidePanel)
{
    MainWindow& w = start();
    choose("mnuValueTable");
    // The page is looked up by object name among the main window's children.
    auto* page = w.findChild<ValueTablePage*>("pageValueTable");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(w.analysisPanel().holds(page));
    EXPECT_TRUE(w.analysisPanel().isVisible());
    // No modal widget is active, so the page does not block the main window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // the main window's menus still answer while the table is open
    EXPECT_TRUE(w.menus().action("mnuKeyPoints")->isEnabled());
    // the drawing keeps the rest of the client area
    const QRect surface(w.drawingSurface().mapTo(&w, QPoint(0, 0)), w.drawingSurface().size());
    EXPECT_FALSE(surface.intersects(QRect(w.analysisPanel().pos(), w.analysisPanel().size())));
    // with no function drawn, the page says what to do
    EXPECT_EQ(page->messageLine()->text(), "请先画出一个函数");
    // After closing, choosing again shows the same page object: one page exists and the old
    // pointer is visible again.
    page->close();
    choose("mnuValueTable");
    EXPECT_EQ(w.findChildren<ValueTablePage*>().size(), 1);
    EXPECT_TRUE(page->isVisible());
}
