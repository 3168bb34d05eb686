#pragma once

#include <QWidget>

class QLabel;

namespace zel {

// frmSplash: the program's icon, title and version over a fixed picture,
// shown while the main window is made. It is painted, like any window,
// when the event loop handles its paint events (the splash wait runs one).
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QIcon& icon);

    QLabel* picLogo() const { return picLogo_; }
    QLabel* lblProductName() const { return lblProductName_; }
    QLabel* lblVersion() const { return lblVersion_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* picLogo_ = nullptr;
    QLabel* lblProductName_ = nullptr;
    QLabel* lblVersion_ = nullptr;
};

}  // namespace zel
