/*
 * Checks that toQtFilter turns pipe-separated description and pattern pairs into Qt filter entries
 * joined by ";;", and leaves an entry without a pipe as it is.
 */
#include <gtest/gtest.h>

#include "shell/dialogs/standard_dialogs.h"

using zel::QtStandardDialogs;

TEST(QtFilterTest, TurnsDescriptionAndPatternPairsIntoQtFilters)
{
    // A pattern already written in its description in the same case is not appended again; the
    // second case differs in case, so it is.
    const struct {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"函数图像文件 (*.qv)|*.qv", "函数图像文件 (*.qv)"},
        {"位图文件(*.BMP)|*.bmp", "位图文件(*.BMP) (*.bmp)"},
        {"位图文件(*.BMP)|*.bmp|PNG 图像 (*.png)|*.png|SVG 矢量图 (*.svg)|*.svg|PDF 文档 (*.pdf)|*.pdf",
         "位图文件(*.BMP) (*.bmp);;PNG 图像 (*.png);;SVG 矢量图 (*.svg);;PDF 文档 (*.pdf)"},
        {"所有文件 (*)", "所有文件 (*)"},  // already in Qt's form
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtStandardDialogs::toQtFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.expected)) << c.filter;
}
