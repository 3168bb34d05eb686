#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

#include "shell/output/output_job.h"
#include "shell/output/picture_file.h"
#include "shell/output/print_page.h"
#include "document/worksheet_content.h"
#include "shell/output/worksheet_dialog.h"

class QPrinter;
class QSettings;
class QWidget;

namespace zel {

class MessageBoxes;
class StandardDialogs;

// What the output commands take from the main window, read when a command
// runs: copies of the picture and of the window (the work goes on while
// the drawing may change), and the hooks of the running job.
struct OutputSources {
    std::function<PictureSource()> picture;
    std::function<PrintedWindow()> window;
    OutputJobHooks job;
    // Where the page setup's print options are kept between sessions
    // (section "Print"); null: for this session only.
    QSettings* store = nullptr;
    // The properties of a function the worksheet states beside its key
    // points (the analysis of functions supplies them); empty: none.
    ItemFacts facts;
};

// The print options in the per-user settings store: "Print/scale" ("actual"
// or "fit") and "Print/statusBar" ("1" or "0"). Anything else reads as
// the default (actual size, status bar printed).
PrintOptions loadPrintOptions(const QSettings& store);
void storePrintOptions(QSettings& store, const PrintOptions& options);

// The file menu's way out of the program: export the picture to a file,
// page setup, print and print preview. None of them changes the drawing.
// The page setup's choices are kept here for the prints that follow.
//
// The picture file and the printed page are made on a worker thread (an
// OutputJob): the window stays usable and shows the progress of a long
// one. While one runs, no other output command starts. Every command that
// talks to the print system first makes sure it answers within a deadline:
// a print server that accepts and stays silent fails the command with the
// print failure message instead of freezing the window.
class OutputCommands {
public:
    OutputCommands(QWidget* parent, StandardDialogs& dialogs, MessageBoxes& messages, OutputSources sources,
                   std::chrono::milliseconds printSystemDeadline = std::chrono::seconds(3));
    // Waits for a running job (its outcome is not told any more).
    ~OutputCommands();

    // Asks for a file name and writes the picture there in the format its
    // ending names (a Windows bitmap unless .png, .svg or .pdf); a name
    // without any ending gets the ending of the type chosen in the dialog.
    // A name of
    // the program's own files in the working folder is refused with the
    // reason and the dialog asked again; a failed write is told with the
    // file and the reason when the job ends. Cancel ends the command
    // without a message.
    void exportImage();
    // Puts the picture on the clipboard as an image (the surface's image as
    // it stands) and as an SVG document ("image/svg+xml": curves as vector
    // paths, text as text, drawn afresh on a worker). The caller makes sure
    // the picture is finished: a source without an image copies nothing.
    // False when nothing was started (another output job runs).
    bool copyImage();
    // The worksheet: asks for its title, scale and the functions whose key
    // points are tabled (the last choices offered again), then for a file
    // name (a name without an ending gets ".pdf"), and writes the one A4
    // page there. Cancel in either ends the command without a message; a
    // failed write is told when the job ends.
    void exportWorksheet();
    static QString worksheetTitle();
    // The page setup dialog with the print options; cancel leaves the
    // settings as they were. The options are stored at once.
    void pageSetup();
    // Sends one page to the chosen (else the default) printer, without a
    // dialog; any failure is told in one message. True when the page is on
    // its way (a refusal by the print system is told when the job ends).
    bool print();
    // The page print() would send, in the print preview. Its own print
    // button closes it and prints through print().
    void printPreview();

    // An export or a print is running.
    bool busy() const { return job_.running(); }

    // The printer settings the next print uses (created on first use: the
    // default printer at that time).
    QPrinter& printer();
    // The scale and status bar choice the next print and preview use.
    const PrintOptions& printOptions() const { return printOptions_; }

    static QString exportTitle();
    static QString exportFilter();
    // `path` as the export writes it when the dialog's type list was left
    // at `filterIndex` (an index into exportFilter()): a name without an
    // ending gets the chosen type's; a name with one keeps it.
    static QString withChosenEnding(const QString& path, int filterIndex);

private:
    // Asks for a file name until one that is not the program's own is
    // given (a bare name gets the chosen type's ending); empty on cancel.
    // `endings` are those of the filter's types, in its order.
    QString askOutputName(const QString& title, const QString& filter, const QStringList& endings);
    // The print system answers in time, or prints go into a file; else the
    // failure is told.
    bool printSystemAnswers();
    void tellPrintFailed();

    QWidget* parent_;
    StandardDialogs& dialogs_;
    MessageBoxes& messages_;
    OutputSources sources_;
    std::chrono::milliseconds printSystemDeadline_;
    std::unique_ptr<QPrinter> printer_;
    bool printerChosen_ = false;  // page setup was accepted
    PrintOptions printOptions_;
    WorksheetChoice worksheetChoice_;  // the last one, for the session
    OutputJob job_;               // after printer_: ends before it goes
};

}  // namespace zel
