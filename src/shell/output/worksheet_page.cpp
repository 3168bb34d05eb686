/*
 * Paints a one-page A4 PDF worksheet into memory and writes it to a file. worksheetPdf opens a
 * QPdfWriter on a byte buffer and drives a PageWriter down the page: title, picture, item list,
 * then the key-point table. PageWriter keeps a running y, and its text and table steps return
 * false once the page's height would be passed. The remaining parts are then skipped and a note is
 * painted at the bottom. writeWorksheet hands the bytes to the atomic file writer and turns any
 * failure into a message.
 */
#include "shell/output/worksheet_page.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "fileio/atomic_write.h"
#include "fileio/error_reason.h"
#include "view/plot/drawing.h"
#include "view/plot/view_transform.h"
#include "view/surface/painter_surface.h"

namespace zel {

namespace {

constexpr int kDpi = 960;                  // ten device units to a logical pixel
// 960 / 25.4 is about 37.8 device units per millimetre, so the 15 mm margin is about 567 units.
constexpr double kMm = kDpi / 25.4;        // device units per millimetre
constexpr double kMarginMm = 15;
constexpr double kPictureShare = 0.5;      // of the page's height at most

QFont textFont(double points, bool bold = false)
{
    // Starts from the application font so its family is kept, and only the size and weight change.
    QFont font = QGuiApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Paints the page's parts from the top down; `y` is where the next starts.
class PageWriter {
public:
    // width and height are the paintable area inside the margins, in device units; y starts at 0
    // on its top edge.
    PageWriter(QPainter& painter, double width, double height) : painter_(painter), width_(width), height_(height) {}

    double y() const { return y_; }
    void skip(double mm) { y_ += mm * kMm; }

    // Word-wrapped text across the page; false when the page is full.
    bool text(const QString& text, const QFont& font, Qt::Alignment align = Qt::AlignLeft)
    {
        painter_.setFont(font);
        // The wrapped text is measured in the room left below y before anything is painted. If it
        // would pass the page's height, nothing is drawn and y stays put.
        const QRectF room(0, y_, width_, height_ - y_);
        const QRectF needed = painter_.boundingRect(room, int(align | Qt::TextWordWrap), text);
        if (needed.bottom() > height_) return false;
        painter_.setPen(Qt::black);
        painter_.drawText(room, int(align | Qt::TextWordWrap), text);
        // y moves to the text's bottom, so the caller's skip() adds the gap below it.
        y_ = needed.bottom();
        return true;
    }

    // The picture at the top of what is left, as vectors.
    void picture(const WorksheetSource& source, PassControl& progress)
    {
        // The screen size goes through kTwipsPerPixel into the units ViewTransform works in, so
        // the origin comes out as on screen.
        const double surfaceWidth = source.surface.width() * kTwipsPerPixel;
        const double surfaceHeight = source.surface.height() * kTwipsPerPixel;
        const ViewTransform view(surfaceWidth, surfaceHeight, source.settings.gridStep(), source.settings.OriginShiftX,
                                 source.settings.OriginShiftY);
        PrintInput input;
        input.pageWidth = width_;
        // The picture takes what is left below y, but never more than half the page's height.
        input.pageHeight = std::min(height_ - y_, height_ * kPictureShare);
        input.dpi = kDpi;
        input.pictureWidth = source.surface.width();
        input.pictureHeight = source.surface.height();
        // The origin goes back to logical pixels to match pictureWidth and pictureHeight.
        input.originX = view.originX() / kTwipsPerPixel;
        input.originY = view.originY() / kTwipsPerPixel;
        input.scale = source.scale;
        const PrintPlacement placed = placePrintedPicture(input);
        // When placement gives nothing to draw, the page is left as it is and y does not move.
        if (placed.picture.empty()) return;
        const QRect cut(static_cast<int>(std::lround(placed.cut.x)), static_cast<int>(std::lround(placed.cut.y)),
                        static_cast<int>(std::lround(placed.cut.width)), static_cast<int>(std::lround(placed.cut.height)));
        // The target is placed at the left edge at y and sized as the cut times pictureScale.
        const QRect target(0, static_cast<int>(std::lround(y_)),
                           static_cast<int>(std::lround(cut.width() * placed.pictureScale)),
                           static_cast<int>(std::lround(cut.height() * placed.pictureScale)));
        // The window/viewport pair maps the cut part of the drawing onto the target, and the clip
        // keeps strokes outside it off the page. restore() undoes all three before the frame is
        // drawn in page coordinates.
        painter_.save();
        painter_.setClipRect(target);
        painter_.setViewport(target);
        painter_.setWindow(cut);
        {
            // The surface is scoped so it is finished and destroyed before painter_.restore().
            PainterSurface surface(painter_);
            const double paperScale = placed.paperScale();
            // Text sizes go through printedTextScale with the placement's paper scale rather than
            // shrinking or growing with the picture.
            surface.setTextScale([paperScale](double points) { return printedTextScale(points, paperScale); });
            surface.setSize(surfaceWidth, surfaceHeight);
            drawPicture(surface, source.table, source.settings, progress);
            surface.finish();
        }
        painter_.restore();
        // A thin frame around it.
        painter_.setPen(QPen(Qt::gray, 0.2 * kMm));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(target);
        // QRect::bottom() is top + height − 1, so the + 1 puts y just under the frame.
        y_ = target.bottom() + 1;
    }

    // The table's rows under a header row; false when the page ran out
    // before its end.
    bool table(const std::vector<WorksheetRow>& rows, const QFont& font)
    {
        // The columns take 12 %, 28 % and 60 % of the width, together the full width.
        const double columns[] = {0.12 * width_, 0.28 * width_, 0.60 * width_};
        const double pad = 1.2 * kMm;
        painter_.setFont(font);
        const auto row = [&](const QString (&cells)[3], bool header) {
            double height = 0;
            double x = 0;
            for (int i = 0; i < 3; ++i) {
                // Each cell is measured with the whole page height as room so its wrapped height
                // is not cut short. The row's height is the tallest cell plus padding above and
                // below.
                const QRectF box(x + pad, y_ + pad, columns[i] - 2 * pad, height_);
                height = std::max(height, painter_.boundingRect(box, int(Qt::AlignLeft | Qt::TextWordWrap), cells[i]).height());
                x += columns[i];
            }
            height += 2 * pad;
            // A row that does not fit is not drawn at all, and y stays above it.
            if (y_ + height > height_) return false;
            // The header's grey fill is painted before the borders and text so it lies under them.
            if (header) painter_.fillRect(QRectF(0, y_, width_, height), QColor(235, 235, 235));
            x = 0;
            painter_.setPen(QPen(Qt::black, 0.15 * kMm));
            for (int i = 0; i < 3; ++i) {
                painter_.drawRect(QRectF(x, y_, columns[i], height));
                painter_.drawText(QRectF(x + pad, y_ + pad, columns[i] - 2 * pad, height - 2 * pad),
                                  int(Qt::AlignLeft | Qt::TextWordWrap), cells[i]);
                x += columns[i];
            }
            y_ += height;
            return true;
        };
        const QString header[3] = {QStringLiteral("函数"), QStringLiteral("项目"), QStringLiteral("结果")};
        // When even the header does not fit, no rows are tried.
        if (!row(header, true)) return false;
        for (const WorksheetRow& r : rows) {
            const QString cells[3] = {QString::fromStdString(r.item), QString::fromStdString(r.what),
                                      QString::fromStdString(r.value)};
            if (!row(cells, false)) return false;
        }
        return true;
    }

private:
    QPainter& painter_;
    double width_;
    double height_;
    double y_ = 0;
};

// Gives the x coordinates at the picture's left and right edges through the screen's transform, so
// the listed items and facts cover what the picture shows.
XRange visibleRange(const WorksheetSource& source)
{
    const ViewTransform view(source.surface.width() * kTwipsPerPixel, source.surface.height() * kTwipsPerPixel,
                             source.settings.gridStep(), source.settings.OriginShiftX, source.settings.OriginShiftY);
    return {view.toCoordinates(0, 0).x, view.toCoordinates(view.width(), 0).x};
}

}  // namespace

QByteArray worksheetPdf(const WorksheetSource& source, PassControl& progress)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PDF is written into bytes, so it stays in memory until writeWorksheet stores it.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Zelgraph"));
    writer.setTitle(source.title.isEmpty() ? QStringLiteral("讲义") : source.title);
    writer.setResolution(kDpi);
    // The paint rect at kDpi is the area inside the 15 mm margins, so PageWriter's origin lies at
    // the top-left margin.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    const QRect area = writer.pageLayout().paintRectPixels(kDpi);
    QPainter painter;
    // When the painter cannot begin, the result is an empty array, which writeWorksheet reports as
    // a failure.
    if (!painter.begin(&writer)) return {};
    painter.setRenderHint(QPainter::Antialiasing);
    PageWriter page(painter, area.width(), area.height());

