#include "fileio/safe_read.h"

#include "fileio/error_reason.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

// Closes the descriptor on every return path of readRegularFile, the early failures included.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

SafeReadResult failed(SafeReadResult::Error error, int systemError = 0)
{
    SafeReadResult r;
    r.error = error;
    r.systemError = systemError;
    return r;
}

}  // namespace

// Reads a whole regular file under a byte cap. The path is checked with stat, opened, then checked
// again with fstat on the open descriptor, and the read loop keeps enforcing the cap while the
// file grows. readFailureReason turns the outcome into Chinese words, passing system errors on to
// systemErrorReason.
SafeReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    using Error = SafeReadResult::Error;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return failed(errno == ENOENT || errno == ENOTDIR ? Error::Missing : Error::CannotRead, errno);
    if (!S_ISREG(st.st_mode)) return failed(Error::NotRegular);
    // Checking the size before opening means an oversized file is refused without being opened or
    // read.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return failed(Error::TooLarge);

    // The file may have been swapped for a FIFO since: O_NONBLOCK keeps the
    // open from waiting for a writer, and the open file is checked again.
    Descriptor file;
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.fd < 0) return failed(errno == ENOENT ? Error::Missing : Error::CannotRead, errno);
    if (::fstat(file.fd, &st) != 0) return failed(Error::CannotRead, errno);
    if (!S_ISREG(st.st_mode)) return failed(Error::NotRegular);
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return failed(Error::TooLarge);

    SafeReadResult result;
    // The size from fstat is only a first guess; the loop reads until read returns 0.
    result.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        if (got == result.bytes.size()) {
            if (got > maxBytes) return failed(Error::TooLarge);
            // The file may have grown since fstat: read on, one byte past the cap.
            result.bytes.resize(std::min(maxBytes + 1, got + 65536));
            if (got == result.bytes.size()) return failed(Error::TooLarge);
        }
        const ssize_t n = ::read(file.fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(Error::CannotRead, errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return failed(Error::TooLarge);
    result.bytes.resize(got);
    return result;
}

std::string readFailureReason(const SafeReadResult& r)
{
    using Error = SafeReadResult::Error;
    switch (r.error) {
    case Error::None: return {};
    case Error::Missing: return "文件不存在";
    case Error::NotRegular: return "不是普通文件（可能是文件夹、设备或管道）";
    case Error::TooLarge: return "文件太大";
    case Error::CannotRead: return systemErrorReason(r.systemError);
    }
    // Reached only for an error value outside the listed cases.
    return systemErrorReason(r.systemError);
}

}  // namespace zel
