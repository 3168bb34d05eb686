// zelgraph-render [--item TEXT]... [DOC.qv] OUT [--size WxH] [--settings FILE]
// zelgraph-render --worksheet TITLE [--item TEXT]... [DOC.qv] OUT.pdf [--points 1,2] [--fit] [--size WxH] [--settings FILE]
//
// Renders a drawing with its coordinate system as the main window shows it
// on a surface of W x H pixels (default 800 x 600) into OUT: a Windows
// bitmap for .bmp, PNG for .png, SVG (curves as vector paths) for .svg.
// With --worksheet, OUT is the one-page A4 worksheet (PDF) with the title
// line, the picture at actual size (--fit: shrunk to fit), the item list
// and the key points of the items numbered in --points. The
// settings come from FILE, else from BckGrnd.ini in the working directory,
// else the defaults. Each --item TEXT is an item as the function editor's
// expression box reads TEXT (y = f(x), an implicit, parametric or polar
// curve, an inequality region), drawn after the document's items (or alone
// when no document is given) with the look the editor gives a new item; the
// start colours are chosen the same way every run. A TEXT that does not read
// exits with 2, naming the item. Needs no display. The output is written atomically
// (symbolic links followed; links in a loop refused); every failure exits
// non-zero with one line on stderr. --help prints the usage and --version
// the version on stdout; "--" ends the options.

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "document/document_file.h"
#include "document/item_table.h"
#include "document/typed_item.h"
#include "fileio/atomic_write.h"
#include "fileio/error_reason.h"
#include "settings/settings_file.h"
#include "settings/settings_model.h"
#include "view/plot/drawing.h"
#include "view/plot/pass_control.h"
#include "view/surface/image_surface.h"
#include "view/surface/painter_surface.h"
#include "shell/output/worksheet_facts.h"
#include "shell/output/worksheet_page.h"

namespace {

constexpr const char* kUsage =
    "用法：zelgraph-render [--item 表达式]... [文档.qv] 输出.{bmp,png,svg} [--size 宽x高] [--settings 设置文件]"
    "（讲义：--worksheet 标题 [--item 表达式]... [文档.qv] 输出.pdf [--points 序号,...] [--fit]）";
constexpr const char* kHelp =
    "把函数图像文件画成图片，与主窗口显示的一样（坐标系和所有图像），不需要显示器。\n"
    "  --size 宽x高        图片的像素尺寸，默认 800x600，每边 1 到 20000\n"
    "  --settings 设置文件  坐标系设置；不给出时用当前文件夹的 BckGrnd.ini，没有则用默认设置\n"
    "  --item 表达式       添加一个图形，写法与“添加”窗口的表达式框相同（y=f(x)、隐函数方程、\n"
    "                      参数方程、极坐标方程、不等式区域）；可多次给出，画在文档的图形之后；\n"
    "                      只给 --item 时可以不要文档\n"
    "  --worksheet 标题    生成一页 A4 讲义（PDF）：标题、图像、函数列表\n"
    "  --points 序号,...   讲义中列出这些函数（按列表序号）的零点与极值\n"
    "  --fit               讲义中的图像缩小到适应页面（默认实际大小：1 厘米即纸上 1 厘米）\n"
    "  --help              显示本说明\n"
    "  --version           显示版本\n"
    "  --                  其后的参数都不是选项\n"
    "输出格式由扩展名决定：.bmp、.png 或 .svg。出错时在标准错误输出上说明原因，退出码不为 0。\n";
constexpr int kMaxSide = 20000;

struct Options {
    bool help = false;
    bool version = false;
    std::string document;
    std::string output;
    int width = 800;
    int height = 600;
    std::optional<std::string> settingsFile;
    std::optional<std::string> worksheetTitle;
    std::vector<int> points;
    bool fit = false;
    std::vector<std::string> items;  // --item texts, in order
};

// "1,3" as item numbers; nothing when it is no such list.
std::optional<std::vector<int>> parsePoints(const std::string& text)
{
    std::vector<int> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        rows.push_back(std::stoi(part));
        start = comma + 1;
    }
    return rows;
}

std::optional<std::pair<int, int>> parseSize(const std::string& text)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    auto digits = [](const std::string& s) {
        return s.size() <= 6 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    if (!digits(w) || !digits(h)) return std::nullopt;
    const int wi = std::stoi(w), hi = std::stoi(h);
    if (wi < 1 || hi < 1 || wi > kMaxSide || hi > kMaxSide) return std::nullopt;
    return std::make_pair(wi, hi);
}

// Parses the arguments; an error text on failure.
std::optional<std::string> parseOptions(int argc, char** argv, Options& options)
{
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded) {
            positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "--version") {
            (arg == "--help" ? options.help : options.version) = true;
            return std::nullopt;
        } else if (arg == "--fit") {
            options.fit = true;
        } else if (arg == "--size" || arg == "--settings" || arg == "--worksheet" || arg == "--points" ||
                   arg == "--item") {
            if (i + 1 >= argc) return arg + " 后面缺少值";
            const std::string value = argv[++i];
            if (arg == "--settings") {
                options.settingsFile = value;
            } else if (arg == "--item") {
                options.items.push_back(value);
            } else if (arg == "--worksheet") {
                options.worksheetTitle = value;
            } else if (arg == "--points") {
                const auto rows = parsePoints(value);
                if (!rows) return "序号“" + value + "”不正确（应为用逗号隔开的函数序号，如 1,3）";
                options.points = *rows;
            } else if (const auto size = parseSize(value)) {
                options.width = size->first;
                options.height = size->second;
            } else {
                return "尺寸“" + value + "”不正确（应为 宽x高，1 到 " + std::to_string(kMaxSide) + " 像素）";
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg.rfind("--", 0) == 0) {
            return "未知的选项 " + arg;
        } else {
            positional.push_back(arg);
        }
    }
    // With items the document may be left out.
    const bool documentOptional = !options.items.empty();
    if (positional.size() != 2 && !(documentOptional && positional.size() == 1)) return std::string(kUsage);
    if (positional.size() == 2) options.document = positional[0];
    options.output = positional.back();
    return std::nullopt;
}

