// The file menu's export, page setup, print preview and print, driven
// through the main window with scripted dialogs. Printing to a print system
// has tests of its own (one process per print system).
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "document/function_row.h"
#include "fileio/atomic_write.h"
#include "main_window_fixture.h"
#include "shell/output/output_commands.h"
#include "view/main_menus.h"
#include "view/surface_widget.h"
#include "widgets/standard_dialogs.h"

using namespace zel;
using zel::testing::ShownMessage;

namespace {

const QString kExportTitle = QStringLiteral("将图像保存为文件");

struct MainWindowOutputTest : zel::testing::MainWindowFixture {
    // The window with its red line, the recovery file written.
    MainWindow& start()
    {
        MainWindow& w = showRedLineAtTwo();
        settleRecoveryFile();
        return w;
    }
    void trigger(const char* action) { window->menus().action(QString::fromUtf8(action))->trigger(); }
    QByteArray bytesOf(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int pagesIn(const QByteArray& pdf)
    {
        return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?![a-zA-Z])")));
    }
    // Prints into a PDF file instead of the print system.
    QString printToPdf(const char* name)
    {
        const QString file = dir.filePath(QString::fromUtf8(name));
        window->output().printer().setOutputFormat(QPrinter::PdfFormat);
        window->output().printer().setOutputFileName(file);
        return file;
    }
};

TEST_F(MainWindowOutputTest, ExportAsksWithItsTitleAndTypesAndWritesTheNameWithTheChosenEnding)
{
    MainWindow& w = start();
    dialogs.saveNames.push_back(dir.filePath("bild"));
    trigger("mnuExport");
    ASSERT_TRUE(waitForOutput());
    ASSERT_EQ(dialogs.titles, QStringList{kExportTitle});
    // Each type shows its pattern once, in the dialog as here.
    EXPECT_EQ(QtStandardDialogs::toQtFilter(dialogs.filters[0]).split(";;"),
              (QStringList{"位图文件 (*.bmp)", "PNG 图像 (*.png)", "SVG 矢量图 (*.svg)", "PDF 文档 (*.pdf)"}));
    EXPECT_TRUE(messages.shown.empty());

    // The first type was left chosen: the surface's image as shown, a bitmap
    // of its size in pixels, under the name with its ending.
    EXPECT_FALSE(QFile::exists(dir.filePath("bild")));
    EXPECT_TRUE(bytesOf(dir.filePath("bild.bmp")).startsWith("BM"));
    const QImage image(dir.filePath("bild.bmp"), "BMP");
    EXPECT_EQ(image.size(), w.drawingSurface().size());
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              w.drawingSurface().surface().logicalImage().convertToFormat(QImage::Format_RGB32));
}

