#pragma once

#include <QDialog>
#include <optional>

#include "document/polyline_row.h"
#include "document/ui/document_context.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollBar;

namespace zel {

class ColorBox;
class SelectAllLineEdit;
class WidthBox;

// frmLines: builds a polyline one segment per OK (add mode) or changes the
// segments of an existing one (change mode); the OK caption ("添加" /
// "修改") tells the mode. The dialog stays open after OK. In add mode the
// polyline goes into the drawing with its first segment and grows there
// with every further one, drawn in the colour, width and hidden flag the
// dialog shows at that moment; it is finished, in the look shown then, when
// the dialog closes (close box or Esc), as the dialog says ("关闭窗口即完成").
// In change mode every OK stores the shown segment and the attributes. A
// fresh dialog is built for every opening.
class PolylineDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    PolylineDialog(QWidget* parent, DocumentContext& context);

    // Add mode: title "多边形-添加", caption "添加", the segment selector
    // hidden and the segment number in its place.
    void prepareAdd();
    // Change mode for item `item`: title "多边形-修改", caption "修改", the
    // attributes and segment 1 filled in, the selector up to the segment count.
    void prepareChange(int item);

    // Shows the dialog modally until the user closes it, then finishes the
    // polyline being built. True when something was stored.
    bool run();

    // The OK button: stores the shown segment; true when it was stored.
    bool storeSegment();
    // What closing the dialog does: finishes a polyline being built.
    void finish();

    // Change mode: shows segment k of the item.
    void showSegment(int k);

    Mode mode() const { return mode_; }
    int item() const { return item_; }
    int nextField() const { return draft_ ? draft_->nextField() : 11; }

    SelectAllLineEdit* segmentBox() const { return segmentBox_; }
    QScrollBar* segmentBar() const { return segmentBar_; }
    SelectAllLineEdit* x1Box() const { return x1Box_; }
    SelectAllLineEdit* y1Box() const { return y1Box_; }
    SelectAllLineEdit* x2Box() const { return x2Box_; }
    SelectAllLineEdit* y2Box() const { return y2Box_; }
    QCheckBox* hiddenBox() const { return hiddenBox_; }
    ColorBox* colourBox() const { return colourBox_; }
    WidthBox* widthBox() const { return widthBox_; }
    QPushButton* okButton() const { return okButton_; }
    QLabel* finishHint() const { return finishHint_; }

private:
    void build();
    PolylineAttributes attributes();
    bool checkBoxes();
    bool addSegment();
    bool changeSegment();
    // The chain built so far as item `item` of the drawing, in the look the
    // dialog shows.
    RowValues grownRow(int item);

    DocumentContext& context_;
    Mode mode_ = Mode::Add;
    int item_ = 0;  // the polyline changed, or the one being built
    bool stored_ = false;
    std::optional<PolylineDraft> draft_;

    QGridLayout* grid_ = nullptr;
    QLabel* segmentLabel_ = nullptr;
    SelectAllLineEdit* segmentBox_ = nullptr;
    QScrollBar* segmentBar_ = nullptr;
    SelectAllLineEdit* x1Box_ = nullptr;
    SelectAllLineEdit* y1Box_ = nullptr;
    SelectAllLineEdit* x2Box_ = nullptr;
    SelectAllLineEdit* y2Box_ = nullptr;
    QCheckBox* hiddenBox_ = nullptr;
    ColorBox* colourBox_ = nullptr;
    WidthBox* widthBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QLabel* finishHint_ = nullptr;
};

}  // namespace zel
