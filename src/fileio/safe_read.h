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

}  // namespace zel
