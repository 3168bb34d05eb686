#include "document/ui/dialog_parts.h"

#include <QLabel>
#include <cmath>

#include "shell/dialogs/select_all_line_edit.h"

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

Rgb randomStartColour(std::mt19937& random)
{
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const auto component = [&] { return 64 * static_cast<int>(std::floor(4 * uniform(random))); };
    const int red = component();
    const int green = component();
    const int blue = component();
    return rgb(red, green, blue);
}

}  // namespace zel
