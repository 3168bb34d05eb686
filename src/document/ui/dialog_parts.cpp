/*
 * Builds the widgets that the document's editor dialogs share. These are text boxes with object
 * names, labels that lend their text to their box as its accessible name, the modal frame setup
 * and the "相关" look frame. It also gives a new item a random start colour drawn against the
 * picture's colours and the colours of the items that are shown.
 */
#include "document/ui/dialog_parts.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <cmath>
#include <vector>

#include "document/drawing_document.h"
#include "document/start_colour.h"
#include "document/ui/document_context.h"

#include "shell/dialogs/color_box.h"
#include "shell/dialogs/select_all_line_edit.h"
#include "shell/dialogs/spin_bar.h"
#include "shell/dialogs/width_box.h"

namespace zel {

SelectAllLineEdit* namedLineEdit(const char* objectName, const QString& text, QWidget* parent)
{
    auto* edit = new SelectAllLineEdit(text, parent);
    edit->setObjectName(objectName);
    return edit;
}

QLabel* labelFor(const QString& text, QWidget* input, const QString& accessibleName)
{
    // The label has no parent here. It is reparented when the caller adds it to a layout.
    auto* label = new QLabel(text);
    label->setBuddy(input);
    // The fallback name is the label text with blanks trimmed and collapsed, so " a 取值" becomes "a
    // 取值". Callers pass a name where collapsing would still leave spacing meant only for layout.
    input->setAccessibleName(accessibleName.isEmpty() ? text.simplified() : accessibleName);
    return label;
}

Rgb randomStartColour(const DocumentContext& context)
{
    // Without a picture-colours callback, the pick is made against a white background and an
    // rgb(0, 128, 255) grid.
    const auto [background, grid] =
        context.pictureColours ? context.pictureColours() : std::pair<Rgb, Rgb>{rgb(255, 255, 255), rgb(0, 128, 255)};
    std::vector<Rgb> drawn;
    const DrawingDocument& document = context.document;
    // Hidden items do not count as drawn, so their colours may be picked again.
    for (int i = 1; i <= document.count(); ++i)
        if (!document.item(i).hidden()) drawn.push_back(document.item(i).color());
    return pickStartColour(context.random, background, grid, drawn);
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
    g.chkHide = new QCheckBox(QStringLiteral("暂时隐藏"), parent);
    g.chkHide->setObjectName("chkHide");
    g.picColor = new ColorBox(dialogs, parent);
    g.picColor->setObjectName("picColor");
    g.drawWidth = new WidthBox(parent);
    g.drawWidth->lineEdit()->setObjectName("txtDrawWidth");
    g.drawWidth->spinBar()->setObjectName("vsDrawWidth");
    g.drawWidth->spinBar()->setAccessibleName(QStringLiteral("线条宽度调节"));

    g.frame = new QGroupBox(QStringLiteral("相关"), parent);
    g.frame->setObjectName("fraRelated");
    auto* grid = new QGridLayout(g.frame);
    // The hide box spans row 0, and the colour and width rows follow, each with its label in
    // column 0.
    grid->addWidget(g.chkHide, 0, 0, 1, 2);
    grid->addWidget(labelFor(QStringLiteral("线条颜色"), g.picColor), 1, 0);
    grid->addWidget(g.picColor, 1, 1);
    grid->addWidget(labelFor(QStringLiteral("线条宽度"), g.drawWidth->lineEdit()), 2, 0);
    grid->addWidget(g.drawWidth, 2, 1);
    return g;
}

}  // namespace zel
