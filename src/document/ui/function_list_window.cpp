/*
 * Shows the drawing's items as a modal list whose buttons add, change, hide or show, and delete
 * the selected item. Every action goes through the document, and syncList rebuilds the list from
 * the document's lines on each change notification, after each editor closes and on each show,
 * keeping the selection by its item number. Items are numbered from 1; selectedItem returns 0 when
 * nothing is selected, which every action treats as nothing to do. While an editor stores, the
 * window hides itself so the picture can be seen, then shows again. Closing asks the closing
 * callback; without its consent the window only hides.
 */
#include "document/ui/function_list_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "document/drawing_document.h"
#include "document/ui/function_editor.h"
#include "widgets/modal_runner.h"

namespace zel {

namespace {
// followSelection and toggleHidden switch the hide button between these captions by the item's
// hide flag.
const char* const kHideCaption = "隐藏(&H)";
const char* const kShowCaption = "显示(&S)";
}  // namespace

FunctionListWindow::FunctionListWindow(QWidget* parent, DocumentContext& context, std::function<bool()> closing)
    : QDialog(parent), context_(context), closing_(std::move(closing))
{
    setObjectName("frmFunc");
    setWindowTitle(QStringLiteral("函数"));
    if (parent) setWindowIcon(parent->windowIcon());
    setModal(true);

    itemList_ = new QListWidget(this);
    itemList_->setObjectName("lstFunc");
    itemList_->setToolTip(QStringLiteral("您当前所绘制的函数"));
    // With single selection the first selected item is the only one, which selectedItem relies on.
    itemList_->setSelectionMode(QAbstractItemView::SingleSelection);

    addButton_ = button("cmdAdd", "添加(&A)", "添加一个函数图像");
    editButton_ = button("cmdEdit", "修改(&E)", "修改选中的函数");
    hideButton_ = button("cmdHide", kHideCaption, "隐藏/显示选中的函数");
    deleteButton_ = button("cmdDel", "删除(&D)", "删除选中的函数");
    closeButton_ = button("cmdHideForm", "隐藏窗口",
                          "隐藏函数窗口。您可以通过双击鼠标左键或键盘上的空格键或菜单重新叫出。");

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {addButton_, editButton_, hideButton_, deleteButton_}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(itemList_, 1);
    layout->addLayout(buttons);

    connect(addButton_, &QPushButton::clicked, this, [this] { addFunction(); });
    connect(editButton_, &QPushButton::clicked, this, &FunctionListWindow::changeSelected);
    connect(hideButton_, &QPushButton::clicked, this, &FunctionListWindow::toggleHidden);
    connect(deleteButton_, &QPushButton::clicked, this, &FunctionListWindow::deleteSelected);
    connect(closeButton_, &QPushButton::clicked, this, &FunctionListWindow::hideWindow);
    // Both signals call followSelection, so clicking the row that is already current also
    // refreshes the hide caption.
    connect(itemList_, &QListWidget::currentRowChanged, this, [this] { followSelection(); });
    connect(itemList_, &QListWidget::itemClicked, this, [this] { followSelection(); });
    connect(itemList_, &QListWidget::itemDoubleClicked, this, [this] { changeSelected(); });

    // The list follows every change of the drawing, whoever made it.
    context_.document.subscribe([window = QPointer<FunctionListWindow>(this)](const DrawingChange&) {
        if (window) window->syncList();
    });
}

QPushButton* FunctionListWindow::button(const char* name, const char* caption, const char* tip)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(tip));
    // No button becomes the default on focus, so Enter in the list does not click one.
    b->setAutoDefault(false);
    return b;
}

void FunctionListWindow::showModal()
{
    // A visible window is only brought forward; a second modal run is not started.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    runModal(*this);
}

void FunctionListWindow::addFromMainWindow()
{
    // The editor is parented to the main window and does not hide this list; the list opens only
    // after an item was stored.
    FunctionEditor editor(parentWidget(), context_);
    editor.prepareAdd();
    if (editor.run()) showModal();
}

void FunctionListWindow::hideWhileStoring(FunctionEditor& editor)
{
    // QWidget's own setVisible: QDialog's would also end the modal display
    // this window is in, and with it the list the user comes back to.
    connect(&editor, &FunctionEditor::storing, this, [this] {
        if (!isVisible()) return;
        // The flag is set only for a visible window, so storeEnded shows again just a window this
        // store hid.
        hiddenWhileStoring_ = true;
        QWidget::setVisible(false);
        // The owner's repaint and the new picture come from the event loop
        // (the drawing is done by the renderer's passes, not in the store).
        if (QWidget* owner = parentWidget()) owner->raise();
    });
    connect(&editor, &FunctionEditor::storeEnded, this, [this] {
        if (!hiddenWhileStoring_) return;
        hiddenWhileStoring_ = false;
        // The list is rebuilt before the window shows, so it holds the stored item when it
        // appears.
        syncList();
        QWidget::setVisible(true);
    });
}

