/*
 * Provides a modal dialog that adds or changes one conic item in the document. build makes one
 * radio option per entry of kOptions, and toggling an option on calls arrange, which shows, hides,
 * relabels and moves the value boxes for that kind. The caller runs prepareAdd or prepareChange
 * before run. The mode_ and item_ values they set decide what store does. store gathers the boxes
 * into a ConicInput and checks it with checkConic. It then writes a new row or rewrites the item's
 * row, and OK closes the dialog only when store returns true.
 */
#include "document/ui/conic_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/number_text.h"
#include "document/drawing_document.h"
#include "widgets/dialog_parts.h"
#include "document/ui/random_start_colour.h"
#include "document/ui/function_editor.h"
#include "widgets/modal_runner.h"
#include "widgets/color_box.h"
#include "widgets/message_boxes.h"
#include "widgets/select_all_line_edit.h"
#include "widgets/spin_bar.h"
#include "widgets/width_box.h"
#include "widgets/qt_text.h"

namespace zel {

namespace {

// One radio option: the conic kind it stands for, its object name and its shown caption.
struct OptionDesign {
    ItemKind kind;
    const char* name;
    const char* caption;
};

// The order of this array matters. Index i here matches options_[i], and option() and
// selectedKind() rely on that when they search by index.
const std::array<OptionDesign, 6> kOptions{{
    {ItemKind::Circle, "opnCircle", "圆      (x-a)^2+(y-b)^2=r^2"},
    {ItemKind::Ellipse, "opnTY", "椭圆     x^2/a^2+y^2/b^2=1"},
    {ItemKind::HyperbolaX, "opnSQXX", "双曲线x  x^2/a^2-y^2/b^2=1"},
    {ItemKind::HyperbolaY, "opnSQXY", "双曲线y  y^2/a^2-x^2/b^2=1"},
    {ItemKind::ParabolaX, "opnPx", "抛物线x  y^2=2px"},
    {ItemKind::ParabolaY, "opnPy", "抛物线y  x^2=2py"},
}};

// Grid rows of the value frame.
constexpr int kRowA = 0, kRowB = 1, kRowR = 2, kRowX = 3, kRowY = 4, kRowGuides = 5, kRowVertices = 6;

}  // namespace

ConicDialog::ConicDialog(QWidget* parent, DocumentContext& context) : QDialog(parent), context_(context)
{
    setUpEditorDialog(*this, "frmSpecial", QStringLiteral("圆锥曲线"));
    // build runs first, because colourBox_ only exists once build has made it.
    build();
    colourBox_->setColor(randomStartColour(context_));
}

void ConicDialog::build()
{
    auto* types = new QButtonGroup(this);
    auto* typeColumn = new QVBoxLayout;
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(kOptions[i].caption), this);
        option->setObjectName(kOptions[i].name);
        option->setAccessibleName(option->text());
        // The button's id in the group is the kind's number.
        types->addButton(option, kindNumber(kOptions[i].kind));
        typeColumn->addWidget(option);
        options_[i] = option;
        const ItemKind kind = kOptions[i].kind;
        // arrange runs only on the option being switched on. The option being switched off also
        // emits toggled, and without this test that second signal would run arrange for the old
        // kind.
        connect(option, &QRadioButton::toggled, this, [this, kind](bool on) {
            if (on) arrange(kind);
        });
    }

    // New boxes start at a = 0, b = 0, r = 1 and a shift of (0, 0).
    aBox_ = namedLineEdit("txta", QStringLiteral("0"), this);
    bBox_ = namedLineEdit("txtb", QStringLiteral("0"), this);
    rBox_ = namedLineEdit("txtr", QStringLiteral("1"), this);
    xBox_ = namedLineEdit("txtX", QStringLiteral("0"), this);
    yBox_ = namedLineEdit("txtY", QStringLiteral("0"), this);
    guidesBox_ = new QCheckBox(QStringLiteral("作出准线"), this);
    guidesBox_->setObjectName("chkZX");
    // New conics show their vertices; a conic stored without the choice
    // opens with the box clear.
    verticesBox_ = new QCheckBox(QStringLiteral("标出顶点"), this);
    verticesBox_->setObjectName("chkVertices");
    verticesBox_->setChecked(true);

    auto* values = new QGroupBox(QStringLiteral("取值"), this);
    values->setObjectName("fraValues");
    values_ = new QGridLayout(values);
    semiAxisALabel_ = labelFor(QStringLiteral(" a 取值"), aBox_);
    semiAxisBLabel_ = labelFor(QStringLiteral(" b 取值"), bBox_);
    radiusLabel_ = labelFor(QStringLiteral(" r 取值"), rBox_);
    values_->addWidget(semiAxisALabel_, kRowA, 0);
    values_->addWidget(aBox_, kRowA, 1);
    values_->addWidget(semiAxisBLabel_, kRowB, 0);
    values_->addWidget(bBox_, kRowB, 1);
    values_->addWidget(radiusLabel_, kRowR, 0);
    values_->addWidget(rBox_, kRowR, 1);
    values_->addWidget(labelFor(QStringLiteral("将图像平移至    X"), xBox_, QStringLiteral("将图像平移至X")), kRowX, 0);
    values_->addWidget(xBox_, kRowX, 1);
    values_->addWidget(labelFor(QStringLiteral("Y"), yBox_, QStringLiteral("将图像平移至Y")), kRowY, 0,
                       Qt::AlignRight);
    values_->addWidget(yBox_, kRowY, 1);
    // The guides box starts in its own row, kRowGuides. arrange later moves it into the row of a
    // box that is hidden for the chosen kind.
    placeGuides(0);
    values_->addWidget(verticesBox_, kRowVertices, 0, 1, 2);

    const LookGroup look = makeLookGroup(context_.dialogs, this);
    hiddenBox_ = look.hiddenBox;
    colourBox_ = look.colourBox;
    widthBox_ = look.widthBox;

    okButton_ = new QPushButton(QStringLiteral("添加"), this);
    okButton_->setObjectName("cmdOK");
    okButton_->setDefault(true);

    auto* frames = new QVBoxLayout;
    frames->addWidget(values);
    frames->addWidget(look.frame);
    auto* top = new QHBoxLayout;
    top->addLayout(typeColumn);
    top->addLayout(frames);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The dialog's size follows the layout, so it shrinks and grows as arrange hides and shows
    // rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton_, &QPushButton::clicked, this, [this] {
        // When store fails, the dialog stays open with everything typed. store may itself have
        // closed it through reject, when the drawing is full.
        if (store()) accept();
    });
}

