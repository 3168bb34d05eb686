/*
 * Tests saving the drawn picture to a file. pictureFormatFor picks BMP, PNG, SVG or PDF from the
 * file name, and writePictureFile writes a PictureSource in that format. The fixture's SetUp draws
 * the red line from redLineAtTwo on a 400 by 300 pixel ImageSurface. source() bundles that image
 * with the table, settings and surface size. The tests check pixels, file signatures, vector
 * content, replacement of an existing file and the exact failure messages.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "output_fixture.h"
#include "shell/output/picture_file.h"

namespace zel {
namespace {

using testing::colourNear;
using testing::curveRow;
using testing::gridColumn;
using testing::kCurveRed;

// Only the final ending of the file name counts, in any letter case. No ending, an unknown one
// like .jpg, an ending on a folder, or one followed by .bak all give Bmp.
TEST(PictureFormatTest, TheNamesEndingChoosesTheFormat)
{
    const struct {
        const char* name;
        PictureFormat format;
    } cases[] = {
        {"a.bmp", PictureFormat::Bmp},      {"a.BMP", PictureFormat::Bmp},
        {"a", PictureFormat::Bmp},          {"a.jpg", PictureFormat::Bmp},
        {"/x.png/a", PictureFormat::Bmp},   {"a.png.bak", PictureFormat::Bmp},
        {"a.png", PictureFormat::Png},      {"A.PNG", PictureFormat::Png},
        {"dir/a.svg", PictureFormat::Svg},  {"a.Svg", PictureFormat::Svg},
        {"a.pdf", PictureFormat::Pdf},      {"图像.PDF", PictureFormat::Pdf},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureFormatFor(QString::fromUtf8(c.name)), c.format) << c.name;
}

// The surface of the main window, 400 x 300 pixels, with the red line.
struct PictureFileTest : ::testing::Test {
    // These sizes are in pixels; SetUp scales them by kTwipsPerPixel because the surface is sized
    // in twips.
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    QTemporaryDir dir;
    ItemTable table = testing::redLineAtTwo();
    ViewSettings settings;
    ImageSurface surface;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        surface.setSize(kWidth * kTwipsPerPixel, kHeight * kTwipsPerPixel);
        UninterruptedPass pass;
        // The picture is drawn once here, before every test, so each test starts from the same
        // image.
        drawPicture(surface, table, settings, pass);
    }
    PictureSource source() const
    {
        // The last two fields are the surface's own width and height; the failure tests set them
        // to 0 to get a picture of no size.
        return PictureSource{surface.logicalImage(), table, settings, surface.width(), surface.height()};
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // An unreadable file yields an empty array, which fails any signature check.
    QByteArray bytesOf(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The folder holds exactly these names (no temporary left behind).
    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot); }
};

TEST_F(PictureFileTest, ABitmapIsTheSurfaceImageAtItsSizeUnderTheNameAsGiven)
{
    // No ending: exactly that name, a Windows bitmap.
    const QString file = path("bild");
    // ok() is the success flag, and error carries the message that the last test checks.
    ASSERT_TRUE(writePictureFile(file, source()).ok());
    EXPECT_EQ(names(), QStringList{"bild"});
    // "BM" is the bitmap signature, and reader.format() confirms that Qt reads the file as BMP
    // even without an ending.
    EXPECT_TRUE(bytesOf(file).startsWith("BM"));
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "bmp");
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    // Red must lie within two pixels of the curve row at two columns and must be absent 20 rows
    // lower.
    EXPECT_TRUE(colourNear(image, 50, curveRow(kHeight), kCurveRed));
    EXPECT_TRUE(colourNear(image, 300, curveRow(kHeight), kCurveRed));
    EXPECT_FALSE(colourNear(image, 50, curveRow(kHeight) + 20, kCurveRed));
    // A reach of one pixel checks the grid line x = 1, and then the black y axis in the middle
    // column; near the bottom left corner there is only the white background.
    EXPECT_TRUE(colourNear(image, gridColumn(kWidth), 10, toQColor(settings.GridColor).rgb(), 1));
    EXPECT_TRUE(colourNear(image, kWidth / 2.0, 10, qRgb(0, 0, 0), 1));  // the y axis
    EXPECT_EQ(image.pixel(5, kHeight - 3) & 0xffffff, 0xffffffu);        // the background
}

TEST_F(PictureFileTest, APngNameGetsAPngWithTheSamePixels)
{
    const QString file = path("bild.PNG");
    ASSERT_TRUE(writePictureFile(file, source()).ok());
    // "\x89PNG" starts the PNG signature, so the upper-case ending still chose PNG.
    EXPECT_TRUE(bytesOf(file).startsWith("\x89PNG"));
    QImage image(file);
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    // Both images are converted to RGB32 first, so the comparison ignores the stored pixel format.
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), surface.logicalImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PictureFileTest, APictureStillBeingDrawnIsWrittenFinished)
{
    // Without the screen's image (a pass still running) the file gets the
    // whole drawing, pixel for pixel what the finished screen shows.
    PictureSource unfinished = source();
    // A null image leaves writePictureFile to draw from the table and settings at the given width
    // and height.
    unfinished.image = QImage();
    const QString file = path("bild.png");
    ASSERT_TRUE(writePictureFile(file, unfinished).ok());
    QImage image(file);
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), surface.logicalImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PictureFileTest, AnSvgDrawsTheCurveAsAPathAndTheLegendAsText)
{
    const QString file = path("bild.svg");
    ASSERT_TRUE(writePictureFile(file, source()).ok());
    const QString svg = QString::fromUtf8(bytesOf(file));
    EXPECT_TRUE(svg.contains("<svg"));
    // The viewBox is in pixels and matches the surface; on failure the first 600 characters of the
    // SVG are printed.
    EXPECT_TRUE(svg.contains(QString("viewBox=\"0 0 %1 %2\"").arg(kWidth).arg(kHeight))) << svg.left(600).toStdString();
    EXPECT_TRUE(svg.contains("<path"));
    EXPECT_TRUE(svg.contains("stroke=\"#ff0000\"", Qt::CaseInsensitive));
    EXPECT_TRUE(svg.contains(">y=2<"));  // the legend line, as text
    // There is no embedded raster image, so the whole picture is vectors.
    EXPECT_FALSE(svg.contains("<image"));
}

TEST_F(PictureFileTest, APdfIsOnePageOfTheSurfaceSize)
{
    const QString file = path("bild.pdf");
    ASSERT_TRUE(writePictureFile(file, source()).ok());
    const QByteArray pdf = bytesOf(file);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const QString text = QString::fromLatin1(pdf);
    // The negative lookahead keeps /Type /Pages from counting, so exactly one page object is
    // required.
    EXPECT_EQ(text.count(QRegularExpression("/Type\\s*/Page(?![a-zA-Z])")), 1);
    // 400 x 300 pixels at 96 to the inch are 300 x 225 points.
    EXPECT_TRUE(text.contains(QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+300(\\.0+)?\\s+225(\\.0+)?\\s*\\]")))
        << text.left(2000).toStdString();
    EXPECT_FALSE(text.contains("/Subtype /Image"));  // vectors, no picture of pixels
}

