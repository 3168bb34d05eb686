#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include "document/document_file.h"

class QLockFile;

namespace zel {

class ItemTable;

// The recovery file of this run: the drawing as it stands, in the working
// folder, deleted at a normal exit and offered back after a crash.
//
// Every running instance keeps its own file, locked by a lock file beside
// it ("temp.qv.lock"): the first instance in a folder uses "temp.qv", a
// second one "temp-2.qv", then "temp-3.qv" and so on. A file whose lock no
// running process holds was left by a run that ended abnormally; claiming
// its name takes over the stale lock, and only such a file is offered for
// recovery. An instance deletes only its own file.
//
// The name is claimed at the first use (in the working folder of that
// moment) and kept, with its lock, until the object is destroyed.
class RecoveryFile {
public:
    explicit RecoveryFile(std::filesystem::path folder = ".");
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // The file of this instance (absolute); claims a name first.
    const std::filesystem::path& path();
    // 1 for "temp.qv", 2 for "temp-2.qv", …
    int instance();
    // The lock is held (false when the folder allows no lock file).
    bool locked();

    // The file holds a drawing left by an earlier run: a regular file of
    // more than 10 bytes under the claimed name.
    bool holdsDrawing();

    // Writes the drawing atomically. failing() tells whether the last
    // write failed. The name must have been claimed (path()) on the thread
    // that owns this object before another thread writes.
    DocumentResult write(const ItemTable& table);
    bool failing() const { return failing_; }
    int writes() const { return writes_; }  // attempts so far

    // Deletes this instance's file, ignoring errors.
    void remove();

private:
    void claim();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::unique_ptr<QLockFile> lock_;
    int instance_ = 0;
    bool claimed_ = false;
    std::atomic<bool> failing_ = false;
    std::atomic<int> writes_ = 0;
};

}  // namespace zel
