#pragma once

#include <string>

namespace zel {

// The Chinese words for the reason behind a failed file operation (an errno
// value): no permission, a missing file or folder, a full disk, a read-only
// disk, and a few more; anything else gets a general reason. The system's
// own (English) text is never shown.
std::string systemErrorReason(int errorNumber);

// The one sentence every failed write of a file is told with:
// "无法写入文件 PATH：REASON。" (the reason as systemErrorReason words it).
std::string writeFailureMessage(const std::string& path, int errorNumber);

}  // namespace zel
