// The printed page at actual size and fitted to the page, with and without
// the status bar, printed into a PDF file and read back with poppler's
// tools; the print preview paints the same page; the choices are kept.
#include <QAction>
#include <QPrinter>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

#include "main_window_fixture.h"
#include "pdf_probe.h"
#include "view/main_menus.h"
#include "view/main_status_bar.h"

using namespace zel;
using namespace zel::testing;

namespace {

constexpr double kPointsPerCm = 72 / 2.54;

// The x axis's tick numbers 1 to 9: the row of them that holds the most.
double tickSpacing(const std::vector<PdfWord>& words)
{
    std::map<long, std::map<int, double>> rows;
    for (const PdfWord& w : words)
        if (w.text.size() == 1 && w.text[0] >= '1' && w.text[0] <= '9')
            rows[std::lround(w.yMin * 10)][w.text[0] - '0'] = w.xMin;
    std::map<int, double> best;
    for (const auto& [y, row] : rows)
        if (row.size() > best.size()) best = row;
    if (best.size() < 2) return 0;
    return (best.rbegin()->second - best.begin()->second) / (best.rbegin()->first - best.begin()->first);
}

struct MainWindowPrintScaleTest : MainWindowFixture {
    // A window wider than the page's printable area (A4: about 7.5 inches,
    // 720 pixels).
    MainWindow& startWide()
    {
        MainWindow& w = showRedLineAtTwo();
        w.resize(1400, 700);
        QTest::qWait(20);
        EXPECT_TRUE(waitForDrawing());
        return w;
    }
    QString pdfPrinter(QPrinter& printer, const char* name)
    {
        const QString file = dir.filePath(QString::fromUtf8(name));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return file;
    }
    void choose(const PrintOptions& options)
    {
        dialogs.printOptionsChoice = [options](PrintOptions& shown) { shown = options; };
        dialogs.pageSetups.push_back(true);
        window->menus().action("mnuPageSetup")->trigger();
    }
};

TEST_F(MainWindowPrintScaleTest, TheScaleAndTheStatusBarAsChosen)
{
    ASSERT_TRUE(havePopplerTools()) << "poppler-utils are needed";
    MainWindow& w = startWide();
    const struct {
        const char* name;
        PrintOptions options;
        double cm;  // the grid's centimetre on paper, cm (0: shrunk)
        bool statusBar;
    } cases[] = {
        {"actual", {PrintScale::ActualSize, true}, 1.0, true},
        {"fit", {PrintScale::FitPage, true}, 0, true},
        {"actual-no-status", {PrintScale::ActualSize, false}, 1.0, false},
        {"fit-no-status", {PrintScale::FitPage, false}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = pdfPrinter(w.output().printer(), (std::string(c.name) + ".pdf").c_str());
        choose(c.options);
        EXPECT_EQ(w.output().printOptions(), c.options);
        ASSERT_TRUE(w.output().print());
        ASSERT_TRUE(waitForOutput());
        EXPECT_TRUE(messages.shown.empty());

        const double spacing = tickSpacing(pdfWords(file));
        if (c.cm > 0) {
            EXPECT_NEAR(spacing, c.cm * kPointsPerCm, 0.01 * kPointsPerCm);  // ± 0.1 mm
        } else {
            // 1400 pixels shrunk to about 720.
            EXPECT_GT(spacing, 0.4 * kPointsPerCm);
            EXPECT_LT(spacing, 0.6 * kPointsPerCm);
        }
        const std::vector<int> sizes = pdfTextSizes(file);
        ASSERT_FALSE(sizes.empty());
        EXPECT_GE(*std::min_element(sizes.begin(), sizes.end()), 8);
        // The status bar is the page's one image, at four times the
        // screen's resolution when printed at its size on screen.
        EXPECT_EQ(pdfImageCount(file), c.statusBar ? 1 : 0);
        if (c.statusBar) {
            EXPECT_NEAR(pdfImageResolution(file), 4 * 96, 2);
        }
    }
}

// The preview shows the page the print sends.
TEST_F(MainWindowPrintScaleTest, ThePreviewPaintsThePrintedPage)
{
    ASSERT_TRUE(havePopplerTools()) << "poppler-utils are needed";
    MainWindow& w = startWide();
    for (const PrintOptions& options : {PrintOptions{PrintScale::ActualSize, false}, PrintOptions{PrintScale::FitPage, true}}) {
        const QString printed = pdfPrinter(w.output().printer(), "printed.pdf");
        choose(options);
        ASSERT_TRUE(w.output().print());
        ASSERT_TRUE(waitForOutput());
        QPrinter previewed(QPrinter::HighResolution);
        const QString preview = pdfPrinter(previewed, "preview.pdf");
        dialogs.previewPrinter = &previewed;

        w.menus().action("mnuPrintPreview")->trigger();
        dialogs.previewPrinter = nullptr;
        EXPECT_EQ(pdfImageCount(preview), options.statusBar ? 1 : 0);
        EXPECT_EQ(pdfImageCount(printed), options.statusBar ? 1 : 0);
        EXPECT_GT(tickSpacing(pdfWords(preview)), 0);
        EXPECT_NEAR(tickSpacing(pdfWords(preview)), tickSpacing(pdfWords(printed)), 0.01);
    }
}

// The choices are kept in the program's settings store: a page setup
// writes them, a new window reads them back; cancel keeps the old ones.
TEST_F(MainWindowPrintScaleTest, TheChoicesAreKeptBetweenSessions)
{
    MainWindow& w = showRedLineAtTwo();
    EXPECT_EQ(w.output().printOptions(), PrintOptions{});  // actual size, status bar printed
    EXPECT_EQ(dialogs.printOptionsShown.size(), 0u);
    pdfPrinter(w.output().printer(), "unused.pdf");
    choose({PrintScale::FitPage, false});
    EXPECT_EQ(store->value("Print/scale").toString(), "fit");
    EXPECT_EQ(store->value("Print/statusBar").toString(), "0");

    dialogs.printOptionsChoice = [](PrintOptions& shown) { shown = {PrintScale::ActualSize, true}; };
    dialogs.pageSetups.push_back(false);  // cancelled
    w.menus().action("mnuPageSetup")->trigger();
    EXPECT_EQ(w.output().printOptions(), (PrintOptions{PrintScale::FitPage, false}));
    EXPECT_EQ(store->value("Print/scale").toString(), "fit");
    ASSERT_EQ(dialogs.printOptionsShown.size(), 2u);
    EXPECT_EQ(dialogs.printOptionsShown[1], (PrintOptions{PrintScale::FitPage, false}));  // opened on the kept ones

    window.reset();
    MainWindow& again = create();
    EXPECT_EQ(again.output().printOptions(), (PrintOptions{PrintScale::FitPage, false}));
}

TEST(PrintOptionsStoreTest, ReadsWhatItWroteAndTheDefaultForAnythingElse)
{
    QTemporaryDir dir;
    QSettings store(dir.filePath("user.ini"), QSettings::IniFormat);
    EXPECT_EQ(loadPrintOptions(store), PrintOptions{});
    for (const PrintOptions& options : {PrintOptions{PrintScale::FitPage, true}, PrintOptions{PrintScale::ActualSize, false},
                                        PrintOptions{PrintScale::FitPage, false}, PrintOptions{}}) {
        storePrintOptions(store, options);
        EXPECT_EQ(loadPrintOptions(store), options);
    }
    store.setValue("Print/scale", "huge");
    store.setValue("Print/statusBar", "maybe");
    EXPECT_EQ(loadPrintOptions(store), PrintOptions{});
}

}  // namespace
