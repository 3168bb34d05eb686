#include "fileio/atomic_write.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "fileio_fixture.h"

using namespace zel;
namespace fs = std::filesystem;

namespace {

using AtomicWriteTest = zel::testing::ScratchFolder;

TEST_F(AtomicWriteTest, ReplacesTheFileAndLeavesNothingElse)
{
    write(dir / "a.qv", "old");
    ASSERT_TRUE(writeFileAtomically(dir / "a.qv", "new").ok());
    EXPECT_EQ(read(dir / "a.qv"), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"a.qv"});
}

TEST_F(AtomicWriteTest, SavesThroughSymbolicLinks)
{
    fs::create_directory(dir / "real");
    write(dir / "real" / "target.qv", "old");
    // A relative link, and a link to that link.
    fs::create_symlink("real/target.qv", dir / "link.qv");
    fs::create_symlink(dir / "link.qv", dir / "link2.qv");
    ASSERT_TRUE(writeFileAtomically(dir / "link2.qv", "through").ok());
    EXPECT_TRUE(fs::is_symlink(dir / "link.qv"));
    EXPECT_TRUE(fs::is_symlink(dir / "link2.qv"));
    EXPECT_EQ(read(dir / "real" / "target.qv"), "through");

    // A link whose target does not exist yet creates the target.
    fs::create_symlink("real/new.qv", dir / "dangling.qv");
    ASSERT_TRUE(writeFileAtomically(dir / "dangling.qv", "created").ok());
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.qv"));
    EXPECT_EQ(read(dir / "real" / "new.qv"), "created");
    EXPECT_EQ(followLinks(dir / "link2.qv"), dir / "real/target.qv");
}

// Links that end in a loop (two links naming each other, a link naming
// itself) are refused and stay links; no temporary file is left.
TEST_F(AtomicWriteTest, RefusesALoopOfLinks)
{
    fs::create_symlink("b.qv", dir / "a.qv");
    fs::create_symlink("a.qv", dir / "b.qv");
    fs::create_symlink("self.qv", dir / "self.qv");
    for (const char* name : {"a.qv", "b.qv", "self.qv"}) {
        EXPECT_EQ(writeFileAtomically(dir / name, "new").systemError, ELOOP) << name;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / name))) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(AtomicWriteTest, LeftoversOfInterruptedWritesAreRemovedAtTheNextWrite)
{
    // Left by an earlier process with this process's id (older than this
    // process), and by a process that no longer exists (no process id
    // reaches INT_MAX).
    const std::string self = ".zelgraph-" + std::to_string(::getpid()) + "-a.qv.Ab12Cd";
    const std::string gone = ".zelgraph-" + std::to_string(INT_MAX) + "-b.qv.Xy34Zw";
    // Kept: a live process's write in progress (pid 1 always exists), and
    // files that are not ours.
    const std::string live = ".zelgraph-1-c.qv.Qw56Er";
    for (const std::string& name : {self, gone, live, std::string(".zelgraph-notes"), std::string(".a.qv.Zz99Yy")})
        write(dir / name, std::string(1000, 'x'));
    fs::last_write_time(dir / self, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(writeFileAtomically(dir / "a.qv", "new").ok());
    EXPECT_EQ(entries(), (std::vector<std::string>{".a.qv.Zz99Yy", live, ".zelgraph-notes", "a.qv"}));
}

// The recovery file is written on a thread of its own while the user may
// save or export into the same folder: no write removes another's
// temporary file on its way.
TEST_F(AtomicWriteTest, WritesFromTwoThreadsIntoOneFolderAllSucceed)
{
    std::atomic<int> failures = 0;
    const auto writeMany = [&](const std::string& name) {
        for (int i = 0; i < 300; ++i)
            if (!writeFileAtomically(dir / name, std::string(2000, 'a' + i % 26)).ok()) ++failures;
    };
    std::thread other(writeMany, "temp.qv");
    writeMany("saved.qv");
    other.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"saved.qv", "temp.qv"}));
}

TEST_F(AtomicWriteTest, FailuresKeepTheOldFileAndLeaveNoTemporary)
{
    EXPECT_EQ(writeFileAtomically(dir / "missing" / "a.qv", "x").systemError, ENOENT);
    // The target is a folder: the rename fails, the folder stays.
    fs::create_directory(dir / "folder.qv");
    write(dir / "folder.qv" / "inside", "kept");
    EXPECT_FALSE(writeFileAtomically(dir / "folder.qv", "x").ok());
    EXPECT_EQ(read(dir / "folder.qv" / "inside"), "kept");
    EXPECT_EQ(entries(), std::vector<std::string>{"folder.qv"});
}

// Runs `body` in a child process with a file-size limit of `limit` bytes
// (ulimit -f); the child's wait status.
template <typename Body>
int underFileSizeLimit(rlim_t limit, Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = limit;
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Past a file-size limit the write fails like a full disk: EFBIG, the old
// file as it was, no temporary left. Without the signal ignored the
// process would be killed by SIGXFSZ in the middle of the write.
TEST_F(AtomicWriteTest, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile)
{
    write(dir / "old.bmp", "old");
    const std::string big(64 * 1024, 'x');
    struct Case {
        const char* name;
        rlim_t limit;
        std::string bytes;
    };
    const Case cases[] = {
        {"old.bmp", 4096, big},  // a part fits: a short write, then EFBIG
        {"new.bmp", 4096, big},
        {"new.bmp", 0, "tiny"},  // nothing may be written at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
        const int status = underFileSizeLimit(c.limit, [&] {
            ignoreFileSizeSignal();
            return writeFileAtomically(dir / c.name, c.bytes).systemError == EFBIG ? 0 : 1;
        });
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(read(dir / "old.bmp"), "old");
        EXPECT_EQ(entries(), std::vector<std::string>{"old.bmp"});
    }
    // Without the limit the same write succeeds.
    ASSERT_TRUE(writeFileAtomically(dir / "old.bmp", big).ok());
    EXPECT_EQ(read(dir / "old.bmp"), big);
}

}  // namespace
