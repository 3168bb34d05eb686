// The picture copied to the clipboard: as an image and as an SVG document,
// and never before the picture is finished.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "view/main_menus.h"
#include "view/surface/image_surface.h"
#include "view/surface_widget.h"

using namespace zel;

namespace {

const QString kSvg = QStringLiteral("image/svg+xml");

struct MainWindowCopyTest : zel::testing::MainWindowFixture {
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    void trigger(const char* action) { window->menus().action(QString::fromUtf8(action))->trigger(); }
    // The clipboard holds a picture (image and SVG) within a minute.
    static bool waitForCopy()
    {
        return QTest::qWaitFor(
            [] {
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                return data && data->hasImage() && data->hasFormat(kSvg);
            },
            60000);
    }
    static QImage copiedImage()
    {
        return qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData())
            .convertToFormat(QImage::Format_RGB32);
    }
    static QString copiedSvg() { return QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data(kSvg)); }
    QImage shownImage() { return window->drawingSurface().surface().logicalImage().convertToFormat(QImage::Format_RGB32); }
    // Many fast-oscillating curves: a pass that takes a while.
    static ItemTable heavyDrawing()
    {
        ItemTable heavy;
        for (int row = 1; row <= 60; ++row) {
            const std::string expression = "sin(" + std::to_string(40 + row) + "x)+" + std::to_string(row % 7) + "/3";
            parseFunction(heavy, row, 0, static_cast<float>(row * 40503 % 0xFFFFFF), 2, "----", "----", "----", "----",
                          1.0f, expression);
            heavy.appendItemLine();
        }
        return heavy;
    }
};

TEST_F(MainWindowCopyTest, TheMenuEntryCopiesThePictureAsImageAndAsVectors)
{
    MainWindow& w = showRedLineAtTwo();
    QAction* copy = w.menus().action("mnuCopyImage");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "复制图像(&C)");
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));

    trigger("mnuCopyImage");
    ASSERT_TRUE(waitForCopy());
    EXPECT_EQ(copiedImage(), shownImage());
    const QString svg = copiedSvg();
    // The red line and the grid as paths, the tick numbers as text.
    EXPECT_TRUE(svg.contains("<path")) << svg.left(400).toStdString();
    EXPECT_TRUE(svg.contains("#ff0000", Qt::CaseInsensitive));
    EXPECT_TRUE(svg.contains(QRegularExpression(">\\s*-?[1-9]\\s*</text>"))) << "no tick number as text";
    EXPECT_FALSE(svg.contains("<image"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowCopyTest, CtrlCOnTheDrawingCopies)
{
    MainWindow& w = showRedLineAtTwo();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w.drawingSurface(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(waitForCopy());
    EXPECT_EQ(copiedImage(), shownImage());
}

// A copy asked while a pass draws waits for its end: the clipboard gets the
// finished picture, never a half-drawn one.
TEST_F(MainWindowCopyTest, ACopyDuringAPassGetsTheFinishedPicture)
{
    MainWindow& w = showRedLineAtTwo();
    w.document().replace(heavyDrawing());
    ASSERT_TRUE(w.drawing());
    trigger("mnuCopyImage");
    bool copiedWhileDrawing = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            const bool copied = data && data->hasImage();
            copiedWhileDrawing = copiedWhileDrawing || (copied && w.drawing());
            return copied && data->hasFormat(kSvg);
        },
        120000));
    EXPECT_FALSE(copiedWhileDrawing);
    ASSERT_FALSE(w.drawing());
    EXPECT_EQ(copiedImage(), shownImage());
    // Every one of the curves is in the vector copy.
    EXPECT_GE(copiedSvg().count("<path"), 60);
}

}  // namespace
