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

const char* const kExpressionError = "程序无法识别输入的表达式，请检查表达式是否正确";

}  // namespace

void showDrawingFull(QWidget* parent, MessageBoxes& messages)
{
    messages.inform(parent, QStringLiteral("添加"),
                    QStringLiteral("最多只能绘制 %1 个图形。").arg(kRows));
}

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
    txtFunc_ = namedLineEdit("txtFunc", QString(), this);
    txtFunc_->setToolTip(QStringLiteral("请尽量规范表达式"));
    lblCheck_ = new ExpressionCheckLine(txtFunc_, this);
    txtConstA_ = namedLineEdit("txtConstA", QStringLiteral("1"), this);
    txtXMin_ = namedLineEdit("txtXMin", QStringLiteral("----"), this);
    txtXMax_ = namedLineEdit("txtXMax", QStringLiteral("----"), this);

    chkHide_ = new QCheckBox(QStringLiteral("暂时隐藏"), this);
    chkHide_->setObjectName("chkHide");
    picColor_ = new ColorBox(context_.dialogs, this);
    picColor_->setObjectName("picColor");
    drawWidth_ = new WidthBox(this);
    drawWidth_->lineEdit()->setObjectName("txtDrawWidth");
    drawWidth_->spinBar()->setObjectName("vsDrawWidth");

    cmdOK_ = new QPushButton(QStringLiteral("添加"), this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdSpecial_ = new QPushButton(QStringLiteral("圆锥曲线"), this);
    cmdSpecial_->setObjectName("cmdSpecial");
    cmdSpecial_->setAutoDefault(false);
    cmdSpecial_->setEnabled(static_cast<bool>(context_.addConic));
    command1_ = new QPushButton(QStringLiteral("多边形"), this);
    command1_->setObjectName("Command1");
    command1_->setAutoDefault(false);
    command1_->setEnabled(static_cast<bool>(context_.addPolyline));

    auto* expression = new QGridLayout;
    expression->addWidget(labelFor(QStringLiteral("函数表达式  Y="), txtFunc_), 0, 0);
    expression->addWidget(txtFunc_, 0, 1);
    expression->addWidget(lblCheck_, 1, 1);
    expression->addWidget(labelFor(QStringLiteral("自定常量a"), txtConstA_), 2, 0);
    expression->addWidget(txtConstA_, 2, 1);

    auto* range = new QGroupBox(QStringLiteral("取值"), this);
    range->setObjectName("fraRange");
    auto* rangeGrid = new QGridLayout(range);
    rangeGrid->addWidget(labelFor(QStringLiteral("X最小值"), txtXMin_), 0, 0);
    rangeGrid->addWidget(txtXMin_, 0, 1);
    rangeGrid->addWidget(labelFor(QStringLiteral("X最大值"), txtXMax_), 1, 0);
    rangeGrid->addWidget(txtXMax_, 1, 1);

    auto* related = new QGroupBox(QStringLiteral("相关"), this);
    related->setObjectName("fraRelated");
    auto* relatedGrid = new QGridLayout(related);
    relatedGrid->addWidget(labelFor(QStringLiteral("线条颜色"), picColor_), 0, 0);
    relatedGrid->addWidget(picColor_, 0, 1);
    relatedGrid->addWidget(labelFor(QStringLiteral("线条宽度"), drawWidth_->lineEdit()), 1, 0);
    drawWidth_->spinBar()->setAccessibleName(QStringLiteral("线条宽度调节"));
    relatedGrid->addWidget(drawWidth_, 1, 1);
    relatedGrid->addWidget(chkHide_, 2, 0, 1, 2);

    auto* frames = new QHBoxLayout;
    frames->addWidget(range);
    frames->addWidget(related);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSpecial_);
    buttons->addWidget(command1_);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(expression);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSpecial_, &QPushButton::clicked, this, [this] { openOther(context_.addConic); });
    connect(command1_, &QPushButton::clicked, this, [this] { openOther(context_.addPolyline); });
}

Rgb FunctionEditor::randomColor()
{
    return randomStartColour(context_);
}

