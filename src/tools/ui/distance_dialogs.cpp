#include "tools/ui/distance_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/select_all_line_edit.h"
#include "tools/distance_tools.h"

namespace zel {

namespace {

std::string text(const SelectAllLineEdit* box)
{
    return box->text().toStdString();
}

QHBoxLayout* buttonRow(QPushButton* button)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    return row;
}

}  // namespace

TwoPointDialog::TwoPointDialog(QWidget* owner, MessageBoxes& messages)
    : ToolDialog(owner, messages, "frm2Point", QStringLiteral("两点间距离"))
{
    txtX1_ = box("txtX1", QStringLiteral("0"), QStringLiteral("点1X"));
    txtY1_ = box("txtY1", QStringLiteral("0"), QStringLiteral("点1Y"));
    txtX2_ = box("txtX2", QStringLiteral("0"), QStringLiteral("点2X"));
    txtY2_ = box("txtY2", QStringLiteral("0"), QStringLiteral("点2Y"));
    lblResult_ = resultLabel("lblResult", QString::fromUtf8(kDistanceCaption));
    QPushButton* ok = solveButton();

    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("点1  X"), txtX1_), 0, 0);
    grid->addWidget(txtX1_, 0, 1);
    grid->addWidget(label(QStringLiteral("Y"), txtY1_), 0, 2);
    grid->addWidget(txtY1_, 0, 3);
    grid->addWidget(label(QStringLiteral("点2  X"), txtX2_), 1, 0);
    grid->addWidget(txtX2_, 1, 1);
    grid->addWidget(label(QStringLiteral("Y"), txtY2_), 1, 2);
    grid->addWidget(txtY2_, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lblResult_);
    layout->addLayout(buttonRow(ok));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtX1_, txtY1_);
    setTabOrder(txtY1_, txtX2_);
    setTabOrder(txtX2_, txtY2_);
    setTabOrder(txtY2_, ok);
}

void TwoPointDialog::solve()
{
    const DistanceAnswer answer = solveTwoPoints({text(txtX1_), text(txtY1_), text(txtX2_), text(txtY2_)});
    if (answer.refusal) return tell(*answer.refusal);
    lblResult_->setText(QString::fromStdString(answer.result));
}

PointToLineDialog::PointToLineDialog(QWidget* owner, MessageBoxes& messages)
    : ToolDialog(owner, messages, "frmPointToLine", QStringLiteral("点到直线距离"))
{
    txtX_ = box("txtX", QStringLiteral("0"), QStringLiteral("点X"));
    txtY_ = box("txtY", QStringLiteral("0"), QStringLiteral("点Y"));
    txta_ = box("txta", QStringLiteral("1"), QStringLiteral("直线A"));
    txtb_ = box("txtb", QStringLiteral("1"), QStringLiteral("直线B"));
    txtc_ = box("txtc", QStringLiteral("0"), QStringLiteral("直线C"));
    lblResult_ = resultLabel("lblResult", QString::fromUtf8(kDistanceCaption));
    QPushButton* ok = solveButton();

    auto* point = new QHBoxLayout;
    point->addWidget(label(QStringLiteral("点"), txtX_));
    point->addWidget(label(QStringLiteral("(")));
    point->addWidget(txtX_);
    point->addWidget(label(QStringLiteral(",")));
    point->addWidget(txtY_);
    point->addWidget(label(QStringLiteral(")")));
    point->addStretch(1);

    auto* line = new QHBoxLayout;
    line->addWidget(label(QStringLiteral("直线"), txta_));
    line->addWidget(txta_);
    line->addWidget(label(QStringLiteral("X+"), txtb_));
    line->addWidget(txtb_);
    line->addWidget(label(QStringLiteral("Y+"), txtc_));
    line->addWidget(txtc_);
    line->addWidget(label(QStringLiteral("=0")));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(point);
    layout->addLayout(line);
    layout->addWidget(lblResult_);
    layout->addLayout(buttonRow(ok));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtX_, txtY_);
    setTabOrder(txtY_, txta_);
    setTabOrder(txta_, txtb_);
    setTabOrder(txtb_, txtc_);
    setTabOrder(txtc_, ok);
}

void PointToLineDialog::solve()
{
    const DistanceAnswer answer =
        solvePointToLine({text(txtX_), text(txtY_), text(txta_), text(txtb_), text(txtc_)});
    if (answer.refusal) return tell(*answer.refusal);
    lblResult_->setText(QString::fromStdString(answer.result));
}

}  // namespace zel
