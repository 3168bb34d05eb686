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

    QLabel* logoLabel() const { return logoLabel_; }
    QLabel* productNameLabel() const { return productNameLabel_; }
    QLabel* versionLabel() const { return versionLabel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* logoLabel_ = nullptr;
    QLabel* productNameLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
};

}  // namespace zel
