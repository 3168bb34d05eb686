/*
 * Builds a fixed 480×270 frameless splash window centred on the primary screen. The icon and three
 * labels sit at absolute positions, with a loading line at the bottom. Each label is sized to its
 * text as it is made, so the next one can be placed below it using its height. paintEvent draws
 * behind the child labels: a gradient, a grid, a sine curve and a one-pixel border.
 */
#include "shell/ui/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>

#include "shell/ui/program_info.h"

namespace zel {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, qreal scale, bool bold, QColor colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * scale);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    // adjustSize fixes the label's height now, and the constructor uses that height to stack the
    // labels that follow.
    l->adjustSize();
    return l;
}

}  // namespace

SplashWindow::SplashWindow(const QIcon& icon) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(applicationTitle());
    setWindowIcon(icon);
    setFixedSize(480, 270);

    logoLabel_ = new QLabel(this);
    logoLabel_->setObjectName(QStringLiteral("picLogo"));
    logoLabel_->setPixmap(icon.pixmap(96, 96));
    logoLabel_->setGeometry(36, 48, 96, 96);

    const QColor ink(0x1f, 0x2d, 0x4d);
    productNameLabel_ = label(this, "lblProductName", applicationTitle(), 2.6, true, ink);
    productNameLabel_->move(156, 52);
    versionLabel_ = label(this, "lblVersion", QStringLiteral("Version ") + versionText(), 1.1, false, ink);
    // Four pixels below the product name's bottom edge.
    versionLabel_->move(160, 52 + productNameLabel_->height() + 4);
    QLabel* purpose = label(this, "lblPurpose", QStringLiteral("中学数学函数图像绘制"), 1.2, false, ink);
    purpose->move(160, versionLabel_->y() + versionLabel_->height() + 10);
    QLabel* loading = label(this, "lblLoading", QStringLiteral("正在启动..."), 0.9, false, QColor(0x55, 0x5f, 0x73));
    // 18 pixels above the window's bottom edge; height() is already 270 here, because setFixedSize
    // ran first.
    loading->move(36, height() - loading->height() - 18);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    // The fixed picture: a pale sheet of squared paper with a curve.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width(), height());
    sky.setColorAt(0, QColor(0xf4, 0xf8, 0xff));
    sky.setColorAt(1, QColor(0xd9, 0xe6, 0xfa));
    p.fillRect(rect(), sky);
    p.setPen(QPen(QColor(0xc4, 0xd4, 0xee), 1));
    for (int x = 0; x < width(); x += 24) p.drawLine(x, 0, x, height());
    for (int y = 6; y < height(); y += 24) p.drawLine(0, y, width(), y);
    QPainterPath curve;
    const double midY = height() * 0.72;
    for (int x = 0; x <= width(); x += 4) {
        // A sine curve with amplitude 34 around 72% of the height. At x = 40 it crosses midY
        // (194.4 for a height of 270), and it peaks near x = 112, y ≈ 160.
        const double y = midY - 34 * std::sin((x - 40) / 46.0);
        if (x == 0) curve.moveTo(x, y);
        else curve.lineTo(x, y);
    }
    p.setPen(QPen(QColor(0x3a, 0x78, 0xd8, 120), 3));
    p.drawPath(curve);
    p.setPen(QPen(QColor(0x1f, 0x2d, 0x4d), 1));
    p.setBrush(Qt::NoBrush);
    // Shrunk by one pixel so that the right and bottom edges of the one-pixel border fall inside
    // the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace zel
