#include "shell/output/output_commands.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QFileInfo>
#include <QPrinter>
#include <QSettings>
#include <cmath>
#include <memory>
#include <new>

#include "document/ui/program_files.h"
#include "widgets/message_boxes.h"
#include "widgets/modal_runner.h"
#include "widgets/standard_dialogs.h"
#include "shell/output/worksheet_page.h"
#include "shell/output/print_system.h"

namespace zel {

namespace {

const char* const kPrintFailedTitle = "打印失败";
const char* const kPrintFailedText = "打印失败,请检查打印机及相关设置等。";

}  // namespace

OutputCommands::OutputCommands(QWidget* parent, StandardDialogs& dialogs, MessageBoxes& messages,
                               OutputSources sources, std::chrono::milliseconds printSystemDeadline)
    : parent_(parent),
      dialogs_(dialogs),
      messages_(messages),
      sources_(std::move(sources)),
      printSystemDeadline_(printSystemDeadline),
      job_(sources_.job)
{
    if (sources_.store) printOptions_ = loadPrintOptions(*sources_.store);
}

PrintOptions loadPrintOptions(const QSettings& store)
{
    PrintOptions options;
    if (store.value(QStringLiteral("Print/scale")).toString() == QLatin1String("fit")) options.scale = PrintScale::FitPage;
    if (store.value(QStringLiteral("Print/statusBar")).toString().trimmed() == QLatin1String("0")) options.statusBar = false;
    return options;
}

void storePrintOptions(QSettings& store, const PrintOptions& options)
{
    store.setValue(QStringLiteral("Print/scale"),
                   options.scale == PrintScale::FitPage ? QStringLiteral("fit") : QStringLiteral("actual"));
    store.setValue(QStringLiteral("Print/statusBar"), options.statusBar ? QStringLiteral("1") : QStringLiteral("0"));
    store.sync();
}

OutputCommands::~OutputCommands() = default;

QString OutputCommands::exportTitle()
{
    return QStringLiteral("将图像保存为文件");
}

QString OutputCommands::exportFilter()
{
    return QStringLiteral("位图文件 (*.bmp)|*.bmp|PNG 图像 (*.png)|*.png|SVG 矢量图 (*.svg)|*.svg|PDF 文档 (*.pdf)|*.pdf");
}

namespace {

// The endings of the export's types, in the order of exportFilter().
const QStringList& pictureEndings()
{
    static const QStringList endings{QStringLiteral("bmp"), QStringLiteral("png"), QStringLiteral("svg"),
                                     QStringLiteral("pdf")};
    return endings;
}

// `path` with `ending` when its name has none of its own.
QString withEnding(const QString& path, const QString& ending)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name with an ending of its own keeps it: the ending names the format.
    if (dot >= 0 && dot + 1 < name.size()) return path;
    return path + (dot >= 0 ? QString() : QStringLiteral(".")) + ending;
}

}  // namespace

QString OutputCommands::withChosenEnding(const QString& path, int filterIndex)
{
    return withEnding(path, pictureEndings().value(filterIndex, pictureEndings().first()));
}

QString OutputCommands::askOutputName(const QString& title, const QString& filter, const QStringList& endings)
{
    for (;;) {
        int chosenFilter = 0;
        const std::optional<QString> chosen = dialogs_.saveFileName(parent_, title, filter, QString(), &chosenFilter);
        if (!chosen || chosen->isEmpty()) return {};
        const QString path = withEnding(*chosen, endings.value(chosenFilter, endings.first()));
        // The files the program keeps in its working folder are refused as
        // the document's save refuses them; the dialog opens again.
        const QString refused = refusedNameMessage(path);
        if (refused.isEmpty()) return path;
        messages_.inform(parent_, title, refused);
    }
}

void OutputCommands::exportImage()
{
    if (busy()) return;
    const QString path = askOutputName(exportTitle(), exportFilter(), pictureEndings());
    if (path.isEmpty()) return;
    // A failure leaves the old file as it was and is told with the file and
    // its reason when the job ends.
    job_.start(
        [path, source = sources_.picture()](PassControl& progress) -> std::string {
            try {
                return writePictureFile(path, source, progress).error;
            } catch (const std::bad_alloc&) {
                return "无法生成图像 " + QFile::encodeName(path).toStdString() + "（内存不足）。";
            }
        },
        [this](const std::string& error) {
            if (error.empty()) return;
            messages_.inform(parent_, exportTitle(), QString::fromStdString(error) + QStringLiteral("\n图像没有保存。"));
        });
}

bool OutputCommands::copyImage()
{
    if (busy()) return false;
    PictureSource source = sources_.picture();
    if (source.image.isNull()) return false;
    auto svg = std::make_shared<QByteArray>();
    const QImage image = source.image;
    return job_.start(
        [svg, source = std::move(source)](PassControl& progress) -> std::string {
            *svg = pictureSvg(source, progress);
            return {};
        },
        [svg, image](const std::string&) {
            auto* data = new QMimeData;
            data->setImageData(image);
            if (!svg->isEmpty()) data->setData(QStringLiteral("image/svg+xml"), *svg);
            QGuiApplication::clipboard()->setMimeData(data);
        });
}

