/*
 * Lists the key points of one chosen function item, or the intersections of two, inside visible_,
 * and mirrors them on a shared KeyPointOverlay. recompute() fills points_ and the list from
 * itemKeyPointList or itemIntersectionList, and it passes the marks to the overlay only while the
 * page is visible. showEvent hands the current points to the overlay, and hideEvent and the
 * destructor clear it. The owner calls documentChanged and setVisibleRange to keep the page up to
 * date.
 */
#include "view/key_points_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "document/drawing_document.h"
#include "view/key_point_overlay.h"

namespace zel {

namespace {

// 15 significant digits for list entries; the range label asks for 4.
QString number(double v, int digits = 15)
{
    return QString::fromStdString(formatNumber(v, digits));
}

}  // namespace

KeyPointsDialog::KeyPointsDialog(QWidget* owner, const DrawingDocument& document, XRange visible,
                                 KeyPointOverlay& marks, Mode mode)
    : QWidget(owner), document_(document), visible_(visible), marks_(marks), mode_(mode)
{
    setObjectName(QStringLiteral("frmKeyPoints"));
    setWindowTitle(title());
    // With this attribute, "关闭" deletes the page, and the destructor removes its marks.
    setAttribute(Qt::WA_DeleteOnClose);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstPoints"));
    list_->setAccessibleName(QStringLiteral("找到的点"));
    list_->setMinimumWidth(300);
    auto* form = new QFormLayout;
    if (mode == Mode::KeyPoints) {
        first_ = functionChoice(QStringLiteral("函数"));
        form->addRow(QStringLiteral("函数："), first_);
    } else {
        first_ = functionChoice(QStringLiteral("函数 1"));
        second_ = functionChoice(QStringLiteral("函数 2"));
        // With two or more functions, the page opens on two different ones rather than the same
        // item twice.
        if (second_->count() > 1) second_->setCurrentIndex(1);
        form->addRow(QStringLiteral("函数 1："), first_);
        form->addRow(QStringLiteral("函数 2："), second_);
    }
    range_ = new QLabel(this);
    range_->setObjectName(QStringLiteral("lblRange"));
    range_->setWordWrap(true);
    showRange();

    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    pin_ = new QPushButton(QStringLiteral("标注到图上"), this);
    pin_->setObjectName(QStringLiteral("cmdPin"));
    pin_->setEnabled(false);
    // Rows at or past points_.size() are notes or messages, not points, so they cannot be pinned.
    connect(pin_, &QPushButton::clicked, this, [this] {
        const int row = list_->currentRow();
        if (pinPoint_ && row >= 0 && row < static_cast<int>(points_.size()))
            pinPoint_(points_[static_cast<std::size_t>(row)]);
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        pin_->setEnabled(pinPoint_ && row >= 0 && row < static_cast<int>(points_.size()));
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pin_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(range_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    recompute();
}

KeyPointsDialog::~KeyPointsDialog()
{
    marks_.clearMarks();
}

void KeyPointsDialog::setPin(std::function<void(const KeyPoint&)> pin)
{
    pinPoint_ = std::move(pin);
    const int row = list_->currentRow();
    pin_->setEnabled(pinPoint_ && row >= 0 && row < static_cast<int>(points_.size()));
}

QComboBox* KeyPointsDialog::functionChoice(const QString& name)
{
    auto* box = new QComboBox(this);
    box->setAccessibleName(name);
    // The box is filled before it is connected, so its first fill starts no recompute; the
    // constructor runs recompute once at the end.
    fillChoice(box, QString(), 0);
    connect(box, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
    return box;
}

void KeyPointsDialog::fillChoice(QComboBox* box, const QString& chosen, int fallback)
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (int i = 1; i <= document_.count(); ++i) {
        const FunctionItem function = document_.function(i);
        if (function.isFunction()) box->addItem(QString::fromStdString(function.listLine()), i);
    }
    // Entries are matched by their listed text. If two items read the same, findText picks the
    // first.
    const int index = chosen.isEmpty() ? -1 : box->findText(chosen);
    // The fallback is clamped to the list. Example: fallback 1 with one entry gives index 0, and
    // with no entries gives -1.
    box->setCurrentIndex(index >= 0 ? index : std::min(fallback, box->count() - 1));
}

QString KeyPointsDialog::title() const
{
    return mode_ == Mode::KeyPoints ? QStringLiteral("零点与极值") : QStringLiteral("交点");
}

void KeyPointsDialog::documentChanged()
{
    // A chosen item stays chosen while its line is in the drawing (wherever
    // it moved to); one that went gives way to the first (second) entry.
    fillChoice(first_, first_->currentText(), 0);
    // The second box falls back to its second entry, so the two boxes do not default to the same
    // item.
    if (second_) fillChoice(second_, second_->currentText(), 1);
    recompute();
}

void KeyPointsDialog::setVisibleRange(XRange visible)
{
    // An unchanged range skips the search.
    if (visible.from == visible_.from && visible.to == visible_.to) return;
    visible_ = visible;
    showRange();
    recompute();
}

void KeyPointsDialog::showRange()
{
    range_->setText(QStringLiteral("在可见范围 %1 ≤ x ≤ %2 内").arg(number(visible_.from, 4), number(visible_.to, 4)));
}

QString KeyPointsDialog::describe(const KeyPoint& point)
{
    // The "零点、" prefix survives only for extrema. Zero, y-intercept and intersection overwrite
    // `what`. Example: a maximum with alsoZero reads "零点、极大值点".
    QString what = point.alsoZero ? QStringLiteral("零点、") : QString();
    switch (point.kind) {
    case KeyPoint::Kind::Zero: what = QStringLiteral("零点"); break;
    case KeyPoint::Kind::Maximum: what += QStringLiteral("极大值点"); break;
    case KeyPoint::Kind::Minimum: what += QStringLiteral("极小值点"); break;
    case KeyPoint::Kind::YIntercept: what = QStringLiteral("与 y 轴交点"); break;
    case KeyPoint::Kind::Intersection: what = QStringLiteral("交点"); break;
    }
    return QStringLiteral("%1  (%2, %3)").arg(what, number(point.x), number(point.y));
}

void KeyPointsDialog::recompute()
{
    points_.clear();
    list_->clear();
    KeyPointList found;
    const int a = first_->currentData().toInt();
    const int b = second_ ? second_->currentData().toInt() : 0;
    // currentData() of an empty box gives 0, so an empty drawing ends here.
    if (a == 0 || (second_ && b == 0)) {
        list_->addItem(QStringLiteral("图中没有可选的函数。"));
    } else if (mode_ == Mode::KeyPoints) {
        found = itemKeyPointList(document_.function(a), visible_);
    } else if (a == b) {
        list_->addItem(QStringLiteral("请选择两个不同的函数。"));
    } else {
        found = itemIntersectionList(document_.function(a), document_.function(b), visible_);
    }
    // In the message branches `found` stays empty, so no marks are shown.
    points_ = found.points;
    for (const KeyPoint& p : points_) list_->addItem(describe(p));
    // What the list says beyond its points, after them and never marked.
    for (const std::string& note : keyPointNotes(found)) list_->addItem(QString::fromStdString(note));
    // Only when nothing at all was listed: no points, no notes and no message.
    if (list_->count() == 0) list_->addItem(QStringLiteral("在可见范围内没有找到这样的点。"));
    // While hidden, points_ is only stored; showEvent puts it on the overlay later.
    if (isVisible()) marks_.setMarks(points_);
}

void KeyPointsDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    marks_.setMarks(points_);
}

void KeyPointsDialog::hideEvent(QHideEvent* event)
{
    // Another page in front, the panel closed, or this page closing.
    marks_.clearMarks();
    QWidget::hideEvent(event);
}

}  // namespace zel
