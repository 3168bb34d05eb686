/*
 * Builds the modal tips window: a white panel with a picture, a heading and the tip text, above a
 * row holding the start-up check box and two buttons. The check box writes the option through
 * TipOption on every toggle. The constructor reads the stored option to decide whether to load the
 * tips file at all. Loaded tips are kept in tips_ and stepped through by showNextTip, which uses a
 * 1-based counter that wraps.
 */
#include "shell/ui/tip_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/tip_option.h"
#include "shell/tips_file.h"

namespace zel {

TipDialog::TipDialog(QWidget* owner, TipOption& option, const QString& tipsPath) : QDialog(owner), option_(option)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("日积月累"));
    if (owner) setWindowIcon(owner->windowIcon());
    setModal(true);

    // The picture at the left and the tip on a white panel beside it.
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("picTip"));
    picture->setPixmap(windowIcon().pixmap(48, 48));
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* heading = new QLabel(QStringLiteral("您知道吗..."), panel);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    tipText_ = new QLabel(panel);
    tipText_->setObjectName(QStringLiteral("lblTipText"));
    tipText_->setWordWrap(true);
    tipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so a tip from the file is never interpreted as rich text.
    tipText_->setTextFormat(Qt::PlainText);
    tipText_->setMinimumSize(320, 110);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(tipText_, 1);
    auto* inside = new QHBoxLayout(panel);
    inside->addWidget(picture);
    inside->addLayout(text, 1);

    showAtStartUpBox_ = new QCheckBox(QStringLiteral("启动时显示(&S)"), this);
    showAtStartUpBox_->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    nextTipButton_ = new QPushButton(QStringLiteral("下一条(&N)"), this);
    nextTipButton_->setObjectName(QStringLiteral("cmdNextTip"));
    // Not auto-default, so Enter goes to "确定".
    nextTipButton_->setAutoDefault(false);
    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    okButton_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showAtStartUpBox_);
    buttons->addStretch(1);
    buttons->addWidget(nextTipButton_);
    buttons->addWidget(okButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);

    // Connected before the box is ticked below, so that tick at start-up already stores the
    // option.
    connect(showAtStartUpBox_, &QCheckBox::toggled, this, [this](bool on) { option_.store(on); });
    connect(nextTipButton_, &QPushButton::clicked, this, [this] { showNextTip(); });
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    // With the option off, nothing is read and tips_ stays empty.
    if (!option_.showAtStartUp()) {
        hide();
        return;
    }
    showAtStartUpBox_->setChecked(true);  // stores "1"
    const TipsReading reading = readTips(tipsPath);
    if (reading.ok()) {
        tips_ = reading.lines.tips;
        showNextTip();
    } else {
        // When the file cannot be read, the label shows why, and tips_ stays empty, so "下一条"
        // leaves that text in place.
        tipText_->setText(tipsProblemText(reading.problem));
    }
}

bool TipDialog::showsAtStartUp() const
{
    return showAtStartUpBox_->isChecked();
}

void TipDialog::showNextTip()
{
    ++current_;
    // Wraps after the last tip: with three tips, current_ goes from 3 to 4, is reset to 1, and
    // tips_[0] is shown. With no tips it settles at 1 and nothing is indexed.
    if (current_ > tips_.size()) current_ = 1;
    if (!tips_.isEmpty()) tipText_->setText(tips_[current_ - 1]);
}

void TipDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc answers as "确定" does; only the close box closes without it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking the button emits clicked, which accepts the dialog just as pressing "确定" does.
        okButton_->click();
        return;
    }
    // Other keys, and Esc pressed with a modifier, get QDialog's own handling.
    QDialog::keyPressEvent(event);
}

}  // namespace zel
