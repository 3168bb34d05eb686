#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace zel {

// What the About window's links and its system information button do.
struct AboutActions {
    std::function<void()> systemInformation;  // "系统信息(&S)..."
    std::function<void()> openManual;         // the link to the program's manual
    std::function<void()> openTips;           // the link to all the tips
};

// frmAbout, "关于 高中Zelgraph": the icon, the title, the version, a
// description, a notice and two links to the program's own files;
// "确定" (default, also Esc) closes it.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(QWidget* owner, AboutActions actions);

    QLabel* lblTitle() const { return lblTitle_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblManualLink() const { return lblManualLink_; }
    QLabel* lblTipsLink() const { return lblTipsLink_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdSysInfo() const { return cmdSysInfo_; }

private:
    AboutActions actions_;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* lblManualLink_ = nullptr;
    QLabel* lblTipsLink_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdSysInfo_ = nullptr;
};

}  // namespace zel
