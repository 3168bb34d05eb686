#include "fileio/atomic_write.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace zel {

namespace {

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t w = ::write(fd, data.data(), data.size());
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;  // EFBIG past a file-size limit, ENOSPC, EIO, ...
        }
        if (w == 0) {
            errno = EIO;  // no progress: never loop for ever
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(w));
    }
    return true;
}

mode_t newFileMode(const std::filesystem::path& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The process id in a temporary file name of ours, 0 when it is none.
long ownerOf(const std::string& name)
{
    if (name.compare(0, kTemporaryPrefix.size(), kTemporaryPrefix) != 0) return 0;
    std::size_t i = kTemporaryPrefix.size();
    long pid = 0;
    std::size_t digits = 0;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9' && digits < 10) {
        pid = pid * 10 + (name[i] - '0');
        ++i, ++digits;
    }
    if (digits == 0 || i >= name.size() || name[i] != '-') return 0;
    return pid;
}

// When this process started (near enough: when the program was loaded). A
// temporary file with this process's id that is older was left by an
// earlier process that had the same id; a newer one is a write of this
// process in progress on another thread.
const std::filesystem::file_time_type kProcessStart = std::filesystem::file_time_type::clock::now();

bool processGone(long pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the temporary files that interrupted writes of this program left
// in the folder: those whose process is gone, and those of an earlier
// process that had this process's id.
void removeLeftovers(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return;
    const long self = static_cast<long>(::getpid());
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        const long pid = ownerOf(name);
        if (pid <= 0) continue;
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (pid == self) {
            const auto written = it->last_write_time(ec);
            if (!ec && written < kProcessStart) fs::remove(it->path(), ec);
        } else if (processGone(pid)) {
            fs::remove(it->path(), ec);
        }
    }
}

}  // namespace

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

std::filesystem::path followLinks(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return p;
}

AtomicWriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path target = followLinks(path);
    // A link still at the end of the chain is one of a loop (or of a chain
    // longer than the system follows): it is never replaced by the file.
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return {ELOOP};
    // Only a regular file is replaced: never a folder, a device or a FIFO.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return {S_ISDIR(st.st_mode) ? EISDIR : ENODEV};
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    removeLeftovers(folder);

    // The target's name, cut short so the temporary name stays a valid name.
    const std::string name = target.filename().string().substr(0, 120);
    std::string temp =
        (folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + name + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return {errno};
    const mode_t mode = newFileMode(target);
    int error = writeAll(fd, bytes) ? 0 : errno;
    if (error == 0) (void)::fchmod(fd, mode);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temp.c_str());
    return {error};
}

}  // namespace zel
