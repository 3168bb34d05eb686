// What a screen reader gets from the line under an expression box: its
// name, the text it shows as its description, and a notice at each change
// of that text.
#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "widgets/expression_check_line.h"

using namespace zel;

// The offscreen platform has no accessibility backend, so the notices the
// line sends to one are followed through the signal they go out with.
TEST(ExpressionCheckLine, AScreenReaderReadsWhatTheLineSaysAndHearsEveryChange)
{
    QLineEdit box;
    ExpressionCheckLine line(&box, nullptr);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&line);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), "表达式说明");
    EXPECT_EQ(spoken->text(QAccessible::Description), "");

    QSignalSpy notices(&line, &ExpressionCheckLine::explanationChanged);
    struct Case {
        const char* typed;
        const char* said;
        bool notice;  // false: the line says what it said before
    };
    const Case cases[] = {
        {"x+", "第 2 个字符：'+' 后缺少运算数", true},
        {"sin2x", "y = sin(2*x)", true},
        {"sin(2x)", "y = sin(2*x)", false},
        {"sinh(x)", "未知的函数名 'sinh'", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        notices.clear();
        box.setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(line.text(), QString::fromUtf8(c.said));
        EXPECT_EQ(spoken->text(QAccessible::Name), "表达式说明");
        EXPECT_EQ(spoken->text(QAccessible::Description), QString::fromUtf8(c.said));
        ASSERT_EQ(notices.size(), c.notice ? 1 : 0);
        if (c.notice) {
            EXPECT_EQ(notices.at(0).at(0).toString(), QString::fromUtf8(c.said));
        }
    }
}
