#pragma once

#include <QString>

class QSettings;

namespace zel {

// The tip window's show-at-start-up option in the per-user settings store:
// section "Options", key "在启动时显示提示", "1" on and "0" off. Absent,
// or a text that is no number, means on.
class TipOption {
public:
    explicit TipOption(QSettings& store) : store_(store) {}

    bool showAtStartUp() const;
    // Written at once, as "1" or "0".
    void store(bool on);

private:
    QSettings& store_;
};

}  // namespace zel
