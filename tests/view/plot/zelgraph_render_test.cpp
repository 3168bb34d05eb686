// Runs zelgraph-render on a small document holding an item of every kind.
#include <gtest/gtest.h>

#include "command_run.h"

#include <QImage>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

#include "document/document_file.h"
#include "document/function_row.h"
#include "document/typed_item.h"
#include "plot_items.h"
#include "settings/settings_file.h"
#include "settings/view_settings.h"
#include "view/plot/view_transform.h"

using namespace zel;
using namespace zel::testing;
namespace fs = std::filesystem;

namespace {

const Rgb kPolylineColor = rgb(200, 0, 200);
const Rgb kCircleColor = rgb(0, 160, 0);

struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr
};

 // `limits` runs in the shell first (ulimit and the like).
Outcome run(const fs::path& cwd, const std::string& args, const std::string& limits = "true")
{
    const zel::testing::CommandRun r = zel::testing::runCommand(
        "cd '" + cwd.string() + "' && " + limits + " && timeout 60 '" + std::string(ZELGRAPH_RENDER) + "' " + args + " 2>&1");
    return {r.status, r.out};
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int countPixels(const QImage& image, Rgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (rgb(qRed(p), qGreen(p), qBlue(p)) == color) ++n;
        }
    return n;
}

Rgb pixelAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

class ZelgraphRender : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override
    {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("zel_render_test_" + std::to_string(rd()));
        fs::create_directories(folder);
        ItemTable table;
        int row = 1;
        for (const char* expression : {"x", "2", "x^2", "sinx"}) {
            parseFunction(table, row, 0, static_cast<float>(rgb(255, 0, 0)), 1, "----", "----", "", "", 1.0f,
                      expression);
            ASSERT_EQ(table.used(row), 1) << expression;
            table.appendItemLine();
            ++row;
        }
        addConic(table, {ItemKind::Circle, 1, 1, 1}, kCircleColor, 3);
        addConic(table, {ItemKind::Ellipse, 2, 1, 0, -1, -1});
        addConic(table, {ItemKind::HyperbolaX, 1, 1, 0, 0, 0, 1});
        addConic(table, {ItemKind::HyperbolaY, 1, 1});
        addConic(table, {ItemKind::ParabolaX, 0, 0, 1, 0, 0, 1});
        addConic(table, {ItemKind::ParabolaY, 0, 0, -1, 0, 0, 1});
        addPolyline(table, {{-3, -2}, {-1, 2}, {1, -2}}, kPolylineColor, 3);
        ASSERT_TRUE(saveDocument(table, folder / "every.qv").ok());
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

}  // namespace

TEST_F(ZelgraphRender, BitmapAndPngHaveTheSizeAndShowTheItems)
{
    for (const char* name : {"out.bmp", "out.png"}) {
        SCOPED_TRACE(name);
        const Outcome r = run(folder, std::string("every.qv ") + name + " --size 320x240");
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string bytes = readFile(folder / name);
        if (std::string(name) == "out.bmp")
            EXPECT_EQ(bytes.substr(0, 2), "BM");
        else
            EXPECT_EQ(bytes.substr(1, 3), "PNG");
        const QImage image(QString::fromStdString((folder / name).string()));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), 320);
        EXPECT_EQ(image.height(), 240);
        EXPECT_GT(countPixels(image, kPolylineColor), 20);
        EXPECT_GT(countPixels(image, kCircleColor), 20);
    }
}

TEST_F(ZelgraphRender, DefaultSizeIs800By600)
{
    ASSERT_EQ(run(folder, "every.qv out.png").status, 0);
    const QImage image(QString::fromStdString((folder / "out.png").string()));
    EXPECT_EQ(image.size(), QSize(800, 600));
}

