#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

namespace zel::testing {

// A print system of the test's own: a cupsd started from a configuration,
// spool, log and socket under `folder`, reached through CUPS_SERVER, so the
// machine's printers are never looked at. Its PDF queues write with
// cups-pdf into a folder under `folder` too (cups-pdf reads its settings
// from /etc/cups only: a settings file named after the queue is written
// there and removed again).
//
// Every step returns an empty text when it worked, else why it could not
// (cupsd needs root, the programs must be installed).
class CupsSandbox {
public:
    explicit CupsSandbox(QString folder);
    ~CupsSandbox();  // stops the cupsd it started, removes what it wrote outside `folder`

    // Starts cupsd and waits (bounded) until it answers on its socket.
    QString start();
    QString socketPath() const { return folder_ + "/cups.sock"; }
    QString pdfFolder() const { return folder_ + "/pdf"; }

    // Why a cups-pdf queue cannot be added here (empty when it can).
    static QString missingPdfQueueSupport();
    // Adds a cups-pdf queue and makes it the default.
    QString addPdfQueue(const QString& name);
    // The queue stays but refuses every job.
    QString rejectJobs(const QString& name);

    // The PDF files cups-pdf finished (their trailers written), full paths.
    QStringList finishedPdfs() const;

    // Runs a program with CUPS_SERVER set to this sandbox; its output, or
    // why it failed.
    QString run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;

private:
    QString writeConfiguration();

    QString folder_;
    std::unique_ptr<QProcess> cupsd_;
    QStringList writtenOutside_;
};

// Whether `path` is one page PDF; the reason when not.
QString pdfPageCount(const QString& path, int* pages);

}  // namespace zel::testing
