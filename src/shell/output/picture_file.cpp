/*
 * Encodes a PictureSource as the bytes of a picture file and writes them. writePictureFile picks
 * the format from the name's ending and hands the source to one encoder. SVG and PDF draw the
 * table afresh on a QPainter through a PainterSurface at one logical pixel per painter unit. PNG
 * and BMP encode the source's image, drawing it afresh on an ImageSurface only when that image is
 * null. Every encoder fills an in-memory buffer, and an empty buffer counts as failure, so only a
 * non-empty result reaches writeFileAtomically.
 */
#include "shell/output/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "fileio/atomic_write.h"
#include "fileio/error_reason.h"
#include "view/plot/drawing.h"
#include "view/plot/pass_control.h"
#include "view/surface/image_surface.h"
#include "view/surface/painter_surface.h"

namespace zel {

namespace {

// Serves as the SVG and PDF resolution and as the divisor that turns pixels into points at 72 per
// inch.
constexpr int kVectorDpi = 96;  // one logical pixel, as 15 twips are

// Rounds twips to the nearest whole logical pixel; at 15 twips a pixel, 9600 × 7200 twips gives
// 640 × 480.
QSize pixelSize(const PictureSource& source)
{
    return QSize(static_cast<int>(std::lround(source.width / kTwipsPerPixel)),
                 static_cast<int>(std::lround(source.height / kTwipsPerPixel)));
}

// The drawing at the source's size through the one drawing routine, on a
// painter whose unit is one logical pixel.
void drawVector(QPainter& painter, const PictureSource& source, PassControl& progress)
{
    PainterSurface surface(painter);
    surface.setSize(source.width, source.height);
    drawPicture(surface, source.table, source.settings, progress);
    surface.finish();
}

QByteArray encodeSvg(const PictureSource& source, PassControl& progress)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QSize size = pixelSize(source);
    generator.setSize(size);
    // A view box equal to the size makes one SVG user unit one logical pixel, the unit drawVector
    // paints in.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kVectorDpi);
    generator.setTitle(QStringLiteral("Zelgraph"));
    QPainter painter;
    // A painter that cannot start yields an empty array, which writePictureFile reports as an
    // image it could not make.
    if (!painter.begin(&generator)) return {};
    drawVector(painter, source, progress);
    painter.end();
    return bytes;
}

QByteArray encodePdf(const PictureSource& source, PassControl& progress)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Zelgraph"));
    writer.setTitle(QStringLiteral("Zelgraph"));
    // One page of exactly the surface's size, no margins; painted in points
    // scaled to logical pixels.
    const QSize size = pixelSize(source);
    writer.setResolution(kVectorDpi);
    // The page is given in points so it matches the pixel size: 640 × 480 pixels become 480 × 360
    // pt. ExactMatch keeps it from snapping to a standard paper size.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(size.width() * 72.0 / kVectorDpi, size.height() * 72.0 / kVectorDpi),
                                               QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) return {};
    drawVector(painter, source, progress);
    // The PDF is only complete after end(), so its failure also counts as no output.
    if (!painter.end()) return {};
    return bytes;
}

QByteArray encodeRaster(const PictureSource& source, const char* format, PassControl& progress)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage image = source.image;
    // A null image with a zero width or height is not redrawn; it stays null and fails below.
    if (image.isNull() && source.width > 0 && source.height > 0) {
        // The screen's picture is not finished: the same drawing, afresh.
        ImageSurface surface;
        surface.setSize(source.width, source.height);
        drawPicture(surface, source.table, source.settings, progress);
        image = surface.logicalImage();
    }
    if (image.isNull() || !image.save(&buffer, format)) return {};
    return bytes;
}

// Used only to name the format in the failure message; Bmp and any unlisted value fall through to
// "BMP".
const char* formatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Svg: return "SVG";
    case PictureFormat::Pdf: return "PDF";
    case PictureFormat::Bmp: break;
    }
    return "BMP";
}

}  // namespace

QByteArray pictureSvg(const PictureSource& source, PassControl& progress)
{
    return encodeSvg(source, progress);
}

PictureFormat pictureFormatFor(const QString& path)
{
    // Only the file name is looked at, lower-cased: "Plot.PNG" is Png, but "out.png/plot" is Bmp
    // because its name is "plot".
    const QString name = QFileInfo(path).fileName().toLower();
    if (name.endsWith(QLatin1String(".png"))) return PictureFormat::Png;
    if (name.endsWith(QLatin1String(".svg"))) return PictureFormat::Svg;
    if (name.endsWith(QLatin1String(".pdf"))) return PictureFormat::Pdf;
    return PictureFormat::Bmp;
}

PictureWriteResult writePictureFile(const QString& path, const PictureSource& source)
{
    UninterruptedPass pass;
    return writePictureFile(path, source, pass);
}

PictureWriteResult writePictureFile(const QString& path, const PictureSource& source, PassControl& progress)
{
    if (path.isEmpty()) return {"没有文件名"};
    const PictureFormat format = pictureFormatFor(path);
    QByteArray bytes;
    switch (format) {
    case PictureFormat::Svg: bytes = encodeSvg(source, progress); break;
    case PictureFormat::Pdf: bytes = encodePdf(source, progress); break;
    case PictureFormat::Png: bytes = encodeRaster(source, "PNG", progress); break;
    case PictureFormat::Bmp: bytes = encodeRaster(source, "BMP", progress); break;
    }
    // One encoded name serves both the message and the write, so the message names the file
    // exactly as it was opened.
    const std::string name = QFile::encodeName(path).toStdString();
    if (bytes.isEmpty())
        return {std::string("无法生成 ") + formatName(format) + " 图像 " + name + "（图像太大或内存不足）。"};
    const AtomicWriteResult written =
        writeFileAtomically(name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The system error of the atomic write becomes the sentence a failed save uses.
    if (!written.ok()) return {writeFailureMessage(name, written.systemError)};
    return {};
}

}  // namespace zel