TEST_F(ZelgraphRender, SvgHoldsTheCurvesAsPaths)
{
    const Outcome r = run(folder, "every.qv out.svg --size 320x240");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string svg = readFile(folder / "out.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 320 240\""), std::string::npos);
    // A curve is one path of many segments, not one element per segment.
    std::size_t paths = 0, longest = 0;
    for (auto at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1)) {
        ++paths;
        const std::string element = svg.substr(at, svg.find('>', at) - at);
        longest = std::max<std::size_t>(longest, std::count(element.begin(), element.end(), 'L'));
    }
    EXPECT_GE(paths, 10u);
    EXPECT_GE(longest, 50u);
    EXPECT_NE(svg.find("#c800c8"), std::string::npos);  // the polyline's colour
}

TEST_F(ZelgraphRender, SettingsFromTheWorkingFolderOrTheGivenFile)
{
    ViewSettings dark;
    dark.BackColor = rgb(0, 0, 64);
    std::ofstream(folder / "BckGrnd.ini", std::ios::binary) << settingsFileText(dark);
    ViewSettings light;
    light.BackColor = rgb(250, 250, 200);
    std::ofstream(folder / "other.ini", std::ios::binary) << settingsFileText(light);

    ASSERT_TRUE(saveDocument(ItemTable{}, folder / "empty.qv").ok());
    // (5, 60) lies clear of the grid, the axes and the numbers at 100 x 80 pixels.
    ASSERT_EQ(run(folder, "empty.qv a.png --size 100x80").status, 0);
    EXPECT_EQ(pixelAt(QImage(QString::fromStdString((folder / "a.png").string())), 5, 60), dark.BackColor);
    ASSERT_EQ(run(folder, "empty.qv b.png --size 100x80 --settings other.ini").status, 0);
    EXPECT_EQ(pixelAt(QImage(QString::fromStdString((folder / "b.png").string())), 5, 60), light.BackColor);
}

TEST_F(ZelgraphRender, FailuresGiveOneLineAndANonZeroExit)
{
    std::ofstream(folder / "bad.qv") << "not a drawing\n";
    for (const char* args : {"missing.qv out.png", "bad.qv out.png", "every.qv out.gif", "every.qv out.png --size 0x5",
                             "every.qv out.png --settings nowhere.ini", "every.qv"}) {
        SCOPED_TRACE(args);
        const Outcome r = run(folder, args);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_FALSE(fs::exists(folder / "out.png"));
    }
}

