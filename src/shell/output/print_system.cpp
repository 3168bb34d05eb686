#include "shell/output/print_system.h"

#include <QPrinterInfo>
#include <condition_variable>
#include <cups/cups.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <thread>

namespace zel::print_system {

namespace {

// What the worker found; shared with it, as the caller may stop waiting.
struct Probe {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool connected = false;
    bool answered = false;
};

void ask(Probe& probe, const std::string& server, int port, http_encryption_t encryption, int timeoutMs)
{
    bool connected = false;
    bool answered = false;
    if (http_t* http = httpConnect2(server.c_str(), port, nullptr, AF_UNSPEC, encryption, 1, timeoutMs, nullptr)) {
        connected = true;
        // Every wait for the server's bytes ends after the timeout.
        httpSetTimeout(http, timeoutMs / 1000.0, nullptr, nullptr);
        ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
        // An HTTP refusal is an answer too.
        answered = response != nullptr || httpGetStatus(http) >= HTTP_STATUS_OK;
        ippDelete(response);
        httpClose(http);
    }
    const std::lock_guard<std::mutex> lock(probe.mutex);
    probe.done = true;
    probe.connected = connected;
    probe.answered = answered;
    probe.finished.notify_all();
}

}  // namespace

ServerState probeServer(std::chrono::milliseconds deadline)
{
    // Read here: the client settings are kept per thread.
    const std::string server = cupsServer();
    const int port = ippPort();
    const http_encryption_t encryption = cupsEncryption();
    // The worker's own timeouts run a little past the deadline, so it ends
    // soon after it is given up on.
    const int timeoutMs = static_cast<int>(deadline.count()) + 1000;
    auto probe = std::make_shared<Probe>();
    std::thread([probe, server, port, encryption, timeoutMs] { ask(*probe, server, port, encryption, timeoutMs); })
        .detach();
    std::unique_lock<std::mutex> lock(probe->mutex);
    if (!probe->finished.wait_for(lock, deadline, [&] { return probe->done; })) return ServerState::Silent;
    if (probe->answered) return ServerState::Answers;
    return probe->connected ? ServerState::Silent : ServerState::Unreachable;
}

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

bool printerExists(const QString& name)
{
    return !name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull();
}

bool lastRequestAccepted()
{
    // Successful statuses are below IPP_STATUS_REDIRECTION_OTHER_SITE.
    return cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

}  // namespace zel::print_system
