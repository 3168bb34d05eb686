#include "shell/output/output_commands.h"

#include <QFile>
#include <QPrinter>
#include <new>

#include "document/ui/program_files.h"
#include "widgets/message_boxes.h"
#include "widgets/standard_dialogs.h"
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
}

OutputCommands::~OutputCommands() = default;

QString OutputCommands::exportTitle()
{
    return QStringLiteral("将图像保存为文件");
}

QString OutputCommands::exportFilter()
{
    return QStringLiteral("位图文件(*.BMP)|*.bmp|PNG 图像 (*.png)|*.png|SVG 矢量图 (*.svg)|*.svg|PDF 文档 (*.pdf)|*.pdf");
}

void OutputCommands::exportImage()
{
    if (busy()) return;
    QString path;
    for (;;) {
        const std::optional<QString> chosen = dialogs_.saveFileName(parent_, exportTitle(), exportFilter());
        if (!chosen || chosen->isEmpty()) return;
        path = *chosen;
        // The files the program keeps in its working folder are refused as
        // the document's save refuses them; the dialog opens again.
        const QString refused = refusedNameMessage(path);
        if (refused.isEmpty()) break;
        messages_.inform(parent_, exportTitle(), refused);
    }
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
    if (!dialogs_.pageSetup(parent_, edited)) return;
    current.setPrinterName(edited.printerName());
    current.setPageLayout(edited.pageLayout());
    printerChosen_ = true;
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
        [device, window = sources_.window(), toPrintSystem](PassControl& progress) {
            bool sent = paintPrintedPage(*device, window, progress);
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
        dialogs_.printPreview(parent_, target, [this](QPrinter& device) { paintPrintedPage(device, sources_.window()); });
    // The preview's own print button prints as the menu's print does: the
    // same checks, the same failure message.
    if (printAsked) print();
}

}  // namespace zel