QString OutputCommands::worksheetTitle()
{
    return QStringLiteral("导出讲义");
}

void OutputCommands::exportWorksheet()
{
    if (busy()) return;
    const PictureSource picture = sources_.picture();
    WorksheetDialog dialog(parent_, picture.table, worksheetChoice_);
    if (runModal(dialog) != QDialog::Accepted) return;
    worksheetChoice_ = dialog.choice();
    const QString path =
        askOutputName(worksheetTitle(), QStringLiteral("PDF 文档 (*.pdf)|*.pdf"), QStringList{QStringLiteral("pdf")});
    if (path.isEmpty()) return;
    WorksheetSource source;
    source.title = worksheetChoice_.title;
    source.table = picture.table;
    source.settings = picture.settings;
    source.surface = QSize(static_cast<int>(std::lround(picture.width / kTwipsPerPixel)),
                           static_cast<int>(std::lround(picture.height / kTwipsPerPixel)));
    source.scale = worksheetChoice_.scale;
    source.detailRows = worksheetChoice_.detailRows;
    source.facts = sources_.facts;
    job_.start(
        [path, source = std::move(source)](PassControl& progress) -> std::string {
            try {
                return writeWorksheet(path, source, progress).error;
            } catch (const std::bad_alloc&) {
                return "无法生成讲义 " + QFile::encodeName(path).toStdString() + "（内存不足）。";
            }
        },
        [this](const std::string& error) {
            if (error.empty()) return;
            messages_.inform(parent_, worksheetTitle(), QString::fromStdString(error) + QStringLiteral("\n讲义没有保存。"));
        });
}

QPrinter& OutputCommands::printer()
{
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool OutputCommands::printSystemAnswers()
{
    // A printer given an output file writes there (Qt's PDF output) and
    // asks the print system nothing; a printer not made yet asks it for
    // the default printer.
    if (printer_ && !printer_->outputFileName().isEmpty()) return true;
    if (print_system::probeServer(printSystemDeadline_) != print_system::ServerState::Silent) return true;
    tellPrintFailed();
    return false;
}

void OutputCommands::tellPrintFailed()
{
    messages_.inform(parent_, QString::fromUtf8(kPrintFailedTitle), QString::fromUtf8(kPrintFailedText));
}

void OutputCommands::pageSetup()
{
    if (busy() || !printSystemAnswers()) return;
    // The dialog edits a copy: cancel leaves the settings untouched.
    QPrinter& current = printer();
    QPrinter edited(QPrinter::HighResolution);
    edited.setPrinterName(current.printerName());
    edited.setPageLayout(current.pageLayout());
    PrintOptions options = printOptions_;
    if (!dialogs_.pageSetup(parent_, edited, options)) return;
    current.setPrinterName(edited.printerName());
    current.setPageLayout(edited.pageLayout());
    printerChosen_ = true;
    printOptions_ = options;
    if (sources_.store) storePrintOptions(*sources_.store, options);
}

bool OutputCommands::print()
{
    if (busy() || !printSystemAnswers()) return false;
    QPrinter& target = printer();
    // A printer given an output file writes there (Qt's PDF output); every
    // other print goes to the print system.
    const bool toPrintSystem = target.outputFileName().isEmpty();
    if (toPrintSystem) {
        // Without a choice made in the page setup, the default printer of
        // the moment.
        if (!printerChosen_) target.setPrinterName(print_system::defaultPrinterName());
        if (!print_system::printerExists(target.printerName())) {
            tellPrintFailed();
            return false;
        }
    }
    // The printer is this object's; no other command touches it while the
    // job runs.
    QPrinter* device = &target;
    return job_.start(
        [device, window = sources_.window(), options = printOptions_, toPrintSystem](PassControl& progress) {
            bool sent = paintPrintedPage(*device, window, options, progress);
            // The print system's answer is kept per thread: read here, right
            // after the painter handed the job over.
            if (sent && toPrintSystem) sent = print_system::lastRequestAccepted();
            return sent ? std::string() : std::string(kPrintFailedText);
        },
        [this](const std::string& error) {
            if (!error.empty()) tellPrintFailed();
        });
}

void OutputCommands::printPreview()
{
    if (busy() || !printSystemAnswers()) return;
    QPrinter& target = printer();
    if (target.outputFileName().isEmpty() && !printerChosen_) {
        const QString name = print_system::defaultPrinterName();
        if (!name.isEmpty()) target.setPrinterName(name);
    }
    const bool printAsked =
        dialogs_.printPreview(parent_, target, [this](QPrinter& device) { paintPrintedPage(device, sources_.window(), printOptions_); });
    // The preview's own print button prints as the menu's print does: the
    // same checks, the same failure message.
    if (printAsked) print();
}

}  // namespace zel
