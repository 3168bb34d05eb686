#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "document/item_table.h"
#include "settings/print_layout.h"

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace zel {

// What the teacher chose for the worksheet.
struct WorksheetChoice {
    QString title;
    PrintScale scale = PrintScale::ActualSize;
    std::vector<int> detailRows;  // the items whose key points are tabled
};

// "导出讲义" (frmWorksheet): the title line, the picture's scale and the
// functions whose key points go into the table (none checked at first).
class WorksheetDialog : public QDialog {
    Q_OBJECT
public:
    WorksheetDialog(QWidget* parent, const ItemTable& table, const WorksheetChoice& previous);

    WorksheetChoice choice() const;

    QLineEdit& titleBox() { return *title_; }
    QListWidget& itemList() { return *items_; }
    QRadioButton& fitPageButton() { return *fitPage_; }

private:
    QLineEdit* title_ = nullptr;
    QRadioButton* actualSize_ = nullptr;
    QRadioButton* fitPage_ = nullptr;
    QListWidget* items_ = nullptr;
};

}  // namespace zel
