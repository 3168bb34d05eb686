/*
 * Checks the settings file. saveSettings writes twelve CRLF lines from a ViewSettings, and
 * loadSettings reads them into a SettingsModel that starts from the defaults and counts the values
 * it stored. A bad or missing line costs only its own field. Each fixture test gets its own folder
 * under the temp directory. Expected models are built by feeding the same lines through
 * storeSettingsValue, so the file's effect is compared with what the model does with the same
 * values.
 */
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

// What saveSettings writes for a default ViewSettings: numbers bare, texts in double quotes, each
// line ended by CR LF.
const char* const kDefaultsFile =
    "1\r\n0\r\n\"1\"\r\n\"1\"\r\n1\r\n1\r\n16744448\r\n\"1\"\r\n\"1\"\r\n16777215\r\n1\r\n1\r\n";

// A fresh folder per test, removed afterwards.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep folders apart when several test runs or tests
        // share the temp directory.
        dir_ = fs::temp_directory_path() /
               ("zel_settings_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        // Clears anything left by an earlier run that died before TearDown.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Restores write permission first, because ReadOnlyFolderFailsAndKeepsTheOldFile leaves
        // the folder without it, and remove_all could not delete the folder's contents otherwise.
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
    // Quoted entries are the text fields; the others are numbers written bare.
    const char* lines[] = {"0",         "255",  "\"3\"",   "\"2\"", "1",      "0",
                           "65280",     "\"4\"", "\"2\"",   "0",     "0",      "0"};
    std::string text;
    // Each line ends with CR LF, as the writer ends them; count may be anything from 0 to 12.
    for (int i = 0; i < count; ++i) text += std::string(lines[i]) + "\r\n";
    return text;
}

TEST_F(SettingsFileTest, DefaultsAreWrittenAsTwelveCrLfLines)
{
    // The saved file and the text that settingsFileText builds must match byte for byte.
    ASSERT_TRUE(saveSettings(ViewSettings{}, file()).ok);
    EXPECT_EQ(read(), kDefaultsFile);
    EXPECT_EQ(settingsFileText(ViewSettings{}), kDefaultsFile);
}

// The π option is the program's own: the file keeps its twelve lines, and
// loading a file leaves the option as it was.
TEST_F(SettingsFileTest, ThePiOptionIsNotInTheFile)
{
    ViewSettings pi;
    pi.XPiUnits = 1;
    EXPECT_EQ(settingsFileText(pi), kDefaultsFile);
    ASSERT_TRUE(saveSettings(pi, file()).ok);
    SettingsModel m;
    m.setXPiUnits(true);
    loadSettings(m, file());
    // Loading leaves the option at whatever the model held, whether true or false.
    EXPECT_EQ(m.settings().XPiUnits, 1);
    m.setXPiUnits(false);
    loadSettings(m, file());
    EXPECT_EQ(m.settings().XPiUnits, 0);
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
    // All twelve lines were stored; the positions and enabled states below follow from the loaded
    // texts and flags.
    EXPECT_EQ(result.valuesStored, 12);
    EXPECT_EQ(loaded.settings(), m.settings());
    EXPECT_EQ(loaded.widthPosition(Box::Grid), 1);
    EXPECT_EQ(loaded.stepPosition(Box::Xy), 2);
    EXPECT_FALSE(loaded.showNumberEnabled());
    EXPECT_FALSE(loaded.labelTransparentEnabled());
}

TEST_F(SettingsFileTest, SavingReplacesTheOldFileAndLeavesNoTemporary)
{
    // The old contents are longer than the new ones, which checks that the new file is not written
    // over the old bytes and left with a tail.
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
    // Even the changed step is back at its default, though no value was stored.
    EXPECT_EQ(m.settings(), ViewSettings{});
}

// The model after storing the first `count` lines of changedLines(), each
// except line `skipped` (1-based; 0 skips none).
SettingsModel changedModel(int count, int skipped = 0)
{
    // Builds the expected model by storing each value the way loading should, without going
    // through a file.
    SettingsModel m;
    std::istringstream lines(changedLines(count));
    std::string line;
    for (int i = 0; i < count && std::getline(lines, line); ++i) {
        // Drops the CR that getline leaves in place before each LF.
        line.pop_back();  // CR
        // Strips the surrounding quotes from text lines, so "3" becomes 3.
        if (line.front() == '"') line = line.substr(1, line.size() - 2);
        // The skipped field keeps its default, as a damaged line should.
        if (i + 1 == skipped) continue;
        EXPECT_TRUE(storeSettingsValue(m, i, line));
    }
    return m;
}

TEST_F(SettingsFileTest, ShortFilesKeepTheDefaultsOfTheMissingLines)
{
    for (int count : {0, 1, 6, 11, 12}) {
        SCOPED_TRACE(count);
        write(changedLines(count));
        SettingsModel m;
        // Each present line is stored, and the fields of the absent lines stay at their defaults.
        EXPECT_EQ(loadSettings(m, file()).valuesStored, count);
        EXPECT_EQ(m.settings(), changedModel(count).settings());
    }
}

struct BadLineCase {
    const char* name;
    int line;  // 1-based
    std::string text;
};

class BadLine : public SettingsFileTest, public ::testing::WithParamInterface<BadLineCase> {};

// A damaged line costs its own field and nothing else: the field keeps its
// default, every other line keeps the file's value.
TEST_P(BadLine, CostsOnlyItsOwnField)
{
    const BadLineCase& c = GetParam();
    std::istringstream in(changedLines(12));
    std::string contents, line;
    // The replacement keeps its CR and LF, so the file still has twelve lines and the later lines
    // stay in place.
    for (int i = 1; std::getline(in, line); ++i) contents += (i == c.line ? c.text + "\r" : line) + "\n";
    write(contents);
    SettingsModel m;
    // Eleven of twelve values are stored: only the damaged line was refused.
    EXPECT_EQ(loadSettings(m, file()).valuesStored, 11);
    EXPECT_EQ(m.settings(), changedModel(12, c.line).settings());
}

