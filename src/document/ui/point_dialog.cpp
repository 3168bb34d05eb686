/*
 * Builds and runs the point dialog. The constructor lays out the boxes and gives the colour box a
 * random start colour. prepareAdd or prepareChange then sets the mode, item, caption and values,
 * and run shows the dialog modally. store checks the typed text with checkPoint: a problem is
 * reported and focuses the box it names, while good input is written into a row by writePointRow
 * and added or changed in the document. store acts on the mode and item the last prepare call set;
 * with neither call the dialog stays in add mode with item 0.
 */
#include "document/ui/point_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/drawing_document.h"
#include "document/ui/function_editor.h"
#include "document/ui/random_start_colour.h"
#include "widgets/color_box.h"
#include "widgets/dialog_parts.h"
#include "widgets/message_boxes.h"
#include "widgets/modal_runner.h"
#include "widgets/qt_text.h"
#include "widgets/select_all_line_edit.h"

namespace zel {

PointDialog::PointDialog(QWidget* parent, DocumentContext& context) : QDialog(parent), context_(context)
{
    setUpEditorDialog(*this, "frmPoint", QStringLiteral("点"));
    build();
    // The colour box exists only after build, so the start colour is set here; prepareChange later
    // replaces it with the item's own colour.
    colourBox_->setColor(randomStartColour(context_));
}

void PointDialog::build()
{
    xBox_ = namedLineEdit("txtPointX", QStringLiteral("0"), this);
    yBox_ = namedLineEdit("txtPointY", QStringLiteral("0"), this);
    labelBox_ = namedLineEdit("txtPointLabel", QString(), this);
    xBox_->setToolTip(QStringLiteral("数或常数表达式，如 pi/3、sqr(2)"));
    yBox_->setToolTip(xBox_->toolTip());
    hiddenBox_ = new QCheckBox(QStringLiteral("暂时隐藏"), this);
    hiddenBox_->setObjectName("chkHide");
    colourBox_ = new ColorBox(context_.dialogs, this);
    colourBox_->setObjectName("picColor");

    auto* grid = new QGridLayout;
    grid->addWidget(labelFor(QStringLiteral("x 坐标"), xBox_), 0, 0);
    grid->addWidget(xBox_, 0, 1);
    grid->addWidget(labelFor(QStringLiteral("y 坐标"), yBox_), 1, 0);
    grid->addWidget(yBox_, 1, 1);
    grid->addWidget(labelFor(QStringLiteral("名称"), labelBox_), 2, 0);
    grid->addWidget(labelBox_, 2, 1);
    grid->addWidget(labelFor(QStringLiteral("颜色"), colourBox_), 3, 0);
    grid->addWidget(colourBox_, 3, 1);
    grid->addWidget(hiddenBox_, 4, 0, 1, 2);

    okButton_ = new QPushButton(QStringLiteral("添加"), this);
    okButton_->setObjectName("cmdOK");
    okButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The dialog is accepted only when store succeeds, so a failed check leaves it open with
    // everything typed; when the drawing is full, store has already rejected it.
    connect(okButton_, &QPushButton::clicked, this, [this] {
        if (store()) accept();
    });
}

void PointDialog::prepareAdd()
{
    mode_ = Mode::Add;
    item_ = 0;
    setWindowTitle(QStringLiteral("点-添加"));
    okButton_->setText(QStringLiteral("添加"));
    // The label box offers the next free label of the current table; the user may overwrite it.
    labelBox_->setText(qtext(nextPointLabel(context_.document.table())));
}

void PointDialog::prepareChange(int item)
{
    const PointItem p = context_.document.point(item);
    mode_ = Mode::Change;
    item_ = item;
    setWindowTitle(QStringLiteral("点-修改"));
    okButton_->setText(QStringLiteral("修改"));
    xBox_->setText(qtext(p.xText()));
    yBox_->setText(qtext(p.yText()));
    labelBox_->setText(qtext(p.label()));
    // Any nonzero hide flag counts as hidden.
    hiddenBox_->setChecked(p.hideFlag() != 0);
    colourBox_->setColor(p.color());
}

bool PointDialog::run()
{
    return runModal(*this) == QDialog::Accepted;
}

SelectAllLineEdit* PointDialog::boxOf(PointBox box) const
{
    switch (box) {
    case PointBox::X: return xBox_;
    case PointBox::Y: return yBox_;
    case PointBox::Label: return labelBox_;
    }
    // Reached only for a box value outside the three cases; store then skips the focus step.
    return nullptr;
}

bool PointDialog::store()
{
    DrawingDocument& document = context_.document;
    // Only adding needs a free row, because a change rewrites an existing one. Rejecting closes
    // the dialog, so run returns false.
    if (mode_ == Mode::Add && document.full()) {
        showDrawingFull(this, context_.messages);
        reject();
        return false;
    }
    PointInput input;
    input.x = xBox_->text().toStdString();
    input.y = yBox_->text().toStdString();
    input.label = labelBox_->text().toStdString();
    const PointCheck check = checkPoint(input, nextPointLabel(document.table()));
    // When the check fails, check.problem holds the title, text and box to report, and it is
    // dereferenced without a test on that basis.
    if (!check.parameters) {
        const PointProblem& problem = *check.problem;
        context_.messages.inform(this, qtext(problem.title), qtext(problem.text));
        if (SelectAllLineEdit* box = boxOf(problem.box)) {
            box->setFocus();
            box->selectAll();
        }
        return false;
    }
    const bool hidden = hiddenBox_->isChecked();
    if (mode_ == Mode::Add) {
        RowValues row = document.newRow();
        // The last argument is the item count once the row is in place: with 5 items, an added
        // point is written for 6 and a changed one for 5.
        writePointRow(row, *check.parameters, hidden, colourBox_->color(), document.count() + 1);
        // Only an add can fail here, and its result becomes store's result. A change is always
        // reported as stored.
        return document.add(row);
    }
    RowValues row = document.row(item_);
    writePointRow(row, *check.parameters, hidden, colourBox_->color(), document.count());
    document.change(item_, row);
    return true;
}

}  // namespace zel
