#pragma once

#include <QGroupBox>

#include "settings/print_layout.h"

class QCheckBox;
class QRadioButton;

namespace zel {

// The page setup's choices beyond the paper: the scale ("实际大小" or
// "适应页面") and whether the status bar is printed ("打印状态栏").
class PrintOptionsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit PrintOptionsBox(const PrintOptions& options, QWidget* parent = nullptr);

    PrintOptions options() const;

    QRadioButton& actualSizeButton() { return *actualSize_; }
    QRadioButton& fitPageButton() { return *fitPage_; }
    QCheckBox& statusBarBox() { return *statusBar_; }

private:
    QRadioButton* actualSize_ = nullptr;
    QRadioButton* fitPage_ = nullptr;
    QCheckBox* statusBar_ = nullptr;
};

}  // namespace zel
