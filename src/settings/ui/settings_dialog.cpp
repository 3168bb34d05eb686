/*
 * Builds the modal coordinate-system dialog and mirrors SettingsModel in its controls. Each
 * control's signal goes through changeModel, which applies the setter as a model draft and then
 * calls refresh. refresh first commits any typed step or width text, then writes every control
 * from the model, so what is shown is always the rules' result. The OK button commits the draft so
 * that listeners redraw, accepts the dialog, then saves the file and reports a failure through
 * MessageBoxes. The close box only hides the dialog unless the `closing` callback agrees to a real
 * close.
 */
#include "settings/ui/settings_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "widgets/color_box.h"
#include "widgets/message_boxes.h"
#include "widgets/select_all_line_edit.h"
#include "widgets/spin_bar.h"
#include "widgets/width_box.h"
#include "widgets/qt_text.h"

namespace zel {

namespace {

// Given a parent, the check box is owned by it.
QCheckBox* checkBox(const char* name, const char* caption, const char* tip, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(name);
    box->setToolTip(QString::fromUtf8(tip));
    return box;
}

// Names an input box for screen readers and test robots after its label;
// the spin control beside a box is named after the same label.
void nameInput(QWidget* input, const QString& name)
{
    input->setAccessibleName(name);
}

// The label's buddy receives its shortcut's focus. The grid gets only the caption and `control`;
// `input` and `spin` lie inside `control` and are only named here.
void addRow(QGridLayout* grid, int row, const char* label, QWidget* control, QWidget* input,
            QWidget* spin = nullptr)
{
    const QString name = QString::fromUtf8(label);
    auto* caption = new QLabel(name);
    caption->setBuddy(input);
    nameInput(input, name);
    if (spin) nameInput(spin, name + QStringLiteral("调节"));
    grid->addWidget(caption, row, 0);
    grid->addWidget(control, row, 1);
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent, SettingsModel& model, StandardDialogs& dialogs,
                               MessageBoxes& messages, std::function<bool()> closing,
                               std::filesystem::path settingsFile)
    : QDialog(parent),
      model_(model),
      dialogs_(dialogs),
      messages_(messages),
      closing_(std::move(closing)),
      settingsFile_(std::move(settingsFile))
{
    setObjectName("frmXY");
    setWindowTitle(QStringLiteral("设置坐标系"));
    // Without a parent, the icon is left as it is.
    if (parent) setWindowIcon(parent->windowIcon());
    setModal(true);

    auto* groups = new QGridLayout;
    groups->addWidget(buildAxesGroup(), 0, 0);
    groups->addWidget(buildGridGroup(), 0, 1);
    groups->addWidget(buildOtherGroup(), 1, 0, 1, 2);

    defaultsButton_ = new QPushButton(QStringLiteral("预设"), this);
    defaultsButton_->setObjectName("cmdDef");
    defaultsButton_->setToolTip(QStringLiteral("恢复软件预设的设置值"));
    // With auto-default off, a focused 预设 button never becomes the default, so Return presses 确定
    // instead.
    defaultsButton_->setAutoDefault(false);
    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName("cmdOK");
    okButton_->setToolTip(QStringLiteral(" 保存当前设置并刷新图像。"));
    okButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(defaultsButton_);
    buttons->addWidget(okButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(defaultsButton_, &QPushButton::clicked, this, &SettingsDialog::restoreDefaults);
    connect(okButton_, &QPushButton::clicked, this, &SettingsDialog::confirm);

    // Fills every control from the model's current settings.
    refresh();
}

QWidget* SettingsDialog::stepControl(Box box, SelectAllLineEdit*& edit, SpinBar*& bar)
{
    auto* control = new QWidget;
    edit = new SelectAllLineEdit(control);
    bar = new SpinBar(SettingsModel::kMinStepPosition, SettingsModel::kMaxStepPosition, control);
    // The bar is made as tall as the text box beside it.
    bar->setFixedHeight(edit->sizeHint().height());
    auto* row = new QHBoxLayout(control);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(edit, 1);
    row->addWidget(bar);
    // Focus given to the row, for example through the label's buddy, lands in the text box.
    control->setFocusProxy(edit);

    // The rules run on a finished text only (leaving the box, Return, OK,
    // the scroll bar, the step keys), never under the cursor.
    connect(edit, &QLineEdit::editingFinished, this, &SettingsDialog::refresh);
    // Before the bar steps, a text being typed is taken through the rules, so the step starts from
    // the resulting position.
    connect(bar, &SpinBar::aboutToStep, this, &SettingsDialog::refresh);
    // The model turns the position into position / 2 and copies it to the other box; refresh then
    // shows both boxes.
    connect(bar, &SpinBar::positionChanged, this,
            [this, box](int position) { changeModel([&] { model_.setStepPosition(box, position); }); });
    return control;
}

WidthBox* SettingsDialog::widthControl(Box box)
{
    auto* width = new WidthBox;
    // The model's width rule decides the stored text and position; refresh writes them back with
    // setState.
    connect(width, &WidthBox::widthEdited, this,
            [this, box, width] { changeModel([&] { model_.setWidthText(box, width->text().toStdString()); }); });
    return width;
}

QWidget* SettingsDialog::buildAxesGroup()
{
    auto* group = new QGroupBox(QStringLiteral("坐标"));
    group->setObjectName("fraXY");
    auto* grid = new QGridLayout(group);

    // stepControl assigns the member pointers through its reference parameters, so they are usable
    // right after the call.
    QWidget* step = stepControl(Box::Xy, axisStepBox_, axisStepBar_);
    axisStepBox_->setObjectName("txtXyStep");
    axisStepBox_->setToolTip(QStringLiteral("设置X,Y轴单位刻度大小。您可以通过键盘上的+，-键快速调整。"));
    axisStepBar_->setObjectName("vsXyStep");
    // Passing the bar names it after the label with "调节" appended.
    addRow(grid, 0, "坐标轴单位", step, axisStepBox_, axisStepBar_);

    xyWidth_ = widthControl(Box::Xy);
    xyWidth_->lineEdit()->setObjectName("txtXyWidth");
    xyWidth_->lineEdit()->setToolTip(QStringLiteral("设置X,Y轴线条宽度"));
    xyWidth_->spinBar()->setObjectName("vsXyWidth");
    addRow(grid, 1, "坐标轴宽度", xyWidth_, xyWidth_->lineEdit(), xyWidth_->spinBar());

    axisColourBox_ = new ColorBox(dialogs_);
    axisColourBox_->setObjectName("picXyColor");
    axisColourBox_->setToolTip(QStringLiteral("设置X,Y轴的线条颜色"));
    connect(axisColourBox_, &ColorBox::colorChanged, this, [this](Rgb c) { changeModel([&] { model_.setXyColor(c); }); });
    addRow(grid, 2, "坐标轴颜色", axisColourBox_, axisColourBox_);

    axesVisibleBox_ = checkBox("chkXYvisible", "显示坐标轴", "选择是否显示X,Y轴", group);
    // The dialog connects to clicked (user action) instead of toggled, so the setChecked calls in
    // refresh do not feed back into the model.
    connect(axesVisibleBox_, &QCheckBox::clicked, this,
            [this](bool on) { changeModel([&] { model_.setXyVisible(on); }); });
    grid->addWidget(axesVisibleBox_, 3, 0, 1, 2);
    return group;
}

QWidget* SettingsDialog::buildGridGroup()
{
    auto* group = new QGroupBox(QStringLiteral("网格"));
    group->setObjectName("fraGrid");
    auto* grid = new QGridLayout(group);

    QWidget* step = stepControl(Box::Grid, gridStepBox_, gridStepBar_);
    gridStepBox_->setObjectName("txtGridStep");
    gridStepBox_->setToolTip(QStringLiteral("设置网格线单位刻度大小。您可以通过键盘上的+，-键快速调整。"));
    gridStepBar_->setObjectName("vsGridStep");
    addRow(grid, 0, "网格宽度", step, gridStepBox_, gridStepBar_);

    gridWidth_ = widthControl(Box::Grid);
    gridWidth_->lineEdit()->setObjectName("txtGridWidth");
    gridWidth_->lineEdit()->setToolTip(QStringLiteral("设置网格线线条宽度"));
    gridWidth_->spinBar()->setObjectName("vsGridWidth");
    addRow(grid, 1, "网格线宽度", gridWidth_, gridWidth_->lineEdit(), gridWidth_->spinBar());

    gridColourBox_ = new ColorBox(dialogs_);
    gridColourBox_->setObjectName("picGridColor");
    gridColourBox_->setToolTip(QStringLiteral("设置网格线的线条颜色"));
    connect(gridColourBox_, &ColorBox::colorChanged, this,
            [this](Rgb c) { changeModel([&] { model_.setGridColor(c); }); });
    addRow(grid, 2, "网格线颜色", gridColourBox_, gridColourBox_);

    gridVisibleBox_ = checkBox("chkGridvisible", "显示网格", "选择是否显示网格线", group);
    connect(gridVisibleBox_, &QCheckBox::clicked, this,
            [this](bool on) { changeModel([&] { model_.setGridVisible(on); }); });
    grid->addWidget(gridVisibleBox_, 3, 0, 1, 2);
    return group;
}

QWidget* SettingsDialog::buildOtherGroup()
{
    auto* group = new QGroupBox(QStringLiteral("其它"));
    group->setObjectName("fraOther");
    auto* grid = new QGridLayout(group);

    transparentLabelsBox_ = checkBox("chkFBT", "表达式文字背景透明", "选择是否将函数表达式的文字背景设置为透明", group);
    curveLabelsBox_ =
        checkBox("chkShowFunc", "在图像上标注表达式", "选择是否将已绘制的图像的原函数显示在图像主窗口", group);
    tickNumbersBox_ = checkBox("chkNumber", "显示数字刻度", "选择是否显示X,Y轴上的数字刻度", group);
    connect(transparentLabelsBox_, &QCheckBox::clicked, this,
            [this](bool on) { changeModel([&] { model_.setLabelTransparent(on); }); });
    connect(curveLabelsBox_, &QCheckBox::clicked, this, [this](bool on) { changeModel([&] { model_.setShowFunc(on); }); });
    connect(tickNumbersBox_, &QCheckBox::clicked, this, [this](bool on) { changeModel([&] { model_.setShowNumber(on); }); });
    grid->addWidget(transparentLabelsBox_, 0, 0);
    grid->addWidget(curveLabelsBox_, 0, 1);
    grid->addWidget(tickNumbersBox_, 1, 0);
    piUnitsBox_ = checkBox("chkXPi", "x 轴以 π 为单位", "x 轴的数字刻度和网格线取 π/2、π 等 π 的倍数", group);
    // XPiUnits is not among the values settingsFileText writes, so this choice lasts only for the
    // session.
    connect(piUnitsBox_, &QCheckBox::clicked, this, [this](bool on) { changeModel([&] { model_.setXPiUnits(on); }); });
    grid->addWidget(piUnitsBox_, 2, 0);

    backgroundColourBox_ = new ColorBox(dialogs_);
    backgroundColourBox_->setObjectName("picBackColor");
    backgroundColourBox_->setToolTip(QStringLiteral("设置图像主窗口的背景颜色"));
    connect(backgroundColourBox_, &ColorBox::colorChanged, this,
            [this](Rgb c) { changeModel([&] { model_.setBackColor(c); }); });
    auto* back = new QHBoxLayout;
    auto* backLabel = new QLabel(QStringLiteral("背景颜色"));
    backLabel->setBuddy(backgroundColourBox_);
    // The background row is built by hand, so the colour box is named here instead of in addRow.
    nameInput(backgroundColourBox_, backLabel->text());
    back->addWidget(backLabel);
    back->addWidget(backgroundColourBox_);
    back->addStretch(1);
    grid->addLayout(back, 1, 1);
    return group;
}

// As a draft, the edit is in effect at once, but listeners hear of it only on OK. refresh then
// shows side effects such as 显示数字刻度 being cleared and disabled when the axes are turned off.
void SettingsDialog::changeModel(const std::function<void()>& change)
{
    model_.draft(change);
    refresh();
}

void SettingsDialog::commitTypedTexts()
{
    // Both step boxes and both width boxes go into one draft, so they count as a single change.
    model_.draft([this] {
        for (auto [box, kind] : {std::pair{axisStepBox_, Box::Xy}, std::pair{gridStepBox_, Box::Grid}}) {
            if (!box->isModified()) continue;
            // The flag is cleared before the text is applied, so a later refresh, for example
            // editingFinished after Return, does not apply the same text again.
            box->setModified(false);
            model_.setStepText(kind, box->text().toStdString());
        }
        // A width box runs its rule and reports the change (widthEdited).
        xyWidth_->commit();
        gridWidth_->commit();
    });
}

void SettingsDialog::refresh()
{
    // Committing first makes the values written below include what was typed.
    commitTypedTexts();
    const ViewSettings& s = model_.settings();

    auto showStep = [this](SelectAllLineEdit* edit, SpinBar* bar, Box box) {
        const QString t = qtext(model_.stepText(box));
        // setText is skipped when the text is unchanged, which leaves the box's cursor and edit
        // state as they are.
        if (edit->text() != t) edit->setText(t);
        // Blocks positionChanged, so showing the position does not run setStepPosition again.
        const QSignalBlocker block(bar);
        bar->setPosition(model_.stepPosition(box));
    };
    showStep(axisStepBox_, axisStepBar_, Box::Xy);
    showStep(gridStepBox_, gridStepBar_, Box::Grid);
    xyWidth_->setState({s.XyWidth, model_.widthPosition(Box::Xy)});
    gridWidth_->setState({s.GridWidth, model_.widthPosition(Box::Grid)});

    axisColourBox_->setColor(s.XyColor);
    gridColourBox_->setColor(s.GridColor);
    backgroundColourBox_->setColor(s.BackColor);

    axesVisibleBox_->setChecked(s.XyVisible != 0);
    gridVisibleBox_->setChecked(s.GridVisible != 0);
    tickNumbersBox_->setChecked(s.ShowNumber != 0);
    tickNumbersBox_->setEnabled(model_.showNumberEnabled());
    curveLabelsBox_->setChecked(s.ShowFunc != 0);
    transparentLabelsBox_->setChecked(s.LabelTransparent != 0);
    transparentLabelsBox_->setEnabled(model_.labelTransparentEnabled());
    piUnitsBox_->setChecked(s.XPiUnits != 0);
}

void SettingsDialog::restoreDefaults()
{
    changeModel([this] { model_.restoreDefaults(); });
}

void SettingsDialog::confirm()
{
    refresh();  // a text still being typed is finished first
    // The draft is committed before accept() so listeners react while the dialog is still visible.
    model_.commitDraft();  // the owner redraws while the dialog is still shown
    accept();
    // Saving comes after accept(), so a failure message goes to the parent window (see below).
    save();
}

bool SettingsDialog::save()
{
    const SettingsSaveResult result = saveSettings(model_.settings(), settingsFile_);
    if (result.ok) return true;
    // After accept() the dialog is hidden, so the message is owned by its parent.
    QWidget* owner = isVisible() ? this : parentWidget();
    messages_.inform(owner, QStringLiteral("设置坐标系"),
                     QStringLiteral("无法把坐标系设置保存到文件“BckGrnd.ini”。\n"
                                    "当前设置在本次运行中仍然有效。"));
    return false;
}

void SettingsDialog::done(int result)
{
    // Both accept() and reject() arrive here. In confirm, refresh therefore runs twice, and the
    // second run finds no modified text.
    refresh();  // hiding finishes a text still being typed, as leaving the box does
    QDialog::done(result);
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    refresh();  // the model may have changed while the dialog was hidden
    QDialog::showEvent(event);
}

void SettingsDialog::closeEvent(QCloseEvent* event)
{
    // With no callback, or one that returns false, the close event is refused and the dialog is
    // rejected instead.
    if (!closing_ || !closing_()) {
        // Only hidden: the record stays as edited, nothing is redrawn or saved.
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace zel
