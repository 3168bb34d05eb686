/*
 * Small builders the editor dialogs share: named line edits, labels that name their input for
 * accessibility, the dialog frame, and the "相关" group. Widgets are created under the given parent,
 * and the grid layout later moves the group's widgets into its frame.
 */
#include "widgets/dialog_parts.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "widgets/color_box.h"
#include "widgets/select_all_line_edit.h"
#include "widgets/spin_bar.h"
#include "widgets/width_box.h"

namespace zel {

SelectAllLineEdit* namedLineEdit(const char* objectName, const QString& text, QWidget* parent)
{
    auto* edit = new SelectAllLineEdit(text, parent);
    edit->setObjectName(objectName);
    return edit;
}

QLabel* labelFor(const QString& text, QWidget* input, const QString& accessibleName)
{
    auto* label = new QLabel(text);
    label->setBuddy(input);
    // An empty accessibleName means the label text with its runs of blanks collapsed, e.g. " a  b
    // " becomes "a b".
    const QString name = accessibleName.isEmpty() ? text.simplified() : accessibleName;
    input->setAccessibleName(name);
    // A compound box (the width box) takes the focus in its inner edit: a
    // screen reader reads the name there.
    if (QWidget* focused = input->focusProxy()) focused->setAccessibleName(name);
    return label;
}

void setUpEditorDialog(QDialog& dialog, const char* objectName, const QString& title)
{
    dialog.setObjectName(objectName);
    // The icon is copied only when the dialog has a parent widget.
    if (QWidget* owner = dialog.parentWidget()) dialog.setWindowIcon(owner->windowIcon());
    dialog.setModal(true);
    dialog.setWindowTitle(title);
}

LookGroup makeLookGroup(StandardDialogs& dialogs, QWidget* parent)
{
    LookGroup g;
    g.hiddenBox = new QCheckBox(QStringLiteral("暂时隐藏"), parent);
    g.hiddenBox->setObjectName("chkHide");
    g.colourBox = new ColorBox(dialogs, parent);
    g.colourBox->setObjectName("picColor");
    g.widthBox = new WidthBox(parent);
    g.widthBox->lineEdit()->setObjectName("txtDrawWidth");
    g.widthBox->spinBar()->setObjectName("vsDrawWidth");
    g.widthBox->spinBar()->setAccessibleName(QStringLiteral("线条宽度调节"));

    g.frame = new QGroupBox(QStringLiteral("相关"), parent);
    g.frame->setObjectName("fraRelated");
    // The hidden flag spans both columns of row 0, and rows 1 and 2 pair a label with its box.
    // labelFor's labels start without a parent and become children of the frame when added.
    auto* grid = new QGridLayout(g.frame);
    grid->addWidget(g.hiddenBox, 0, 0, 1, 2);
    grid->addWidget(labelFor(QStringLiteral("线条颜色"), g.colourBox), 1, 0);
    grid->addWidget(g.colourBox, 1, 1);
    // The width label's buddy and name go to the width box's inner edit, the part that takes the
    // focus.
    grid->addWidget(labelFor(QStringLiteral("线条宽度"), g.widthBox->lineEdit()), 2, 0);
    grid->addWidget(g.widthBox, 2, 1);
    return g;
}

}  // namespace zel
