/*
 * Qt implementations of the standard dialogs: a colour picker, file names to open or save, and
 * page setup. A cancelled dialog gives nullopt or false.
 */
#include "shell/dialogs/standard_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>

#include "view/surface/image_surface.h"

namespace zel {

std::optional<Rgb> QtStandardDialogs::pickColor(QWidget* parent, Rgb current)
{
    const QColor picked = QColorDialog::getColor(toQColor(current), parent);
    // An invalid colour means the user cancelled the picker.
    if (!picked.isValid()) return std::nullopt;
    return fromQColor(picked);
}

// Turns a "description|pattern" filter into Qt's "description (pattern)". For example,
// "Images|*.png" becomes "Images (*.png)", while "位图文件 (*.bmp)|*.bmp" keeps only its description,
// which already holds the pattern. A filter without a bar is passed through unchanged.
QString QtStandardDialogs::toQtFilter(const QString& filter)
{
    const qsizetype bar = filter.indexOf('|');
    if (bar < 0) return filter;
    const QString description = filter.left(bar);
    const QString pattern = filter.mid(bar + 1);
    if (description.contains(pattern)) return description;
    return description + " (" + pattern + ")";
}

std::optional<QString> QtStandardDialogs::openFileName(QWidget* parent, const QString& title, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), toQtFilter(filter));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtStandardDialogs::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                                       const QString& start)
{
    // Qt does not ask before overwriting an existing file. An empty path means the dialog was
    // cancelled.
    const QString path = QFileDialog::getSaveFileName(parent, title, start, toQtFilter(filter), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return path;
}

bool QtStandardDialogs::pageSetup(QWidget* parent, QPrinter& printer)
{
    // The dialog writes its choices straight into `printer` when accepted.
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("页面设置"));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace zel
