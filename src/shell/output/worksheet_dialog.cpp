/*
 * Builds the modal dialog that collects a worksheet's title, picture scale and the function rows
 * whose key points go into the table, starting from the previous choice. The constructor fills one
 * checkable list entry per visible function item and stores its table row on the entry. choice()
 * then reads the widgets back, so it returns table rows rather than list positions.
 */
#include "shell/output/worksheet_dialog.h"

#include <QButtonGroup>
#include <algorithm>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "document/item_views.h"
#include "document/worksheet_content.h"
#include "widgets/dialog_parts.h"

namespace zel {

WorksheetDialog::WorksheetDialog(QWidget* parent, const ItemTable& table, const WorksheetChoice& previous)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWorksheet"));
    setWindowTitle(QStringLiteral("导出讲义"));
    setModal(true);

    title_ = new QLineEdit(previous.title, this);
    title_->setObjectName(QStringLiteral("txtWorksheetTitle"));
    title_->setPlaceholderText(QStringLiteral("例如：函数 y = x² − 2x 的图像与性质"));
    QLabel* titleLabel = labelFor(QStringLiteral("标题(&T)："), title_, QStringLiteral("标题"));

    actualSize_ = new QRadioButton(QStringLiteral("实际大小"), this);
    actualSize_->setObjectName(QStringLiteral("optWorksheetActualSize"));
    actualSize_->setAccessibleName(actualSize_->text());
    fitPage_ = new QRadioButton(QStringLiteral("适应页面"), this);
    fitPage_->setObjectName(QStringLiteral("optWorksheetFitPage"));
    fitPage_->setAccessibleName(fitPage_->text());
    auto* group = new QButtonGroup(this);
    group->addButton(actualSize_);
    group->addButton(fitPage_);
    (previous.scale == PrintScale::FitPage ? fitPage_ : actualSize_)->setChecked(true);
    auto* scale = new QHBoxLayout;
    scale->addWidget(actualSize_);
    scale->addWidget(fitPage_);
    scale->addStretch(1);

    items_ = new QListWidget(this);
    items_->setObjectName(QStringLiteral("lstWorksheetItems"));
    // Rows run from 1 to table.count() inclusive. Hidden items and items that are not functions
    // get no entry, so list index and table row differ: with row 2 hidden, row 3 sits at list
    // index 1.
    for (int row = 1; row <= table.count(); ++row) {
        const ItemView view(table, row);
        if (!view.isFunction() || view.hidden()) continue;
        auto* entry = new QListWidgetItem(QString::fromStdString(itemMark(row) + " " + view.listLine()), items_);
        // choice() reads the row back from Qt::UserRole, which keeps it right however many rows
        // were skipped.
        entry->setData(Qt::UserRole, row);
        // An entry starts checked only when its row is among the previous detailRows. A previous
        // row that no longer names a visible function gets no entry, so it drops out of the next
        // choice().
        const bool chosen =
            std::find(previous.detailRows.begin(), previous.detailRows.end(), row) != previous.detailRows.end();
        entry->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    QLabel* itemsLabel = labelFor(QStringLiteral("列出零点与极值(&P)："), items_, QStringLiteral("列出零点与极值"));
    items_->verticalScrollBar()->setAccessibleName(QStringLiteral("函数列表的垂直滚动条"));
    items_->horizontalScrollBar()->setAccessibleName(QStringLiteral("函数列表的水平滚动条"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("导出"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(titleLabel, title_);
    form->addRow(new QLabel(QStringLiteral("图像比例："), this), scale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(itemsLabel);
    layout->addWidget(items_);
    layout->addWidget(buttons);
}

WorksheetChoice WorksheetDialog::choice() const
{
    WorksheetChoice choice;
    // Trimmed, so a title made only of blanks comes back empty.
    choice.title = title_->text().trimmed();
    choice.scale = fitPage_->isChecked() ? PrintScale::FitPage : PrintScale::ActualSize;
    // Rows come out in list order, which is ascending table row order.
    for (int i = 0; i < items_->count(); ++i)
        if (items_->item(i)->checkState() == Qt::Checked) choice.detailRows.push_back(items_->item(i)->data(Qt::UserRole).toInt());
    return choice;
}

}  // namespace zel
