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

    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* versionLabel() const { return versionLabel_; }
    QLabel* manualLink() const { return manualLink_; }
    QLabel* tipsLink() const { return tipsLink_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* systemInfoButton() const { return systemInfoButton_; }

private:
    AboutActions actions_;
    QLabel* titleLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* manualLink_ = nullptr;
    QLabel* tipsLink_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* systemInfoButton_ = nullptr;
};

}  // namespace zel
