#pragma once

#include <QDialog>

#include "document/point_row.h"
#include "document/ui/document_context.h"

class QCheckBox;
class QPushButton;

namespace zel {

class ColorBox;
class SelectAllLineEdit;

// Adds or changes one point: x and y as numbers or constant expressions
// ("pi/3", "sqr(2)"), its label (the next free letter unless one is
// typed), its colour and whether it is hidden. OK checks the input; a
// failed check shows its message and keeps the dialog open with everything
// typed. A fresh dialog is built for every opening.
class PointDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    PointDialog(QWidget* parent, DocumentContext& context);

    // Title "点-添加", caption "添加", the next free label offered.
    void prepareAdd();
    // Title "点-修改", caption "修改", the item's values filled in.
    void prepareChange(int item);

    bool run();
    // The OK button: true when the item was stored.
    bool store();

    Mode mode() const { return mode_; }
    SelectAllLineEdit* xBox() const { return xBox_; }
    SelectAllLineEdit* yBox() const { return yBox_; }
    SelectAllLineEdit* labelBox() const { return labelBox_; }
    QCheckBox* hiddenBox() const { return hiddenBox_; }
    ColorBox* colourBox() const { return colourBox_; }
    QPushButton* okButton() const { return okButton_; }

private:
    void build();
    SelectAllLineEdit* boxOf(PointBox box) const;

    DocumentContext& context_;
    Mode mode_ = Mode::Add;
    int item_ = 0;
    SelectAllLineEdit* xBox_ = nullptr;
    SelectAllLineEdit* yBox_ = nullptr;
    SelectAllLineEdit* labelBox_ = nullptr;
    QCheckBox* hiddenBox_ = nullptr;
    ColorBox* colourBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace zel
