/*
 * Runs the polyline dialog in two modes. In add mode, each OK goes through addSegment. The first
 * segment makes a draft from a new row and starts an item in the document; later ones extend the
 * draft and grow that item, and the start boxes stay locked and are refilled with the previous end
 * so the segments form one chain. When the dialog closes, run calls finish, which writes the final
 * look into the draft and finishes the item. In change mode, the scroll bar picks a segment,
 * showSegment fills the boxes from the stored item, and each OK rewrites that segment and the
 * attributes in a copy of the row.
 */
#include "document/ui/polyline_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "document/drawing_document.h"
#include "widgets/dialog_parts.h"
#include "document/ui/random_start_colour.h"
#include "document/ui/function_editor.h"
#include "widgets/modal_runner.h"
#include "engine/normaliser.h"
#include "widgets/color_box.h"
#include "widgets/message_boxes.h"
#include "widgets/select_all_line_edit.h"
#include "widgets/spin_bar.h"
#include "widgets/width_box.h"
#include "widgets/qt_text.h"

namespace zel {

namespace {

// Grid rows: the segment number with its selector below it, then the points.
constexpr int kRowNumber = 0, kRowSelector = 1, kRowStart = 2, kRowEnd = 3;

std::string stdtext(const QLineEdit* box)
{
    return box->text().toStdString();
}

// A coordinate box holds a number or a constant expression ('３', 'pi/2',
// '√5'), read as every number box of the program reads it.
std::optional<double> coordinateOf(const QLineEdit* box)
{
    // Empty when the text does not read as a number or constant expression; checkBoxes relies on
    // this to reject a box.
    return constantExpressionValue(stdtext(box));
}

// A changed coordinate is stored as typed when it reads as a number, else
// as the number text of its value (the table reads plain numbers only).
std::string storedCoordinate(const QLineEdit* box)
{
    // For example, "3" is stored as typed, while "pi/2" is stored as formatNumber's text for its
    // value. Text that reads as neither is kept as typed, but changeSegment has already rejected
    // it through checkBoxes.
    const std::string typed = stdtext(box);
    if (readsAsNumber(typed)) return typed;
    const std::optional<double> v = coordinateOf(box);
    return v ? formatNumber(*v) : typed;
}

}  // namespace

PolylineDialog::PolylineDialog(QWidget* parent, DocumentContext& context) : QDialog(parent), context_(context)
{
    setUpEditorDialog(*this, "frmLines", QStringLiteral("多边形"));
    build();
    colourBox_->setColor(randomStartColour(context_));
}

void PolylineDialog::build()
{
    segmentBox_ = namedLineEdit("txtLineNum", QStringLiteral("1"), this);
    segmentBox_->setReadOnly(true);
    // The box is read-only and takes no focus; only the dialog writes the segment or vertex number
    // into it.
    segmentBox_->setFocusPolicy(Qt::NoFocus);  // the dialog counts the segments
    segmentBar_ = new QScrollBar(Qt::Horizontal, this);
    segmentBar_->setObjectName("hsLineNum");
    // The range stays 1 to 1 until prepareChange raises the maximum to the item's segment count.
    segmentBar_->setRange(1, 1);
    segmentBar_->setValue(1);
    segmentBar_->setAccessibleName(QStringLiteral("线条选择"));
    x1Box_ = namedLineEdit("txtX1", QStringLiteral("0"), this);
    y1Box_ = namedLineEdit("txtY1", QStringLiteral("0"), this);
    x2Box_ = namedLineEdit("txtX2", QStringLiteral("0"), this);
    y2Box_ = namedLineEdit("txtY2", QStringLiteral("0"), this);

    auto* points = new QWidget(this);
    grid_ = new QGridLayout(points);
    grid_->setContentsMargins(0, 0, 0, 0);
    segmentLabel_ = labelFor(QStringLiteral("线条"), segmentBox_);
    grid_->addWidget(segmentLabel_, kRowNumber, 0);
    grid_->addWidget(segmentBox_, kRowNumber, 1);
    grid_->addWidget(segmentBar_, kRowSelector, 0, 1, 4);
    grid_->addWidget(labelFor(QStringLiteral("起点 X"), x1Box_, QStringLiteral("起点X")), kRowStart, 0);
    grid_->addWidget(x1Box_, kRowStart, 1);
    grid_->addWidget(labelFor(QStringLiteral("Y"), y1Box_, QStringLiteral("起点Y")), kRowStart, 2);
    grid_->addWidget(y1Box_, kRowStart, 3);
    grid_->addWidget(labelFor(QStringLiteral("终点 X"), x2Box_, QStringLiteral("终点X")), kRowEnd, 0);
    grid_->addWidget(x2Box_, kRowEnd, 1);
    grid_->addWidget(labelFor(QStringLiteral("Y"), y2Box_, QStringLiteral("终点Y")), kRowEnd, 2);
    grid_->addWidget(y2Box_, kRowEnd, 3);

    const LookGroup look = makeLookGroup(context_.dialogs, this);
    hiddenBox_ = look.hiddenBox;
    colourBox_ = look.colourBox;
    widthBox_ = look.widthBox;

    okButton_ = new QPushButton(QStringLiteral("添加"), this);
    okButton_->setObjectName("cmdOK");
    okButton_->setDefault(true);
    finishHint_ = new QLabel(QStringLiteral("关闭窗口即完成"), this);
    finishHint_->setObjectName("lblFinish");
    finishHint_->hide();  // add mode only
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(finishHint_);
    buttons->addStretch(1);
    buttons->addWidget(okButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(points);
    layout->addWidget(look.frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton_, &QPushButton::clicked, this, [this] { storeSegment(); });
    // The selector only refreshes the boxes in change mode; in add mode it is hidden and there is
    // no stored item to read.
    connect(segmentBar_, &QScrollBar::valueChanged, this, [this](int k) {
        if (mode_ == Mode::Change) showSegment(k);
    });
}

void PolylineDialog::prepareAdd()
{
    mode_ = Mode::Add;
    item_ = 0;
    setWindowTitle(QStringLiteral("多边形-添加"));
    okButton_->setText(QStringLiteral("添加"));
    finishHint_->show();
    // The segment number takes the selector's place.
    segmentBar_->hide();
    grid_->removeWidget(segmentLabel_);
    grid_->removeWidget(segmentBox_);
    grid_->addWidget(segmentLabel_, kRowSelector, 0);
    grid_->addWidget(segmentBox_, kRowSelector, 1);
}

void PolylineDialog::prepareChange(int item)
{
    const PolylineItem p = context_.document.polyline(item);
    mode_ = Mode::Change;
    item_ = item;
    setWindowTitle(QStringLiteral("多边形-修改"));
    okButton_->setText(QStringLiteral("修改"));
    hiddenBox_->setChecked(p.hideFlag() != 0);
    colourBox_->setColor(p.color());
    widthBox_->setText(qtext(p.widthText()));
    segmentBar_->setMaximum(p.segmentCount());
    // The value is already 1 from build, so setValue emits no valueChanged; that is why
    // showSegment(1) is called explicitly.
    segmentBar_->setValue(1);
    showSegment(1);
}

void PolylineDialog::showSegment(int k)
{
    // The texts are read from the document, so edits typed into the boxes are replaced when
    // another segment is picked before pressing OK.
    const SegmentTexts s = context_.document.polyline(item_).segment(k);
    segmentBox_->setText(QString::number(k));
    x1Box_->setText(qtext(s.x1));
    y1Box_->setText(qtext(s.y1));
    x2Box_->setText(qtext(s.x2));
    y2Box_->setText(qtext(s.y2));
}

bool PolylineDialog::run()
{
    // The modal result is ignored because closing the dialog is the normal end in add mode; what
    // counts is whether any OK stored something.
    runModal(*this);
    finish();
    return stored_;
}

PolylineAttributes PolylineDialog::attributes()
{
    widthBox_->commit();  // a width still being typed is finished first
    return {hiddenBox_->isChecked(), colourBox_->color(), leadingNumber(widthBox_->text().toStdString())};
}

bool PolylineDialog::checkBoxes()
{
    // The boxes are checked in this order and only the first failure is reported. In add mode x1
    // and y1 may be disabled, holding the previous end, so they are not focused.
    const std::pair<SelectAllLineEdit*, const char*> boxes[] = {
        {x1Box_, "X1 的值不正确"}, {y1Box_, "Y1 的值不正确"}, {x2Box_, "X2 的值不正确"}, {y2Box_, "Y2 的值不正确"}};
    for (const auto& [box, message] : boxes) {
        if (coordinateOf(box)) continue;
        context_.messages.inform(this, QStringLiteral("数值错误"), QString::fromUtf8(message));
        if (box->isEnabled()) {
            box->setFocus();
            box->selectAll();
        }
        return false;
    }
    return true;
}

bool PolylineDialog::storeSegment()
{
    return mode_ == Mode::Add ? addSegment() : changeSegment();
}

bool PolylineDialog::addSegment()
{
    DrawingDocument& document = context_.document;
    segmentBox_->setEnabled(false);
    // A failed press before the draft is made leaves draft_ empty, so the next OK still counts as
    // the first segment.
    const bool first = !draft_ || !draft_->started();
    // A free row is needed only for the first segment; later segments grow the same item and are
    // limited instead by the draft's vertex cap.
    if (first && document.full()) {
        showDrawingFull(this, context_.messages);
        return false;
    }
    if (!first && draft_->full()) {
        context_.messages.inform(this, QStringLiteral("添加"),
                                 QStringLiteral("一条折线最多只能有 %1 个顶点。").arg(kMaxVertices));
        return false;
    }
    if (!checkBoxes()) return false;
    // The value_or(0) defaults are not reached, because checkBoxes has just accepted all four
    // boxes.
    const double x1 = coordinateOf(x1Box_).value_or(0), y1 = coordinateOf(y1Box_).value_or(0);
    const double x2 = coordinateOf(x2Box_).value_or(0), y2 = coordinateOf(y2Box_).value_or(0);
    if (first) {
        draft_.emplace(document.newRow());
        draft_->addFirstSegment(x1, y1, x2, y2);
        // The new item goes last, so after starting it item_ is the new count: with 4 items, the
        // polyline becomes item 5.
        if (!document.startItem(grownRow(document.count() + 1))) return false;
        item_ = document.count();
        // The following segments begin at the previous end, so the start point can no longer be
        // edited.
        x1Box_->setEnabled(false);
        y1Box_->setEnabled(false);
    } else {
        // Only the end point is new; the draft already holds the start.
        draft_->addSegment(x2, y2);
        document.growItem(item_, grownRow(item_));
    }
    stored_ = true;
    // The next segment starts where this one ended.
    x1Box_->setText(x2Box_->text());
    y1Box_->setText(y2Box_->text());
    x2Box_->clear();
    y2Box_->clear();
    // The box shows the draft's vertex count, not a segment index.
    segmentBox_->setText(QString::number(draft_->vertexCount()));
    x2Box_->setFocus();
    return true;
}

bool PolylineDialog::changeSegment()
{
    if (!checkBoxes()) return false;
    DrawingDocument& document = context_.document;
    RowValues row = document.row(item_);
    // The qualification is needed because the member function of the same name would otherwise
    // hide the free function.
    zel::changeSegment(row, segmentBar_->value(),
                       {storedCoordinate(x1Box_), storedCoordinate(y1Box_), storedCoordinate(x2Box_),
                        storedCoordinate(y2Box_)});
    writePolylineAttributes(row, attributes(), document.count());
    document.change(item_, row);
    stored_ = true;
    return true;
}

RowValues PolylineDialog::grownRow(int item)
{
    RowValues row = draft_->row();
    writePolylineAttributes(row, attributes(), item);
    return row;
}

void PolylineDialog::finish()
{
    // Change mode, or an add dialog closed before any segment was stored, leaves the drawing
    // untouched.
    if (mode_ != Mode::Add || !draft_ || !draft_->started()) return;
    draft_->finish(attributes(), item_);
    context_.document.finishItem(item_, draft_->row());
    // Resetting the draft makes a second call do nothing.
    draft_.reset();
}

}  // namespace zel
