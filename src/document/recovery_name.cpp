#include "document/recovery_name.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace zel {

std::string recoveryFileName(int instance)
{
    return instance <= 1 ? std::string("temp.qv") : "temp-" + std::to_string(instance) + ".qv";
}

bool isRecoveryFileName(const std::string& name)
{
    if (name == "temp.qv") return true;
    const std::string prefix = "temp-", suffix = ".qv";
    if (name.size() <= prefix.size() + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || digits.front() == '0') return false;
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    return std::stoi(digits) >= 2;
}

bool isRecoveryFile(const std::filesystem::path& chosen, const std::filesystem::path& workingFolder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(fs::absolute(chosen, ec), ec);
    if (ec) return false;
    const fs::path folder = fs::weakly_canonical(fs::absolute(workingFolder, ec), ec);
    if (ec) return false;
    return target.parent_path() == folder && isRecoveryFileName(target.filename().string());
}

}  // namespace zel
