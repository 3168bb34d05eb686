/*
 * Checks the Chinese reasons given for system error numbers, and the one-sentence message built
 * from a file name and an error number.
 */
#include "fileio/error_reason.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace zel;

TEST(ErrorReason, CommonCausesInChineseWords)
{
    struct Case { int error; const char* words; };
    const Case cases[] = {
        {EACCES, "没有权限"}, {EPERM, "没有权限"},     {ENOENT, "文件或文件夹不存在"},
        {ENOSPC, "磁盘已满"}, {EDQUOT, "磁盘已满"},     {EROFS, "磁盘是只读的"},
        {EISDIR, "这是一个文件夹"}, {ENODEV, "这不是普通文件"},
    };
    for (const Case& c : cases) EXPECT_EQ(systemErrorReason(c.error), c.words) << c.error;
}

// Anything else gets a general reason, never the system's English text.
TEST(ErrorReason, EveryOtherCauseGetsAGeneralChineseReason)
{
    // Every number from 1 up to 133 must give a non-empty reason whose bytes are all 0x80 or
    // above, so no ASCII letter, digit or space from an English system message can slip through.
    for (int e = 1; e < 134; ++e) {
        const std::string reason = systemErrorReason(e);
        ASSERT_FALSE(reason.empty()) << e;
        for (unsigned char c : reason) EXPECT_GE(c, 0x80) << "error " << e << ": " << reason;
    }
    EXPECT_EQ(systemErrorReason(EBADF), "系统无法完成这一操作");
}

TEST(ErrorReason, AFailedWriteIsOneSentenceNamingTheFileAndTheReason)
{
    EXPECT_EQ(writeFailureMessage("/tmp/a b.bmp", EFBIG), "无法写入文件 /tmp/a b.bmp：文件超出了大小限制。");
    EXPECT_EQ(writeFailureMessage("x.qv", ENOSPC), "无法写入文件 x.qv：磁盘已满。");
}
