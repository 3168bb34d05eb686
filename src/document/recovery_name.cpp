/*
 * Names and recognises the recovery files of each instance and their lock files. It also decides
 * whether a path chosen for saving would land on one of them in the working folder once links are
 * followed.
 */
#include "document/recovery_name.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "fileio/atomic_write.h"

namespace zel {

std::string recoveryFileName(int instance)
{
    // Instance 1, and any number below it, maps to "temp.qv"; instance 3 maps to "temp-3.qv".
    return instance <= 1 ? std::string("temp.qv") : "temp-" + std::to_string(instance) + ".qv";
}

bool isRecoveryFileName(const std::string& name)
{
    if (name == "temp.qv") return true;
    const std::string prefix = "temp-", suffix = ".qv";
    // At least one character must sit between the prefix and the suffix, so digits is never empty
    // when front() reads it.
    if (name.size() <= prefix.size() + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // A leading zero is refused so that each number has one spelling ("temp-02.qv" is refused). At
    // most nine digits keeps the value within the range stoi can return.
    if (digits.size() > 9 || digits.front() == '0') return false;
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    // "temp-1.qv" is refused because instance 1 uses "temp.qv".
    return std::stoi(digits) >= 2;
}

bool isRecoveryLockName(const std::string& name)
{
    const std::string suffix = ".lock";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    // "temp-2.qv.lock" is accepted through "temp-2.qv"; ".lock" alone fails the size test.
    return isRecoveryFileName(name.substr(0, name.size() - suffix.size()));
}

std::string nameInFolder(const std::filesystem::path& chosen, const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // The file a write would replace: links are followed the way the
    // atomic write follows them, a dangling one too.
    const fs::path target = fs::weakly_canonical(fs::absolute(followLinks(chosen), ec), ec);
    // Any filesystem error gives an empty name, which never passes as a recovery file name.
    if (ec) return {};
    const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    // Only a file directly in the folder counts; a "temp.qv" inside a subfolder has a different
    // parent.
    if (ec || target.parent_path() != base) return {};
    return target.filename().string();
}

bool isRecoveryFile(const std::filesystem::path& chosen, const std::filesystem::path& workingFolder)
{
    return isRecoveryFileName(nameInFolder(chosen, workingFolder));
}

}  // namespace zel
