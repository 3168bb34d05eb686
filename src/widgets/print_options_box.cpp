/*
 * A group box that shows a PrintOptions value as two exclusive scale choices and a status-bar
 * check box. options() reads the value back. No signals are connected, so the caller asks
 * options() when it needs the choice.
 */
#include "widgets/print_options_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zel {

PrintOptionsBox::PrintOptionsBox(const PrintOptions& options, QWidget* parent)
    : QGroupBox(QStringLiteral("打印"), parent)
{
    setObjectName(QStringLiteral("grpPrintOptions"));
    auto* scaleLabel = new QLabel(QStringLiteral("比例："), this);
    actualSize_ = new QRadioButton(QStringLiteral("实际大小"), this);
    actualSize_->setObjectName(QStringLiteral("optActualSize"));
    actualSize_->setAccessibleName(actualSize_->text());
    actualSize_->setToolTip(QStringLiteral("坐标系的 1 厘米打印为纸上的 1 厘米，超出可打印区域的部分不打印"));
    fitPage_ = new QRadioButton(QStringLiteral("适应页面"), this);
    fitPage_->setObjectName(QStringLiteral("optFitPage"));
    fitPage_->setAccessibleName(fitPage_->text());
    fitPage_->setToolTip(QStringLiteral("整幅图像缩小到可打印区域之内"));
    // The button group makes the two radio buttons exclusive, and being parented to the box, it
    // lives as long as the box.
    auto* group = new QButtonGroup(this);
    group->addButton(actualSize_);
    group->addButton(fitPage_);
    (options.scale == PrintScale::FitPage ? fitPage_ : actualSize_)->setChecked(true);
    statusBar_ = new QCheckBox(QStringLiteral("打印状态栏"), this);
    statusBar_->setObjectName(QStringLiteral("chkPrintStatusBar"));
    statusBar_->setAccessibleName(statusBar_->text());
    statusBar_->setChecked(options.statusBar);

    auto* scale = new QHBoxLayout;
    scale->addWidget(scaleLabel);
    scale->addWidget(actualSize_);
    scale->addWidget(fitPage_);
    scale->addStretch(1);
    // The scale row has no parent until it is added to this box's layout.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(scale);
    layout->addWidget(statusBar_);
}

PrintOptions PrintOptionsBox::options() const
{
    PrintOptions options;
    // Only fitPage_ is tested, and when it is unchecked the scale reads as ActualSize.
    options.scale = fitPage_->isChecked() ? PrintScale::FitPage : PrintScale::ActualSize;
    options.statusBar = statusBar_->isChecked();
    return options;
}

}  // namespace zel
