#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "view_settings_printer.h"

namespace zel {
namespace {

namespace fs = std::filesystem;
using Box = SettingsModel::Box;

const char* const kDefaultsFile =
    "1\r\n0\r\n\"1\"\r\n\"1\"\r\n1\r\n1\r\n16744448\r\n\"1\"\r\n\"1\"\r\n16777215\r\n1\r\n1\r\n";

// A fresh folder per test, removed afterwards.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("zel_settings_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    fs::path file() const { return dir_ / kSettingsFileName; }

    void write(const std::string& contents) const
    {
        std::ofstream out(file(), std::ios::binary);
        out << contents;
    }

    std::string read() const
    {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

// The first `count` lines of a file whose twelve lines are all changed.
std::string changedLines(int count)
{
    const char* lines[] = {"0",         "255",  "\"3\"",   "\"2\"", "1",      "0",
                           "65280",     "\"4\"", "\"2\"",   "0",     "0",      "0"};
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(lines[i]) + "\r\n";
    return text;
}

TEST_F(SettingsFileTest, DefaultsAreWrittenAsTwelveCrLfLines)
{
    ASSERT_TRUE(saveSettings(ViewSettings{}, file()).ok);
    EXPECT_EQ(read(), kDefaultsFile);
    EXPECT_EQ(settingsFileText(ViewSettings{}), kDefaultsFile);
}

TEST_F(SettingsFileTest, RoundTripKeepsEveryField)
{
    SettingsModel m;
    m.setXyVisible(false);
    m.setXyColor(rgb(10, 20, 30));
    m.setWidthText(Box::Xy, "3");
    m.setWidthText(Box::Grid, "1.4");
    m.setStepText(Box::Xy, "1.2");
    m.setGridVisible(false);
    m.setGridColor(rgb(255, 0, 0));
    m.setBackColor(rgb(0, 0, 0));
    m.setShowFunc(false);
    m.setLabelTransparent(false);

    const SettingsSaveResult saved = saveSettings(m.settings(), file());
    ASSERT_TRUE(saved.ok) << saved.reason;
    EXPECT_TRUE(saved.reason.empty());

    SettingsModel loaded;
    const SettingsLoadResult result = loadSettings(loaded, file());
    EXPECT_TRUE(result.fileFound);
    EXPECT_EQ(result.valuesStored, 12);
    EXPECT_EQ(loaded.settings(), m.settings());
    EXPECT_EQ(loaded.widthPosition(Box::Grid), 1);
    EXPECT_EQ(loaded.stepPosition(Box::Xy), 2);
    EXPECT_FALSE(loaded.showNumberEnabled());
    EXPECT_FALSE(loaded.labelTransparentEnabled());
}

TEST_F(SettingsFileTest, SavingReplacesTheOldFileAndLeavesNoTemporary)
{
    write("old contents that are longer than the new ones ..................................................");
    ASSERT_TRUE(saveSettings(ViewSettings{}, file()).ok);
    EXPECT_EQ(read(), kDefaultsFile);
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(dir_)) entries.push_back(e.path().filename());
    EXPECT_EQ(entries, std::vector<fs::path>{kSettingsFileName});
}

TEST_F(SettingsFileTest, MissingFileKeepsDefaults)
{
    SettingsModel m;
    m.setStepText(Box::Xy, "3");  // loading starts from the defaults
    const SettingsLoadResult result = loadSettings(m, file());
    EXPECT_FALSE(result.fileFound);
    EXPECT_EQ(result.valuesStored, 0);
    EXPECT_EQ(m.settings(), ViewSettings{});
}

struct PartialCase {
    const char* name;
    std::string contents;
    int stored;  // lines of changedLines() expected to be taken
};

class PartialFile : public SettingsFileTest, public ::testing::WithParamInterface<PartialCase> {};

// Every field read before the failure keeps the file's value, every field
// after it its default.
TEST_P(PartialFile, LoadsWhatItCan)
{
    const PartialCase& c = GetParam();
    write(c.contents);
    SettingsModel m;
    const SettingsLoadResult result = loadSettings(m, file());
    EXPECT_EQ(result.valuesStored, c.stored);

    SettingsModel expected;
    std::istringstream lines(changedLines(c.stored));
    std::string line;
    for (int i = 0; i < c.stored && std::getline(lines, line); ++i) {
        line.pop_back();  // CR
        if (line.front() == '"') line = line.substr(1, line.size() - 2);
        ASSERT_TRUE(storeSettingsValue(expected, i, line));
    }
    EXPECT_EQ(m.settings(), expected.settings());
}

INSTANTIATE_TEST_SUITE_P(
    Files, PartialFile,
    ::testing::Values(PartialCase{"Complete", changedLines(12), 12},
                      PartialCase{"CutAfterLineSix", changedLines(6), 6},
                      PartialCase{"Empty", "", 0},
                      PartialCase{"FlagNotANumber", changedLines(4) + "yes\r\n" + changedLines(12).substr(0), 4},
                      PartialCase{"FlagOutOfRange", "2\r\n" + changedLines(12), 0},
                      PartialCase{"FlagWithFraction", changedLines(5) + "0.5\r\n", 5},
                      PartialCase{"ColourNegative", changedLines(1) + "-1\r\n", 1},
                      PartialCase{"ColourTooLarge", changedLines(9) + "16777216\r\n", 9},
                      PartialCase{"ColourWithTrailingGarbage", changedLines(6) + "12x\r\n", 6},
                      PartialCase{"EmptyLineAsFlag", changedLines(10) + "\r\n1\r\n", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, GarbageTextsAreClampedAsTyped)
{
    write("1\r\n0\r\n\"wide\"\r\n\"99\"\r\n1\r\n1\r\n0\r\n\"0\"\r\n\"\"\r\n0\r\n1\r\n1\r\n");
    SettingsModel m;
    EXPECT_EQ(loadSettings(m, file()).valuesStored, 12);
    EXPECT_EQ(m.settings().XyWidth, "1");
    EXPECT_EQ(m.settings().GridWidth, "1");
    EXPECT_EQ(m.settings().XyStep, "0.5");  // line 9 (empty) decides the step
    EXPECT_EQ(m.settings().GridStep, "0.5");
}

// The file keeps texts, not scroll-bar positions: loading starts from the
// default positions, so a fraction that rounds elsewhere ends on its position.
TEST_F(SettingsFileTest, FractionalWidthRoundsAgainstTheDefaultPosition)
{
    SettingsModel m;
    m.setWidthPosition(Box::Grid, 2);
    m.setWidthText(Box::Grid, "2.4");
    ASSERT_EQ(m.settings().GridWidth, "2.4");
    ASSERT_TRUE(saveSettings(m.settings(), file()).ok);

    SettingsModel loaded;
    loadSettings(loaded, file());
    EXPECT_EQ(loaded.settings().GridWidth, "2");
    EXPECT_EQ(loaded.widthPosition(Box::Grid), 2);
}

TEST_F(SettingsFileTest, LineNineDecidesTheStep)
{
    write("1\r\n0\r\n\"1\"\r\n\"3\"\r\n1\r\n1\r\n16744448\r\n\"1\"\r\n\"2\"\r\n16777215\r\n1\r\n1\r\n");
    SettingsModel m;
    loadSettings(m, file());
    EXPECT_EQ(m.settings().XyStep, "2");
    EXPECT_EQ(m.settings().GridStep, "2");
    EXPECT_EQ(m.stepPosition(Box::Xy), 4);
    EXPECT_EQ(m.stepPosition(Box::Grid), 4);
}

TEST_F(SettingsFileTest, AxesOffInTheFileKeepTickNumbersOff)
{
    write("0\r\n0\r\n\"1\"\r\n\"1\"\r\n1\r\n1\r\n0\r\n\"1\"\r\n\"1\"\r\n0\r\n0\r\n1\r\n");
    SettingsModel m;
    EXPECT_EQ(loadSettings(m, file()).valuesStored, 12);
    EXPECT_EQ(m.settings().ShowNumber, 0);
    EXPECT_FALSE(m.showNumberEnabled());
    EXPECT_FALSE(m.labelTransparentEnabled());
    EXPECT_EQ(m.settings().LabelTransparent, 1);
}

TEST(SettingsValues, Splitting)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(splitSettingsValues("1,2\r\n3\n4\r5"), (V{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(splitSettingsValues("  7 , \"a,b\" ,\"c\"x,d"), (V{"7", "a,b", "c", "d"}));
    EXPECT_EQ(splitSettingsValues("1\r\n\r\n2\r\n"), (V{"1", "", "2"}));
    EXPECT_EQ(splitSettingsValues("\"unclosed, text"), (V{"unclosed, text"}));
    EXPECT_EQ(splitSettingsValues(""), V{});
    EXPECT_EQ(splitSettingsValues("   "), V{});
}

TEST_F(SettingsFileTest, CommaSeparatedValuesAndUnquotedTexts)
{
    write("1,255,2,1.5,1\r\n1,0,3.5,\"1.5\",0,1,0\r\n");
    SettingsModel m;
    EXPECT_EQ(loadSettings(m, file()).valuesStored, 12);
    EXPECT_EQ(m.settings().XyColor, 255u);
    EXPECT_EQ(m.settings().XyWidth, "2");
    EXPECT_EQ(m.settings().GridWidth, "4");  // 3.5 rounds to the even 4
    EXPECT_EQ(m.settings().GridStep, "1.5");
    EXPECT_EQ(m.settings().BackColor, 0u);
    EXPECT_EQ(m.settings().ShowFunc, 1);
    EXPECT_EQ(m.settings().LabelTransparent, 0);
}

TEST_F(SettingsFileTest, ReadOnlyFolderFailsAndKeepsTheOldFile)
{
    write(kDefaultsFile);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    {
        // Root writes anyway; then there is nothing to test here.
        std::ofstream probe(dir_ / "probe", std::ios::binary);
        if (probe) GTEST_SKIP() << "this user can write into a read-only folder";
    }
    ViewSettings changed;
    changed.XyVisible = 0;
    const SettingsSaveResult result = saveSettings(changed, file());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(read(), kDefaultsFile);
}

TEST_F(SettingsFileTest, MissingFolderFails)
{
    const SettingsSaveResult result = saveSettings(ViewSettings{}, dir_ / "missing" / kSettingsFileName);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
}

TEST_F(SettingsFileTest, BareNameIsLookedUpInTheWorkingDirectory)
{
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    ViewSettings changed;
    changed.GridStep = changed.XyStep = "2";
    const bool ok = saveSettings(changed).ok;
    SettingsModel m;
    loadSettings(m);
    fs::current_path(before);
    EXPECT_TRUE(ok);
    EXPECT_EQ(m.settings().GridStep, "2");
    EXPECT_TRUE(fs::exists(file()));
}

}  // namespace
}  // namespace zel
