#include "widgets/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace zel {
namespace {

// The title bar needs the title's text and room for the window's icon and
// three buttons, in the plain and in the bold title font.
TEST(MessageBoxes, TitleBarWidthHoldsTheTitleAndTheButtons)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    for (const QString& title : {QStringLiteral("请输入正确的数字"), QStringLiteral("数值错误"), QStringLiteral("添加")}) {
        const int plain = QFontMetrics(font).horizontalAdvance(title);
        QFont bold = font;
        bold.setBold(true);
        const int boldWidth = QFontMetrics(bold).horizontalAdvance(title);
        EXPECT_GE(QtMessageBoxes::titleBarWidth(title), std::max(plain, boldWidth) + 120) << title.toStdString();
    }
    EXPECT_GT(QtMessageBoxes::titleBarWidth(QStringLiteral("请输入正确的数字")),
              QtMessageBoxes::titleBarWidth(QStringLiteral("添加")));
}

struct Shown {
    const char* title;
    const char* text;
    MessageBoxes::Buttons buttons;
};

// A short text under a long title: the box is wide enough for the whole
// title; the text, the icon and the captions stay as they were.
TEST(MessageBoxes, AreWideEnoughForTheirTitle)
{
    const Shown cases[] = {
        {"请输入正确的数字", "X 的值不正确", MessageBoxes::Buttons::Ok},
        {"请输入正确的取值", "p 的值不正确", MessageBoxes::Buttons::Ok},
        {"请选择类型", "请先选择圆锥曲线的类型", MessageBoxes::Buttons::Ok},
        {"表达式错误", "a", MessageBoxes::Buttons::YesNo},
        {"数值错误", "计算结果超出数值范围", MessageBoxes::Buttons::YesNoCancel},
    };
    for (const Shown& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        SCOPED_TRACE(c.title);
        const std::unique_ptr<QMessageBox> box = QtMessageBoxes::build(nullptr, title, QString::fromUtf8(c.text), c.buttons);
        box->setWindowModality(Qt::NonModal);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        EXPECT_GE(box->width(), QtMessageBoxes::titleBarWidth(title));
        EXPECT_EQ(box->windowTitle(), title);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->hide();
    }
    const std::unique_ptr<QMessageBox> question =
        QtMessageBoxes::build(nullptr, QStringLiteral("保存"), QStringLiteral("?"), MessageBoxes::Buttons::YesNoCancel);
    EXPECT_EQ(question->button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(question->button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
    EXPECT_EQ(question->button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(question->windowModality(), Qt::ApplicationModal);
}

}  // namespace
}  // namespace zel
