#include "tools/ui/two_lines_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/select_all_line_edit.h"
#include "tools/two_lines.h"

namespace zel {

TwoLinesDialog::TwoLinesDialog(QWidget* owner, MessageBoxes& messages)
    : ToolDialog(owner, messages, "frm2Line", QStringLiteral("两直线相关"))
{
    txta1_ = box("txta1", QStringLiteral("1"), QStringLiteral("直线1A"));
    txtb1_ = box("txtb1", QStringLiteral("1"), QStringLiteral("直线1B"));
    txtc1_ = box("txtc1", QStringLiteral("0"), QStringLiteral("直线1C"));
    txta2_ = box("txta2", QStringLiteral("1"), QStringLiteral("直线2A"));
    txtb2_ = box("txtb2", QStringLiteral("1"), QStringLiteral("直线2B"));
    txtc2_ = box("txtc2", QStringLiteral("1"), QStringLiteral("直线2C"));
    lblJiaoDian_ = resultLabel("lblJiaoDian", QString::fromUtf8(kIntersectionCaption));
    lblJiaJiao_ = resultLabel("lblJiaJiao", QString::fromUtf8(kAngleCaption));
    QPushButton* ok = solveButton();

    auto* grid = new QGridLayout;
    const auto row = [&](int r, const QString& name, SelectAllLineEdit* a, SelectAllLineEdit* b,
                         SelectAllLineEdit* c) {
        grid->addWidget(label(name, a), r, 0);
        grid->addWidget(a, r, 1);
        grid->addWidget(label(QStringLiteral("X+"), b), r, 2);
        grid->addWidget(b, r, 3);
        grid->addWidget(label(QStringLiteral("Y+"), c), r, 4);
        grid->addWidget(c, r, 5);
        grid->addWidget(label(QStringLiteral("=0")), r, 6);
    };
    row(0, QStringLiteral("直线1"), txta1_, txtb1_, txtc1_);
    row(1, QStringLiteral("直线2"), txta2_, txtb2_, txtc2_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lblJiaoDian_);
    layout->addWidget(lblJiaJiao_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txta1_, txtb1_);
    setTabOrder(txtb1_, txtc1_);
    setTabOrder(txtc1_, txta2_);
    setTabOrder(txta2_, txtb2_);
    setTabOrder(txtb2_, txtc2_);
    setTabOrder(txtc2_, ok);
}

void TwoLinesDialog::solve()
{
    const auto text = [](const SelectAllLineEdit* b) { return b->text().toStdString(); };
    const TwoLinesAnswer answer = solveTwoLines(
        {text(txta1_), text(txtb1_), text(txtc1_), text(txta2_), text(txtb2_), text(txtc2_)});
    if (answer.refusal) return tell(*answer.refusal);
    lblJiaoDian_->setText(QString::fromStdString(answer.intersection));
    lblJiaJiao_->setText(QString::fromStdString(answer.angle));
}

}  // namespace zel