TEST_F(PictureFileTest, AnExistingFileIsReplacedWithoutATrace)
{
    const QString file = path("old.bmp");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older picture");
    }
    // The old content is not a picture. Afterwards the file decodes at full size and is the only
    // entry in the folder.
    ASSERT_TRUE(writePictureFile(file, source()).ok());
    EXPECT_EQ(QImage(file).size(), QSize(kWidth, kHeight));
    EXPECT_EQ(names(), QStringList{"old.bmp"});
}

TEST_F(PictureFileTest, AFailedWriteLeavesNoFileAndTheOldOneIntact)
{
    // A folder of that name cannot be replaced; a missing folder cannot be written into.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.png"));
    // Both writes must fail and leave the folder untouched, with taken.png still a folder.
    EXPECT_FALSE(writePictureFile(path("taken.png"), source()).ok());
    EXPECT_FALSE(writePictureFile(path("missing/a.bmp"), source()).ok());
    EXPECT_EQ(names(), QStringList{"taken.png"});
    EXPECT_TRUE(QFileInfo(path("taken.png")).isDir());

    // A picture of no size cannot be encoded: nothing is written, the old file stays.
    const QString file = path("keep.bmp");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // A null image with zero size leaves nothing to encode; the earlier bytes must survive and no
    // new name may appear.
    PictureSource empty = source();
    empty.image = QImage();
    empty.width = 0;
    empty.height = 0;
    EXPECT_FALSE(writePictureFile(file, empty).ok());
    EXPECT_EQ(bytesOf(file), QByteArray("keep me"));
    EXPECT_EQ(names(), (QStringList{"keep.bmp", "taken.png"}));
}

// Every failure is one sentence naming the file and the reason, in the
// words a failed save uses.
TEST_F(PictureFileTest, AFailureNamesTheFileAndTheReason)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.pdf"));
    PictureSource empty = source();
    empty.image = QImage();
    empty.width = 0;
    empty.height = 0;
    // Each case expects one exact message. A folder in the way and a missing parent folder each
    // name the file and the filesystem reason. The empty picture named .png reports a PNG encoding
    // failure.
    const struct {
        QString file;
        PictureSource picture;
        QString expected;
    } cases[] = {
        {path("taken.pdf"), source(), "无法写入文件 " + path("taken.pdf") + "：这是一个文件夹。"},
        {path("missing/a.svg"), source(), "无法写入文件 " + path("missing/a.svg") + "：文件或文件夹不存在。"},
        {path("none.png"), empty, "无法生成 PNG 图像 " + path("none.png") + "（图像太大或内存不足）。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromStdString(writePictureFile(c.file, c.picture).error), c.expected);
}

}  // namespace
}  // namespace zel
