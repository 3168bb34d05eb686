#pragma once

#include <QStatusBar>

class QLabel;
class QTimer;

namespace zel {

// The status bar: panel 1 holds the program's messages, panels 2 and 3 the
// current date and time, kept current by the bar itself.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    void setMessage(const QString& text);
    QString message() const;

    // A lasting warning beside the messages (the recovery file cannot be
    // written); an empty text removes it. Messages never replace it.
    void setWarning(const QString& text);
    QString warning() const;

private:
    void showClock();

    QLabel* message_;
    QLabel* warning_;
    QLabel* date_;
    QLabel* time_;
    QTimer* clock_;
};

}  // namespace zel
