#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

class TipLines : public ::testing::TestWithParam<LineCase> {};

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

TEST_P(TipLines, SplitByTheLineRules)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(splitTipLines(QString::fromUtf8(c.text)), c.lines) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, TipLines, ::testing::ValuesIn(kLineCases),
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
    EXPECT_EQ(LoadTips(path), (QStringList{QStringLiteral("你好"), "B"}));
}

TEST_F(TipsFileTest, AnEmptyFileLoadsWithoutTips)
{
    const std::optional<QStringList> tips = LoadTips(write("TIPOFDAY.TXT", ""));
    ASSERT_TRUE(tips);
    EXPECT_TRUE(tips->isEmpty());
}

TEST_F(TipsFileTest, NoPathNoFileOrAFolderFailsTheLoad)
{
    EXPECT_FALSE(LoadTips(QString()));
    EXPECT_FALSE(LoadTips(dir.filePath("TIPOFDAY.TXT")));
    EXPECT_FALSE(LoadTips(dir.path()));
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