QRadioButton* ConicDialog::option(ItemKind kind) const
{
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        if (kOptions[i].kind == kind) return options_[i];
    // This is reached for any kind that is not one of the six conics.
    return nullptr;
}

ItemKind ConicDialog::selectedKind() const
{
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        if (options_[i]->isChecked()) return kOptions[i].kind;
    // Radio buttons start unchecked, so a fresh dialog reports PlainX until an option is picked.
    return ItemKind::PlainX;  // no type picked
}

void ConicDialog::selectKind(ItemKind kind)
{
    QRadioButton* o = option(kind);
    if (!o) return;
    // setChecked on an option that is already checked emits no toggled signal, so arrange is
    // called directly.
    if (o->isChecked()) arrange(kind);  // selecting it again runs its set-up again
    else o->setChecked(true);
}

void ConicDialog::placeGuides(int place)
{
    // Place 0 puts the box in kRowGuides, place 1 in kRowR and place 2 in kRowA. So a hyperbola's
    // asymptote box takes the hidden r row, and a parabola's directrix box takes the hidden a row.
    // place must be 0, 1 or 2.
    static constexpr int kRows[] = {kRowGuides, kRowR, kRowA};
    // The box is taken out first so that it sits in only one grid cell after the move.
    values_->removeWidget(guidesBox_);
    values_->addWidget(guidesBox_, kRows[place], 0, 1, 2);
    guidesPlace_ = place;
}

void ConicDialog::arrange(ItemKind kind)
{
    const bool circle = kind == ItemKind::Circle;
    const bool parabola = kind == ItemKind::ParabolaX || kind == ItemKind::ParabolaY;
    const bool hyperbola = kind == ItemKind::HyperbolaX || kind == ItemKind::HyperbolaY;
    for (QWidget* w : {static_cast<QWidget*>(semiAxisALabel_), static_cast<QWidget*>(aBox_), static_cast<QWidget*>(semiAxisBLabel_),
                       static_cast<QWidget*>(bBox_)})
        w->setVisible(!parabola);
    const bool showR = circle || parabola;
    radiusLabel_->setVisible(showR);
    rBox_->setVisible(showR);
    // Circles and parabolas share the third box. For a parabola it is relabelled p, and its
    // accessible name follows the label with blanks collapsed.
    const QString rLabel = parabola ? QStringLiteral(" p 取值") : QStringLiteral(" r 取值");
    radiusLabel_->setText(rLabel);
    rBox_->setAccessibleName(rLabel.simplified());
    // Every switch of kind resets the shift boxes. A circle's centre is its a and b, so its boxes
    // show those letters and are greyed out. Every other kind gets "0", which means a shift typed
    // before a switch of kind is lost.
    xBox_->setText(circle ? QStringLiteral("a") : QStringLiteral("0"));
    yBox_->setText(circle ? QStringLiteral("b") : QStringLiteral("0"));
    xBox_->setEnabled(!circle);
    yBox_->setEnabled(!circle);
    // For a circle or an ellipse the guides box keeps its last text and place; it is only hidden.
    if (hyperbola || parabola) {
        guidesBox_->setText(hyperbola ? QStringLiteral("作出渐近线") : QStringLiteral("作出准线"));
        placeGuides(hyperbola ? 1 : 2);
    }
    guidesBox_->setVisible(hyperbola || parabola);
    verticesBox_->setVisible(!circle);
}

