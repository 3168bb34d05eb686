#pragma once

#include <QString>
#include <chrono>

class QPrinter;

namespace zel {

// The print system (CUPS) as the print command needs it.
namespace print_system {

// How the print system answered a question asked with a deadline.
enum class ServerState {
    Answers,      // it answered (whatever it said)
    Unreachable,  // nothing listens there: the connection was refused at once
    Silent,       // no answer within the deadline
};

// Asks the print system (the server CUPS_SERVER or the client settings
// name) for its default printer over a connection of its own, on a worker
// thread, and waits at most `deadline`. Qt's print support and the calls
// below wait for an answer without end, so a server that accepts and then
// stays silent would freeze the window: every command asks this first. A
// worker that is given up on ends by its own timeout shortly after.
ServerState probeServer(std::chrono::milliseconds deadline = std::chrono::seconds(3));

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
