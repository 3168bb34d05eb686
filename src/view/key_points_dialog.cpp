#include "view/key_points_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "document/drawing_document.h"
#include "widgets/modal_runner.h"
#include "view/key_point_overlay.h"

namespace zel {

namespace {

QString number(double v, int digits = 15)
{
    return QString::fromStdString(formatNumber(v, digits));
}

}  // namespace

KeyPointsDialog::KeyPointsDialog(QWidget* owner, const DrawingDocument& document, XRange visible,
                                 KeyPointOverlay& marks, Mode mode)
    : QDialog(owner), document_(document), visible_(visible), marks_(marks), mode_(mode)
{
    setObjectName(QStringLiteral("frmKeyPoints"));
    setWindowTitle(mode == Mode::KeyPoints ? QStringLiteral("零点与极值") : QStringLiteral("交点"));
    setModal(true);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstPoints"));
    list_->setAccessibleName(QStringLiteral("找到的点"));
    list_->setMinimumWidth(360);
    auto* form = new QFormLayout;
    if (mode == Mode::KeyPoints) {
        first_ = functionChoice(QStringLiteral("函数"));
        form->addRow(QStringLiteral("函数："), first_);
    } else {
        first_ = functionChoice(QStringLiteral("函数 1"));
        second_ = functionChoice(QStringLiteral("函数 2"));
        if (second_->count() > 1) second_->setCurrentIndex(1);
        form->addRow(QStringLiteral("函数 1："), first_);
        form->addRow(QStringLiteral("函数 2："), second_);
    }
    auto* range = new QLabel(QStringLiteral("在可见范围 %1 ≤ x ≤ %2 内").arg(number(visible.from, 4), number(visible.to, 4)));
    range->setObjectName(QStringLiteral("lblRange"));


    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    pin_ = new QPushButton(QStringLiteral("标注到图上"), this);
    pin_->setObjectName(QStringLiteral("cmdPin"));
    pin_->setEnabled(false);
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
    layout->addWidget(range);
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
    for (int i = 1; i <= document_.count(); ++i) {
        const FunctionItem item = document_.function(i);
        if (item.isFunction()) box->addItem(QString::fromStdString(item.listLine()), i);
    }
    connect(box, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
    return box;
}

QString KeyPointsDialog::describe(const KeyPoint& point)
{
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
    if (a == 0 || (second_ && b == 0)) {
        list_->addItem(QStringLiteral("图中没有可选的函数。"));
    } else if (mode_ == Mode::KeyPoints) {
        found = itemKeyPointList(document_.function(a), visible_);
    } else if (a == b) {
        list_->addItem(QStringLiteral("请选择两个不同的函数。"));
    } else {
        found = itemIntersectionList(document_.function(a), document_.function(b), visible_);
    }
    points_ = found.points;
    for (const KeyPoint& p : points_) list_->addItem(describe(p));
    // What the list says beyond its points, after them and never marked.
    for (const std::string& note : keyPointNotes(found)) list_->addItem(QString::fromStdString(note));
    if (list_->count() == 0) list_->addItem(QStringLiteral("在可见范围内没有找到这样的点。"));
    marks_.setMarks(points_);
}

void KeyPointsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Beside the drawing rather than over the points it marks, where the
    // screen has room for it.
    QWidget* owner = parentWidget();
    if (!owner) return;
    const QScreen* screen = owner->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QRect frame = owner->frameGeometry();
    const int width = frameGeometry().width();
    if (frame.right() + width < room.right()) move(frame.right() + 1, frame.top());
    else if (frame.left() - width > room.left()) move(frame.left() - width, frame.top());
}

void KeyPointsDialog::done(int result)
{
    marks_.clearMarks();
    QDialog::done(result);
}

void showKeyPoints(QWidget* owner, const DrawingDocument& document, XRange visible, KeyPointOverlay& marks,
                   KeyPointsDialog::Mode mode, std::function<void(const KeyPoint&)> pin)
{
    KeyPointsDialog dialog(owner, document, visible, marks, mode);
    dialog.setPin(std::move(pin));
    runModal(dialog);
}

}  // namespace zel
