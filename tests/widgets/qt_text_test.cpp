// Texts cross between the model's UTF-8 strings and QString unchanged.

#include <gtest/gtest.h>

#include "widgets/qt_text.h"

namespace zel {
namespace {

// A case holds the same text as a UTF-8 and a UTF-16 literal, so the expected QString comes from
// the compiler's encoding, not from the conversion under test.
struct TextCase {
    const char* utf8;
    const char16_t* utf16;
};

class QtText : public ::testing::TestWithParam<TextCase> {};

TEST_P(QtText, ReadsUtf8AndWritesItBack)
{
    const TextCase& c = GetParam();
    const QString expected = QString::fromUtf16(c.utf16);
    EXPECT_EQ(qtext(c.utf8), expected);
    EXPECT_EQ(stdtext(expected), std::string(c.utf8));
    // UTF-8 to QString and back must give the same bytes, for the empty text and for a text with a
    // newline too.
    EXPECT_EQ(stdtext(qtext(c.utf8)), std::string(c.utf8));
}

INSTANTIATE_TEST_SUITE_P(Texts, QtText,
                         ::testing::Values(TextCase{"", u""}, TextCase{"y=x^2", u"y=x^2"},
                                           TextCase{"线条宽度", u"线条宽度"},
                                           TextCase{"y=√5·x²", u"y=√5·x²"},
                                           TextCase{"无法读取文件 a.qv。\n图像没有保存。",
                                                    u"无法读取文件 a.qv。\n图像没有保存。"}));

}  // namespace
}  // namespace zel
