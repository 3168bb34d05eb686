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
    input->setAccessibleName(accessibleName.isEmpty() ? text.simplified() : accessibleName);
    return label;
}

void setUpEditorDialog(QDialog& dialog, const char* objectName, const QString& title)
{
    dialog.setObjectName(objectName);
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
    grid->addWidget(g.chkHide, 0, 0, 1, 2);
    grid->addWidget(labelFor(QStringLiteral("线条颜色"), g.picColor), 1, 0);
    grid->addWidget(g.picColor, 1, 1);
    grid->addWidget(labelFor(QStringLiteral("线条宽度"), g.drawWidth->lineEdit()), 2, 0);
    grid->addWidget(g.drawWidth, 2, 1);
    return g;
}

}  // namespace zel
