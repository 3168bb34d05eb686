/*
 * Checks that readRegularFile reads only regular files within an inclusive byte cap and classifies
 * everything else by an error value, and that writeFileAtomically leaves a FIFO in place.
 */
#include "fileio/safe_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fileio/atomic_write.h"
#include "fileio_fixture.h"

using namespace zel;
namespace fs = std::filesystem;
using Error = SafeReadResult::Error;

namespace {

using SafeReadTest = zel::testing::ScratchFolder;

// None of these may block: a FIFO without a writer, a device, a folder.
TEST_F(SafeReadTest, OnlyRegularFilesAreRead)
{
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The link is followed, so a link to a FIFO is refused just like the FIFO itself.
    fs::create_symlink(dir / "fifo", dir / "link-to-fifo");
    fs::create_directory(dir / "folder");
    write(dir / "plain", "contents");

    struct Case { fs::path path; Error error; };
    const Case cases[] = {
        {dir / "fifo", Error::NotRegular},   {dir / "link-to-fifo", Error::NotRegular},
        {dir / "folder", Error::NotRegular}, {"/dev/zero", Error::NotRegular},
        {dir / "missing", Error::Missing},   {dir / "plain", Error::None},
    };
    for (const Case& c : cases) {
        const SafeReadResult r = readRegularFile(c.path, 1000);
        EXPECT_EQ(r.error, c.error) << c.path;
        // A read succeeds exactly when readFailureReason gives an empty text.
        EXPECT_EQ(r.ok(), readFailureReason(r).empty()) << c.path;
    }
    EXPECT_EQ(readRegularFile(dir / "plain", 1000).bytes, "contents");
    EXPECT_EQ(readFailureReason(readRegularFile(dir / "fifo", 1000)), "不是普通文件（可能是文件夹、设备或管道）");
}

TEST_F(SafeReadTest, TheCapIsExact)
{
    write(dir / "f", std::string(100, 'x'));
    // The cap is inclusive: 100 bytes pass a cap of 100 and fail a cap of 99.
    EXPECT_TRUE(readRegularFile(dir / "f", 100).ok());
    EXPECT_EQ(readRegularFile(dir / "f", 99).error, Error::TooLarge);
    // A huge sparse file is refused before it is read.
    write(dir / "huge", "");
    // 300 << 20 bytes is 300 MiB, made as a sparse file by resizing an empty one.
    fs::resize_file(dir / "huge", std::uintmax_t(300) << 20);
    EXPECT_EQ(readRegularFile(dir / "huge", kMaxSettingsFileBytes).error, Error::TooLarge);
}

TEST_F(SafeReadTest, AWriteNeverReplacesASpecialFile)
{
    ASSERT_EQ(::mkfifo((dir / "fifo.qv").c_str(), 0600), 0);
    // The FIFO is reported as ENODEV, stays a FIFO, and no temporary file is left beside it.
    EXPECT_EQ(writeFileAtomically(dir / "fifo.qv", "x").systemError, ENODEV);
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.qv"));
    EXPECT_EQ(entries(), std::vector<std::string>{"fifo.qv"});
}

}  // namespace
