#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "shell/output/output_job.h"
#include "shell/output/picture_file.h"
#include "shell/output/print_page.h"

class QPrinter;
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
};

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
    // ending names (a Windows bitmap unless .png, .svg or .pdf). A name of
    // the program's own files in the working folder is refused with the
    // reason and the dialog asked again; a failed write is told with the
    // file and the reason when the job ends. Cancel ends the command
    // without a message.
    void exportImage();
    // The page setup dialog; cancel leaves the settings as they were.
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

    static QString exportTitle();
    static QString exportFilter();

private:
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
    OutputJob job_;               // after printer_: ends before it goes
};

}  // namespace zel