    // The page title is trimmed and drawn only when non-blank. The PDF metadata above takes the
    // untrimmed title, or 讲义 when it is empty.
    if (!source.title.trimmed().isEmpty()) {
        page.text(source.title.trimmed(), textFont(16, true), Qt::AlignHCenter);
        page.skip(4);
    }
    page.picture(source, progress);
    page.skip(5);

    const WorksheetContent content = worksheetContent(source.table, visibleRange(source), source.detailRows, source.facts);
    // room records whether the last part fitted; once it is false, every later part is skipped.
    bool room = true;
    if (!content.itemLines.empty()) {
        room = page.text(QStringLiteral("图中的函数与图形"), textFont(12, true));
        page.skip(1.5);
        for (const std::string& line : content.itemLines) {
            if (!room) break;
            room = page.text(QString::fromStdString(line), textFont(11));
            page.skip(1);
        }
    }
    // The table section starts only when the whole item list fitted.
    if (room && !content.table.empty()) {
        page.skip(4);
        room = page.text(QStringLiteral("零点、极值与性质（图中范围内）"), textFont(12, true));
        page.skip(1.5);
        if (room) room = page.table(content.table, textFont(10.5));
    }
    // The note is painted straight onto a 6 mm strip at the bottom right of the paint area,
    // outside PageWriter's flow.
    if (!room) {
        // One page: what does not fit is said to be left out.
        painter.setFont(textFont(9));
        painter.setPen(Qt::darkGray);
        painter.drawText(QRectF(0, area.height() - 6 * kMm, area.width(), 6 * kMm), int(Qt::AlignRight | Qt::AlignBottom),
                         QStringLiteral("（页面已满，其余内容从略）"));
    }
    // A failed end() also gives an empty result.
    if (!painter.end()) return {};
    return bytes;
}

PictureWriteResult writeWorksheet(const QString& path, const WorksheetSource& source, PassControl& progress)
{
    // An empty path is refused before any page is made.
    if (path.isEmpty()) return {"没有文件名"};
    const QByteArray bytes = worksheetPdf(source, progress);
    // The file system's encoding of the path is used both for writing and in the messages.
    const std::string name = QFile::encodeName(path).toStdString();
    // Any empty result from worksheetPdf is reported with the 内存不足 message.
    if (bytes.isEmpty()) return {"无法生成讲义 " + name + "（内存不足）。"};
    const AtomicWriteResult written =
        writeFileAtomically(name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A failed write becomes a message built from its system error; a default-constructed result
    // means success.
    if (!written.ok()) return {writeFailureMessage(name, written.systemError)};
    return {};
}

}  // namespace zel