void ConicDialog::prepareAdd()
{
    mode_ = Mode::Add;
    // Item 0 stands for no item in add mode.
    item_ = 0;
    setWindowTitle(QStringLiteral("圆锥曲线-添加"));
    okButton_->setText(QStringLiteral("添加"));
}

void ConicDialog::prepareChange(int item)
{
    const ConicItem c = context_.document.conic(item);
    mode_ = Mode::Change;
    item_ = item;
    setWindowTitle(QStringLiteral("圆锥曲线-修改"));
    okButton_->setText(QStringLiteral("修改"));
    // The kind is selected before the values are filled in, because arrange overwrites the shift
    // boxes. The other order would turn a stored shift back to "0".
    selectKind(c.kind());
    aBox_->setText(qtext(c.aText()));
    bBox_->setText(qtext(c.bText()));
    rBox_->setText(qtext(c.rText()));
    if (c.kind() != ItemKind::Circle) {  // a circle's boxes keep their letters
        xBox_->setText(qtext(c.shiftXText()));
        yBox_->setText(qtext(c.shiftYText()));
    }
    guidesBox_->setChecked(c.guides());
    verticesBox_->setChecked(c.verticesMarked());
    hiddenBox_->setChecked(c.hideFlag() != 0);
    colourBox_->setColor(c.color());
    widthBox_->setText(qtext(c.widthText()));
}

bool ConicDialog::run()
{
    return runModal(*this) == QDialog::Accepted;
}

SelectAllLineEdit* ConicDialog::boxOf(ConicBox box) const
{
    // ConicBox::Type has no text box, so a problem about the type moves the focus nowhere.
    switch (box) {
    case ConicBox::A: return aBox_;
    case ConicBox::B: return bBox_;
    case ConicBox::R: return rBox_;
    case ConicBox::X: return xBox_;
    case ConicBox::Y: return yBox_;
    case ConicBox::Type: break;
    }
    return nullptr;
}

bool ConicDialog::store()
{
    DrawingDocument& document = context_.document;
    // A full drawing is checked only when adding, since a change does not add an item. The dialog
    // then closes without storing anything.
    if (mode_ == Mode::Add && document.full()) {
        showDrawingFull(this, context_.messages);
        reject();  // nothing more can be added
        return false;
    }
    // Commit a width that is still being typed before the width text is read.
    widthBox_->commit();  // a width still being typed is finished first
    ConicInput input;
    input.kind = selectedKind();
    input.a = aBox_->text().toStdString();
    input.b = bBox_->text().toStdString();
    input.r = rBox_->text().toStdString();
    input.x = xBox_->text().toStdString();
    input.y = yBox_->text().toStdString();
    input.guides = guidesBox_->isChecked();
    // Circles never store vertices, whatever the hidden check box still holds from an earlier
    // kind.
    input.vertices = verticesBox_->isChecked() && input.kind != ItemKind::Circle;
    input.hidden = hiddenBox_->isChecked();
    input.colour = colourBox_->color();
    // Only the leading number of the width text is kept.
    input.width = leadingNumber(widthBox_->text().toStdString());

    const ConicCheck check = checkConic(input);
    if (!check.parameters) {
        const ConicProblem& problem = *check.problem;
        context_.messages.inform(this, qtext(problem.title), qtext(problem.text));
        // The faulty box is focused and selected only when it is visible for the current kind.
        if (SelectAllLineEdit* box = boxOf(problem.box); box && box->isVisible()) {
            box->setFocus();
            box->selectAll();
        }
        return false;
    }
    if (mode_ == Mode::Add) {
        RowValues row = document.newRow();
        // The new row is written with count() + 1, the number the item will take. The add's own
        // result decides whether the dialog closes.
        writeConicRow(row, *check.parameters, input, document.count() + 1);
        return document.add(row);
    }
    RowValues row = document.row(item_);
    // A change rewrites the item's current row, passing count() since the number of items does not
    // change, and always counts as stored.
    writeConicRow(row, *check.parameters, input, document.count());
    document.change(item_, row);
    return true;
}

}  // namespace zel
