/*
 * Tests how helper programs are found on a colon-separated search path and how data files are
 * found. Each test builds folders in a temporary directory and places small shell scripts in them,
 * with or without the owner's execute bit. It then checks the full path that findFirstProgram or
 * programDataFile returns. The order of a program list decides the match before the order of the
 * folders does, and an empty result means nothing was found.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "shell/program_lookup.h"

using namespace zel;

namespace {

// Each test gets a fresh temporary directory, so files placed by one test never show up in
// another.
struct ProgramLookupTest : ::testing::Test {
    QTemporaryDir dir;
    // mkpath makes any missing parent folders, so a nested name such as "prefix/bin" works in one
    // call, and the returned path is ready to use as a search-path entry.
    QString folder(const char* name)
    {
        QDir(dir.path()).mkpath(QString::fromLatin1(name));
        return dir.filePath(QString::fromLatin1(name));
    }
    // Writes a two-byte-line shell script and returns its full file name, which the tests compare
    // against the lookup result. With executable false, only read and write are set for the owner,
    // so the lookup must pass the file over.
    static QString place(const QString& folder, const char* name, bool executable = true)
    {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    : QFile::ReadOwner | QFile::WriteOwner);
        return f.fileName();
    }
};

TEST_F(ProgramLookupTest, TheFirstNameOfTheListWinsOverTheFolderOrder)
{
    const QString a = folder("a"), b = folder("b");
    place(a, "xcalc");
    const QString kcalc = place(b, "kcalc");
    // Folder a is searched first and holds xcalc, yet kcalc comes earlier in calculatorPrograms,
    // so b's kcalc is returned.
    EXPECT_EQ(findFirstProgram(calculatorPrograms(), a + ":" + b), kcalc);
}

TEST_F(ProgramLookupTest, TheFirstFolderHoldingTheNameWins)
{
    const QString a = folder("a"), b = folder("b");
    const QString first = place(a, "hardinfo");
    place(b, "hardinfo");
    // The empty entry between the two colons adds no folder, and a's copy wins because a comes
    // before b.
    EXPECT_EQ(findFirstProgram(systemInformationPrograms(), a + "::" + b), first);
}

TEST_F(ProgramLookupTest, FilesThatCannotRunAndFoldersAreSkipped)
{
    const QString a = folder("a");
    place(a, "gnome-calculator", false);
    // A folder named like a program on the list is not a program either, so after this and the
    // non-executable gnome-calculator, xcalc is the first usable match.
    QDir(a).mkdir("kcalc");
    const QString xcalc = place(a, "xcalc");
    EXPECT_EQ(findFirstProgram(calculatorPrograms(), a), xcalc);
}

TEST_F(ProgramLookupTest, AnEmptyPathOrNoMatchFindsNothing)
{
    const QString a = folder("a");
    place(a, "galculator");
    EXPECT_EQ(findFirstProgram(calculatorPrograms(), QString()), QString());
    // ":" splits into two empty entries and neither names a folder, so nothing is found, just as
    // with an empty path.
    EXPECT_EQ(findFirstProgram(calculatorPrograms(), ":"), QString());
    // galculator exists in a but is not on the system information list.
    EXPECT_EQ(findFirstProgram(systemInformationPrograms(), a), QString());
}

TEST(ProgramLists, InTheirOrder)
{
    EXPECT_EQ(calculatorPrograms(),
              (QStringList{"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}));
    EXPECT_EQ(systemInformationPrograms(), (QStringList{"hardinfo", "gnome-system-monitor", "ksysguard"}));
}

// Beside the program in a build, in share/zelgraph once installed.
TEST_F(ProgramLookupTest, DataFilesBesideTheProgramOrInItsShareFolder)
{
    const QString bin = folder("prefix/bin");
    const QString share = folder("prefix/share/zelgraph");
    // With no copy in either place, the path beside the program is returned even though no file
    // exists there.
    EXPECT_EQ(programDataFile("TIPOFDAY.TXT", bin), QDir(bin).filePath("TIPOFDAY.TXT"));  // neither: beside
    const QString installed = place(share, "TIPOFDAY.TXT");
    EXPECT_EQ(programDataFile("TIPOFDAY.TXT", bin), installed);
    // Once both copies exist, the one beside the program wins over the installed one.
    const QString beside = place(bin, "TIPOFDAY.TXT");
    EXPECT_EQ(programDataFile("TIPOFDAY.TXT", bin), beside);
}

}  // namespace
