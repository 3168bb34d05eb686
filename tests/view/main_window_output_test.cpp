// The file menu's export, page setup, print preview and print, driven
// through the main window with scripted dialogs. Printing to a print system
// has tests of its own (one process per print system).
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "document/function_row.h"
#include "main_window_fixture.h"
#include "shell/output/output_commands.h"
#include "view/main_menus.h"
#include "view/surface_widget.h"

using namespace zel;

namespace {

const QString kExportTitle = QStringLiteral("将图像保存为文件");

struct MainWindowOutputTest : zel::testing::MainWindowFixture {
    MainWindow& start() { return showRedLineAtTwo(); }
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

TEST_F(MainWindowOutputTest, ExportAsksWithItsTitleAndFiltersAndWritesTheNameAsGiven)
{
    MainWindow& w = start();
    dialogs.saveNames.push_back(dir.filePath("bild"));
    trigger("mnuExport");
    ASSERT_EQ(dialogs.titles, QStringList{kExportTitle});
    EXPECT_TRUE(dialogs.filters[0].startsWith("位图文件(*.BMP)|*.bmp|"));
    EXPECT_TRUE(dialogs.filters[0].contains("PNG 图像 (*.png)|*.png"));
    EXPECT_TRUE(dialogs.filters[0].contains("SVG 矢量图 (*.svg)|*.svg"));
    EXPECT_TRUE(dialogs.filters[0].contains("PDF 文档 (*.pdf)|*.pdf"));
    EXPECT_TRUE(messages.shown.empty());

    // The surface's image as shown, a bitmap of its size in pixels.
    EXPECT_TRUE(bytesOf(dir.filePath("bild")).startsWith("BM"));
    const QImage image(dir.filePath("bild"), "BMP");
    EXPECT_EQ(image.size(), w.picMain().size());
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              w.picMain().surface().logicalImage().convertToFormat(QImage::Format_RGB32));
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
    EXPECT_TRUE(messages.shown.empty());
    const QByteArray pdf = bytesOf(file);
    EXPECT_EQ(pagesIn(pdf), 1);
}

TEST_F(MainWindowOutputTest, PreviewShowsThePagePrintSends)
{
    MainWindow& w = start();
    const QString printed = printToPdf("printed.pdf");
    trigger("mnuPrint");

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

}  // namespace
