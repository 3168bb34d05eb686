#pragma once

namespace zel {

// Program-wide: set when the main window starts to close. While it is false
// the function list window and the settings dialog only hide when closed.
inline bool AppClosing = false;

}  // namespace zel
