/*
 * These tests cover RecoveryFile, which gives each running instance its own file in a folder. An
 * instance takes the lowest free instance number, keeps a .lock file beside its file, and removes
 * only its own file. A lock whose process is gone is taken over, and that instance's leftover file
 * is offered through holdsDrawing. Writes are counted, and a failed write sets failing until a
 * later write succeeds. Each test runs in its own temporary folder, which is created in SetUp and
 * removed in TearDown.
 */
#include "document/recovery_file.h"

#include <QString>
#include <QSysInfo>
#include <climits>
#include <fstream>
#include <gtest/gtest.h>

#include "document/document_file.h"
#include "document/drawing_document.h"
#include "document/item_table.h"
#include "document/point_row.h"

using namespace zel;
namespace fs = std::filesystem;

namespace {

struct RecoveryFileTest : ::testing::Test {
    fs::path dir;
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string. Its data
        // is changed before it becomes dir.
        std::string pattern = (fs::temp_directory_path() / "zel_recovery_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    // The file is written in binary mode, so the bytes land exactly as given.
    void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
};

TEST_F(RecoveryFileTest, EachRunningInstanceHasItsOwnFile)
{
    // The first instance is held by a pointer so that it can be ended partway through the test,
    // which frees instance number 1.
    auto first = std::make_unique<RecoveryFile>(dir);
    RecoveryFile second(dir), third(dir);
    EXPECT_EQ(first->path(), dir / "temp.qv");
    EXPECT_EQ(second.path(), dir / "temp-2.qv");
    EXPECT_EQ(third.instance(), 3);
    EXPECT_TRUE(first->locked() && second.locked() && third.locked());
    EXPECT_TRUE(fs::exists(dir / "temp.qv.lock"));

    // Each one deletes only its own file.
    ItemTable empty;
    ASSERT_TRUE(first->write(empty).ok());
    ASSERT_TRUE(second.write(empty).ok());
    second.remove();
    EXPECT_TRUE(fs::exists(dir / "temp.qv"));
    EXPECT_FALSE(fs::exists(dir / "temp-2.qv"));

    // When the first one ends, its name is free for the next start.
    first.reset();
    RecoveryFile next(dir);
    EXPECT_EQ(next.instance(), 1);
}

// A file left by a crashed run: its lock names a process that is gone.
TEST_F(RecoveryFileTest, AStaleLockIsTakenOverAndItsFileOffered)
{
    write(dir / "temp.qv", std::string(200, 'x'));
    // The lock's lines give a process number (INT_MAX here), the program name and this machine's
    // host name.
    write(dir / "temp.qv.lock",
          std::to_string(INT_MAX) + "\nZelgraph\n" + QSysInfo::machineHostName().toStdString() + "\n");
    RecoveryFile recovery(dir);
    EXPECT_EQ(recovery.instance(), 1);
    EXPECT_TRUE(recovery.locked());
    // The 200-byte file left under the stale lock is offered for recovery.
    EXPECT_TRUE(recovery.holdsDrawing());

    // A live instance's file is never offered to another one.
    RecoveryFile other(dir);
    EXPECT_EQ(other.instance(), 2);
    // A second instance takes the next number and has no file of its own to offer.
    EXPECT_FALSE(other.holdsDrawing());
}

TEST_F(RecoveryFileTest, WritesAreCountedAndFailuresKept)
{
    RecoveryFile recovery(dir);
    ItemTable empty;
    EXPECT_TRUE(recovery.write(empty).ok());
    EXPECT_FALSE(recovery.failing());
    fs::remove(dir / "temp.qv");
    // A folder where the file should be makes the write fail. The failed write is still counted,
    // which is why writes() reaches 3.
    fs::create_directory(dir / "temp.qv");  // a folder where the file should be
    EXPECT_FALSE(recovery.write(empty).ok());
    EXPECT_TRUE(recovery.failing());
    fs::remove(dir / "temp.qv");
    EXPECT_TRUE(recovery.write(empty).ok());
    EXPECT_FALSE(recovery.failing());
    EXPECT_EQ(recovery.writes(), 3);
}

TEST_F(RecoveryFileTest, APointSurvivesTheRecoveryFile)
{
    DrawingDocument document;
    const PointCheck check = checkPoint({"pi/3", "sqr(2)", "", false, 0}, nextPointLabel(document.table()));
    RowValues row = document.newRow();
    writePointRow(row, *check.parameters, false, 0x0000ff, 1);
    ASSERT_TRUE(document.add(row));

    RecoveryFile recovery(dir);
    ASSERT_TRUE(recovery.write(document.table()).ok());
    EXPECT_TRUE(recovery.holdsDrawing());
    ItemTable recovered;
    // The recovery file is read as an ordinary document, and the point must keep its label, typed
    // text and values.
    ASSERT_TRUE(loadDocument(recovery.path(), recovered).ok());
    ASSERT_EQ(recovered.count(), 1);
    const PointItem point(recovered, 1);
    EXPECT_TRUE(point.isPoint());
    EXPECT_EQ(point.label(), "A");
    EXPECT_EQ(point.xText(), "pi/3");
    EXPECT_EQ(*point.y(), check.parameters->y);
    EXPECT_EQ(recovered.lines(), document.lines());
}

}  // namespace
