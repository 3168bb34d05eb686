#pragma once

#include <QLineEdit>

namespace zel {

// A text box that selects its whole text whenever it gets the focus: by the
// Tab key, a mnemonic, a mouse click or the program. A click that brings the
// focus selects everything instead of placing the cursor; the next click
// places the cursor as usual.
class SelectAllLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SelectAllLineEdit(QWidget* parent = nullptr);
    explicit SelectAllLineEdit(const QString& text, QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool clickBroughtFocus_ = false;
};

}  // namespace zel
