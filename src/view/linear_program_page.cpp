/*
 * Solves a linear program over one of the drawing's inequality-region items. refreshRegions lists
 * those items by their typed text, runs on each document notification, and always ends with
 * solve(). solve() writes the report from regionCorners and regionReport. When the maximum or
 * minimum exists, it also keeps the level-line equation and enables the button. addLevelLine()
 * turns that equation into a new implicit-curve row of the drawing.
 */
#include "view/linear_program_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/colour.h"
#include "document/curve_row.h"
#include "document/drawing_document.h"
#include "tools/linear_program.h"
#include "widgets/dialog_parts.h"

namespace zel {

LinearProgramPage::LinearProgramPage(DrawingDocument& document, QWidget* parent) : QWidget(parent), document_(document)
{
    setObjectName(QStringLiteral("pageLinearProgram"));
    regionBox_ = new QComboBox(this);
    regionBox_->setObjectName(QStringLiteral("cboRegion"));
    objectiveBox_ = new QLineEdit(QStringLiteral("z=x+y"), this);
    objectiveBox_->setObjectName(QStringLiteral("txtObjective"));
    solveButton_ = new QPushButton(QStringLiteral("计算"), this);
    solveButton_->setObjectName(QStringLiteral("cmdSolve"));
    levelLineButton_ = new QPushButton(QStringLiteral("画出最优解处的等值线"), this);
    levelLineButton_->setObjectName(QStringLiteral("cmdLevelLine"));
    levelLineButton_->setEnabled(false);
    report_ = new QLabel(this);
    report_->setObjectName(QStringLiteral("lblReport"));
    report_->setAccessibleName(QStringLiteral("线性规划结果"));
    report_->setTextFormat(Qt::PlainText);
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    report_->setWordWrap(true);
    report_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    report_->setMinimumSize(320, 120);

    auto* grid = new QGridLayout;
    grid->addWidget(labelFor(QStringLiteral("不等式区域"), regionBox_), 0, 0);
    grid->addWidget(regionBox_, 0, 1);
    grid->addWidget(labelFor(QStringLiteral("目标函数"), objectiveBox_), 1, 0);
    grid->addWidget(objectiveBox_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(solveButton_);
    buttons->addWidget(levelLineButton_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(report_, 1);

    connect(solveButton_, &QPushButton::clicked, this, &LinearProgramPage::solve);
    connect(objectiveBox_, &QLineEdit::returnPressed, this, &LinearProgramPage::solve);
    // refreshRegions blocks this signal while it rebuilds the box and then solves once itself.
    connect(regionBox_, &QComboBox::currentIndexChanged, this, &LinearProgramPage::solve);
    connect(levelLineButton_, &QPushButton::clicked, this, &LinearProgramPage::addLevelLine);
    // The drawing has no way to forget a listener: a page gone is skipped.
    QPointer<LinearProgramPage> self(this);
    document_.subscribe([self](const DrawingChange&) {
        if (self) self->refreshRegions();
    });
    refreshRegions();
}

void LinearProgramPage::refreshRegions()
{
    // The region is kept by its text. If it is gone, the box is left on its first entry, which
    // QComboBox selects when filling an empty box.
    const QString before = regionBox_->currentText();
    const QSignalBlocker quiet(regionBox_);
    regionBox_->clear();
    for (int i = 1; i <= document_.count(); ++i) {
        const ItemView item = document_.item(i);
        if (item.kind() == ItemKind::InequalityRegion)
            regionBox_->addItem(QString::fromStdString(CurveItem(document_.table(), i).typedText()), i);
    }
    const int again = regionBox_->findText(before);
    if (again >= 0) regionBox_->setCurrentIndex(again);
    solve();
}

void LinearProgramPage::solve()
{
    // Cleared first, so every early return below leaves the button disabled.
    levelLine_.clear();
    levelLineButton_->setEnabled(false);
    if (regionBox_->count() == 0) {
        report_->setText(QStringLiteral("图形中没有不等式区域。请先在函数表达式中输入，如 x+y<=4; x>=0; y>=0"));
        return;
    }
    const int item = regionBox_->currentData().toInt();
    // A stale item number leaves the report as it was.
    if (item < 1 || item > document_.count()) return;
    const CurveItem region(document_.table(), item);
    const CurveReading reading = region.reading();
    std::optional<Objective> objective;
    QStringList lines;
    // With a blank objective, the report lists the region's corners only. When the objective
    // cannot be read, the parser's problem text comes first.
    if (!objectiveBox_->text().trimmed().isEmpty()) {
        std::string problem;
        objective = readObjective(objectiveBox_->text().toStdString(), &problem);
        if (!objective) lines << QString::fromStdString(problem);
    }
    const RegionCorners corners = regionCorners(reading);
    for (const std::string& line : regionReport(corners, objective)) lines << QString::fromStdString(line);
    report_->setText(lines.join(QLatin1Char('\n')));
    // A level line needs a parsed objective, corners computed without error, and a non-empty
    // region.
    if (!objective || corners.status != RegionCorners::Status::Ok || corners.empty) return;
    const ObjectiveResult r = optimise(corners, *objective);
    // The maximum is preferred. On a region unbounded in the maximising direction, the minimum is
    // used instead.
    const Extreme& best = r.maximum.exists ? r.maximum : r.minimum;
    if (!best.exists) return;
    // The objective's display text followed by "=" and the optimum as exact number text.
    levelLine_ = objective->display + "=" + exactNumberText(best.value);
    levelLineButton_->setEnabled(true);
}

bool LinearProgramPage::addLevelLine()
{
    // Nothing is added when no equation is kept or the drawing has no room for another item.
    if (levelLine_.empty() || document_.full()) return false;
    const std::string equation = levelLine_;
    const CurveReading reading = readCurve(equation, 1.0f);
    // The equation is read back as a curve, and it is added only if it reads as an implicit curve.
    if (!reading.ok || reading.kind != CurveKind::Implicit) return false;
    RowValues row = DrawingDocument::blankRow();
    CurveAttributes look;
    look.colour = static_cast<float>(rgb(192, 0, 0));
    look.width = 1;
    writeCurveRow(row, reading, equation, look);
    // The result is whatever the document's add reports.
    return document_.add(row);
}

}  // namespace zel
