#pragma once

#include <QString>

class QPrinter;

namespace zel {

// The print system (CUPS) as the print command needs it.
namespace print_system {

// The name of the default printer; empty when there is none or no print
// system answers.
QString defaultPrinterName();

// The printer `name` is known to the print system.
bool printerExists(const QString& name);

// Whether the print system accepted the last request made on this thread.
// Qt's print engine hands the page to CUPS when its painter ends and does
// not tell whether the job was refused (queue stopped or not accepting
// jobs, printer gone): CUPS keeps that answer per thread, and this reads it
// right after the painter ended.
bool lastRequestAccepted();

}  // namespace print_system
}  // namespace zel
