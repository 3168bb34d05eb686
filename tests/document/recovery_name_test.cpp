/*
 * These tests cover recovery file naming. recoveryFileName gives the name for an instance number,
 * and isRecoveryFileName and isRecoveryLockName accept only the exact forms. isRecoveryFile
 * decides whether a chosen path, after resolving "..", folder links and file links, names a
 * recovery file directly inside the working folder. nameInFolder gives the resolved name, or an
 * empty text when the path is outside the folder.
 */
#include <fstream>
#include "document/recovery_name.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace zel;
namespace fs = std::filesystem;

TEST(RecoveryName, NamesOfTheInstances)
{
    EXPECT_EQ(recoveryFileName(1), "temp.qv");
    EXPECT_EQ(recoveryFileName(2), "temp-2.qv");
    EXPECT_EQ(recoveryFileName(17), "temp-17.qv");

    for (const char* yes : {"temp.qv", "temp-2.qv", "temp-10.qv"}) EXPECT_TRUE(isRecoveryFileName(yes)) << yes;
    // The rejected names include instance 1 written with a number, zero, a leading zero, a missing
    // or non-digit number, extra suffixes, the wrong case, a prefix, and a number too large to be
    // an instance.
    for (const char* no : {"temp-1.qv", "temp-0.qv", "temp-02.qv", "temp-.qv", "temp-x.qv", "temp.qv.bak",
                           "TEMP.QV", "mytemp.qv", "temp-2.qvx", "temp-99999999999.qv"})
        EXPECT_FALSE(isRecoveryFileName(no)) << no;
}

TEST(RecoveryName, TheLocksBesideTheRecoveryFiles)
{
    for (const char* yes : {"temp.qv.lock", "temp-2.qv.lock", "temp-10.qv.lock"})
        EXPECT_TRUE(isRecoveryLockName(yes)) << yes;
    for (const char* no : {"temp.qv", ".lock", "temp.lock", "temp-1.qv.lock", "temp.qv.lock.lock", "temp.qv.LOCK",
                           "xtemp.qv.lock", ""})
        EXPECT_FALSE(isRecoveryLockName(no)) << no;
}

TEST(RecoveryName, AChosenPathIsARecoveryFileOnlyInTheWorkingFolder)
{
    std::random_device rd;
    // A random suffix keeps separate runs from sharing a folder.
    const fs::path root = fs::temp_directory_path() / ("zel_recovery_name_" + std::to_string(rd()));
    fs::create_directories(root / "work" / "sub");
    const fs::path work = root / "work";

    EXPECT_TRUE(isRecoveryFile(work / "temp.qv", work));
    // The ".." is resolved, so this path names a file in the working folder itself.
    EXPECT_TRUE(isRecoveryFile(work / "sub" / ".." / "temp-3.qv", work));
    // A file in a subfolder does not count, even with a recovery name.
    EXPECT_FALSE(isRecoveryFile(work / "sub" / "temp.qv", work));
    EXPECT_FALSE(isRecoveryFile(work / "drawing.qv", work));

    // Through a link to the folder, and a link that points at the file.
    fs::create_directory_symlink(work, root / "alias");
    EXPECT_TRUE(isRecoveryFile(root / "alias" / "temp.qv", work));
    { std::ofstream(work / "temp.qv") << "x"; }
    fs::create_symlink(work / "temp.qv", work / "sub" / "innocent.qv");
    // A link counts by its target, whatever name the link itself has.
    EXPECT_TRUE(isRecoveryFile(work / "sub" / "innocent.qv", work));

    // A link whose target does not exist yet: a write through it would
    // create the target, so the target's name is what counts.
    fs::create_symlink(work / "temp-2.qv", work / "sub" / "dangling.qv");
    EXPECT_TRUE(isRecoveryFile(work / "sub" / "dangling.qv", work));
    EXPECT_EQ(nameInFolder(work / "sub" / "dangling.qv", work), "temp-2.qv");
    EXPECT_EQ(nameInFolder(work / "sub" / "x.bmp", work / "sub"), "x.bmp");
    // A path outside the given folder gives an empty name.
    EXPECT_EQ(nameInFolder(work / "sub" / "x.bmp", work), "");
    fs::remove_all(root);
}