// The type chosen in the dialog gives a bare name its ending and so its
// format; a name with an ending of its own is written as typed.
TEST_F(MainWindowOutputTest, TheChosenTypeGivesABareNameItsEnding)
{
    start();
    const struct {
        const char* typed;
        int filter;
        const char* written;
        QByteArray start;
    } cases[] = {
        {"a", 1, "a.png", "\x89PNG"},
        {"b", 2, "b.svg", "<?xml"},
        {"c", 3, "c.pdf", "%PDF"},
        {"d.", 1, "d.png", "\x89PNG"},
        {"e.png", 3, "e.png", "\x89PNG"},   // its own ending wins
        {"f.PDF", 0, "f.PDF", "%PDF"},
        {"g.bmp", 2, "g.bmp", "BM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.saveNames.push_back(dir.filePath(QString::fromUtf8(c.typed)));
        dialogs.saveFilters.push_back(c.filter);
        trigger("mnuExport");
        ASSERT_TRUE(waitForOutput());
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(bytesOf(dir.filePath(QString::fromUtf8(c.written))).startsWith(c.start));
    }
}

TEST(ExportEndingTest, OnlyANameWithoutAnEndingGetsTheChosenOne)
{
    const struct {
        const char* path;
        int filter;
        const char* expected;
    } cases[] = {
        {"/tmp/x", 0, "/tmp/x.bmp"},
        {"/tmp/x", 1, "/tmp/x.png"},
        {"/tmp/x", 2, "/tmp/x.svg"},
        {"/tmp/x", 3, "/tmp/x.pdf"},
        {"/tmp/x", 7, "/tmp/x.bmp"},          // no such type: the first
        {"/tmp/x.", 3, "/tmp/x.pdf"},         // a bare dot is no ending
        {"/tmp/x.png", 3, "/tmp/x.png"},
        {"/tmp/x.jpg", 1, "/tmp/x.jpg"},      // any ending of its own is kept
        {"/tmp/a.dir/x", 1, "/tmp/a.dir/x.png"},  // a dot in the folder does not count
        {"图像", 2, "图像.svg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputCommands::withChosenEnding(QString::fromUtf8(c.path), c.filter), QString::fromUtf8(c.expected))
            << c.path;
}

TEST_F(MainWindowOutputTest, CancellingTheExportWritesNothingAndSaysNothing)
{
    start();
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    trigger("mnuExport");  // the scripted dialog answers with a cancel
    EXPECT_EQ(dialogs.titles, QStringList{kExportTitle});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(messages.shown.empty());
}

// The recovery files, their locks and the settings file in the working
// folder are refused, as the document's save refuses them: a picture over
// them would come back as an empty drawing after a crash, or be deleted at
// the next normal exit. The dialog opens again; nothing is written.
TEST_F(MainWindowOutputTest, ExportRefusesTheFilesTheProgramKeepsInItsFolder)
{
    start();
    settleRecoveryFile();  // the recovery file is written in the background
    ASSERT_TRUE(QFile::exists("temp.qv"));  // this window's recovery file and its lock
    ASSERT_TRUE(QFile::exists("temp.qv.lock"));
    for (const char* name : {"temp-2.qv", "BckGrnd.ini"}) {
        QFile f(QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    ASSERT_TRUE(QFile::link("temp.qv", "picture.bmp"));
    ASSERT_TRUE(QDir().mkdir("sub"));
    ASSERT_TRUE(QFile::link("../BckGrnd.ini", "sub/settings.png"));
    const QStringList guarded{"temp.qv", "temp.qv.lock", "temp-2.qv", "BckGrnd.ini"};
    QList<QByteArray> before;
    for (const QString& file : guarded) before << bytesOf(file);

    const struct {
        QString chosen;
        const char* reason;
    } cases[] = {
        {"temp.qv", "恢复文件，程序正常退出时会删除它"},
        {dir.filePath("temp-2.qv"), "恢复文件，程序正常退出时会删除它"},
        {"temp.qv.lock", "锁文件"},
        {"BckGrnd.ini", "坐标系设置"},
        {"picture.bmp", "恢复文件"},
        {"sub/settings.png", "坐标系设置"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        messages.shown.clear();
        dialogs.titles.clear();
        dialogs.saveNames.push_back(c.chosen);
        trigger("mnuExport");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, kExportTitle);
        EXPECT_TRUE(messages.shown[0].text.startsWith("不能保存为 " + QFileInfo(c.chosen).fileName() + "："))
            << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(c.reason))) << messages.shown[0].text.toStdString();
        EXPECT_EQ(dialogs.titles, (QStringList{kExportTitle, kExportTitle}));  // asked again, then cancelled
    }
    for (qsizetype i = 0; i < guarded.size(); ++i) EXPECT_EQ(bytesOf(guarded[i]), before[i]) << guarded[i].toStdString();

    // The same names elsewhere are ordinary pictures.
    dialogs.saveNames.push_back("sub/temp.qv");
    trigger("mnuExport");
    ASSERT_TRUE(waitForOutput());
    EXPECT_TRUE(bytesOf("sub/temp.qv").startsWith("BM"));
}

// A failed export is told in Chinese with the file and the reason, the way
// a failed save is; the old file stays and no temporary is left.
TEST_F(MainWindowOutputTest, AFailedExportNamesTheFileAndTheReason)
{
    start();
    ASSERT_TRUE(QDir().mkdir("taken.svg"));
    const struct {
        QString chosen;
        const char* reason;
    } cases[] = {
        {dir.filePath("missing/picture.png"), "文件或文件夹不存在"},
        {dir.filePath("taken.svg"), "这是一个文件夹"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        messages.shown.clear();
        dialogs.saveNames.push_back(c.chosen);
        trigger("mnuExport");
        ASSERT_TRUE(waitForOutput());
        ASSERT_EQ(messages.shown.size(), 1u);
        const ShownMessage& shown = messages.shown[0];
        EXPECT_EQ(shown.title, kExportTitle);
        EXPECT_EQ(shown.text, "无法写入文件 " + c.chosen + "：" + QString::fromUtf8(c.reason) + "。\n图像没有保存。");
        EXPECT_EQ(shown.buttons, MessageBoxes::Buttons::Ok);
    }
    EXPECT_TRUE(QFileInfo("taken.svg").isDir());
}

// Past a file-size limit (ulimit -f) the export fails with its message; the
// window goes on, the old picture stays, no temporary is left. The program
// ignores SIGXFSZ at start; this test does the same first.
TEST_F(MainWindowOutputTest, AFileSizeLimitFailsTheExportWithItsMessage)
{
    start();
    {
        QFile f("old.bmp");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ignoreFileSizeSignal();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    dialogs.saveNames.push_back(dir.filePath("old.bmp"));
    trigger("mnuExport");
    const bool ended = waitForOutput();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_TRUE(ended);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("文件超出了大小限制")) << messages.shown[0].text.toStdString();
    EXPECT_EQ(bytesOf("old.bmp"), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

TEST_F(MainWindowOutputTest, PageSetupChoicesStayForTheNextPrintAndCancelChangesNothing)
{
    MainWindow& w = start();
    const QPageLayout original = w.output().printer().pageLayout();
    const auto chooseA5Landscape = [](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    dialogs.pageSetupChoice = chooseA5Landscape;
    dialogs.pageSetups.push_back(false);
    trigger("mnuPageSetup");
    EXPECT_EQ(dialogs.titles, QStringList{"页面设置"});
    EXPECT_TRUE(w.output().printer().pageLayout().isEquivalentTo(original));

    dialogs.pageSetups.push_back(true);
    trigger("mnuPageSetup");
    EXPECT_EQ(w.output().printer().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(w.output().printer().pageLayout().orientation(), QPageLayout::Landscape);

    // The next print is one A5 landscape page: 595 x 420 points.
    const QString file = printToPdf("page.pdf");
    trigger("mnuPrint");
    ASSERT_TRUE(waitForOutput());
    EXPECT_TRUE(messages.shown.empty());
    const QByteArray pdf = bytesOf(file);
    EXPECT_EQ(pagesIn(pdf), 1);
    const QRegularExpressionMatch box =
        QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)").match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), 595.3, 1);
    EXPECT_NEAR(box.captured(2).toDouble(), 419.5, 1);
}

TEST_F(MainWindowOutputTest, PrintSendsOnePageAndSaysNothing)
{
    MainWindow& w = start();
    const QString file = printToPdf("page.pdf");
    EXPECT_TRUE(w.output().print());
    ASSERT_TRUE(waitForOutput());
    EXPECT_TRUE(messages.shown.empty());
    const QByteArray pdf = bytesOf(file);
    EXPECT_EQ(pagesIn(pdf), 1);
}

TEST_F(MainWindowOutputTest, PreviewShowsThePagePrintSends)
{
    MainWindow& w = start();
    const QString printed = printToPdf("printed.pdf");
    trigger("mnuPrint");
    ASSERT_TRUE(waitForOutput());

    QPrinter preview(QPrinter::HighResolution);
    preview.setOutputFormat(QPrinter::PdfFormat);
    preview.setOutputFileName(dir.filePath("preview.pdf"));
    preview.setPageLayout(w.output().printer().pageLayout());
    dialogs.previewPrinter = &preview;
    trigger("mnuPrintPreview");
    EXPECT_EQ(dialogs.titles, QStringList{"打印预览"});
    ASSERT_EQ(dialogs.previewedPrinters.size(), 1u);
    EXPECT_EQ(dialogs.previewedPrinters[0], &w.output().printer());  // with the settings print uses

    // The same page: the same content stream, whatever the file's dates.
    const auto contentOf = [this](const QString& file) {
        const QByteArray pdf = bytesOf(file);
        const qsizetype begin = pdf.indexOf("stream");
        return pdf.mid(begin, pdf.indexOf("endstream", begin) - begin);
    };
    const QByteArray page = contentOf(printed);
    EXPECT_GT(page.size(), 100);
    EXPECT_EQ(contentOf(dir.filePath("preview.pdf")), page);
}

// The preview's own print button prints through the print command: the
// page goes where print sends it.
TEST_F(MainWindowOutputTest, ThePreviewsPrintButtonPrintsThroughThePrintCommand)
{
    start();
    const QString file = printToPdf("page.pdf");
    dialogs.previewPrints.push_back(true);
    trigger("mnuPrintPreview");
    ASSERT_TRUE(waitForOutput());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(pagesIn(bytesOf(file)), 1);

    // Closed without printing: nothing is printed.
    QFile::remove(file);
    trigger("mnuPrintPreview");
    EXPECT_FALSE(window->output().busy());
    EXPECT_FALSE(QFile::exists(file));
}

// An export runs on a worker from a copy of the drawing: the command
// returns at once, the window goes on, the output commands wait until it
// has ended, and a change of the drawing meanwhile does not reach the file.
TEST_F(MainWindowOutputTest, AnExportRunsOnACopyWhileTheWindowGoesOn)
{
    MainWindow& w = start();
    const QStringList commands{"mnuExport", "mnuPageSetup", "mnuPrintPreview", "mnuPrint"};
    dialogs.saveNames.push_back(dir.filePath("picture.svg"));
    trigger("mnuExport");
    ASSERT_TRUE(w.output().busy());
    for (const QString& name : commands) EXPECT_FALSE(w.menus().action(name)->isEnabled()) << name.toStdString();
    // A second export asks nothing while the first runs.
    dialogs.saveNames.push_back(dir.filePath("second.svg"));
    w.output().exportImage();
    EXPECT_EQ(dialogs.titles, QStringList{kExportTitle});
    w.document().replace(ItemTable{});

    ASSERT_TRUE(waitForOutput());
    for (const QString& name : commands) EXPECT_TRUE(w.menus().action(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(QFile::exists(dir.filePath("second.svg")));
    const QString svg = QString::fromUtf8(bytesOf(dir.filePath("picture.svg")));
    EXPECT_TRUE(svg.contains("stroke=\"#ff0000\"", Qt::CaseInsensitive));  // the drawing as it was
    EXPECT_TRUE(svg.contains(">y=2<"));
}

// A long export shows the progress bar, as a long redraw does, and hides
// it when done; the window handles its events meanwhile.
TEST_F(MainWindowOutputTest, ALongExportShowsTheProgressBar)
{
    MainWindow& w = start();
    // Many fast-oscillating curves: drawn afresh as vectors, they take a
    // good while.
    ItemTable heavy;
    for (int row = 1; row <= 128; ++row) {
        const std::string expression = "sin(" + std::to_string(40 + row) + "x)+" + std::to_string(row % 7) + "/3";
        parseFunction(heavy, row, 0, static_cast<float>(row * 40503 % 0xFFFFFF), 2, "----", "----", "----", "----", 1.0f,
                  expression);
        ASSERT_EQ(heavy.used(row), 1) << expression;
        heavy.appendItemLine();
    }
    w.document().replace(heavy);
    ASSERT_TRUE(waitForDrawing());
    ASSERT_TRUE(w.progressBar().isHidden());

    dialogs.saveNames.push_back(dir.filePath("heavy.pdf"));
    QElapsedTimer clock;
    clock.start();
    trigger("mnuExport");
    int ticks = 0;  // timer events handled while the export runs
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    bool seen = false;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        seen = seen || !w.progressBar().isHidden();
        return !w.output().busy();
    }, 120000));
    EXPECT_GE(clock.elapsed(), 300);  // long enough for the bar to be due
    EXPECT_TRUE(seen);
    EXPECT_TRUE(w.progressBar().isHidden());
    EXPECT_GT(ticks, 5);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
