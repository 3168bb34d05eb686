#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "param_name.h"
#include "shell/tip_option.h"
#include "shell/tips_file.h"

using namespace zel;

namespace {

struct LineCase {
    const char* name;
    const char* text;
    QStringList lines;
};

class TipLineRules : public ::testing::TestWithParam<LineCase> {};

const LineCase kLineCases[] = {
    {"three lines ended by CR LF", "A\r\nB\r\nC\r\n", {"A", "B", "C"}},
    {"last line without an end", "A\r\nB\r\nC", {"A", "B", "C"}},
    {"CR alone ends a line", "A\rB\rC", {"A", "B", "C"}},
    {"LF alone does not", "A\nB\r\nC", {"A\nB", "C"}},
    {"a final CR adds no empty tip", "A\r", {"A"}},
    {"empty lines are tips", "A\r\n\r\nC\r\n", {"A", "", "C"}},
    {"CR CR LF is two ends", "A\r\r\nB", {"A", "", "B"}},
    {"two ends at the end give one empty tip", "A\r\n\r\n", {"A", ""}},
    {"nothing is trimmed", "  A \t\r\n B ", {"  A \t", " B "}},
    {"empty text", "", {}},
    {"only an end", "\r\n", {""}},
};

TEST_P(TipLineRules, SplitByTheLineRules)
{
    const LineCase& c = GetParam();
    const zel::TipLines lines = boundedTipLines(QString::fromUtf8(c.text));
    EXPECT_EQ(lines.tips, c.lines) << c.name;
    EXPECT_EQ(lines.tipsLeftOut, 0);
    EXPECT_EQ(lines.tipsCut, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TipLineRules, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return zel::testing::paramName(info.index, info.param.name); });

TEST(TipsText, Utf8WithOrWithoutAByteOrderMark)
{
    EXPECT_EQ(decodeTipsText(QByteArray("\xe4\xbd\xa0\xe5\xa5\xbd")), QStringLiteral("你好"));
    EXPECT_EQ(decodeTipsText(QByteArray("\xef\xbb\xbf\xe4\xbd\xa0")), QStringLiteral("你"));
}

TEST(TipsText, BytesThatAreNotUtf8ReadAsGb18030)
{
    // "你好，x^2" as an older Chinese system writes it.
    EXPECT_EQ(decodeTipsText(QByteArray("\xc4\xe3\xba\xc3\xa3\xac" "x^2")), QStringLiteral("你好，x^2"));
}

struct TipsFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString write(const char* name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

TEST_F(TipsFileTest, LoadsTheLinesOfAFile)
{
    const QString path = write("TIPOFDAY.TXT", "\xc4\xe3\xba\xc3\r\nB\r\n");
    const TipsReading reading = readTips(path);
    EXPECT_TRUE(reading.ok());
    EXPECT_EQ(reading.lines.tips, (QStringList{QStringLiteral("你好"), "B"}));
}

TEST_F(TipsFileTest, AnEmptyFileLoadsWithoutTips)
{
    const TipsReading reading = readTips(write("TIPOFDAY.TXT", ""));
    ASSERT_TRUE(reading.ok());
    EXPECT_TRUE(reading.lines.tips.isEmpty());
}

TEST_F(TipsFileTest, EachFailureHasItsOwnReason)
{
    using Problem = TipsReading::Problem;
    EXPECT_EQ(readTips(QString()).problem, Problem::Missing);
    EXPECT_EQ(readTips(dir.filePath("TIPOFDAY.TXT")).problem, Problem::Missing);
    EXPECT_EQ(readTips(dir.path()).problem, Problem::NotAFile);
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(readTips(fifo).problem, Problem::NotAFile);  // and does not wait for a writer
    EXPECT_EQ(readTips(write("big", QByteArray(kMaxTipsFileBytes + 1, 'x'))).problem, Problem::TooLarge);

    // Every reason but the missing file's says something else than "not found".
    for (Problem p : {Problem::NotAFile, Problem::TooLarge, Problem::Unreadable}) {
        EXPECT_FALSE(tipsProblemText(p).isEmpty());
        EXPECT_FALSE(tipsProblemText(p).contains(QStringLiteral("没有被找到")));
        EXPECT_TRUE(tipsProblemText(p).contains(QStringLiteral("TIPOFDAY.TXT")));
    }
    EXPECT_EQ(tipsProblemText(Problem::Missing), tipsFileMissingText());
}

// Damaged files that once took minutes and gigabytes: each is read in one
// pass into a bounded list, and the list says what it left out.
TEST_F(TipsFileTest, ADamagedFileIsReadBoundedAndSaysWhatWasCut)
{
    const qint64 limit = kMaxTipsFileBytes;
    // A file of nothing but line ends: as many tips as the cap, the rest counted.
    const TipsReading ends = readTips(write("cr", QByteArray(limit, '\r')));
    ASSERT_TRUE(ends.ok());
    EXPECT_EQ(ends.lines.tips.size(), kMaxTips);
    EXPECT_EQ(ends.lines.tipsLeftOut, limit - kMaxTips);
    EXPECT_TRUE(tipsCutNote(ends.lines).contains(QString::number(limit - kMaxTips)));

    // One line of the whole size: cut to the longest tip, and said so.
    const TipsReading line = readTips(write("line", QByteArray(limit, 'a')));
    ASSERT_TRUE(line.ok());
    ASSERT_EQ(line.lines.tips.size(), 1);
    EXPECT_EQ(line.lines.tips[0].size(), kMaxTipLength + 1);
    EXPECT_TRUE(line.lines.tips[0].endsWith(QChar(0x2026)));
    EXPECT_EQ(line.lines.tipsCut, 1);
    EXPECT_FALSE(tipsCutNote(line.lines).isEmpty());

    // A tip of exactly the longest length is kept whole, and nothing is said.
    const TipLines exact = boundedTipLines(QString(kMaxTipLength, QLatin1Char('b')) + "\r\nB");
    EXPECT_EQ(exact.tips, (QStringList{QString(kMaxTipLength, QLatin1Char('b')), "B"}));
    EXPECT_TRUE(tipsCutNote(exact).isEmpty());
}

TEST(TipsFileMissing, TheTextAsTheProgramShowsIt)
{
    EXPECT_EQ(tipsFileMissingText(),
              QStringLiteral("文件 TIPOFDAY.TXT 没有被找到。 \r\n\r\n请确认文件 TIPOFDAY.TXT 在当前文件夹下。 "));
}

TEST_F(TipsFileTest, TheOptionIsOnUnlessStoredAsZero)
{
    QSettings store(dir.filePath("zelgraph.ini"), QSettings::IniFormat);
    TipOption option(store);
    EXPECT_TRUE(option.showAtStartUp());  // absent
    option.store(false);
    EXPECT_EQ(store.value("Options/在启动时显示提示").toString(), "0");
    EXPECT_FALSE(option.showAtStartUp());
    option.store(true);
    EXPECT_EQ(store.value("Options/在启动时显示提示").toString(), "1");
    EXPECT_TRUE(option.showAtStartUp());
    store.setValue("Options/在启动时显示提示", "ja");  // no number: on
    EXPECT_TRUE(option.showAtStartUp());
    store.setValue("Options/在启动时显示提示", " 0 ");
    EXPECT_FALSE(option.showAtStartUp());
    // Written at once: another reader of the file sees it.
    option.store(false);
    QSettings again(dir.filePath("zelgraph.ini"), QSettings::IniFormat);
    EXPECT_EQ(again.value("Options/在启动时显示提示").toString(), "0");
}

}  // namespace
