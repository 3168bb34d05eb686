#pragma once

#include <QLabel>

class QLineEdit;

namespace zel {

// The line under an expression box that explains, after every keystroke,
// how the program reads the typed function: "y = sin(2*x)" for an accepted
// text (the parentheses the normaliser decided written out), or the reason
// of a refusal ("第 3 个字符：'+' 后缺少运算数") with the offending part
// underlined in the box. An empty box explains nothing. A text in one of
// the curve forms (an equation in x and y, x=…; y=…, r=…, inequalities)
// is explained by its kind and reading ("隐函数曲线：x^2+y^2=1"), or by why
// it does not read.
//
// For a screen reader the line is named "表达式说明" and its description is
// the text it shows, announced as it changes.
class ExpressionCheckLine : public QLabel {
    Q_OBJECT
public:
    ExpressionCheckLine(QLineEdit* box, QWidget* parent);

    // The part of the box marked as offending, in the box's positions;
    // length 0 when nothing is marked.
    int markedStart() const { return markedStart_; }
    int markedLength() const { return markedLength_; }

    // Checks the box's text again (done on every change of it).
    void recheck();

signals:
    // The line says something else now; a screen reader has been told.
    void explanationChanged(const QString& text);

private:
    void explain(const QString& text);
    void mark(int start, int length);
    void applyMark();

    QLineEdit* box_;
    int markedStart_ = 0;
    int markedLength_ = 0;
};

}  // namespace zel