// Each case's name becomes the name of its instance; the names use only letters, which GoogleTest
// accepts in test names.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLine,
    ::testing::Values(BadLineCase{"FlagNotANumber", 5, "yes"}, BadLineCase{"FlagOutOfRange", 1, "2"},
                      BadLineCase{"FlagWithFraction", 6, "0.5"}, BadLineCase{"ColourNegative", 2, "-1"},
                      BadLineCase{"ColourTooLarge", 10, "16777216"},
                      BadLineCase{"ColourWithTrailingGarbage", 7, "12x"},
                      BadLineCase{"EmptyLineAsFlag", 11, ""},
                      BadLineCase{"QuotedWordAndCommaInAColour", 2, "\"red\",0\""}),
    [](const auto& info) { return std::string(info.param.name); });

// What an old writer made of 1",0 typed into a step box: the line holds two
// values, the first one is taken and the rest of the line cannot shift the
// lines after it.
TEST_F(SettingsFileTest, ACommaInsideALineCannotShiftTheLinesAfterIt)
{
    std::string contents = changedLines(12);
    const std::string step = "\"2\"\r\n";
    contents.replace(contents.find(step), step.size(), "\"1\",0\"\r\n");  // line 4
    write(contents);
    SettingsModel m;
    // Twelve values are stored, not thirteen: the trailing ,0" never becomes a line of its own.
    EXPECT_EQ(loadSettings(m, file()).valuesStored, 12);
    SettingsModel expected = changedModel(12);
    EXPECT_EQ(m.settings(), expected.settings()) << "line 9 decides the step; every later line is read";
}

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
    // 2.4 rounds to 2, so the loaded text is the rounded number and the position is 2 again.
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

TEST(SettingsValues, OneValuePerLine)
{
    using V = std::vector<std::string>;
    // CR LF, LF and a lone CR each end a line, and only the first comma-separated value of a line
    // is kept.
    EXPECT_EQ(settingsLineValues("1,2\r\n3\n4\r5"), (V{"1", "3", "4", "5"}));
    // Spaces around a value are trimmed, a quoted value keeps its comma, and text after a closing
    // quote is dropped.
    EXPECT_EQ(settingsLineValues("  7 , 8\n \"a,b\" ,\"c\"x\n\"c\"x,d"), (V{"7", "a,b", "c"}));
    EXPECT_EQ(settingsLineValues("1\r\n\r\n2\r\n"), (V{"1", "", "2"}));
    EXPECT_EQ(settingsLineValues("\"unclosed, text"), (V{"unclosed, text"}));
    EXPECT_EQ(settingsLineValues(""), V{});
    // Empty input gives no values, but a line of spaces gives one empty value.
    EXPECT_EQ(settingsLineValues("   "), V{""});
}

TEST_F(SettingsFileTest, UnquotedTextsAreTakenAsNumbers)
{
    write("1\r\n255\r\n2\r\n1.5\r\n1\r\n1\r\n0\r\n3.5\r\n1.5\r\n0\r\n1\r\n0\r\n");
    SettingsModel m;
    EXPECT_EQ(loadSettings(m, file()).valuesStored, 12);
    EXPECT_EQ(m.settings().XyColor, 255u);
    EXPECT_EQ(m.settings().XyWidth, "2");
    EXPECT_EQ(m.settings().GridWidth, "4");  // 3.5 rounds to the even 4
    EXPECT_EQ(m.settings().GridStep, "1.5");
    EXPECT_EQ(m.settings().BackColor, 0u);
    EXPECT_EQ(m.settings().LabelTransparent, 0);
}

// No text field can break the file: the writer refuses a text that would
// not read back as itself and leaves the old file alone.
TEST_F(SettingsFileTest, TextsThatWouldBreakTheFileAreRefused)
{
    write(kDefaultsFile);
    // A quote with a comma, a comma, a line break and a lone quote: each would split a line or
    // leave its quotes unbalanced.
    for (const char* bad : {"1\",0", "1,5", "2\r\n0", "\""}) {
        SCOPED_TRACE(bad);
        ViewSettings s;
        s.GridWidth = bad;
        const SettingsSaveResult result = saveSettings(s, file());
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(read(), kDefaultsFile);
    }
    // Texts the model made of such typing are numbers and are written.
    SettingsModel m;
    m.setStepText(Box::Xy, "1\",0");
    m.setWidthText(Box::Grid, "3,5");
    ASSERT_TRUE(saveSettings(m.settings(), file()).ok);
    SettingsModel loaded;
    EXPECT_EQ(loadSettings(loaded, file()).valuesStored, 12);
    EXPECT_EQ(loaded.settings(), m.settings());
}

TEST_F(SettingsFileTest, ReadOnlyFolderFailsAndKeepsTheOldFile)
{
    write(kDefaultsFile);
    // Read and execute only, so no file can be created in the folder.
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
    // The parent folder does not exist, so the save cannot create its file.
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
    // Called without a path, saveSettings and loadSettings use kSettingsFileName relative to the
    // working directory.
    const bool ok = saveSettings(changed).ok;
    SettingsModel m;
    loadSettings(m);
    // The working directory is restored before any check, so a failure does not leave it inside
    // the folder that TearDown deletes.
    fs::current_path(before);
    EXPECT_TRUE(ok);
    EXPECT_EQ(m.settings().GridStep, "2");
    EXPECT_TRUE(fs::exists(file()));
}

}  // namespace
}  // namespace zel
