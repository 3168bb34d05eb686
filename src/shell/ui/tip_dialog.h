#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zel {

class TipOption;

// frmTip, "日积月累": one tip of the tips file at a time, and the
// show-at-start-up option.
//
// Created with the option off, the window stays hidden with no tips and its
// box clear. Created with it on, the box is ticked (which stores "1"), the
// tips file is read and its first tip shown, or, when the file is missing,
// the text that says so. Every change of the box stores the option.
// "确定" (also Enter and Esc) accepts the dialog; the close box rejects it.
class TipDialog : public QDialog {
    Q_OBJECT
public:
    TipDialog(QWidget* owner, TipOption& option, const QString& tipsPath);

    // The start-up sequence shows the window when this is ticked.
    bool showsAtStartUp() const;

    // "下一条(&N)": the next tip, after the last the first again; with no
    // tips the text stays.
    void showNextTip();

    QLabel* tipText() const { return tipText_; }
    QCheckBox* showAtStartUpBox() const { return showAtStartUpBox_; }
    QPushButton* nextTipButton() const { return nextTipButton_; }
    QPushButton* okButton() const { return okButton_; }
    const QStringList& tips() const { return tips_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TipOption& option_;
    QStringList tips_;
    int current_ = 0;  // 1-based; 0 before the first tip
    QLabel* tipText_ = nullptr;
    QCheckBox* showAtStartUpBox_ = nullptr;
    QPushButton* nextTipButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace zel
