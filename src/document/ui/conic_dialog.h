#pragma once

#include <QDialog>
#include <array>

#include "document/conic_row.h"
#include "document/ui/document_context.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zel {

class ColorBox;
class SelectAllLineEdit;
class WidthBox;

// frmSpecial: adds or changes one conic item (circle, ellipse, the two
// hyperbolas, the two parabolas). The OK caption ("添加" / "修改") tells
// the mode. OK checks what the user typed; on a failed check it shows the
// message and the dialog stays open with everything typed, and the drawing
// is left as it was. On success the item goes to the drawing (added, or
// replacing the item) and the dialog closes. A fresh dialog is built for
// every opening.
class ConicDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    ConicDialog(QWidget* parent, DocumentContext& context);

    // Add mode: title "圆锥曲线-添加", caption "添加", no type picked.
    void prepareAdd();
    // Change mode for item `item`: title "圆锥曲线-修改", caption "修改",
    // the item's type selected and its values filled in.
    void prepareChange(int item);

    // Shows the dialog modally; true when an item was stored.
    bool run();

    // The OK button: true when the item was stored.
    bool store();

    // Selects the option of a conic kind and arranges the controls for it.
    void selectKind(ItemKind kind);
    ItemKind selectedKind() const;

    Mode mode() const { return mode_; }

    QRadioButton* option(ItemKind kind) const;  // a conic kind
    SelectAllLineEdit* aBox() const { return aBox_; }
    SelectAllLineEdit* bBox() const { return bBox_; }
    SelectAllLineEdit* rBox() const { return rBox_; }
    SelectAllLineEdit* xBox() const { return xBox_; }
    SelectAllLineEdit* yBox() const { return yBox_; }
    QLabel* radiusLabel() const { return radiusLabel_; }
    QCheckBox* guidesBox() const { return guidesBox_; }
    QCheckBox* verticesBox() const { return verticesBox_; }
    QCheckBox* hiddenBox() const { return hiddenBox_; }
    ColorBox* colourBox() const { return colourBox_; }
    WidthBox* widthBox() const { return widthBox_; }
    QPushButton* okButton() const { return okButton_; }
    // Where the guides check box sits: 0 its designed place, 1 under the
    // semi-axes (hyperbolas), 2 above the shift (parabolas).
    int guidesPlace() const { return guidesPlace_; }

private:
    void build();
    void arrange(ItemKind kind);
    void placeGuides(int place);
    SelectAllLineEdit* boxOf(ConicBox box) const;

    DocumentContext& context_;
    Mode mode_ = Mode::Add;
    int item_ = 0;

    std::array<QRadioButton*, 6> options_{};
    SelectAllLineEdit* aBox_ = nullptr;
    SelectAllLineEdit* bBox_ = nullptr;
    SelectAllLineEdit* rBox_ = nullptr;
    SelectAllLineEdit* xBox_ = nullptr;
    SelectAllLineEdit* yBox_ = nullptr;
    QLabel* semiAxisALabel_ = nullptr;
    QLabel* semiAxisBLabel_ = nullptr;
    QLabel* radiusLabel_ = nullptr;
    QCheckBox* guidesBox_ = nullptr;
    QCheckBox* verticesBox_ = nullptr;
    QGridLayout* values_ = nullptr;
    int guidesPlace_ = 0;
    QCheckBox* hiddenBox_ = nullptr;
    ColorBox* colourBox_ = nullptr;
    WidthBox* widthBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace zel
