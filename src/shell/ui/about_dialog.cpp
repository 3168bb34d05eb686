/*
 * Builds the modal About window. It shows the icon, a bold enlarged title, the version, a
 * description, a grey notice, two link labels and two buttons. These are laid out as a text column
 * beside the icon, a rule, then a row holding the notice and the buttons. The link labels and the
 * system information button call the matching AboutActions callbacks, each skipped when empty, so
 * the window itself opens nothing. The labels and buttons are kept in members so the accessors can
 * reach them.
 */
#include "shell/ui/about_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/program_info.h"

namespace zel {

namespace {

// Makes a word-wrapping label with the given object name, parented to `parent` so Qt deletes it
// with the dialog.
QLabel* textLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setWordWrap(true);
    return l;
}

QLabel* linkLabel(QWidget* parent, const char* name, const QString& text, const std::function<void()>& action)
{
    // The text is escaped before it goes into the anchor, so characters such as < or & show as
    // typed instead of becoming markup. The href is only a placeholder, because the label's
    // linkActivated signal is what runs the action.
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    l->setCursor(Qt::PointingHandCursor);
    // The callback is copied into the lambda. An empty one is skipped, since calling an empty
    // std::function throws.
    QObject::connect(l, &QLabel::linkActivated, parent, [action] {
        if (action) action();
    });
    return l;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* owner, AboutActions actions) : QDialog(owner), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于 高中Zelgraph"));
    // Without an owner the dialog keeps its default icon, and the picture below then shows that
    // icon.
    if (owner) setWindowIcon(owner->windowIcon());
    setModal(true);

    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("picIcon"));
    // The 64-pixel picture is taken from the window icon set above, so this must come after it.
    iconLabel->setPixmap(windowIcon().pixmap(64, 64));
    iconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    titleLabel_ = textLabel(this, "lblTitle", applicationTitle());
    QFont big = titleLabel_->font();
    big.setBold(true);
    // The title is 1.6 times the label's default size; for example, a 9-point font becomes 14.4
    // points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    titleLabel_->setFont(big);
    versionLabel_ = textLabel(this, "lblVersion", QStringLiteral("版本  ") + versionText());
    QLabel* description = textLabel(
        this, "lblDescription",
        QStringLiteral("为中学数学课堂编写的函数图像绘制软件：按课本的写法输入函数（如 sin2x、2x(x+1)），"
                       "添加圆锥曲线和多边形，在可调的直角坐标系中画出它们；"
                       "还能求函数值、两点距离、点到直线距离和两直线的交点与夹角。"));
    QLabel* notice = textLabel(
        this, "lblDisclaimer",
        QStringLiteral("注意：画出的图像由逐点计算得到，在函数的间断点和变化极快处可能不准确，"
                       "用于教学演示时请结合计算和推理加以判断。图像和数据的使用风险由使用者自行承担。"));
    QPalette grey = notice->palette();
    grey.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
    notice->setPalette(grey);
    // The link labels copy their callbacks now, whereas the system information button reads
    // actions_ at each click.
    manualLink_ = linkLabel(this, "lblManualLink", QStringLiteral("使用说明（本程序的帮助手册）"), actions_.openManual);
    tipsLink_ = linkLabel(this, "lblTipsLink", QStringLiteral("全部提示（日积月累的提示文件）"), actions_.openTips);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    okButton_->setDefault(true);
    systemInfoButton_ = new QPushButton(QStringLiteral("系统信息(&S)..."), this);
    systemInfoButton_->setObjectName(QStringLiteral("cmdSysInfo"));
    // Not auto-default, so Enter keeps going to "确定" even while this button has focus.
    systemInfoButton_->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(systemInfoButton_, &QPushButton::clicked, this, [this] {
        if (actions_.systemInformation) actions_.systemInformation();
    });

    auto* text = new QVBoxLayout;
    text->addWidget(titleLabel_);
    text->addWidget(versionLabel_);
    text->addSpacing(8);
    text->addWidget(description);
    text->addSpacing(4);
    text->addWidget(manualLink_);
    text->addWidget(tipsLink_);
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel, 0, Qt::AlignTop);
    top->addSpacing(12);
    // Stretch factor 1 gives all spare width to the text column, while the icon keeps its own
    // width.
    top->addLayout(text, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(notice, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(systemInfoButton_);
    buttons->addStretch(1);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(rule);
    layout->addLayout(bottom);
    // The minimum width stops the word-wrapped labels from folding into a narrow, tall column.
    setMinimumWidth(480);
}

}  // namespace zel
