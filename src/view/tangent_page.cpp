/*
 * Builds the tangent tool page and keeps it in step with the drawing. A document subscription
 * refills the function list, and any change of the choice or of x0 recomputes the tangent.
 * recompute stores its result in tangent_, which decides both the text shown and whether the draw
 * button is enabled; drawTangent acts only on that stored result. showTangentPage looks for an
 * existing page by object name before it builds a new one, and places a new one beside the owner's
 * frame.
 */
#include "view/tangent_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "document/drawing_document.h"
#include "document/tangent_row.h"
#include "engine/expression_tree.h"
#include "engine/normaliser.h"
#include "widgets/dialog_parts.h"

namespace zel {

TangentPage::TangentPage(DrawingDocument& document, QWidget* parent) : QWidget(parent), document_(document)
{
    // showTangentPage finds an existing page by this name, so it must stay the same.
    setObjectName(QStringLiteral("frmTangent"));
    setWindowTitle(QStringLiteral("切线"));

    function_ = new QComboBox(this);
    function_->setObjectName(QStringLiteral("cboTangentFunction"));
    x0Box_ = new QLineEdit(QStringLiteral("1"), this);
    x0Box_->setObjectName(QStringLiteral("txtTangentX0"));
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("lblTangent"));
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setMinimumWidth(320);
    result_->setAccessibleName(QStringLiteral("切线方程"));
    draw_ = new QPushButton(QStringLiteral("画出切线"), this);
    draw_->setObjectName(QStringLiteral("cmdDrawTangent"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("cmdClose"));

    auto* form = new QFormLayout;
    form->addRow(labelFor(QStringLiteral("函数："), function_, QStringLiteral("函数")), function_);
    form->addRow(labelFor(QStringLiteral("切点横坐标 x0："), x0Box_, QStringLiteral("切点横坐标 x0")), x0Box_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(draw_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(result_, 1);
    layout->addLayout(buttons);

    connect(function_, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
    connect(x0Box_, &QLineEdit::textChanged, this, [this] { recompute(); });
    connect(draw_, &QPushButton::clicked, this, [this] { drawTangent(); });
    connect(close, &QPushButton::clicked, this, [this] { window()->close(); });
    // The list of functions follows the drawing.
    document_.subscribe([page = QPointer<TangentPage>(this)](const DrawingChange&) {
        // The QPointer becomes null once the page is deleted, so a change notified after that does
        // nothing instead of touching a destroyed page.
        if (page) page->refillChoice();
    });
    // Fills the list once for the drawing as it is now; the subscription handles only later
    // changes.
    refillChoice();
}

void TangentPage::refillChoice()
{
    // The choice is remembered by item number, the combo's data, because positions shift when
    // items before it are added or removed.
    const int chosen = function_->currentData().toInt();
    // Keeps clear and addItem from running recompute for every entry; a single recompute follows
    // at the end.
    const QSignalBlocker quiet(function_);
    function_->clear();
    for (int i = 1; i <= document_.count(); ++i) {
        const FunctionItem item = document_.function(i);
        // Only items that are functions are listed, so an entry's position differs from the item
        // number stored with it.
        if (item.isFunction()) function_->addItem(QString::fromStdString(item.listLine()), i);
    }
    // If the chosen item is gone, findData gives -1 and the combo stays on the first entry it
    // selected while being filled.
    const int again = function_->findData(chosen);
    if (again >= 0) function_->setCurrentIndex(again);
    // Needed because the signals were blocked during the refill.
    recompute();
}

void TangentPage::recompute()
{
    // Reset first so every failing branch leaves no tangent, which keeps the draw button disabled.
    tangent_ = TangentLine{};
    // An empty combo has no data, so this is 0, which no item number uses because they start at 1.
    const int item = function_->currentData().toInt();
    QString text;
    if (item == 0) {
        text = QStringLiteral("图中没有可选的函数。");
    } else {
        const FunctionItem f = document_.function(item);
        const std::optional<double> x0 =
            constantExpressionValue(x0Box_->text().toStdString(), static_cast<float>(f.constA()));
        const std::optional<ExprTree> tree = parseExpression(f.evaluatorText(), ParseOptions{true, true});
        // A value that fails to parse or is not finite (an overflow or a division by zero, say) is
        // reported before the function is looked at.
        if (!x0 || !std::isfinite(*x0)) {
            text = QStringLiteral("x0 的值不正确：请输入一个数或不含 x 的式子，如 1、pi/3、sqr2。");
        } else if (!tree) {
            text = QStringLiteral("无法读出这个函数的表达式。");
        } else {
            tangent_ = tangentAt(*tree, *x0);
            if (tangent_.kind == TangentLine::Kind::Line) {
                text = QStringLiteral("切线方程：%1\n切点 (%2, %3)，斜率 k = %4")
                           .arg(QString::fromStdString(tangent_.equation),
                                QString::fromStdString(tangentNumberText(tangent_.x0)),
                                QString::fromStdString(tangentNumberText(tangent_.y0)),
                                QString::fromStdString(tangentNumberText(tangent_.slope)));
            } else if (tangent_.kind == TangentLine::Kind::Vertical) {
                text = QStringLiteral("切线方程：%1\n切点 (%2, %3)，切线垂直于 x 轴，斜率不存在")
                           .arg(QString::fromStdString(tangent_.equation),
                                QString::fromStdString(tangentNumberText(tangent_.x0)),
                                QString::fromStdString(tangentNumberText(tangent_.y0)));
            } else {
                text = QString::fromStdString(tangent_.message);
            }
        }
    }
    result_->setText(text);
    result_->setAccessibleDescription(text);
    // A full drawing can show a tangent but cannot take another item.
    draw_->setEnabled(tangent_.exists() && !document_.full());
}

bool TangentPage::drawTangent()
{
    const int item = function_->currentData().toInt();
    // Checked again because this is public and can be called without going through the button.
    if (item == 0 || !tangent_.exists() || document_.full()) return false;
    // The item follows the function: the document derives its line.
    TangentFields fields;
    fields.function = item;
    // The trimmed text is stored rather than the number, so the item keeps the expression the user
    // typed.
    fields.x0Text = x0Box_->text().trimmed().toStdString();
    fields.colour = tangentColour(document_.function(item).color());
    // count() + 1 makes it the next item number after the existing ones. The result is false when
    // add refuses the row.
    return document_.add(tangentItemRow(document_.count() + 1, fields));
}

TangentPage* showTangentPage(QWidget* owner, DrawingDocument& document)
{
    auto* page = owner->findChild<TangentPage*>(QStringLiteral("frmTangent"));
    if (!page) {
        page = new TangentPage(document, owner);
        page->setWindowFlags(Qt::Tool);
        // Fixes the page's size from its layout before sizeHint is read for placement.
        page->adjustSize();
        // Beside the drawing, where the screen has room for it.
        const QRect frame = owner->frameGeometry();
        const QScreen* screen = owner->screen();
        const int width = page->sizeHint().width();
        // Goes to the right of the owner's frame if it fits on the screen, otherwise to the left;
        // if neither fits, the page keeps the position Qt gives it.
        if (screen && frame.right() + width < screen->availableGeometry().right())
            page->move(frame.right() + 1, frame.top());
        else if (screen && frame.left() - width > screen->availableGeometry().left())
            page->move(frame.left() - width, frame.top());
    }
    // Also runs for an existing page, bringing a hidden or covered one back to the front.
    page->show();
    page->raise();
    return page;
}

}  // namespace zel