std::string lowerExtension(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "zelgraph-render: " << message.toStdString() << '\n';
}

// A typed text as an error line shows it: line breaks as blanks.
std::string shown(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

int fail(const std::string& message, int code = 1)
{
    std::cerr << "zelgraph-render: " << message << '\n';
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    zel::ignoreFileSizeSignal();  // a file-size limit fails the write with a message
    Options options;
    if (const auto error = parseOptions(argc, argv, options)) return fail(*error, 2);
    if (options.help) {
        std::cout << kUsage << '\n' << kHelp;
        return 0;
    }
    if (options.version) {
        std::cout << "zelgraph-render " << ZEL_VERSION << '\n';
        return 0;
    }
    const std::string ext = lowerExtension(options.output);
    if (options.worksheetTitle) {
        if (ext != ".pdf") return fail("讲义只能保存为 PDF 文件（" + options.output + " 应以 .pdf 结尾）", 2);
    } else if (!options.points.empty() || options.fit) {
        return fail("--points 和 --fit 只用于 --worksheet", 2);
    } else if (ext != ".bmp" && ext != ".png" && ext != ".svg") {
        return fail("无法判断 " + options.output + " 的图像格式（请用 .bmp、.png 或 .svg）", 2);
    }

    zel::ItemTable table;
    if (!options.document.empty()) {
        const zel::DocumentResult loaded = zel::loadDocument(options.document, table);
        if (!loaded.ok()) return fail(loaded.message);
    }

    zel::SettingsModel model;
    if (options.settingsFile) {
        if (!zel::loadSettings(model, *options.settingsFile).fileFound)
            return fail("无法读取设置文件 " + *options.settingsFile + "。");
    } else {
        zel::loadSettings(model, zel::kSettingsFileName);  // the defaults when it is missing
    }
    const zel::ViewSettings& settings = model.settings();

    // The items of the command line, each with the editor's start colour
    // (a fixed seed: the same command gives the same picture).
    std::mt19937 random;
    const zel::PictureColours picture{settings.BackColor, settings.GridColor, settings.XyColor};
    for (std::size_t k = 0; k < options.items.size(); ++k) {
        const std::string typed = QString::fromUtf8(options.items[k].c_str()).trimmed().toLower().toStdString();
        const zel::Rgb colour = zel::nextStartColour(random, table, picture);
        if (const auto refused = zel::appendTypedItem(table, typed, colour))
            return fail("第 " + std::to_string(k + 1) + " 个 --item “" + shown(options.items[k]) + "”无法画出：" + *refused, 2);
    }

    // No display needed: render off screen unless told otherwise. Qt's own
    // notices (a missing runtime folder and the like) stay off stderr, which
    // carries only this program's one-line errors.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);

    const double width = options.width * zel::kTwipsPerPixel;
    const double height = options.height * zel::kTwipsPerPixel;
    zel::UninterruptedPass pass;

    // The picture is encoded in memory and then written atomically, so a
    // failure at any point leaves the old file (or none), never a part.
    QByteArray bytes;
    if (options.worksheetTitle) {
        zel::WorksheetSource source;
        source.title = QString::fromUtf8(options.worksheetTitle->c_str());
        source.table = table;
        source.settings = settings;
        source.surface = QSize(options.width, options.height);
        source.scale = options.fit ? zel::PrintScale::FitPage : zel::PrintScale::ActualSize;
        source.detailRows = options.points;
        source.facts = zel::analysisFacts();
        bytes = zel::worksheetPdf(source, pass);
        if (bytes.isEmpty()) return fail("无法生成讲义 " + options.output + "。");
    } else if (ext == ".svg") {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(options.width, options.height));
        generator.setViewBox(QRect(0, 0, options.width, options.height));
        generator.setResolution(96);
        generator.setTitle(QStringLiteral("Zelgraph"));
        {
            zel::PainterSurface surface(generator);
            surface.setSize(width, height);
            zel::drawPicture(surface, table, settings, pass);
            surface.finish();
        }
        if (bytes.isEmpty()) return fail("无法生成 SVG 图像 " + options.output + "。");
    } else {
        zel::ImageSurface surface;
        surface.setSize(width, height);
        zel::drawPicture(surface, table, settings, pass);
        const QImage& image = surface.logicalImage();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const char* format = ext == ".bmp" ? "BMP" : "PNG";
        if (image.isNull() || !image.save(&buffer, format) || bytes.isEmpty())
            return fail(std::string("无法生成 ") + format + " 图像 " + options.output + "（图像太大或内存不足）。");
    }
    const zel::AtomicWriteResult written =
        zel::writeFileAtomically(options.output, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written.ok())
        return fail(zel::writeFailureMessage(options.output, written.systemError));
    return 0;
}
