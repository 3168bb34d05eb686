#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "document/constant_slider.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace zel {

class MainWindow;

// "参数a": a slider that changes the constant a of one function item live.
// While the slider is dragged or playing, the curve follows through
// `preview` (a picture of the drawing with the new a, not stored, whose
// legend lines of the items using a end with "(a=1.5)"; a newer frame
// replaces one not drawn yet); releasing the slider or pausing stores
// a in the item through the drawing document, one change. A key press on
// the slider stores at once. A page of the side panel; hiding it pauses.
class ConstantSliderPanel : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // Draws the drawing given in place of the stored one, each legend
        // line ended by its note (" (a=1.5)" for the items using a).
        std::function<void(ItemTable drawing, std::vector<std::string> legendNotes)> preview;
        // The item selected in the function list window, 0 for none.
        std::function<int()> selectedItem;
    };

    ConstantSliderPanel(QWidget* parent, DrawingDocument& document, Hooks hooks);

    // Follows item `item` when it is a function using a; otherwise (and for
    // 0) the first such item. What was live for the item before is stored.
    void follow(int item);
    // The item the slider changes, 0 when the drawing has none using a.
    int item() const { return item_; }
    // The a shown (live while dragging or playing).
    float liveA() const { return a_; }
    // The a label's text ("a = 1.5").
    QString valueText() const;
    bool playing() const;

    QSlider* slider() const { return slider_; }
    QLineEdit* fromBox() const { return fromBox_; }
    QLineEdit* toBox() const { return toBox_; }
    QLineEdit* stepBox() const { return stepBox_; }
    QPushButton* playButton() const { return playButton_; }

    // Plays or pauses (pausing stores a).
    void togglePlay();
    // Takes the range typed into the three boxes. A refused range keeps the
    // range before and its message shows under the boxes (rangeNote()); an
    // a outside the new range moves to its nearest end and is stored.
    void applyRange();
    QLabel* rangeNote() const { return rangeNote_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sliderMoved(int position);
    void playTick();
    void queueFrame();
    void drawFrame();
    // Stores the live a in the item when it differs from the stored one.
    void store();
    void documentChanged();
    void showRange();
    void showItem();
    float storedA() const;

    DrawingDocument& document_;
    Hooks hooks_;
    ConstantSlider range_;
    int item_ = 0;
    float a_ = 0;
    bool frameQueued_ = false;
    bool storing_ = false;
    QLabel* itemLabel_ = nullptr;
    QLabel* valueLabel_ = nullptr;
    QLabel* rangeNote_ = nullptr;
    QSlider* slider_ = nullptr;
    QLineEdit* fromBox_ = nullptr;
    QLineEdit* toBox_ = nullptr;
    QLineEdit* stepBox_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QTimer* player_ = nullptr;
};

// The analysis menu's "参数a滑块(&A)..." shows the panel as a page of the
// window's side panel; it follows the list window's selection.
void installConstantSlider(MainWindow& window);

}  // namespace zel
