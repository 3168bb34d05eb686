#include "document/recovery_file.h"

#include <QLockFile>
#include <QString>
#include <system_error>

#include "document/item_table.h"
#include "document/recovery_name.h"

namespace zel {

namespace {
constexpr int kMaxInstances = 99;
}

RecoveryFile::RecoveryFile(std::filesystem::path folder) : folder_(std::move(folder)) {}

RecoveryFile::~RecoveryFile() = default;  // the lock is released with it

void RecoveryFile::claim()
{
    if (claimed_) return;
    claimed_ = true;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(folder_, ec).lexically_normal();
    for (int i = 1; i <= kMaxInstances; ++i) {
        const std::filesystem::path candidate = folder / recoveryFileName(i);
        auto lock = std::make_unique<QLockFile>(QString::fromStdString(candidate.string() + ".lock"));
        // A lock is stale only when its process is gone, never by its age.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            instance_ = i;
            path_ = candidate;
            lock_ = std::move(lock);
            return;
        }
        // No lock file can be made here at all: use the first name unlocked
        // (its writes fail and are reported as such).
        if (lock->error() != QLockFile::LockFailedError) break;
    }
    instance_ = 1;
    path_ = folder / recoveryFileName(1);
}

const std::filesystem::path& RecoveryFile::path()
{
    claim();
    return path_;
}

int RecoveryFile::instance()
{
    claim();
    return instance_;
}

bool RecoveryFile::locked()
{
    claim();
    return lock_ != nullptr;
}

bool RecoveryFile::holdsDrawing()
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path(), ec)) return false;
    const auto size = std::filesystem::file_size(path_, ec);
    return !ec && size > 10;
}

DocumentResult RecoveryFile::write(const ItemTable& table)
{
    ++writes_;
    DocumentResult result = saveDocument(table, path());
    failing_ = !result.ok();
    return result;
}

void RecoveryFile::remove()
{
    std::error_code ec;
    std::filesystem::remove(path(), ec);
}

}  // namespace zel
