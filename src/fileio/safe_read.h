#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace zel {

// Reads a whole file that the program did not write itself (a document,
// BckGrnd.ini) without ever blocking: only a regular file is opened (a
// FIFO, a device or a folder is refused before anything is read from it),
// and at most `maxBytes` bytes are taken.
struct SafeReadResult {
    enum class Error { None, Missing, NotRegular, TooLarge, CannotRead };
    Error error = Error::None;
    int systemError = 0;  // errno of a failed open or read
    std::string bytes;
    bool ok() const { return error == Error::None; }
};

SafeReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Why a read failed, in Chinese words ("文件不存在", "不是普通文件", …).
std::string readFailureReason(const SafeReadResult& result);

// BckGrnd.ini holds twelve short values; anything larger is no settings file.
inline constexpr std::size_t kMaxSettingsFileBytes = 64u << 10;

}  // namespace zel
