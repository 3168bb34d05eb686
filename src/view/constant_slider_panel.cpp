/*
 * Edits the constant a of one function item through a slider, three range boxes and a play timer.
 * While dragging or playing, slider moves only set a_ and queue a preview frame, which drawFrame
 * builds from a copy of the document's table and hands to hooks_.preview. A release, a pause, a
 * key press or a clamped range writes a_ into the document through store. The document
 * subscription re-follows the item after outside changes, and storing_ tells the panel's own
 * stores apart from those. installConstantSlider puts the panel in the main window's side panel
 * and ties it to the function list's selection.
 */
#include "view/constant_slider_panel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "widgets/dialog_parts.h"
#include "widgets/select_all_line_edit.h"
#include "document/following_items.h"
#include "document/ui/function_list_window.h"
#include "engine/normaliser.h"
#include "view/analysis_panel.h"
#include "view/main_menus.h"
#include "view/main_window.h"

namespace zel {

namespace {

// Thirty frames a second while playing.
constexpr int kPlayIntervalMs = 33;

QString numberText(double v)
{
    return QString::fromStdString(formatNumber(v, 7));
}

}  // namespace

ConstantSliderPanel::ConstantSliderPanel(QWidget* parent, DrawingDocument& document, Hooks hooks)
    : QWidget(parent), document_(document), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("frmSliderA"));
    setWindowTitle(QStringLiteral("参数a"));

    itemLabel_ = new QLabel(this);
    itemLabel_->setObjectName(QStringLiteral("lblItem"));
    valueLabel_ = new QLabel(this);
    valueLabel_->setObjectName(QStringLiteral("lblValue"));
    valueLabel_->setMinimumWidth(110);
    rangeNote_ = new QLabel(this);
    rangeNote_->setObjectName(QStringLiteral("lblRangeNote"));
    rangeNote_->setWordWrap(true);
    rangeNote_->hide();

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("sldConstA"));
    slider_->setAccessibleName(QStringLiteral("a"));
    slider_->setMinimumWidth(200);

    fromBox_ = namedLineEdit("txtFrom", QString(), this);
    toBox_ = namedLineEdit("txtTo", QString(), this);
    stepBox_ = namedLineEdit("txtStep", QString(), this);
    playButton_ = new QPushButton(QStringLiteral("播放"), this);
    playButton_->setObjectName(QStringLiteral("cmdPlay"));

    auto* row = new QHBoxLayout;
    row->addWidget(slider_, 1);
    row->addWidget(valueLabel_);
    // Two rows, narrow enough for the side panel: from and to, then the
    // step and the play button.
    auto* boxes = new QGridLayout;
    int cell = 0;
    // Cell 0 (从) fills row 0, columns 0–1, and cell 1 (到) fills row 0, columns 2–3. Cell 2 (步长)
    // fills row 1, columns 0–1, which leaves column 3 of row 1 for the play button.
    for (auto [caption, box] : {std::pair{"从", fromBox_}, {"到", toBox_}, {"步长", stepBox_}}) {
        boxes->addWidget(labelFor(QString::fromUtf8(caption), box), cell / 2, (cell % 2) * 2);
        boxes->addWidget(box, cell / 2, (cell % 2) * 2 + 1);
        ++cell;
    }
    boxes->addWidget(playButton_, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(itemLabel_);
    layout->addLayout(row);
    layout->addLayout(boxes);
    layout->addWidget(rangeNote_);
    layout->addStretch(1);

    player_ = new QTimer(this);
    player_->setInterval(kPlayIntervalMs);
    connect(player_, &QTimer::timeout, this, &ConstantSliderPanel::playTick);
    connect(slider_, &QSlider::valueChanged, this, &ConstantSliderPanel::sliderMoved);
    connect(slider_, &QSlider::sliderReleased, this, [this] { store(); });
    connect(playButton_, &QPushButton::clicked, this, &ConstantSliderPanel::togglePlay);
    for (QLineEdit* box : {fromBox_, toBox_, stepBox_})
        connect(box, &QLineEdit::editingFinished, this, &ConstantSliderPanel::applyRange);

    // The panel lives as long as its owner, which outlives the document's
    // notifications to it.
    QPointer<ConstantSliderPanel> self(this);
    document_.subscribe([self](const DrawingChange&) {
        if (self) self->documentChanged();
    });
    // follow(0) takes the first item using a, or none.
    follow(0);
}

