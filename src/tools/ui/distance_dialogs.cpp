/*
 * Builds the two distance dialogs on top of ToolDialog. Each constructor creates its text boxes
 * with default values, a result label showing kDistanceCaption, and the solve button, then lays
 * them out at a fixed size and sets the tab order. Pressing the button makes ToolDialog call
 * solve(), which passes the raw box texts to solveTwoPoints or solvePointToLine. A refusal goes to
 * a message box through tell() and leaves the label unchanged; otherwise the label shows the
 * answer's result text. The dialogs never parse numbers themselves: checking is left to the
 * solvers.
 */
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

// Hands the box text to the solvers as a std::string, which toStdString encodes as UTF-8.
std::string text(const SelectAllLineEdit* box)
{
    return box->text().toStdString();
}

// Pushes the button to the right end of its row with a stretch in front of it.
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
    // All four boxes start at "0", so pressing solve at once measures from (0,0) to (0,0).
    x1Box_ = box("txtX1", QStringLiteral("0"), QStringLiteral("点1X"));
    y1Box_ = box("txtY1", QStringLiteral("0"), QStringLiteral("点1Y"));
    x2Box_ = box("txtX2", QStringLiteral("0"), QStringLiteral("点2X"));
    y2Box_ = box("txtY2", QStringLiteral("0"), QStringLiteral("点2Y"));
    distanceLabel_ = resultLabel("lblResult", QString::fromUtf8(kDistanceCaption));
    // The button is created before the tab order is set, because setTabOrder needs it as the last
    // stop.
    QPushButton* ok = solveButton();

    // Row 0 holds point 1 and row 1 holds point 2. X sits in columns 0–1 and Y in columns 2–3, and
    // each label's buddy is the box beside it.
    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("点1  X"), x1Box_), 0, 0);
    grid->addWidget(x1Box_, 0, 1);
    grid->addWidget(label(QStringLiteral("Y"), y1Box_), 0, 2);
    grid->addWidget(y1Box_, 0, 3);
    grid->addWidget(label(QStringLiteral("点2  X"), x2Box_), 1, 0);
    grid->addWidget(x2Box_, 1, 1);
    grid->addWidget(label(QStringLiteral("Y"), y2Box_), 1, 2);
    grid->addWidget(y2Box_, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(distanceLabel_);
    layout->addLayout(buttonRow(ok));
    // With SetFixedSize the dialog always takes its layout's size hint. The user cannot resize it,
    // but it regrows when the result text gets longer.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab moves through the boxes row by row and ends on the solve button.
    setTabOrder(x1Box_, y1Box_);
    setTabOrder(y1Box_, x2Box_);
    setTabOrder(x2Box_, y2Box_);
    setTabOrder(y2Box_, ok);
}

void TwoPointDialog::solve()
{
    // The field order x1, y1, x2, y2 must match what solveTwoPoints expects.
    const DistanceAnswer answer = solveTwoPoints({text(x1Box_), text(y1Box_), text(x2Box_), text(y2Box_)});
    // tell() returns void, so this returns early and keeps the previous result on the label.
    if (answer.refusal) return tell(*answer.refusal);
    distanceLabel_->setText(QString::fromStdString(answer.result));
}

PointToLineDialog::PointToLineDialog(QWidget* owner, MessageBoxes& messages)
    : ToolDialog(owner, messages, "frmPointToLine", QStringLiteral("点到直线距离"))
{
    xBox_ = box("txtX", QStringLiteral("0"), QStringLiteral("点X"));
    yBox_ = box("txtY", QStringLiteral("0"), QStringLiteral("点Y"));
    // The defaults A=1, B=1, C=0 give the line X+Y=0, so A and B start out not both zero.
    aBox_ = box("txta", QStringLiteral("1"), QStringLiteral("直线A"));
    bBox_ = box("txtb", QStringLiteral("1"), QStringLiteral("直线B"));
    cBox_ = box("txtc", QStringLiteral("0"), QStringLiteral("直线C"));
    distanceLabel_ = resultLabel("lblResult", QString::fromUtf8(kDistanceCaption));
    QPushButton* ok = solveButton();

    // The point row reads 点 ( x , y ). The bracket and comma labels have no buddy.
    auto* point = new QHBoxLayout;
    point->addWidget(label(QStringLiteral("点"), xBox_));
    point->addWidget(label(QStringLiteral("(")));
    point->addWidget(xBox_);
    point->addWidget(label(QStringLiteral(",")));
    point->addWidget(yBox_);
    point->addWidget(label(QStringLiteral(")")));
    point->addStretch(1);

    auto* line = new QHBoxLayout;
    // Each label's buddy is the box that follows it, so "X+" names the B box and "Y+" names the C
    // box.
    line->addWidget(label(QStringLiteral("直线"), aBox_));
    line->addWidget(aBox_);
    line->addWidget(label(QStringLiteral("X+"), bBox_));
    line->addWidget(bBox_);
    line->addWidget(label(QStringLiteral("Y+"), cBox_));
    line->addWidget(cBox_);
    line->addWidget(label(QStringLiteral("=0")));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(point);
    layout->addLayout(line);
    layout->addWidget(distanceLabel_);
    layout->addLayout(buttonRow(ok));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(xBox_, yBox_);
    setTabOrder(yBox_, aBox_);
    setTabOrder(aBox_, bBox_);
    setTabOrder(bBox_, cBox_);
    setTabOrder(cBox_, ok);
}

void PointToLineDialog::solve()
{
    // The field order x, y, a, b, c must match what solvePointToLine expects.
    const DistanceAnswer answer =
        solvePointToLine({text(xBox_), text(yBox_), text(aBox_), text(bBox_), text(cBox_)});
    if (answer.refusal) return tell(*answer.refusal);
    distanceLabel_->setText(QString::fromStdString(answer.result));
}

}  // namespace zel
