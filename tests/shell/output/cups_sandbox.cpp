/*
 * Runs a private cupsd for tests. writeConfiguration lays out a fresh tree under folder_ and
 * writes cupsd.conf and cups-files.conf that point into it. start launches cupsd on those two
 * files and waits until its Unix socket accepts a connection. run then starts client programs with
 * CUPS_SERVER set to that socket, so addPdfQueue and rejectJobs only work after a successful
 * start. addPdfQueue also writes a cups-pdf settings file into /etc/cups and records it in
 * writtenOutside_, which the destructor deletes after it stops cupsd.
 */
#include "cups_sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zel::testing {

namespace {

// start uses this twice, once for the launch and once more for the socket, so start can block for
// about a minute.
constexpr int kStartTimeoutMs = 30000;
// This bounds each client program that run starts and each pdfinfo call.
constexpr int kCommandTimeoutMs = 60000;

QString findProgram(const QString& name)
{
    // Only these system folders are searched, so a program found only elsewhere on PATH counts as
    // not installed.
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
}

// Any earlier content is truncated; the function returns false when the file cannot be opened or
// the write reports an error.
bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.toUtf8()) >= 0;
}

// Readiness is probed with a real connect, which is true only when a listener accepts on path; the
// socket is closed at once.
bool socketAnswers(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // At most sun_path's size minus one byte is copied, so the zero-filled address keeps its
    // terminating null.
    std::memcpy(address.sun_path, name.constData(), std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// Nothing is created or started here, and folder_ may name a folder that does not exist yet.
CupsSandbox::CupsSandbox(QString folder) : folder_(std::move(folder)) {}

CupsSandbox::~CupsSandbox()
{
    // cupsd_ is set only once start got as far as launching, so a sandbox that never started has
    // nothing to stop.
    if (cupsd_) {
        cupsd_->terminate();  // this sandbox's own cupsd, by its process
        // cupsd gets ten seconds to exit after terminate; after that it is killed and waited for
        // up to five more seconds.
        if (!cupsd_->waitForFinished(10000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(5000);
        }
    }
    // This removes the cups-pdf settings files that addPdfQueue put in /etc/cups; files inside
    // folder_ are left where they are.
    for (const QString& path : writtenOutside_) QFile::remove(path);
}

// folder_ is wiped first, so the spool, state or logs of an earlier run never reach the new cupsd.
// Each folder, the root folder included through the empty suffix, is made 0755. Every ancestor
// down to "/" must also let others enter: for /tmp/a/box the loop checks /tmp/a/box, /tmp/a and
// /tmp. The first failure is returned.
QString CupsSandbox::writeConfiguration()
{
    QDir(folder_).removeRecursively();
    for (const char* sub : {"", "/etc", "/spool", "/spool/tmp", "/cache", "/state", "/log", "/pdf", "/cups-pdf"})
        if (!QDir().mkpath(folder_ + sub) ||
            !QFile::setPermissions(folder_ + sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                      QFileDevice::ReadOther | QFileDevice::ExeOther))
            return "无法建立文件夹 " + folder_ + sub;
    // The filters run as lp: the way down to the spool must be open to it.
    for (QString dir = folder_; dir.size() > 1; dir = QFileInfo(dir).path())
        if (!(QFileInfo(dir).permissions() & QFileDevice::ExeOther))
            return "文件夹 " + dir + " 不允许其他用户进入";
    // cupsd listens only on the sandbox socket, with browsing and the web interface off, and both
    // locations allow everyone.
    const QString cupsd = QStringLiteral(
                              "LogLevel debug\n"
                              "Listen %1\n"
                              "Browsing Off\n"
                              "WebInterface No\n"
                              "DefaultAuthType None\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                              .arg(socketPath());
    // Every path cupsd keeps, from spool to logs, lies under folder_.
    const QString files = QStringLiteral(
                              "ServerRoot %1/etc\n"
                              "RequestRoot %1/spool\n"
                              "TempDir %1/spool/tmp\n"
                              "CacheDir %1/cache\n"
                              "StateDir %1/state\n"
                              "AccessLog %1/log/access_log\n"
                              "ErrorLog %1/log/error_log\n"
                              "PageLog %1/log/page_log\n"
                              "SystemGroup root\n"
                              "Sandboxing Relaxed\n")
                              .arg(folder_);
    if (!writeText(folder_ + "/etc/cupsd.conf", cupsd) || !writeText(folder_ + "/etc/cups-files.conf", files))
        return "无法写入 cupsd 的设置";
    return {};
}

QString CupsSandbox::start()
{
    // The checks stop at the first problem and come in this order: root, the installed programs,
    // the socket path length, then the configuration files. cupsd is launched only after all of
    // them pass.
    if (::geteuid() != 0) return "cupsd 需要 root 权限，这里没有";
    const QString program = findProgram("cupsd");
    if (program.isEmpty()) return "没有安装 cupsd（cups）";
    if (findProgram("lpadmin").isEmpty() || findProgram("cupsreject").isEmpty()) return "没有安装 cups-client";
    // A path of sun_path's size or longer would leave no room for the terminating null. The length
    // is measured in local 8-bit bytes, not in characters.
    if (socketPath().toLocal8Bit().size() >= static_cast<int>(sizeof(sockaddr_un::sun_path)))
        return "套接字路径太长：" + socketPath();
    if (const QString error = writeConfiguration(); !error.isEmpty()) return error;

    // stdout and stderr both go to log/cupsd.out, which the exit message below reads back.
    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    cupsd_->setStandardOutputFile(folder_ + "/log/cupsd.out");
    // -f keeps cupsd in the foreground, so this QProcess tracks the daemon itself.
    cupsd_->start(program, {"-f", "-c", folder_ + "/etc/cupsd.conf", "-s", folder_ + "/etc/cups-files.conf"});
    if (!cupsd_->waitForStarted(kStartTimeoutMs)) return "cupsd 无法启动：" + cupsd_->errorString();
    // The wait ends as soon as cupsd exits or its socket accepts, and events are handled in the
    // meantime. up is false only on a timeout.
    const bool up = QTest::qWaitFor(
        [this] { return cupsd_->state() != QProcess::Running || socketAnswers(socketPath()); }, kStartTimeoutMs);
    // This is checked before up because an exit also ends the wait with up true.
    if (cupsd_->state() != QProcess::Running) {
        QFile log(folder_ + "/log/cupsd.out");
        log.open(QIODevice::ReadOnly);
        return "cupsd 启动后退出了：" + QString::fromLocal8Bit(log.readAll()).trimmed();
    }
    if (!up) return "cupsd 没有在套接字上应答";
    return {};
}

QString CupsSandbox::run(const QString& program, const QStringList& arguments, QString* output) const
{
    // The child gets this process's environment plus CUPS_SERVER, so client tools talk to the
    // sandbox socket. Output is captured before the exit check, so *output is filled even when the
    // program failed. A timeout, a crash or a nonzero exit code each count as failure.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CUPS_SERVER", socketPath());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(kCommandTimeoutMs)) return program + " 没有结束：" + process.errorString();
    const QString text = QString::fromLocal8Bit(process.readAll());
    if (output) *output = text;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + " " + arguments.join(' ') + " 失败：" + text.trimmed();
    return {};
}

namespace {
// The fixed cups-pdf backend and PPD paths are checked by missingPdfQueueSupport before any queue
// is made.
const char* const kBackend = "/usr/lib/cups/backend/cups-pdf";
const char* const kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
}  // namespace

QString CupsSandbox::missingPdfQueueSupport()
{
    // The function is static and only inspects the system, so a test can skip before it starts
    // anything. The first missing requirement found is returned.
    if (!QFileInfo::exists(kBackend) || !QFileInfo::exists(kPpd)) return "没有安装 cups-pdf（printer-driver-cups-pdf）";
    // cups-pdf runs as root only when its backend is root's alone.
    if (QFileInfo(kBackend).permissions() & (QFileDevice::ExeGroup | QFileDevice::ExeOther))
        return "cups-pdf 的后端程序权限不是 0700";
    if (findProgram("pdfinfo").isEmpty() || findProgram("pdftoppm").isEmpty()) return "没有安装 poppler-utils";
    if (!QFileInfo("/etc/cups").isWritable()) return "/etc/cups 不可写（cups-pdf 只在那里读设置）";
    return {};
}

QString CupsSandbox::addPdfQueue(const QString& name)
{
    if (QString missing = missingPdfQueueSupport(); !missing.isEmpty()) return missing;
    const QString ppd = QString::fromUtf8(kPpd);
    // cups-pdf reads /etc/cups/cups-pdf-<name of its device>.conf.
    const QString settings = "/etc/cups/cups-pdf-" + name + ".conf";
    // Out and AnonDirName both point at pdfFolder, so the PDFs land there, while the spool and log
    // stay under folder_.
    if (!writeText(settings, QStringLiteral("Out %1\nAnonDirName %1\nSpool %2/cups-pdf\nLog %2/log\nLogType 7\nGrp root\n")
                                 .arg(pdfFolder(), folder_)))
        return "无法写入 " + settings;
    // The path is recorded before lpadmin runs, so the destructor removes the file even when
    // adding the queue fails.
    writtenOutside_ << settings;
    // -E enables the queue, and the device URI ends in the queue name, the same name as in the
    // settings file.
    if (QString error = run(findProgram("lpadmin"), {"-p", name, "-E", "-v", "cups-pdf:/" + name, "-P", ppd});
        !error.isEmpty())
        return error;
    // The queue is made the default in a second lpadmin call, once it exists.
    return run(findProgram("lpadmin"), {"-d", name});
}

QString CupsSandbox::rejectJobs(const QString& name)
{
    return run(findProgram("cupsreject"), {name});
}

QStringList CupsSandbox::finishedPdfs() const
{
    // A file counts as finished once pdfinfo reads a page count from it; the count itself is
    // discarded. Only *.pdf files directly in pdfFolder are listed.
    QStringList done;
    for (const QFileInfo& file : QDir(pdfFolder()).entryInfoList({"*.pdf"}, QDir::Files)) {
        int pages = 0;
        if (pdfPageCount(file.filePath(), &pages).isEmpty()) done << file.filePath();
    }
    return done;
}

QString pdfPageCount(const QString& path, int* pages)
{
    QProcess process;
    // pdfinfo is found through PATH and run without CUPS_SERVER, unlike the programs started by
    // run.
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(kCommandTimeoutMs) || process.exitCode() != 0)
        return "pdfinfo 读不了 " + path;
    // MultilineOption lets ^ match the "Pages:" line anywhere in the output. For "Pages:    3",
    // pages becomes 3; on failure *pages is left untouched.
    const QRegularExpressionMatch match =
        QRegularExpression("^Pages:\\s*(\\d+)", QRegularExpression::MultilineOption)
            .match(QString::fromLocal8Bit(process.readAllStandardOutput()));
    if (!match.hasMatch()) return "pdfinfo 没有给出页数";
    *pages = match.captured(1).toInt();
    return {};
}

}  // namespace zel::testing