// A FIFO, a device or a folder in place of a file is refused at once; a FIFO
// named BckGrnd.ini leaves the defaults.
TEST_F(ZelgraphRender, SpecialFilesNeverBlock)
{
    ASSERT_EQ(::mkfifo((folder / "fifo.qv").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
    fs::create_directory(folder / "folder.qv");
    for (const char* args : {"fifo.qv out.png", "/dev/zero out.png", "folder.qv out.png",
                             "every.qv out.png --settings fifo.ini", "every.qv out.png --settings /dev/zero"}) {
        SCOPED_TRACE(args);
        const Outcome r = run(folder, args);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_FALSE(fs::exists(folder / "out.png"));
    }
    EXPECT_NE(run(folder, "fifo.qv out.png").output.find("不是普通文件"), std::string::npos);

    ASSERT_EQ(::mkfifo((folder / "BckGrnd.ini").c_str(), 0600), 0);
    ASSERT_TRUE(saveDocument(ItemTable{}, folder / "empty.qv").ok());
    const Outcome r = run(folder, "empty.qv out.png --size 100x80");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(pixelAt(QImage(QString::fromStdString((folder / "out.png").string())), 5, 60), ViewSettings{}.BackColor);
}

// Every failure to write exits non-zero with one line, keeps an old file as
// it was and leaves no part of a file, no temporary file behind.
TEST_F(ZelgraphRender, OutputIsWrittenAtomically)
{
    std::ofstream(folder / "old.svg") << "old";
    std::ofstream(folder / "old.png") << "old";
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
    fs::create_directory(folder / "dir.bmp");
    const auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = entries();
    // The program must ignore SIGXFSZ itself: it does not inherit the
    // signal ignored from here (a shell cannot undo an ignored signal).
    std::signal(SIGXFSZ, SIG_DFL);
    struct Case { const char* args; const char* limits; const char* reason; };
    // A file-size limit of 1 KB fails the write the way a full disk does:
    // the program is not killed by SIGXFSZ, it says why.
    const Case cases[] = {
        {"every.qv missing/out.svg", "true", "文件或文件夹不存在"},
        {"every.qv dir.bmp", "true", "这是一个文件夹"},
        {"every.qv fifo.png", "true", "这不是普通文件"},
        {"every.qv old.svg", "ulimit -f 1", "文件超出了大小限制"},
        {"every.qv old.png --size 400x300", "ulimit -f 1", "文件超出了大小限制"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = run(folder, c.args, c.limits);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_NE(r.output.find("无法写入文件"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_EQ(entries(), before);
    }
    EXPECT_EQ(readFile(folder / "old.svg"), "old");
    EXPECT_EQ(readFile(folder / "old.png"), "old");

    // A success replaces the old file whole and leaves nothing else.
    ASSERT_EQ(run(folder, "every.qv old.svg").status, 0);
    EXPECT_NE(readFile(folder / "old.svg").find("</svg>"), std::string::npos);
    EXPECT_EQ(entries(), before);
}

namespace {

// The standard output of zelgraph-render alone, the standard error dropped.
std::string standardOutput(const fs::path& cwd, const std::string& args)
{
    return zel::testing::runCommand("cd '" + cwd.string() + "' && timeout 60 '" + std::string(ZELGRAPH_RENDER) + "' " +
                                    args + " 2>/dev/null")
        .out;
}

}  // namespace

TEST_F(ZelgraphRender, HelpAndVersionGoToTheStandardOutput)
{
    Outcome r = run(folder, "--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(standardOutput(folder, "--help"), r.output);
    EXPECT_TRUE(r.output.starts_with("用法：zelgraph-render")) << r.output;
    EXPECT_NE(r.output.find("--size"), std::string::npos);
    EXPECT_TRUE(r.output.ends_with("\n"));
    r = run(folder, "every.qv out.png --version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, std::string("zelgraph-render ") + ZEL_VERSION + "\n");
    EXPECT_EQ(standardOutput(folder, "--version"), r.output);
    EXPECT_FALSE(fs::exists(folder / "out.png"));
}

// After "--" a name that looks like an option is a file name.
TEST_F(ZelgraphRender, DoubleDashEndsTheOptions)
{
    fs::copy_file(folder / "every.qv", folder / "--every.qv");
    Outcome r = run(folder, "--every.qv out.png");
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(fs::exists(folder / "out.png"));
    r = run(folder, "--size 100x80 -- --every.qv --out.png");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(QImage(QString::fromStdString((folder / "--out.png").string())).width(), 100);
    // Every error is one line that ends with its line break.
    for (const char* args : {"--every.qv out.png", "-- --size out.png", "every.qv", "missing.qv out.png"}) {
        r = run(folder, args);
        EXPECT_NE(r.status, 0) << args;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
        EXPECT_TRUE(r.output.ends_with("\n")) << args;
        EXPECT_EQ(standardOutput(folder, args), "") << args;
    }
}

// Symbolic links that end in a loop are refused as an output and stay links;
// a link to a file still saves through it.
TEST_F(ZelgraphRender, AnOutputLinkLoopIsRefusedNotReplaced)
{
    fs::create_symlink("loop-b.png", folder / "loop-a.png");
    fs::create_symlink("loop-a.png", folder / "loop-b.png");
    fs::create_symlink("self.png", folder / "self.png");
    for (const char* name : {"loop-a.png", "self.png"}) {
        SCOPED_TRACE(name);
        const Outcome r = run(folder, std::string("every.qv ") + name);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_NE(r.output.find("无法写入文件"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("符号链接"), std::string::npos) << r.output;
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "loop-a.png")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "loop-b.png")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "self.png")));
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_FALSE(e.path().filename().string().starts_with(".zelgraph-")) << e.path();

    fs::create_symlink("real.png", folder / "link.png");
    ASSERT_EQ(run(folder, "every.qv link.png --size 90x70").status, 0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.png")));
    EXPECT_EQ(QImage(QString::fromStdString((folder / "real.png").string())).width(), 90);
}

// --worksheet writes the one-page worksheet: the title, the item list in
// textbook form and the key points and properties of the items asked for, as
// text.
TEST_F(ZelgraphRender, WorksheetWritesTheOnePagePdf)
{
    Outcome r = run(folder, "--worksheet '函数图像练习' every.qv sheet.pdf --points 3");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(r.output.empty()) << r.output;
    ASSERT_TRUE(readFile(folder / "sheet.pdf").starts_with("%PDF"));
    FILE* p = popen(("pdftotext -enc UTF-8 '" + (folder / "sheet.pdf").string() + "' - 2>/dev/null").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string words;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) words += buffer;
    ASSERT_EQ(pclose(p), 0) << "pdftotext (poppler-utils) is needed";
    // How pdftotext spaces a line depends on the fonts' measures.
    const auto withoutBlanks = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    words = withoutBlanks(words);
    for (const char* expected : {"函数图像练习", "① y = x", "③ y = x²", "④ y = sinx", "极小值点", "(0, 0)", "定义域",
                                 "值域"})
        EXPECT_NE(words.find(withoutBlanks(expected)), std::string::npos) << expected << " not in\n" << words;

    // Its own errors: another ending, options that belong to it alone, a bad list.
    for (const char* args : {"--worksheet T every.qv sheet.png", "every.qv out.png --points 1", "every.qv out.png --fit",
                             "--worksheet T every.qv s2.pdf --points 1,x", "--worksheet T every.qv s2.pdf --points"}) {
        SCOPED_TRACE(args);
        r = run(folder, args);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    EXPECT_FALSE(fs::exists(folder / "sheet.png"));
    EXPECT_FALSE(fs::exists(folder / "out.png"));
    EXPECT_FALSE(fs::exists(folder / "s2.pdf"));
}

namespace {

// The colours the program gives the items typed on its command line: the
// editor's start colours from a fixed seed, each new item standing out from
// the items before it.
std::vector<Rgb> expectedItemColours(ItemTable table, const std::vector<std::string>& typed)
{
    const ViewSettings settings;
    const PictureColours picture{settings.BackColor, settings.GridColor, settings.XyColor};
    std::mt19937 random;
    std::vector<Rgb> colours;
    for (const std::string& text : typed) {
        colours.push_back(nextStartColour(random, table, picture));
        EXPECT_FALSE(appendTypedItem(table, text, colours.back())) << text;
    }
    return colours;
}

// The pixel is the colour or a thin line of it smoothed over a light
// background (each channel within 80).
bool looksLike(Rgb pixel, Rgb colour)
{
    const auto channel = [](Rgb c, int shift) { return static_cast<int>((c >> shift) & 0xff); };
    for (int shift : {0, 8, 16})
        if (std::abs(channel(pixel, shift) - channel(colour, shift)) > 80) return false;
    return true;
}

// Some pixel within `reach` pixels of the coordinate point has the colour.
bool colourNear(const QImage& image, double x, double y, Rgb colour, int reach = 2)
{
    const ViewTransform view(image.width() * kTwipsPerPixel, image.height() * kTwipsPerPixel, ViewSettings{}.gridStep());
    const SurfacePoint s = view.toSurface(x, y);
    const int px = static_cast<int>(std::lround(s.x / kTwipsPerPixel));
    const int py = static_cast<int>(std::lround(s.y / kTwipsPerPixel));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int qx = px + dx, qy = py + dy;
            if (qx >= 0 && qy >= 0 && qx < image.width() && qy < image.height() && looksLike(pixelAt(image, qx, qy), colour))
                return true;
        }
    return false;
}

struct TypedCase {
    const char* name;
    std::vector<std::string> items;
    bool withDocument;
    // Points of each item's curve (coordinates), item by item.
    std::vector<std::vector<std::pair<double, double>>> onCurve;
};

}  // namespace

// Items typed on the command line are drawn in their start colours where
// their curves pass, after the document's items or alone.
TEST_F(ZelgraphRender, ItemsFromTheCommandLineAreDrawn)
{
    const double r2 = std::sqrt(2.0);
    const TypedCase cases[] = {
        {"function", {"y=x^2"}, false, {{{1, 1}, {-1.5, 2.25}}}},
        {"bare function", {"sinx"}, false, {{{M_PI / 2, 1}, {-M_PI / 2, -1}}}},
        {"implicit circle", {"x^2+y^2=4"}, false, {{{r2, r2}, {-r2, -r2}}}},
        {"parametric", {"x=2cos t; y=sin t"}, false, {{{2 * std::cos(1.0), std::sin(1.0)}, {2 * std::cos(4.0), std::sin(4.0)}}}},
        {"polar", {"r=1+cosθ"}, false, {{{0, 1}, {0, -1}}}},
        {"region", {"y>x; x+y<=2"}, false, {{{-1, 3}, {-3, 5}}}},
        {"two items", {"X^2+Y^2=4", "y=2x+1"}, false, {{{r2, r2}}, {{1, 3}, {-2, -3}}}},
        {"after a document", {"x^2/9+y^2/4=1", "x=t; y=t^3/9-1; -3<=t<=3"}, true,
         {{{3 * std::cos(0.5), 2 * std::sin(0.5)}, {3 * std::cos(4.0), 2 * std::sin(4.0)}}, {{2.5, 2.5 * 2.5 * 2.5 / 9 - 1}}}},
    };
    // The same places on a picture without the items: the check below
    // would not pass there.
    ASSERT_TRUE(saveDocument(ItemTable{}, folder / "empty.qv").ok());
    ASSERT_EQ(run(folder, "empty.qv plain.png").status, 0);
    const QImage plain(QString::fromStdString((folder / "plain.png").string()));
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string args;
        for (const std::string& item : c.items) args += "--item '" + item + "' ";
        if (c.withDocument) args += "every.qv ";
        args += "typed.png";
        fs::remove(folder / "typed.png");
        const Outcome r = run(folder, args);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(r.output.empty()) << r.output;
        const QImage image(QString::fromStdString((folder / "typed.png").string()));
        ASSERT_EQ(image.size(), QSize(800, 600));

        ItemTable start;
        if (c.withDocument) { ASSERT_TRUE(loadDocument(folder / "every.qv", start).ok()); }
        std::vector<std::string> lowered;
        for (std::string item : c.items) {
            std::transform(item.begin(), item.end(), item.begin(), [](unsigned char ch) { return std::tolower(ch); });
            lowered.push_back(item);
        }
        const std::vector<Rgb> colours = expectedItemColours(start, lowered);
        ASSERT_EQ(colours.size(), c.onCurve.size());
        for (std::size_t k = 0; k < colours.size(); ++k) {
            EXPECT_NE(colours[k], ViewSettings{}.BackColor);
            if (k > 0) { EXPECT_NE(colours[k], colours[k - 1]); }
            for (const auto& [x, y] : c.onCurve[k]) {
                EXPECT_TRUE(colourNear(image, x, y, colours[k])) << "item " << k + 1 << " at (" << x << ", " << y << ")";
                EXPECT_FALSE(colourNear(plain, x, y, colours[k])) << "item " << k + 1 << " at (" << x << ", " << y << ")";
            }
        }
        // The document's items are still there.
        if (c.withDocument) { EXPECT_GT(countPixels(image, kCircleColor), 20); }
    }
}

// A shaded region changes the pixels inside it and leaves those outside.
TEST_F(ZelgraphRender, ATypedRegionIsShadedInsideOnly)
{
    ASSERT_TRUE(saveDocument(ItemTable{}, folder / "empty.qv").ok());
    ASSERT_EQ(run(folder, "empty.qv plain.png --size 200x200").status, 0);
    ASSERT_EQ(run(folder, "--item 'x>=1; y>=1' shaded.png --size 200x200").status, 0);
    const QImage plain(QString::fromStdString((folder / "plain.png").string()));
    const QImage shaded(QString::fromStdString((folder / "shaded.png").string()));
    // The unit is 1 cm (about 38 pixels); (2, 2) lies inside, (-2, -2) outside.
    const ViewTransform view(200 * kTwipsPerPixel, 200 * kTwipsPerPixel, ViewSettings{}.gridStep());
    const SurfacePoint in = view.toSurface(1.8, 1.7), out = view.toSurface(-1.8, -1.7);
    const auto pixel = [](const QImage& image, SurfacePoint p) {
        return pixelAt(image, static_cast<int>(p.x / kTwipsPerPixel), static_cast<int>(p.y / kTwipsPerPixel));
    };
    EXPECT_NE(pixel(shaded, in), pixel(plain, in));
    EXPECT_EQ(pixel(shaded, out), pixel(plain, out));
}

// A text that does not read stops the program with exit code 2 and one line
// naming the item; nothing is written.
TEST_F(ZelgraphRender, ARefusedItemIsNamedAndNothingIsWritten)
{
    struct Case {
        const char* args;
        const char* named;
    };
    for (const Case& c : {Case{"--item 'x^2+' out.png", "第 1 个 --item “x^2+”"},
                          Case{"--item 'y=x' --item 'x^2+y^2<' every.qv out.png", "第 2 个 --item “x^2+y^2<”"},
                          Case{"--item 'x=cos t' out.png", "第 1 个 --item “x=cos t”"},
                          Case{"--item 'sinh(x)' out.svg", "第 1 个 --item “sinh(x)”"},
                          Case{"--item '' out.png", "第 1 个 --item “”"},
                          Case{"--item 'y=x' out.png --item", "--item 后面缺少值"},
                          Case{"--item 'y=x' a.qv b.qv out.png", "用法：zelgraph-render"}}) {
        SCOPED_TRACE(c.args);
        const Outcome r = run(folder, c.args);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(folder / "out.png"));
        EXPECT_FALSE(fs::exists(folder / "out.svg"));
    }
    // Without a document there is nothing else to draw: the output alone is
    // still no command.
    const Outcome r = run(folder, "out.png");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.output.starts_with("zelgraph-render: 用法")) << r.output;
}

// The same command draws the same picture: the start colours do not change
// from run to run.
TEST_F(ZelgraphRender, TypedItemsDrawTheSamePictureEveryRun)
{
    const std::string items = "--item 'y=x^2' --item 'x^2+y^2=9' --item 'r=2' ";
    ASSERT_EQ(run(folder, items + "one.png --size 200x150").status, 0);
    ASSERT_EQ(run(folder, items + "two.png --size 200x150").status, 0);
    EXPECT_EQ(readFile(folder / "one.png"), readFile(folder / "two.png"));
}

// A worksheet needs no document either.
TEST_F(ZelgraphRender, AWorksheetOfTypedItems)
{
    const Outcome r = run(folder, "--worksheet '练习' --item 'y=x^2' --item 'x^2+y^2=4' sheet.pdf --points 1");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(readFile(folder / "sheet.pdf").starts_with("%PDF"));
}