QString ConstantSliderPanel::valueText() const
{
    return valueLabel_->text();
}

bool ConstantSliderPanel::playing() const
{
    return player_->isActive();
}

float ConstantSliderPanel::storedA() const
{
    // An item number past the end of the drawing, or 0, reads as a = 0.
    return item_ >= 1 && item_ <= document_.count() ? static_cast<float>(document_.function(item_).constA()) : 0.0f;
}

void ConstantSliderPanel::follow(int item)
{
    // Pausing first stores the played a in the item being left, before item_ changes.
    if (playing()) togglePlay();  // stores what was playing
    if (!itemUsesConstantA(document_, item)) {
        item = 0;
        for (int i = 1; i <= document_.count() && item == 0; ++i)
            if (itemUsesConstantA(document_, i)) item = i;
    }
    item_ = item;
    a_ = storedA();
    // The range is widened to whole numbers around an a stored outside it, keeping the step: a =
    // 7.3 with a range from -5 to 5 becomes -5 to 8.
    if (a_ < range_.from() || a_ > range_.to())
        range_.setRange(std::min(range_.from(), std::floor(double(a_))), std::max(range_.to(), std::ceil(double(a_))),
                        range_.step());
    showItem();
    showRange();
}

void ConstantSliderPanel::showItem()
{
    const bool any = item_ != 0;
    itemLabel_->setText(any ? QStringLiteral("y=") + QString::fromStdString(document_.function(item_).displayText())
                          : QStringLiteral("没有使用常量a的函数"));
    valueLabel_->setText(any ? QStringLiteral("a = ") + numberText(a_) : QString());
    // Disabled when there is no item; sliderMoved and togglePlay also check item_ themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{slider_, playButton_}) w->setEnabled(any);
}

void ConstantSliderPanel::showRange()
{
    fromBox_->setText(numberText(range_.from()));
    toBox_->setText(numberText(range_.to()));
    stepBox_->setText(numberText(range_.step()));
    // The blocker keeps the range and value set here from reaching sliderMoved, which would store
    // a.
    const QSignalBlocker quiet(slider_);
    slider_->setRange(0, range_.positions());
    // A page step is a tenth of the positions, at least one: 25 positions give 2, and 5 give 1.
    slider_->setPageStep(std::max(1, range_.positions() / 10));
    slider_->setValue(range_.positionOf(a_));
}

void ConstantSliderPanel::applyRange()
{
    const auto read = [](QLineEdit* box) {
        const std::optional<double> v = constantExpressionValue(box->text().toStdString());
        return v ? *v : NAN;  // not a number: the range keeps what it had
    };
    const std::optional<std::string> refusal = range_.setRange(read(fromBox_), read(toBox_), read(stepBox_));
    rangeNote_->setText(refusal ? QString::fromUtf8(refusal->c_str()) : QString());
    rangeNote_->setVisible(refusal.has_value());
    // An a outside the new range moves to the nearest end: the label, the
    // slider and the item show the same a.
    if (item_ != 0 && (a_ < range_.from() || a_ > range_.to())) {
        a_ = range_.valueAt(range_.positionOf(a_));
        valueLabel_->setText(QStringLiteral("a = ") + numberText(a_));
        store();
    }
    showRange();
}

void ConstantSliderPanel::sliderMoved(int position)
{
    if (item_ == 0) return;
    a_ = range_.valueAt(position);
    valueLabel_->setText(QStringLiteral("a = ") + numberText(a_));
    // During a drag or play only a preview is queued, so the document gets one change on release
    // or pause rather than one per position.
    if (slider_->isSliderDown() || playing()) queueFrame();
    else store();  // a key press or a click beside the handle is one change
}

