/*
 * Builds the two-lines dialog: six coefficient boxes for A1X+B1Y+C1=0 and A2X+B2Y+C2=0, an
 * intersection label, an angle label and the solve button, in a layout of fixed size. solve()
 * passes the six box texts to solveTwoLines. A refusal goes to a message box and leaves both
 * labels unchanged; otherwise each label takes its part of the answer.
 */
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
    a1Box_ = box("txta1", QStringLiteral("1"), QStringLiteral("直线1A"));
    b1Box_ = box("txtb1", QStringLiteral("1"), QStringLiteral("直线1B"));
    c1Box_ = box("txtc1", QStringLiteral("0"), QStringLiteral("直线1C"));
    a2Box_ = box("txta2", QStringLiteral("1"), QStringLiteral("直线2A"));
    b2Box_ = box("txtb2", QStringLiteral("1"), QStringLiteral("直线2B"));
    // With these defaults the lines are X+Y=0 and X+Y+1=0: the same A and B with a different C, so
    // they are parallel.
    c2Box_ = box("txtc2", QStringLiteral("1"), QStringLiteral("直线2C"));
    intersectionLabel_ = resultLabel("lblJiaoDian", QString::fromUtf8(kIntersectionCaption));
    angleLabel_ = resultLabel("lblJiaJiao", QString::fromUtf8(kAngleCaption));
    QPushButton* ok = solveButton();

    auto* grid = new QGridLayout;
    // Lays out one equation across columns 0–6 of the grid. The lambda captures grid by reference,
    // which is safe because it is used only inside the constructor.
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
    row(0, QStringLiteral("直线1"), a1Box_, b1Box_, c1Box_);
    row(1, QStringLiteral("直线2"), a2Box_, b2Box_, c2Box_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(intersectionLabel_);
    layout->addWidget(angleLabel_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(a1Box_, b1Box_);
    setTabOrder(b1Box_, c1Box_);
    setTabOrder(c1Box_, a2Box_);
    setTabOrder(a2Box_, b2Box_);
    setTabOrder(b2Box_, c2Box_);
    setTabOrder(c2Box_, ok);
}

void TwoLinesDialog::solve()
{
    // The argument order a1, b1, c1, a2, b2, c2 must match what solveTwoLines expects.
    const auto text = [](const SelectAllLineEdit* b) { return b->text().toStdString(); };
    const TwoLinesAnswer answer = solveTwoLines(
        {text(a1Box_), text(b1Box_), text(c1Box_), text(a2Box_), text(b2Box_), text(c2Box_)});
    if (answer.refusal) return tell(*answer.refusal);
    intersectionLabel_->setText(QString::fromStdString(answer.intersection));
    angleLabel_->setText(QString::fromStdString(answer.angle));
}

}  // namespace zel
