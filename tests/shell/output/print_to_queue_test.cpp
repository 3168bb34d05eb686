// Printing on a real queue: a cupsd of the test's own with a cups-pdf
// queue as the default printer; the page comes back as a PDF.
#include <QAction>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <gtest/gtest.h>

#include "output_fixture.h"
#include "print_cups_fixture.h"
#include "view/main_menus.h"
#include "view/surface_widget.h"

using namespace zel;
using namespace zel::testing;

namespace {

// Printing to a cups-pdf queue of the test's own print system.
struct PrintToQueueTest : PrintCupsTest {};

// The row of the page image with the most pixels of the curve's red, and
// how many it has.
std::pair<int, int> reddestRow(const QImage& page)
{
    std::pair<int, int> best{-1, 0};
    for (int y = 0; y < page.height(); ++y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++count;
        }
        if (count > best.second) best = {y, count};
    }
    return best;
}

TEST_F(PrintToQueueTest, ThePrintCommandSendsOnePageOfTheDrawingToTheDefaultQueue)
{
    if (const QString reason = cups.start(); !reason.isEmpty()) GTEST_SKIP() << reason.toStdString();
    if (const QString reason = CupsSandbox::missingPdfQueueSupport(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    ASSERT_EQ(cups.addPdfQueue(queue), QString());
    useServer(cups.socketPath());

    MainWindow& w = start();
    w.menus().action("mnuPrint")->trigger();
    ASSERT_TRUE(waitForOutput());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(w.output().printer().printerName(), queue);

    // cups-pdf writes the file once the job has run through the filters.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !cups.finishedPdfs().isEmpty(); }, 120000))
        << "no PDF in " << cups.pdfFolder().toStdString();
    const QStringList pdfs = cups.finishedPdfs();
    ASSERT_EQ(pdfs.size(), 1);
    int pages = 0;
    ASSERT_EQ(pdfPageCount(pdfs[0], &pages), QString());
    EXPECT_EQ(pages, 1);

    // The page at 96 dots to the inch: the surface at its size on screen
    // from the top left of the printable area, so the curve's red runs
    // along one row over the surface's width, where y = 2 lies.
    const QString stem = QDir(cups.pdfFolder()).filePath("page");
    ASSERT_EQ(cups.run("pdftoppm", {"-r", "96", "-png", "-singlefile", pdfs[0], stem}), QString());
    const QImage page(stem + ".png");
    ASSERT_FALSE(page.isNull());
    const QRect printable = w.output().printer().pageLayout().paintRectPixels(96);
    const auto [row, count] = reddestRow(page);
    EXPECT_GE(count, w.drawingSurface().width() * 9 / 10);
    EXPECT_NEAR(row, printable.top() + curveRow(w.drawingSurface().height()), 3);
}

}  // namespace
