#pragma once

#include <QDialog>
#include <functional>

#include "document/ui/document_context.h"

class QListWidget;
class QPushButton;

namespace zel {

class FunctionEditor;

// functionList, "函数": one line per drawing item, in drawing order, and the
// commands that add, change, hide, show and delete items. The list shows the
// drawing's own lines; it is rebuilt whenever the window is shown and after
// every change of the drawing.
//
// Created hidden and shown modally (showModal). Whenever it is shown it is
// raised over its owner and made the active window. The close box only
// hides it until `closing` (the owner's state) says the program is closing.
class FunctionListWindow : public QDialog {
    Q_OBJECT
public:
    FunctionListWindow(QWidget* parent, DocumentContext& context, std::function<bool()> closing);

    // Shows the window modally over its owner (the menu, a double click, the
    // space key, start-up, and the end of every successful store).
    void showModal();

    // The function editor for a new function from the main window's pop-up
    // menu; after a successful store the window is shown modally.
    void addFromMainWindow();

    // The commands of the five buttons; each acts on the selected line.
    bool addFunction();    // "添加(&A)": true when an item was stored
    void changeSelected(); // "修改(&E)", also a double click on a line
    void toggleHidden();   // "隐藏(&H)" / "显示(&S)"
    void deleteSelected(); // "删除(&D)"
    void hideWindow();     // "隐藏窗口"

    // The four item buttons; the owner turns them off while a full redraw
    // runs.
    void setItemButtonsEnabled(bool enabled);

    // Rebuilds the list from the item table, keeping the selected line when
    // it still exists.
    void syncList();

    // The selected item (1-based), 0 when no line is selected.
    void greyHiddenItems();
    int selectedItem() const;
    void selectItem(int item);

    QListWidget* itemList() const { return itemList_; }
    QPushButton* addButton() const { return addButton_; }
    QPushButton* editButton() const { return editButton_; }
    QPushButton* hideButton() const { return hideButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }
    QPushButton* closeButton() const { return closeButton_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Hides this window while `editor` stores, without ending its modal
    // display, and shows it again afterwards.
    void hideWhileStoring(FunctionEditor& editor);
    QPushButton* button(const char* name, const char* caption, const char* tip);
    // The hide button's caption from the selected item's hidden flag.
    void followSelection();

    DocumentContext& context_;
    std::function<bool()> closing_;
    QListWidget* itemList_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* hideButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    bool itemButtonsEnabled_ = true;
    QPushButton* closeButton_ = nullptr;
    bool hiddenWhileStoring_ = false;
};

}  // namespace zel
