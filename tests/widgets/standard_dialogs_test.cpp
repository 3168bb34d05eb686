#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "widgets/standard_dialogs.h"

using zel::QtStandardDialogs;

TEST(QtFilterTest, TurnsDescriptionAndPatternPairsIntoQtFilters)
{
    const struct {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"函数图像文件 (*.qv)|*.qv", "函数图像文件 (*.qv)"},
        {"位图文件(*.BMP)|*.bmp", "位图文件(*.BMP) (*.bmp)"},
        {"位图文件(*.BMP)|*.bmp|PNG 图像 (*.png)|*.png|SVG 矢量图 (*.svg)|*.svg|PDF 文档 (*.pdf)|*.pdf",
         "位图文件(*.BMP) (*.bmp);;PNG 图像 (*.png);;SVG 矢量图 (*.svg);;PDF 文档 (*.pdf)"},
        {"所有文件 (*)", "所有文件 (*)"},  // already in Qt's form
        // the export's own list: every description shows its pattern once
        {"位图文件 (*.bmp)|*.bmp|PNG 图像 (*.png)|*.png|SVG 矢量图 (*.svg)|*.svg|PDF 文档 (*.pdf)|*.pdf",
         "位图文件 (*.bmp);;PNG 图像 (*.png);;SVG 矢量图 (*.svg);;PDF 文档 (*.pdf)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtStandardDialogs::toQtFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.expected)) << c.filter;
}

// The print preview's own print button is handed to the caller: the
// preview closes as accepted, Qt's print dialog never appears and nothing
// is printed by the preview itself.
TEST(PrintPreviewTest, ThePrintButtonIsHandedToTheCaller)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString never = dir.filePath("never.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(never);
    QPrintPreviewDialog dialog(&printer);
    int painted = 0;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&painted](QPrinter* target) {
        QPainter painter(target);
        painter.drawLine(0, 0, 100, 100);
        ++painted;
    });
    int pressed = 0;
    ASSERT_TRUE(QtStandardDialogs::takeOverPrintButton(dialog, [&pressed] { ++pressed; }));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(QTest::qWaitFor([&painted] { return painted > 0; }, 5000));

    QToolButton* button = nullptr;
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QToolButton* candidate : dialog.findChildren<QToolButton*>())
        if (candidate->defaultAction() && candidate->defaultAction()->text() == print) button = candidate;
    ASSERT_NE(button, nullptr);
    // Should Qt's own print dialog open after all, it is closed again and noted.
    bool qtPrintDialog = false;
    QTimer::singleShot(3000, &dialog, [&qtPrintDialog] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            qtPrintDialog = true;
            modal->close();
        }
    });
    const int paintedBefore = painted;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(qtPrintDialog);
    EXPECT_TRUE(dialog.findChildren<QPrintDialog*>().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(painted, paintedBefore);  // the preview printed nothing itself
    EXPECT_FALSE(QFile::exists(never));
}
