#pragma once

#include <QObject>
#include <functional>

namespace zel {

class MainWindow;

// The mouse and keyboard of the main window: the pointer read-out on a
// pressed button, the pop-up menu on a move with the right button alone and
// on a plain right click, the
// function list window on a double click and on the space bar, and the unit
// length changed by "+" and "-" in the settings (the window redraws when
// the settings tell it of the change).
//
// Keys are taken from the characters typed anywhere in the main window,
// whichever of its widgets has the focus. While one key is handled (the
// list window it shows runs its own event loop) further keys are not taken.
class MainNavigation : public QObject {
    Q_OBJECT
public:
    MainNavigation(MainWindow& window, std::function<void()> showFunctionList);
    ~MainNavigation() override;

    // The key preview: true when no key is being handled.
    bool keyPreview() const { return keyPreview_; }

    // One typed character; true when it was a navigation key.
    bool handleCharacter(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readOut(double x, double y);

    MainWindow& window_;
    std::function<void()> showFunctionList_;
    bool keyPreview_ = true;
};

}  // namespace zel
