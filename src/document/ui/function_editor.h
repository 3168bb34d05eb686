#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "document/ui/document_context.h"
#include "core/colour.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zel {

class ColorBox;
class ExpressionCheckLine;
class SelectAllLineEdit;
class WidthBox;

// frmEdit: the editor of one function item y = f(x), for adding a new item
// or changing an existing one; the OK caption ("添加" / "修改") tells the
// mode. A fresh editor is built for every opening.
//
// The expression box also takes the curves that are not graphs of a
// function (an equation in x and y, x=…; y=… in t, r=… in θ, inequalities
// joined by ";"): the range boxes follow the kind typed (t or θ for
// parametric and polar curves, hidden for implicit curves and regions).
//
// OK normalises the typed expression into a spare row; only an accepted
// expression goes to the drawing (added, or replacing the item), so a
// rejected change leaves the item as it was. What follows a change (the
// picture, the list, the recovery file) follows the drawing's notification.
class FunctionEditor : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Change };
    enum class Outcome { Stored, Retry, Refused };

    FunctionEditor(QWidget* parent, DocumentContext& context);

    // Add mode: caption "添加", a random start colour.
    void prepareAdd();
    // Change mode for item `item` (1..count): caption "修改", title
    // "修改(&E)", the controls filled from the row.
    void prepareChange(int item);

    // Shows the editor modally until an expression is stored or the user
    // closes it; after a rejected expression it shows the message and opens
    // again with the whole expression selected. True when an item was stored.
    bool run();

    // The store of the OK button (the editor already hidden): Stored, Retry
    // (a message was shown; the editor should show again) or Refused (the
    // drawing is full; nothing to retry).
    Outcome store();

    Mode mode() const { return mode_; }
    int item() const { return item_; }

    // The controls, for the owner and for tests.
    SelectAllLineEdit* expressionBox() const { return expressionBox_; }
    // The line under the expression box that tells how the text reads.
    ExpressionCheckLine* explanationLine() const { return explanationLine_; }
    SelectAllLineEdit* constantBox() const { return constantBox_; }
    SelectAllLineEdit* xMinBox() const { return xMinBox_; }
    SelectAllLineEdit* xMaxBox() const { return xMaxBox_; }
    QCheckBox* hiddenBox() const { return hiddenBox_; }
    ColorBox* colourBox() const { return colourBox_; }
    WidthBox* widthBox() const { return widthBox_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* conicButton() const { return conicButton_; }
    QPushButton* polylineButton() const { return polylineButton_; }
    QGroupBox* rangeFrame() const { return rangeFrame_; }

signals:
    // The store of the OK button begins (the editor is hidden) and ends,
    // whatever its outcome. The window that opened the editor hides in
    // between, so the user sees the new curve drawn.
    void storing();
    void storeEnded();

private:
    void build();
    Outcome storeItem();
    Rgb randomColor();
    // The message of a refused expression; the reason, when there is one,
    // as its second line.
    void showExpressionError(bool fullStop, const std::string& reason = {});
    // The number text of a box holding a number or a constant expression;
    // otherwise a message naming the box and no value. A range box may also
    // be empty or "----" (no bound), kept as it stands. A value stored as a
    // single float must be one the single holds (finite, and not 0 unless it
    // is 0).
    std::optional<std::string> checkedNumberBox(SelectAllLineEdit* box, const char* label, std::optional<float> a,
                                                bool noBoundAllowed, bool storedAsSingle);
    void openOther(const std::function<void()>& open);
    // The range boxes and their labels for the kind the text reads as.
    void showBoxesFor(const QString& typed);
    // The store of a text in one of the curve forms.
    Outcome storeCurve(const std::string& typed, float a, const std::string& t0Text, const std::string& t1Text);

    DocumentContext& context_;
    Mode mode_ = Mode::Add;
    int item_ = 0;
    SelectAllLineEdit* retryBox_ = nullptr;  // the box to select when the editor shows again

    SelectAllLineEdit* expressionBox_ = nullptr;
    ExpressionCheckLine* explanationLine_ = nullptr;
    SelectAllLineEdit* constantBox_ = nullptr;
    SelectAllLineEdit* xMinBox_ = nullptr;
    SelectAllLineEdit* xMaxBox_ = nullptr;
    QCheckBox* hiddenBox_ = nullptr;
    ColorBox* colourBox_ = nullptr;
    WidthBox* widthBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* conicButton_ = nullptr;
    QPushButton* polylineButton_ = nullptr;
    QGroupBox* rangeFrame_ = nullptr;
    QLabel* minLabel_ = nullptr;
    QLabel* maxLabel_ = nullptr;
    QPushButton* pointButton_ = nullptr;
};

// The message of a 129th item.
void showDrawingFull(QWidget* parent, MessageBoxes& messages);

}  // namespace zel
