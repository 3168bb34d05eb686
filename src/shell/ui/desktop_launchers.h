#pragma once

#include <QString>

class QWidget;

namespace zel {

class MessageBoxes;

// Starts the desktop's own programs: the first calculator and the first
// system information program found on PATH. A program that is not found
// or does not start is reported in a message box.
class DesktopLaunchers {
public:
    // `pathVariable`: the folders looked through, as in PATH.
    DesktopLaunchers(MessageBoxes& messages, QString pathVariable);

    // "普通计算器(&C)..." and the pop-up menu's "计算器".
    bool startCalculator(QWidget* owner);
    // "系统信息(&S)...".
    bool startSystemInformation(QWidget* owner);

private:
    MessageBoxes& messages_;
    QString path_;
};

}  // namespace zel