void ConstantSliderPanel::togglePlay()
{
    if (playing()) {
        player_->stop();
        playButton_->setText(QStringLiteral("播放"));
        store();
        return;
    }
    if (item_ == 0) return;
    playButton_->setText(QStringLiteral("暂停"));
    player_->start();
}

void ConstantSliderPanel::playTick()
{
    slider_->setValue(range_.nextPosition(slider_->value()));  // draws through sliderMoved
}

void ConstantSliderPanel::queueFrame()
{
    // However fast the slider moves, one frame waits at a time, and it draws
    // the latest a; the renderer drops the frame it is drawing for it.
    if (frameQueued_) return;
    frameQueued_ = true;
    // A zero-delay shot runs once the events already waiting are handled.
    QTimer::singleShot(0, this, &ConstantSliderPanel::drawFrame);
}

void ConstantSliderPanel::drawFrame()
{
    frameQueued_ = false;
    // Released or paused meanwhile: the stored change draws the picture.
    if (item_ == 0 || !(slider_->isSliderDown() || playing()) || !hooks_.preview) return;
    const std::optional<RowValues> row = rowWithConstantA(document_.table(), item_, a_);
    if (!row) return;
    // The preview works on a copy of the table, so the document itself is untouched until store.
    ItemTable drawing = document_.table();
    drawing.setRow(item_, *row);
    refreshFollowers(drawing, item_);  // its tangents and areas move with it
    std::vector<std::string> notes = constantALegendNotes(drawing, item_, a_);
    hooks_.preview(std::move(drawing), std::move(notes));
}

void ConstantSliderPanel::store()
{
    // An unchanged a stores nothing, so a drag that ends where it started adds no change to the
    // document.
    if (item_ == 0 || a_ == storedA()) return;
    const std::optional<RowValues> row = rowWithConstantA(document_.table(), item_, a_);
    if (!row) return;
    // storing_ is set only while change runs, so the notification this change raises just
    // refreshes the labels in documentChanged. Without it, play would stop and the item would be
    // re-followed.
    storing_ = true;
    document_.change(item_, *row);
    storing_ = false;
}

void ConstantSliderPanel::documentChanged()
{
    if (storing_) {
        showItem();
        return;
    }
    // Another change (an edit, undo, open) ends what was live unstored.
    player_->stop();
    playButton_->setText(QStringLiteral("播放"));
    // A drag still held is released, so the slider's later moves are not taken as part of a live
    // drag.
    if (slider_->isSliderDown()) slider_->setSliderDown(false);
    // Re-following the same item picks another item using a when this one no longer does, and
    // redraws the range and value from what is stored.
    follow(item_);
}

void ConstantSliderPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each opening follows the list window's selected item, or the first item using a.
    follow(hooks_.selectedItem ? hooks_.selectedItem() : 0);
}

void ConstantSliderPanel::hideEvent(QHideEvent* event)
{
    // Pausing before hiding stores the played a, so nothing live is left unstored.
    if (playing()) togglePlay();
    QWidget::hideEvent(event);
}

void installConstantSlider(MainWindow& window)
{
    ConstantSliderPanel::Hooks hooks;
    hooks.preview = [&window](ItemTable drawing, std::vector<std::string> legendNotes) {
        window.previewDrawing(std::move(drawing), std::move(legendNotes));
    };
    hooks.selectedItem = [&window] { return window.functionList().selectedItem(); };
    auto* panel = new ConstantSliderPanel(&window, window.document(), std::move(hooks));
    panel->hide();
    QAction* entry = window.menus().action(QStringLiteral("mnuSliderA"));
    entry->setEnabled(true);
    QObject::connect(entry, &QAction::triggered, panel, [panel, &window] {
        window.analysisPanel().showPage(panel, panel->windowTitle());
    });
    // List row r is item r+1; a hidden panel ignores the selection and catches up in showEvent.
    QObject::connect(window.functionList().itemList(), &QListWidget::currentRowChanged, panel, [panel](int row) {
        // A list being rebuilt passes through no selection (-1): not a choice.
        if (panel->isVisible() && row >= 0) panel->follow(row + 1);
    });
}

}  // namespace zel
