#pragma once

#include <QWidget>
#include <vector>

#include "engine/value_table.h"
#include "tools/function_choices.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zel {

class DrawingDocument;
class SelectAllLineEdit;

// The table of values of a drawn function: x from 起点 to 终点 in steps
// of 步长 (each a number or a constant expression such as pi/6), y as the
// function calculator computes it, "无" where there is none; 复制 puts
// the table on the clipboard as tab-separated text. The list of functions
// follows the drawing.
class ValueTablePage : public QWidget {
    Q_OBJECT
public:
    // The most rows one table lists.
    static constexpr long kMaxRows = 5000;

    ValueTablePage(DrawingDocument& drawing, QWidget* parent = nullptr);

    QComboBox* functionChoice() const { return functionChoice_; }
    SelectAllLineEdit* fromBox() const { return fromBox_; }
    SelectAllLineEdit* toBox() const { return toBox_; }
    SelectAllLineEdit* stepBox() const { return stepBox_; }
    QPushButton* listButton() const { return listButton_; }
    QPushButton* copyButton() const { return copyButton_; }
    QTableWidget* table() const { return table_; }
    QLabel* messageLine() const { return message_; }
    const std::vector<ValueTableRow>& rows() const { return rows_; }

    // Lists the rows for the chosen function and the three boxes, or says
    // in the message line why there are none.
    void list();
    // The rows on the clipboard, a heading line first.
    void copy();

private:
    void readFunctions();
    void showRows(const std::vector<ValueTableRow>& rows, const QString& message);

    const DrawingDocument& drawing_;
    FunctionChoices choices_;
    QComboBox* functionChoice_;
    SelectAllLineEdit* fromBox_;
    SelectAllLineEdit* toBox_;
    SelectAllLineEdit* stepBox_;
    QPushButton* listButton_;
    QPushButton* copyButton_;
    QTableWidget* table_;
    QLabel* message_;
    std::vector<ValueTableRow> rows_;
};

}  // namespace zel