void FunctionEditor::prepareAdd()
{
    mode_ = Mode::Add;
    item_ = 0;
    setWindowTitle(QStringLiteral("添加"));
    cmdOK_->setText(QStringLiteral("添加"));
    picColor_->setColor(randomColor());
}

void FunctionEditor::prepareChange(int item)
{
    const FunctionItem f = context_.document.function(item);
    mode_ = Mode::Change;
    item_ = item;
    setWindowTitle(QStringLiteral("修改(&E)"));
    cmdOK_->setText(QStringLiteral("修改"));
    txtFunc_->setText(qtext(f.displayText()));
    txtXMax_->setText(qtext(f.xMaxText()));
    txtXMin_->setText(qtext(f.xMinText()));
    chkHide_->setChecked(f.hideFlag() != 0);
    picColor_->setColor(f.color());
    drawWidth_->setText(qtext(f.widthText()));
    txtConstA_->setText(qtext(f.constAText()));
}

bool FunctionEditor::run()
{
    for (;;) {
        if (runModal(*this) != QDialog::Accepted) return false;
        switch (store()) {
        case Outcome::Stored: return true;
        case Outcome::Refused: return false;
        case Outcome::Retry: break;
        }
        SelectAllLineEdit* box = retryBox_ ? retryBox_ : txtFunc_;
        retryBox_ = nullptr;
        box->setFocus();
        box->selectAll();
    }
}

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

void FunctionEditor::showExpressionError(bool fullStop, const std::string& reason)
{
    QString text = QString::fromUtf8(kExpressionError);
    if (fullStop) text += QStringLiteral("。");
    if (!reason.empty()) text += QStringLiteral("\n") + qtext(reason);
    context_.messages.inform(parentWidget(), QStringLiteral("表达式错误"), text);
}

FunctionEditor::Outcome FunctionEditor::store()
{
    emit storing();
    const Outcome outcome = storeItem();
    emit storeEnded();
    return outcome;
}

FunctionEditor::Outcome FunctionEditor::storeItem()
{
    DrawingDocument& document = context_.document;
    const bool adding = mode_ == Mode::Add;
    if (txtFunc_->text().isEmpty()) {
        showExpressionError(adding);
        return Outcome::Retry;
    }
    if (adding && document.full()) {
        showDrawingFull(parentWidget(), context_.messages);
        return Outcome::Refused;
    }

    // The constant a and the x range take numbers and constant expressions
    // ('pi', '2pi/3', '1/2'), stored as their number text; the range may use a.
    // a is kept as a single float, so a value the single cannot hold is refused.
    const std::optional<std::string> aText = checkedNumberBox(txtConstA_, "自定常量a", std::nullopt, false, true);
    if (!aText) return Outcome::Retry;
    const float a = static_cast<float>(leadingNumber(*aText));
    const std::optional<std::string> xMinText = checkedNumberBox(txtXMin_, "X最小值", a, true, false);
    if (!xMinText) return Outcome::Retry;
    const std::optional<std::string> xMaxText = checkedNumberBox(txtXMax_, "X最大值", a, true, false);
    if (!xMaxText) return Outcome::Retry;

    // The expression is normalised into a spare row; the drawing takes it
    // only when it is accepted.
    RowValues spare = adding ? document.newRow() : DrawingDocument::blankRow();
    drawWidth_->commit();  // a width still being typed is finished first
    FunctionAttributes attributes;
    attributes.hidden = chkHide_->isChecked() ? 1 : 0;
    attributes.colour = static_cast<float>(picColor_->color());
    attributes.width = static_cast<std::int16_t>(roundHalfEven(leadingNumber(drawWidth_->text().toStdString())));
    attributes.xMaxText = *xMaxText;
    attributes.xMinText = *xMinText;
    attributes.a = a;
    const Refusal refusal = normaliseFunction(spare, attributes, txtFunc_->text().trimmed().toLower().toStdString());

    if (!isAcceptedFunctionRow(spare)) {
        showExpressionError(true, refusalText(refusal));
        return Outcome::Retry;
    }
    if (adding) document.add(spare);
    else document.change(item_, spare);
    return Outcome::Stored;
}

void FunctionEditor::openOther(const std::function<void()>& open)
{
    if (open) open();
    reject();
}

}  // namespace zel
