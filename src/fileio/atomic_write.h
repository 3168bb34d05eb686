#pragma once

#include <filesystem>
#include <string_view>

namespace zel {

// Writes `bytes` to `path` atomically: a temporary file in the target's
// folder is written completely, flushed to disk and renamed over the
// target, so on any failure the old file stays as it was (or no file
// appears). A symbolic link is followed: its target is replaced and the
// link stays. The new file takes the mode of the file it replaces. A
// target that exists but is no regular file is left alone (EISDIR for a
// folder, ENODEV for a device, a FIFO or a socket).
//
// Temporary files are named ".zelgraph-<process id>-<name>.XXXXXX". Those
// of earlier saves that were interrupted (their process is gone, or it is
// this one) are removed from the folder at the next write there.
struct AtomicWriteResult {
    int systemError = 0;  // errno of the step that failed; 0 on success
    bool ok() const { return systemError == 0; }
};

AtomicWriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The file a path names once its symbolic links are followed (also a link
// whose target does not exist yet); the path itself when it is no link.
std::filesystem::path followLinks(const std::filesystem::path& path);

// Makes a write beyond the process's file-size limit (ulimit -f) fail with
// EFBIG, as a full disk does, instead of ending the program with SIGXFSZ.
// The programs that write files call this first thing in main.
void ignoreFileSizeSignal();

// The prefix of this program's temporary files.
inline constexpr std::string_view kTemporaryPrefix = ".zelgraph-";

}  // namespace zel
