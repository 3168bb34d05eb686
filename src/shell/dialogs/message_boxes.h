#pragma once

#include <QString>

class QWidget;

namespace zel {

// Modal message boxes with an exclamation icon, a Chinese title and text.
class MessageBoxes {
public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~MessageBoxes() = default;
    virtual Answer show(QWidget* parent, const QString& title, const QString& text, Buttons buttons) = 0;

    void inform(QWidget* parent, const QString& title, const QString& text) { show(parent, title, text, Buttons::Ok); }
};

// QMessageBox.
class QtMessageBoxes : public MessageBoxes {
public:
    Answer show(QWidget* parent, const QString& title, const QString& text, Buttons buttons) override;
};

}  // namespace zel
