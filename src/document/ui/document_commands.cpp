/*
 * Runs the document's file commands: save, open, load, clear, the close question and crash
 * recovery. Saving and opening share lastDocument_, which is the save dialog's starting name and
 * is set only after a successful save or load. Recovery writes go through recoveryWriter_. Its
 * results are queued back onto resultsContext_ and handed to the listener set by
 * setRecoveryWritten. open, openFile and confirmClose first ask whether to save a drawing that is
 * not empty. A failed or cancelled save stops whatever asked for it.
 */
#include "document/ui/document_commands.h"

#include <QFileInfo>
#include <system_error>

#include "document/document_file.h"
#include "document/drawing_document.h"
#include "document/ui/program_files.h"
#include "widgets/message_boxes.h"
#include "widgets/standard_dialogs.h"
#include "widgets/qt_text.h"

namespace zel {

namespace {

const char* const kSaveQuestion = "保存当先图像吗？";

std::filesystem::path pathOf(const QString& name)
{
    return std::filesystem::path(name.toStdString());
}

}  // namespace

DocumentCommands::DocumentCommands(QWidget* owner, DrawingDocument& document, StandardDialogs& dialogs,
                                   MessageBoxes& messages, std::filesystem::path workingFolder)
    : owner_(owner),
      document_(document),
      dialogs_(dialogs),
      messages_(messages),
      recovery_(std::move(workingFolder))
{
    // The first callback writes the table to the recovery file. The second reports each result,
    // and it is queued onto resultsContext_ so that the listener runs on that object's thread
    // rather than on the writer's.
    recoveryWriter_ = std::make_unique<RecoveryWriter>(
        [this](const ItemTable& drawing) { return recovery_.write(drawing); },
        [this](const DocumentResult& result) {
            QMetaObject::invokeMethod(
                &resultsContext_,
                [this, result] {
                    // The listener is looked up when the result is delivered, so one set after the
                    // write began still hears of it.
                    if (recoveryWritten_) recoveryWritten_(result);
                },
                Qt::QueuedConnection);
        });
}

DocumentCommands::~DocumentCommands() = default;

void DocumentCommands::writeRecoveryFile(const ItemTable& drawing)
{
    // Calling path() here makes the recovery file's name get chosen on this thread before any
    // background write uses it.
    recovery_.path();  // the name is claimed here, never on the writer's thread
    recoveryWriter_->write(drawing);
}

void DocumentCommands::setRecoveryWritten(std::function<void(const DocumentResult&)> listener)
{
    recoveryWritten_ = std::move(listener);
}

void DocumentCommands::waitForRecoveryFile()
{
    recoveryWriter_->flush();
}

const QString& DocumentCommands::filter()
{
    // The filter text is built once and handed out by reference for every dialog.
    static const QString text = QStringLiteral("函数图像文件 (*.qv)|*.qv");
    return text;
}

bool DocumentCommands::save()
{
    const QString title = QStringLiteral("保存");
    QString name;
    // The loop asks again after a refused name or after a No to replacing a file. It ends only on
    // a usable name or on a cancelled dialog.
    for (;;) {
        const std::optional<QString> chosen = dialogs_.saveFileName(owner_, title, filter(), lastDocument_);
        if (!chosen || chosen->isEmpty()) return false;
        name = *chosen;
        // Only "*.qv" is offered, and the open dialog shows nothing else.
        if (!name.endsWith(QStringLiteral(".qv"), Qt::CaseInsensitive)) name += QStringLiteral(".qv");
        if (const QString refused = refusedNameMessage(name); !refused.isEmpty()) {
            messages_.inform(owner_, title, refused);
            continue;
        }
        const QFileInfo info(name);
        // A missing file is written without asking, and so is an existing empty one.
        if (!info.exists() || info.size() == 0) break;
        const auto answer = messages_.show(owner_, title,
                                           name + QStringLiteral(" 已存在。\n要替换它吗？"),
                                           MessageBoxes::Buttons::YesNo);
        if (answer == MessageBoxes::Answer::Yes) break;
    }
    const DocumentResult result = saveDocument(document_.table(), pathOf(name));
    if (!result) {
        messages_.inform(owner_, title,
                         qtext(result.message) + QStringLiteral("\n图像没有保存。"));
        return false;
    }
    // lastDocument_ changes only after a successful save, as an absolute path.
    lastDocument_ = QFileInfo(name).absoluteFilePath();
    return true;
}

bool DocumentCommands::saveBeforeReplace()
{
    // An empty drawing has nothing to lose, so the open goes ahead without asking.
    if (document_.empty()) return true;
    const auto answer = messages_.show(owner_, QStringLiteral("打开"), QString::fromUtf8(kSaveQuestion),
                                       MessageBoxes::Buttons::YesNoCancel);
    if (answer == MessageBoxes::Answer::Cancel) return false;
    // A save that fails or is cancelled cancels the open: the drawing
    // it was meant to keep is still only in memory.
    return answer != MessageBoxes::Answer::Yes || save();
}

bool DocumentCommands::open()
{
    if (!saveBeforeReplace()) return false;
    const std::optional<QString> chosen = dialogs_.openFileName(owner_, QStringLiteral("打开"), filter());
    if (!chosen || chosen->isEmpty()) return false;
    return load(*chosen);
}

bool DocumentCommands::openFile(const QString& name)
{
    return saveBeforeReplace() && load(name);
}

bool DocumentCommands::load(const QString& name)
{
    ItemTable opened;
    // The file is read into a separate table, so a failed read leaves the drawing as it was. The
    // drawing is replaced only on success.
    const DocumentResult result = loadDocument(pathOf(name), opened);
    if (!result) {
        messages_.inform(owner_, QStringLiteral("打开"),
                         QStringLiteral("无法读取文件 %1。\n").arg(name) + qtext(result.message) +
                             QStringLiteral("\n当前图像没有改变。"));
        return false;
    }
    lastDocument_ = QFileInfo(name).absoluteFilePath();
    document_.replace(std::move(opened));
    return true;
}

void DocumentCommands::clearAll()
{
    document_.clearAll();
}

bool DocumentCommands::confirmClose()
{
    if (document_.empty()) return true;
    const auto answer = messages_.show(owner_, QStringLiteral("退出"), QString::fromUtf8(kSaveQuestion),
                                       MessageBoxes::Buttons::YesNoCancel);
    if (answer == MessageBoxes::Answer::Cancel) return false;
    // A save that fails or is cancelled ends the shut-down as Cancel does:
    // the window, the drawing and the recovery file stay.
    if (answer == MessageBoxes::Answer::Yes) return save();
    return true;
}

bool DocumentCommands::recoverTemp()
{
    // The notice that this window uses its own recovery file is shown at most once per
    // DocumentCommands.
    if (recovery_.instance() > 1 && !toldOwnRecoveryFile_) {
        toldOwnRecoveryFile_ = true;
        messages_.inform(owner_, QStringLiteral("恢复图像"),
                         QStringLiteral("这个文件夹里已有另一个 Zelgraph 在运行。\n"
                                        "本窗口图像的崩溃保护使用它自己的恢复文件 %1。")
                             .arg(QString::fromStdString(recovery_.path().filename().string())));
    }
    if (!recovery_.holdsDrawing()) return false;
    const auto answer = messages_.show(owner_, QStringLiteral("恢复图像"),
                                       QStringLiteral("程序检测到上次软件为非正常退出。\n是否要恢复图像？"),
                                       MessageBoxes::Buttons::YesNo);
    if (answer != MessageBoxes::Answer::Yes) return false;
    ItemTable recovered;
    // A recovery file that cannot be read is passed over without a message, and the drawing stays
    // as it was.
    if (!loadDocument(recovery_.path(), recovered)) return false;
    document_.replace(std::move(recovered));
    return true;
}

void DocumentCommands::removeRecoveryFile()
{
    // The writer's pending work is discarded before the recovery file itself is removed.
    recoveryWriter_->discard();
    recovery_.remove();
}

}  // namespace zel
