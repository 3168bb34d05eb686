/*
 * Builds the modal dialog that adds or changes one drawing item from a typed expression, and turns
 * what was typed into a row for the drawing document. run shows the dialog again and again: each
 * OK ends the modal display and calls store, which wraps storeItem in the storing and storeEnded
 * signals. storeItem checks the expression, the constant a and the two range boxes in that order,
 * sends curve forms to storeCurve and plain functions through normaliseFunction into a spare row.
 * On Retry, retryBox_ names the box to focus and select before the next display; mode_ and item_,
 * set by prepareAdd or prepareChange, decide whether the document's add or change gets the row.
 */
#include "document/ui/function_editor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "document/drawing_document.h"
#include "widgets/dialog_parts.h"
#include "document/ui/random_start_colour.h"
#include "widgets/modal_runner.h"
#include "document/function_row.h"
#include "document/curve_row.h"
#include "engine/curve_input.h"
#include "core/number_text.h"
#include "widgets/color_box.h"
#include "widgets/expression_check_line.h"
#include "widgets/message_boxes.h"
#include "widgets/select_all_line_edit.h"
#include "widgets/spin_bar.h"
#include "widgets/width_box.h"
#include "widgets/qt_text.h"

namespace zel {

namespace {

// The first sentence of every expression message; showExpressionError may add a full stop and a
// reason line to it.
const char* const kExpressionError = "程序无法识别输入的表达式，请检查表达式是否正确";

}  // namespace

// Shown by storeItem when an add finds the drawing already holding kRows items.
void showDrawingFull(QWidget* parent, MessageBoxes& messages)
{
    messages.inform(parent, QStringLiteral("添加"),
                    QStringLiteral("最多只能绘制 %1 个图形。").arg(kRows));
}

// The editor starts in add mode; a caller that changes an item calls prepareChange afterwards,
// which overwrites the mode, the captions and the box texts.
FunctionEditor::FunctionEditor(QWidget* parent, DocumentContext& context) : QDialog(parent), context_(context)
{
    setObjectName("frmEdit");
    if (parent) setWindowIcon(parent->windowIcon());
    setModal(true);
    build();
    prepareAdd();
}

void FunctionEditor::build()
{
    // The range boxes start as "----", the text checkedNumberBox keeps as "no bound" for a range
    // box.
    expressionBox_ = namedLineEdit("txtFunc", QString(), this);
    expressionBox_->setToolTip(QStringLiteral("请尽量规范表达式"));
    explanationLine_ = new ExpressionCheckLine(expressionBox_, this);
    constantBox_ = namedLineEdit("txtConstA", QStringLiteral("1"), this);
    xMinBox_ = namedLineEdit("txtXMin", QStringLiteral("----"), this);
    xMaxBox_ = namedLineEdit("txtXMax", QStringLiteral("----"), this);

    hiddenBox_ = new QCheckBox(QStringLiteral("暂时隐藏"), this);
    hiddenBox_->setObjectName("chkHide");
    colourBox_ = new ColorBox(context_.dialogs, this);
    colourBox_->setObjectName("picColor");
    widthBox_ = new WidthBox(this);
    widthBox_->lineEdit()->setObjectName("txtDrawWidth");
    widthBox_->spinBar()->setObjectName("vsDrawWidth");

    okButton_ = new QPushButton(QStringLiteral("添加"), this);
    okButton_->setObjectName("cmdOK");
    okButton_->setDefault(true);
    conicButton_ = new QPushButton(QStringLiteral("圆锥曲线"), this);
    conicButton_->setObjectName("cmdSpecial");
    conicButton_->setAutoDefault(false);
    // Each of these buttons is enabled only if the context holds its opener when the editor is
    // built; an opener set later leaves the button disabled in this editor.
    conicButton_->setEnabled(static_cast<bool>(context_.addConic));
    polylineButton_ = new QPushButton(QStringLiteral("多边形"), this);
    polylineButton_->setObjectName("Command1");
    polylineButton_->setAutoDefault(false);
    polylineButton_->setEnabled(static_cast<bool>(context_.addPolyline));
    pointButton_ = new QPushButton(QStringLiteral("点"), this);
    pointButton_->setObjectName("cmdPoint");
    pointButton_->setAutoDefault(false);
    pointButton_->setEnabled(static_cast<bool>(context_.addPoint));

    auto* expression = new QGridLayout;
    expression->addWidget(labelFor(QStringLiteral("函数表达式  Y="), expressionBox_), 0, 0);
    expression->addWidget(expressionBox_, 0, 1);
    expression->addWidget(explanationLine_, 1, 1);
    expression->addWidget(labelFor(QStringLiteral("自定常量a"), constantBox_), 2, 0);
    expression->addWidget(constantBox_, 2, 1);

    auto* range = new QGroupBox(QStringLiteral("取值"), this);
    range->setObjectName("fraRange");
    auto* rangeGrid = new QGridLayout(range);
    rangeFrame_ = range;
    minLabel_ = labelFor(QStringLiteral("X最小值"), xMinBox_);
    maxLabel_ = labelFor(QStringLiteral("X最大值"), xMaxBox_);
    rangeGrid->addWidget(minLabel_, 0, 0);
    rangeGrid->addWidget(xMinBox_, 0, 1);
    rangeGrid->addWidget(maxLabel_, 1, 0);
    rangeGrid->addWidget(xMaxBox_, 1, 1);

    auto* related = new QGroupBox(QStringLiteral("相关"), this);
    related->setObjectName("fraRelated");
    auto* relatedGrid = new QGridLayout(related);
    relatedGrid->addWidget(labelFor(QStringLiteral("线条颜色"), colourBox_), 0, 0);
    relatedGrid->addWidget(colourBox_, 0, 1);
    relatedGrid->addWidget(labelFor(QStringLiteral("线条宽度"), widthBox_->lineEdit()), 1, 0);
    widthBox_->spinBar()->setAccessibleName(QStringLiteral("线条宽度调节"));
    relatedGrid->addWidget(widthBox_, 1, 1);
    relatedGrid->addWidget(hiddenBox_, 2, 0, 1, 2);

    auto* frames = new QHBoxLayout;
    frames->addWidget(range);
    frames->addWidget(related);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(conicButton_);
    buttons->addWidget(polylineButton_);
    buttons->addWidget(pointButton_);
    buttons->addStretch(1);
    buttons->addWidget(okButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(expression);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized, so hiding the range frame shrinks
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK only accepts; the store runs in run after runModal returns, so the dialog is already
    // hidden while the item is stored.
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    // Every edit of the expression relabels the range boxes or hides them, so the form follows the
    // kind being typed.
    connect(expressionBox_, &QLineEdit::textChanged, this, &FunctionEditor::showBoxesFor);
    // Each button opens the other dialog and then rejects this one, so run returns false without
    // storing anything.
    connect(conicButton_, &QPushButton::clicked, this, [this] { openOther(context_.addConic); });
    connect(polylineButton_, &QPushButton::clicked, this, [this] { openOther(context_.addPolyline); });
    connect(pointButton_, &QPushButton::clicked, this, [this] { openOther(context_.addPoint); });
}

Rgb FunctionEditor::randomColor()
{
    // The start colour comes from the whole context: its random generator and, when set, the
    // picture colours it must stand out from.
    return randomStartColour(context_);
}

void FunctionEditor::prepareAdd()
{
    // item_ 0 means no item; only the colour box is reset, so the other boxes keep the texts they
    // already hold.
    mode_ = Mode::Add;
    item_ = 0;
    setWindowTitle(QStringLiteral("添加"));
    okButton_->setText(QStringLiteral("添加"));
    colourBox_->setColor(randomColor());
}

void FunctionEditor::showBoxesFor(const QString& typed)
{
    // Without a readable curve form the labels say X and the range frame shows; for example "r=2"
    // read as polar gives the labels θ最小值 and θ最大值, and an implicit curve or a region hides the
    // frame.
    QString variable = QStringLiteral("X");
    bool range = true;
    if (looksLikeCurveInput(typed.toStdString())) {
        // The kind is read with a fixed a of 1, since the constant box may not hold a number yet;
        // only the kind is used here.
        const CurveReading reading = readCurve(typed.toStdString(), 1.0f);
        if (reading.ok) {
            switch (reading.kind) {
            case CurveKind::Parametric: variable = QStringLiteral("t"); break;
            case CurveKind::Polar: variable = QStringLiteral("θ"); break;
            case CurveKind::Implicit:
            case CurveKind::Region: range = false; break;
            case CurveKind::Function: break;
            }
        }
    }
    const QString lo = variable + QStringLiteral("最小值"), hi = variable + QStringLiteral("最大值");
    // Both labels and accessible names are always set together, so comparing the min label is
    // enough to skip an unchanged variable.
    if (minLabel_->text() != lo) {
        minLabel_->setText(lo);
        maxLabel_->setText(hi);
        xMinBox_->setAccessibleName(lo);
        xMaxBox_->setAccessibleName(hi);
    }
    rangeFrame_->setVisible(range);
}

// Curve items are read through CurveItem and show the text as typed with their t range; other
// items through FunctionItem and their display text. Setting the expression box fires textChanged,
// so the range boxes follow the item's kind.
void FunctionEditor::prepareChange(int item)
{
    const FunctionItem f = context_.document.function(item);
    if (isCurveKind(f.kind())) {
        const CurveItem curve(context_.document.table(), item);
        mode_ = Mode::Change;
        item_ = item;
        setWindowTitle(QStringLiteral("修改(&E)"));
        okButton_->setText(QStringLiteral("修改"));
        expressionBox_->setText(qtext(curve.typedText()));
        xMaxBox_->setText(qtext(curve.t1Text()));
        xMinBox_->setText(qtext(curve.t0Text()));
        hiddenBox_->setChecked(curve.hideFlag() != 0);
        colourBox_->setColor(curve.color());
        widthBox_->setText(qtext(curve.widthText()));
        constantBox_->setText(qtext(curve.constAText()));
        return;
    }
    mode_ = Mode::Change;
    item_ = item;
    setWindowTitle(QStringLiteral("修改(&E)"));
    okButton_->setText(QStringLiteral("修改"));
    expressionBox_->setText(qtext(f.displayText()));
    xMaxBox_->setText(qtext(f.xMaxText()));
    xMinBox_->setText(qtext(f.xMinText()));
    hiddenBox_->setChecked(f.hideFlag() != 0);
    colourBox_->setColor(f.color());
    widthBox_->setText(qtext(f.widthText()));
    constantBox_->setText(qtext(f.constAText()));
}

bool FunctionEditor::run()
{
    for (;;) {
        // A closed or cancelled display ends the loop with false; Refused (a full drawing) also
        // ends it, as there is nothing to correct.
        if (runModal(*this) != QDialog::Accepted) return false;
        switch (store()) {
        case Outcome::Stored: return true;
        case Outcome::Refused: return false;
        case Outcome::Retry: break;
        }
        // Expression errors leave retryBox_ null, so the expression box is selected; number errors
        // set it to the failing box. It is reset so a later error does not reuse it.
        SelectAllLineEdit* box = retryBox_ ? retryBox_ : expressionBox_;
        retryBox_ = nullptr;
        box->setFocus();
        box->selectAll();
    }
}

// Returns the number text of the value, so "2pi/3" is stored as its formatted number rather than
// as typed. A "no bound" range text is returned untrimmed, as it stands. On failure the message
// names label and retryBox_ is set for run.
std::optional<std::string> FunctionEditor::checkedNumberBox(SelectAllLineEdit* box, const char* label,
                                                          std::optional<float> a, bool noBoundAllowed,
                                                          bool storedAsSingle)
{
    const QString typed = box->text().trimmed();
    if (noBoundAllowed && (typed.isEmpty() || typed == QStringLiteral("----"))) return box->text().toStdString();
    if (const std::optional<double> v = constantExpressionValue(typed.toStdString(), a)) {
        // A value stored as a single float must be one the single holds.
        if (!storedAsSingle || singleValue(*v)) return formatNumber(*v);
    }
    context_.messages.inform(parentWidget(), QStringLiteral("数值错误"),
                             QStringLiteral("%1的值不正确，请输入数值或常数表达式（如 2.5、pi、2pi/3、1/2、sqr2）。")
                                 .arg(QString::fromUtf8(label)));
    retryBox_ = box;
    return std::nullopt;
}

// Called with fullStop false only for an empty expression in change mode, so that message alone
// ends without the full stop.
void FunctionEditor::showExpressionError(bool fullStop, const std::string& reason)
{
    QString text = QString::fromUtf8(kExpressionError);
    if (fullStop) text += QStringLiteral("。");
    if (!reason.empty()) text += QStringLiteral("\n") + qtext(reason);
    context_.messages.inform(parentWidget(), QStringLiteral("表达式错误"), text);
}

FunctionEditor::Outcome FunctionEditor::store()
{
    // The two signals bracket the store whatever its outcome, so a listener that hides on storing
    // always gets storeEnded to show again.
    emit storing();
    const Outcome outcome = storeItem();
    emit storeEnded();
    return outcome;
}

FunctionEditor::Outcome FunctionEditor::storeItem()
{
    DrawingDocument& document = context_.document;
    const bool adding = mode_ == Mode::Add;
    // The empty check comes before the full check, so an empty text in a full drawing still gets
    // the expression message and a retry.
    if (expressionBox_->text().isEmpty()) {
        showExpressionError(adding);
        return Outcome::Retry;
    }
    // Only adding is limited; changing an item of a full drawing goes on.
    if (adding && document.full()) {
        showDrawingFull(parentWidget(), context_.messages);
        return Outcome::Refused;
    }

    // The constant a and the x range take numbers and constant expressions
    // ('pi', '2pi/3', '1/2'), stored as their number text; the range may use a.
    // a is kept as a single float, so a value the single cannot hold is refused.
    const std::optional<std::string> aText = checkedNumberBox(constantBox_, "自定常量a", std::nullopt, false, true);
    // a is checked first with no a of its own, then each range box is evaluated with it, so a
    // bound may be written as "2a".
    if (!aText) return Outcome::Retry;
    // a is read back from its formatted number text, so the range boxes and the stored row see the
    // same float.
    const float a = static_cast<float>(leadingNumber(*aText));
    const std::optional<std::string> xMinText = checkedNumberBox(xMinBox_, "X最小值", a, true, false);
    if (!xMinText) return Outcome::Retry;
    const std::optional<std::string> xMaxText = checkedNumberBox(xMaxBox_, "X最大值", a, true, false);
    if (!xMaxText) return Outcome::Retry;

    // A text in one of the curve forms: a curve item, or y = f(x) read as
    // a function below. Texts accepted before hold none of their signs.
    std::string expression = expressionBox_->text().trimmed().toLower().toStdString();
    // The text is trimmed and lowercased before it is classified and stored.
    if (looksLikeCurveInput(expression)) {
        const CurveReading reading = readCurve(expression, a);
        if (!reading.ok) {
            showExpressionError(true, reading.problem);
            return Outcome::Retry;
        }
        // A curve form that reads as y = f(x) goes on as a plain function, with the reading's
        // function text replacing what was typed.
        if (reading.kind != CurveKind::Function) return storeCurve(expression, a, *xMinText, *xMaxText);
        expression = reading.functionText;
    }

    // The expression is normalised into a spare row; the drawing takes it
    // only when it is accepted.
    RowValues spare = adding ? document.newRow() : DrawingDocument::blankRow();
    // Commit before the width text is read, or a width still being typed would be lost.
    widthBox_->commit();  // a width still being typed is finished first
    FunctionAttributes attributes;
    attributes.hidden = hiddenBox_->isChecked() ? 1 : 0;
    attributes.colour = static_cast<float>(colourBox_->color());
    // The width is the leading number of its text rounded half to even and cast to a 16-bit
    // integer: "2.5" gives 2, "3.5" gives 4.
    attributes.width = static_cast<std::int16_t>(roundHalfEven(leadingNumber(widthBox_->text().toStdString())));
    attributes.xMaxText = *xMaxText;
    attributes.xMinText = *xMinText;
    attributes.a = a;
    // Whether the row is accepted is judged from the row itself; the refusal only supplies the
    // reason shown.
    const Refusal refusal = normaliseFunction(spare, attributes, expression);

    if (!isAcceptedFunctionRow(spare)) {
        showExpressionError(true, refusalText(refusal));
        return Outcome::Retry;
    }
    // The drawing is touched only here, after acceptance, so every Retry leaves the item as it
    // was.
    if (adding) document.add(spare);
    else document.change(item_, spare);
    return Outcome::Stored;
}

FunctionEditor::Outcome FunctionEditor::storeCurve(const std::string& typed, float a, const std::string& t0Text,
                                                   const std::string& t1Text)
{
    DrawingDocument& document = context_.document;
    // The text is read again with a; storeItem has already found this reading ok, so there is no
    // refusal path and the curve is always Stored.
    const CurveReading reading = readCurve(typed, a);
    widthBox_->commit();
    CurveAttributes attributes;
    attributes.hidden = hiddenBox_->isChecked() ? 1 : 0;
    attributes.colour = static_cast<float>(colourBox_->color());
    attributes.width = static_cast<std::int16_t>(roundHalfEven(leadingNumber(widthBox_->text().toStdString())));
    attributes.a = a;
    // Only parametric and polar curves have a parameter range.
    const bool ranged = reading.kind == CurveKind::Parametric || reading.kind == CurveKind::Polar;
    // Implicit curves and regions store "----" whatever their hidden range boxes still hold.
    attributes.t0Text = ranged ? t0Text : "----";
    attributes.t1Text = ranged ? t1Text : "----";
    RowValues row = DrawingDocument::blankRow();
    writeCurveRow(row, reading, typed, attributes);
    if (mode_ == Mode::Add) {
        document.add(row);
    } else {
        document.change(item_, row);
    }
    return Outcome::Stored;
}

void FunctionEditor::openOther(const std::function<void()>& open)
{
    // An empty opener only closes this editor; the button is disabled in that case anyway.
    if (open) open();
    reject();
}

}  // namespace zel
