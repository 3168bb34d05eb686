#pragma once

#include <filesystem>
#include <string>

namespace zel {

// The recovery files of the program live in its working folder: "temp.qv"
// for the first instance started there, "temp-2.qv", "temp-3.qv", … for
// further instances running at the same time.
std::string recoveryFileName(int instance);

// A file name of that form ("temp.qv" or "temp-N.qv" with N from 2 on).
bool isRecoveryFileName(const std::string& fileName);

// The lock beside a recovery file: its name with ".lock" appended
// ("temp.qv.lock", "temp-2.qv.lock", …).
bool isRecoveryLockName(const std::string& fileName);

// The name of the file `chosen` writes to when it lies directly in
// `folder` once symbolic links are followed (also a link whose target does
// not exist yet); empty when it lies elsewhere.
std::string nameInFolder(const std::filesystem::path& chosen, const std::filesystem::path& folder);

// `chosen` names a recovery file of `workingFolder`: after symbolic links
// are followed it lies in that folder under a recovery file name. A
// document saved there would be deleted at the next normal exit.
bool isRecoveryFile(const std::filesystem::path& chosen, const std::filesystem::path& workingFolder);

}  // namespace zel
