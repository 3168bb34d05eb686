#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "shell/output/picture_file.h"
#include "shell/output/print_page.h"

class QPrinter;
class QWidget;

namespace zel {

class MessageBoxes;
class StandardDialogs;

// What the output commands take from the main window, read when a command
// runs.
struct OutputSources {
    std::function<PictureSource()> picture;
    std::function<PrintedWindow()> window;
};

// The file menu's way out of the program: export the picture to a file,
// page setup, print and print preview. None of them changes the drawing.
// The page setup's choices are kept here for the prints that follow.
class OutputCommands {
public:
    OutputCommands(QWidget* parent, StandardDialogs& dialogs, MessageBoxes& messages, OutputSources sources);
    ~OutputCommands();

    // Asks for a file name and writes the picture there in the format its
    // ending names (a Windows bitmap unless .png, .svg or .pdf). A name of
    // the program's own files in the working folder is refused with the
    // reason and the dialog asked again; a failed write is told with the
    // file and the reason. Cancel ends the command without a message.
    void exportImage();
    // The page setup dialog; cancel leaves the settings as they were.
    void pageSetup();
    // One page on the chosen (else the default) printer, without a dialog;
    // any failure is told in one message. True when the page went out.
    bool print();
    // The page print() would send, in the print preview.
    void printPreview();

    // The printer settings the next print uses (created on first use: the
    // default printer at that time).
    QPrinter& printer();

    static QString exportTitle();
    static QString exportFilter();

private:
    QWidget* parent_;
    StandardDialogs& dialogs_;
    MessageBoxes& messages_;
    OutputSources sources_;
    std::unique_ptr<QPrinter> printer_;
    bool printerChosen_ = false;  // page setup was accepted
};

}  // namespace zel
