#include "shell/output/output_commands.h"

#include <QPrinter>

#include "document/ui/program_files.h"
#include "shell/dialogs/message_boxes.h"
#include "shell/dialogs/standard_dialogs.h"
#include "shell/output/print_system.h"

namespace zel {

namespace {

const char* const kPrintFailedTitle = "打印失败";
const char* const kPrintFailedText = "打印失败,请检查打印机及相关设置等。";

}  // namespace

OutputCommands::OutputCommands(QWidget* parent, StandardDialogs& dialogs, MessageBoxes& messages,
                               OutputSources sources)
    : parent_(parent), dialogs_(dialogs), messages_(messages), sources_(std::move(sources))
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
    // A failure leaves the old file as it was and is told with its reason.
    const PictureWriteResult written = writePictureFile(path, sources_.picture());
    if (!written.ok())
        messages_.inform(parent_, exportTitle(),
                         QString::fromStdString(written.error) + QStringLiteral("\n图像没有保存。"));
}

QPrinter& OutputCommands::printer()
{
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void OutputCommands::pageSetup()
{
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
    QPrinter& target = printer();
    // A printer given an output file writes there (Qt's PDF output); every
    // other print goes to the print system.
    const bool toPrintSystem = target.outputFileName().isEmpty();
    if (toPrintSystem) {
        // Without a choice made in the page setup, the default printer of
        // the moment.
        if (!printerChosen_) target.setPrinterName(print_system::defaultPrinterName());
        if (!print_system::printerExists(target.printerName())) {
            messages_.inform(parent_, QString::fromUtf8(kPrintFailedTitle), QString::fromUtf8(kPrintFailedText));
            return false;
        }
    }
    bool sent = paintPrintedPage(target, sources_.window());
    if (sent && toPrintSystem) sent = print_system::lastRequestAccepted();
    if (!sent) messages_.inform(parent_, QString::fromUtf8(kPrintFailedTitle), QString::fromUtf8(kPrintFailedText));
    return sent;
}

void OutputCommands::printPreview()
{
    QPrinter& target = printer();
    if (target.outputFileName().isEmpty() && !printerChosen_) {
        const QString name = print_system::defaultPrinterName();
        if (!name.isEmpty()) target.setPrinterName(name);
    }
    dialogs_.printPreview(parent_, target, [this](QPrinter& device) { paintPrintedPage(device, sources_.window()); });
}

}  // namespace zel
