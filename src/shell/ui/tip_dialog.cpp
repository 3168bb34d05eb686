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
    lblTipText_ = new QLabel(panel);
    lblTipText_->setObjectName(QStringLiteral("lblTipText"));
    lblTipText_->setWordWrap(true);
    lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText_->setTextFormat(Qt::PlainText);
    lblTipText_->setMinimumSize(320, 110);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(lblTipText_, 1);
    auto* inside = new QHBoxLayout(panel);
    inside->addWidget(picture);
    inside->addLayout(text, 1);

    chkLoadTipsAtStartup_ = new QCheckBox(QStringLiteral("启动时显示(&S)"), this);
    chkLoadTipsAtStartup_->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    cmdNextTip_ = new QPushButton(QStringLiteral("下一条(&N)"), this);
    cmdNextTip_->setObjectName(QStringLiteral("cmdNextTip"));
    cmdNextTip_->setAutoDefault(false);
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkLoadTipsAtStartup_);
    buttons->addStretch(1);
    buttons->addWidget(cmdNextTip_);
    buttons->addWidget(cmdOK_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);

    connect(chkLoadTipsAtStartup_, &QCheckBox::toggled, this, [this](bool on) { option_.store(on); });
    connect(cmdNextTip_, &QPushButton::clicked, this, [this] { DisplayNextTip(); });
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    if (!option_.showAtStartUp()) {
        hide();
        return;
    }
    chkLoadTipsAtStartup_->setChecked(true);  // stores "1"
    const TipsReading reading = readTips(tipsPath);
    if (reading.ok()) {
        tips_ = reading.lines.tips;
        DisplayNextTip();
    } else {
        lblTipText_->setText(tipsProblemText(reading.problem));
    }
}

bool TipDialog::showsAtStartUp() const
{
    return chkLoadTipsAtStartup_->isChecked();
}

void TipDialog::DisplayNextTip()
{
    ++current_;
    if (current_ > tips_.size()) current_ = 1;
    if (!tips_.isEmpty()) lblTipText_->setText(tips_[current_ - 1]);
}

void TipDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc answers as "确定" does; only the close box closes without it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zel
