// A print server that accepts connections and never answers: print, page
// setup and print preview each fail within seconds with the print failure
// message, and the window goes on. Qt's print support alone would wait for
// the answer for many minutes, so an alarm ends this program loudly should
// that happen.
#include <QAction>
#include <QElapsedTimer>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "print_cups_fixture.h"
#include "view/main_menus.h"

using namespace zel;
using namespace zel::testing;

namespace {

// Printing through a print system that never answers.
struct PrintSilentServerTest : PrintCupsTest {};

// Listens on a local socket, accepts every connection and never sends a
// byte; the connections stay open until it goes.
class SilentServer {
public:
    explicit SilentServer(const QString& path) : path_(path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd_ < 0 || name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return;
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 16) != 0) return;
        listening_ = true;
        thread_ = std::thread([this] { acceptAll(); });
    }
    ~SilentServer()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (const int client : clients_) ::close(client);
        if (fd_ >= 0) ::close(fd_);
    }
    bool listening() const { return listening_; }
    int connections() const { return accepted_.load(); }

private:
    void acceptAll()
    {
        while (!stop_) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            clients_.push_back(client);
            ++accepted_;
        }
    }

    QString path_;
    int fd_ = -1;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::vector<int> clients_;  // the accepting thread's until it is joined
    std::thread thread_;
};

TEST_F(PrintSilentServerTest, ASilentPrintServerFailsEveryPrintCommandWithinSeconds)
{
    SilentServer server(dir.filePath("silent.sock"));
    ASSERT_TRUE(server.listening());
    useServer(dir.filePath("silent.sock"));
    ::alarm(180);

    MainWindow& w = start();
    for (const char* action : {"mnuPrint", "mnuPageSetup", "mnuPrintPreview"}) {
        SCOPED_TRACE(action);
        messages.shown.clear();
        QElapsedTimer clock;
        clock.start();
        w.menus().action(action)->trigger();
        EXPECT_LT(clock.elapsed(), 10000);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, kPrintFailedTitle);
        EXPECT_EQ(messages.shown[0].text, kPrintFailedText);
        EXPECT_EQ(messages.shown[0].buttons, MessageBoxes::Buttons::Ok);
        EXPECT_FALSE(w.output().busy());
    }
    // Neither the page setup nor the preview was shown; the server was asked.
    EXPECT_TRUE(dialogs.titles.isEmpty()) << dialogs.titles.join(' ').toStdString();
    EXPECT_GE(server.connections(), 3);
    ::alarm(0);
}

}  // namespace
