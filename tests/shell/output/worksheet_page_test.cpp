// The worksheet page, read back with poppler's tools: searchable Chinese
// text with embedded fonts, a vector picture at its scale, one A4 page.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <iterator>
#include <sstream>

#include "document/function_row.h"
#include "pdf_probe.h"
#include "shell/output/worksheet_page.h"

namespace zel {
namespace {

using namespace zel::testing;

constexpr double kPointsPerCm = 72 / 2.54;

// The words of the x axis's tick numbers: the row of single-digit numbers
// (1 to 9) that holds the most of them, by their value.
std::map<int, PdfWord> xAxisNumbers(const std::vector<PdfWord>& words)
{
    std::map<long, std::map<int, PdfWord>> rows;
    for (const PdfWord& w : words)
        if (w.text.size() == 1 && w.text[0] >= '1' && w.text[0] <= '9')
            rows[std::lround(w.yMin * 10)][w.text[0] - '0'] = w;
    std::map<int, PdfWord> best;
    for (const auto& [y, row] : rows)
        if (row.size() > best.size()) best = row;
    return best;
}

// Points of paper between neighbouring tick numbers of the x axis, from the
// two farthest apart.
double tickSpacing(const std::vector<PdfWord>& words)
{
    const std::map<int, PdfWord> numbers = xAxisNumbers(words);
    if (numbers.size() < 2) return 0;
    const auto& [first, a] = *numbers.begin();
    const auto& [last, b] = *numbers.rbegin();
    return (b.xMin - a.xMin) / (last - first);
}

struct WorksheetPageTest : ::testing::Test {
    QTemporaryDir dir;
    WorksheetSource source;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(havePopplerTools()) << "poppler-utils (pdftotext, pdffonts, pdfimages, pdftohtml) are needed";
        parseFunction(source.table, 1, 0, 255.0f, 2, "----", "----", "----", "----", 1.0f, "x^2-1");
        source.table.appendItemLine();
        parseFunction(source.table, 2, 0, 16711680.0f, 2, "----", "----", "----", "----", 1.0f, "sin(x)");
        source.table.appendItemLine();
        source.title = QStringLiteral("二次函数的图像与性质");
        source.surface = QSize(640, 480);
    }
    QString write(const char* name)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        UninterruptedPass pass;
        const PictureWriteResult result = writeWorksheet(path, source, pass);
        EXPECT_TRUE(result.ok()) << result.error;
        return path;
    }
};

TEST_F(WorksheetPageTest, OneA4PageOfSearchableChineseTextWithEmbeddedFontsAndNoRaster)
{
    source.detailRows = {1};
    const QString path = write("sheet.pdf");
    const std::string info = commandOutput("pdfinfo " + quoted(path));
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

    const std::string text = withoutBlanks(pdfText(path));
    for (const char* expected : {"二次函数的图像与性质", "图中的函数与图形", "① y = x² - 1", "② y = sin(x)", "零点",
                                 "极小值点", "(0, -1)", "(-1, 0)", "(1, 0)"})
        EXPECT_NE(text.find(withoutBlanks(expected)), std::string::npos) << expected << " not found in:\n" << text;
    // Only the chosen function's points are tabled.
    EXPECT_EQ(text.find("②\n"), std::string::npos);

    const std::vector<std::string> fonts = pdfFontLines(path);
    ASSERT_FALSE(fonts.empty());
    for (const std::string& line : fonts) {
        std::istringstream fields(line);
        std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
        ASSERT_GE(f.size(), 7u) << line;
        EXPECT_EQ(f[f.size() - 5], "yes") << "not embedded: " << line;
        EXPECT_EQ(f[f.size() - 3], "yes") << "no Unicode map: " << line;
    }
    EXPECT_EQ(pdfImageCount(path), 0);
}

// At actual size a centimetre of the grid is a centimetre on paper; the
// picture's text is at least 8 pt either way.
TEST_F(WorksheetPageTest, ThePictureAtActualSizeOrFittedWithReadableText)
{
    const struct {
        PrintScale scale;
        QSize surface;
        double cm;  // expected tick spacing, centimetres (0: below 1)
    } cases[] = {
        {PrintScale::ActualSize, {640, 480}, 1.0},
        {PrintScale::ActualSize, {1600, 1000}, 1.0},  // cut to the page
        {PrintScale::FitPage, {640, 480}, 1.0},       // fits: never enlarged
        {PrintScale::FitPage, {1600, 1000}, 0},       // shrunk
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surface.width());
        source.scale = c.scale;
        source.surface = c.surface;
        const QString path = write("scaled.pdf");
        const double spacing = tickSpacing(pdfWords(path));
        if (c.cm > 0) {
            EXPECT_NEAR(spacing, c.cm * kPointsPerCm, 0.01 * kPointsPerCm);  // ± 0.1 mm
        } else {
            EXPECT_GT(spacing, 0.3 * kPointsPerCm);
            EXPECT_LT(spacing, 0.7 * kPointsPerCm);
        }
        const std::vector<int> sizes = pdfTextSizes(path);
        ASSERT_FALSE(sizes.empty());
        EXPECT_GE(*std::min_element(sizes.begin(), sizes.end()), 8);
    }
}

TEST_F(WorksheetPageTest, AFailedWriteNamesTheFileAndLeavesNothing)
{
    const QString path = dir.filePath("missing/sheet.pdf");
    UninterruptedPass pass;
    const PictureWriteResult result = writeWorksheet(path, source, pass);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("sheet.pdf"), std::string::npos) << result.error;
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace zel
