#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "document/document_file.h"
#include "document/recovery_file.h"
#include "document/recovery_writer.h"

class QWidget;

namespace zel {

class DrawingDocument;
class MessageBoxes;
class StandardDialogs;

// The file menu's document commands, the save question of the closing main
// window and the recovery file of this instance ("temp.qv" in the working
// folder, "temp-2.qv" … when other instances run there).
//
// Files are read and written whole by loadDocument and saveDocument: a failed open
// leaves the drawing as it was and names the file in a message box; a
// failed save reports the error and leaves the old file (or none) on disk.
// Open, recover and clear all change the drawing through the document; what
// follows (the picture, the recovery file) follows its notification.
class DocumentCommands {
public:
    DocumentCommands(QWidget* owner, DrawingDocument& document, StandardDialogs& dialogs, MessageBoxes& messages,
                     std::filesystem::path workingFolder = ".");
    ~DocumentCommands();
    DocumentCommands(const DocumentCommands&) = delete;
    DocumentCommands& operator=(const DocumentCommands&) = delete;

    // "保存函数(&S)...": the save dialog, opening at the file last saved or
    // opened in this run (".qv" appended to a name without it), the replace
    // question for an existing non-empty file, saveDocument.
    // True when the file was written.
    bool save();

    // "打开函数(&O)...": the save question when the drawing holds items, the
    // open dialog, the file read into a fresh table that replaces the
    // drawing only when it was read completely. A save asked
    // for first that fails or is cancelled cancels the open. True when a
    // drawing was opened.
    bool open();
    // The same for a file named beforehand ("zelgraph FILE.qv"): the save
    // question when the drawing holds items, then the file read.
    bool openFile(const QString& name);

    // "全部清除": every row cleared, no lines.
    void clearAll();

    // The save question before the main window closes: false when the user
    // answers Cancel (the window stays open). Yes runs the save command; a
    // save that fails or is cancelled also answers false.
    bool confirmClose();

    // recoverTemp: when another instance runs in the same folder, says once
    // that this drawing has a recovery file of its own. When this
    // instance's recovery file holds a drawing left by a crashed run (more
    // than 10 bytes), asks whether to restore it; Yes loads it.
    // Every error ends the offer silently. True when the drawing was
    // restored.
    bool recoverTemp();

    // Hands the drawing to the recovery file's writer thread and returns at
    // once; the listener set below hears the result on this thread.
    void writeRecoveryFile(const ItemTable& drawing);
    void setRecoveryWritten(std::function<void(const DocumentResult&)> listener);
    // Waits until every drawing handed over is on disk (the listener hears
    // of it later, from the event loop).
    void waitForRecoveryFile();

    // Deletes this instance's recovery file, ignoring errors; a write still
    // waiting is dropped first, so nothing writes the file after this.
    void removeRecoveryFile();

    RecoveryFile& recovery() { return recovery_; }
    const std::filesystem::path& recoveryFile() { return recovery_.path(); }

    static const QString& filter();

private:
    // The save question before the drawing is replaced: false when the
    // user cancels or the save asked for fails.
    bool saveBeforeReplace();
    bool load(const QString& name);

    QWidget* owner_;
    DrawingDocument& document_;
    StandardDialogs& dialogs_;
    MessageBoxes& messages_;
    RecoveryFile recovery_;
    std::function<void(const DocumentResult&)> recoveryWritten_;
    QObject resultsContext_;  // carries the writer's results to this thread
    std::unique_ptr<RecoveryWriter> recoveryWriter_;  // after what it uses: stops first
    QString lastDocument_;  // the file last saved or opened in this run (absolute)
    bool toldOwnRecoveryFile_ = false;
};

}  // namespace zel