bool FunctionListWindow::addFunction()
{
    FunctionEditor editor(this, context_);
    hideWhileStoring(editor);
    editor.prepareAdd();
    const bool stored = editor.run();
    // The list is rebuilt whatever the editor's outcome.
    syncList();
    return stored;
}

void FunctionListWindow::changeSelected()
{
    const int item = selectedItem();
    if (item == 0) return;
    const ItemKind kind = context_.document.item(item).kind();
    // Kind numbers below 10 and curve kinds use the function editor; polylines and points go to
    // their openers when set; areas and tangents do nothing; any other kind goes to the conic
    // opener.
    if (kindNumber(kind) < 10 || isCurveKind(kind)) {
        FunctionEditor editor(this, context_);
        hideWhileStoring(editor);
        editor.prepareChange(item);
        editor.run();
    } else if (kind == ItemKind::Polyline) {
        if (context_.changePolyline) context_.changePolyline(item);
    } else if (kind == ItemKind::AreaRegion || kind == ItemKind::Tangent) {
        // Areas and tangents are made anew from their pages and follow their
        // function; they have nothing to edit.
    } else if (kind == ItemKind::Point) {
        if (context_.changePoint) context_.changePoint(item);
    } else {
        if (context_.changeConic) context_.changeConic(item);
    }
    syncList();
}

void FunctionListWindow::toggleHidden()
{
    const int item = selectedItem();
    if (item == 0) return;
    // The button stays disabled while events are processed, so a click in that time cannot toggle
    // again.
    hideButton_->setEnabled(false);
    // Only a flag of 0 hides; any other flag shows the item.
    const bool hide = context_.document.item(item).hideFlag() == 0;
    context_.document.setHidden(item, hide);
    hideButton_->setText(QString::fromUtf8(hide ? kShowCaption : kHideCaption));
    QCoreApplication::processEvents();
    // The redraw goes on after redraw returns: the button comes back with the
    // other item buttons when it ends.
    hideButton_->setEnabled(itemButtonsEnabled_);
}

void FunctionListWindow::deleteSelected()
{
    const int item = selectedItem();
    if (item == 0) return;
    // The list updates through the document's change notification.
    context_.document.remove(item);
}

void FunctionListWindow::hideWindow()
{
    hide();
}

void FunctionListWindow::setItemButtonsEnabled(bool enabled)
{
    // Remembered so toggleHidden can restore the hide button to it; the close button is never
    // disabled here.
    itemButtonsEnabled_ = enabled;
    for (QPushButton* b : {addButton_, editButton_, hideButton_, deleteButton_}) b->setEnabled(enabled);
}

void FunctionListWindow::syncList()
{
    // The selection is read before the clear and restored only if still in range: item 5 selected
    // and 4 lines left selects nothing.
    const int selected = selectedItem();
    const auto& lines = context_.document.lines();
    itemList_->clear();
    for (const std::string& line : lines) itemList_->addItem(QString::fromStdString(line));
    greyHiddenItems();
    if (selected >= 1 && selected <= static_cast<int>(lines.size())) selectItem(selected);
}

void FunctionListWindow::greyHiddenItems()
{
    // A hidden item keeps its line; only its colour tells it apart.
    const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
    // Row i shows item i + 1.
    for (int i = 0; i < itemList_->count(); ++i)
        if (context_.document.item(i + 1).hidden()) itemList_->item(i)->setForeground(grey);
}

int FunctionListWindow::selectedItem() const
{
    const QList<QListWidgetItem*> selected = itemList_->selectedItems();
    if (selected.isEmpty()) return 0;
    // Rows count from 0, items from 1.
    return itemList_->row(selected.front()) + 1;
}

void FunctionListWindow::selectItem(int item)
{
    // ClearAndSelect leaves exactly one row selected, and followSelection updates the hide caption
    // for it.
    itemList_->setCurrentRow(item - 1, QItemSelectionModel::ClearAndSelect);
    followSelection();
}

void FunctionListWindow::followSelection()
{
    const int item = selectedItem();
    if (item == 0) return;
    const int flag = context_.document.item(item).hideFlag();
    // A flag other than 0 or 1 leaves the caption as it was.
    if (flag == 1) hideButton_->setText(QString::fromUtf8(kShowCaption));
    else if (flag == 0) hideButton_->setText(QString::fromUtf8(kHideCaption));
}

void FunctionListWindow::showEvent(QShowEvent* event)
{
    // The list is rebuilt before showing, so changes made while the window was hidden appear.
    syncList();
    QDialog::showEvent(event);
    // Without a window manager a window shown again keeps its old place in
    // the stack, under the main window raised meanwhile: bring it up.
    raise();
    activateWindow();
}

void FunctionListWindow::closeEvent(QCloseEvent* event)
{
    // Without a callback, or when it answers false, the close is ignored and the window only
    // hides, staying alive for reuse.
    if (!closing_ || !closing_()) {
        event->ignore();
        hide();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace zel
