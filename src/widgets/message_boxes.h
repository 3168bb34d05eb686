#pragma once

#include <QString>
#include <memory>

class QMessageBox;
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

    // The box show() runs, built but not shown. It is at least
    // titleBarWidth(title) wide, so its title bar shows the whole title.
    static std::unique_ptr<QMessageBox> build(QWidget* parent, const QString& title, const QString& text,
                                              Buttons buttons);
    // The width a window needs for `title` in its title bar: the text in
    // the title's font (bold or not, whichever is wider) and room for the
    // window's icon and its three buttons.
    static int titleBarWidth(const QString& title);
};

}  // namespace zel
