/*
 * Implements StandardDialogs with Qt's own colour, file, page setup and print preview dialogs.
 * Filters pass through toQtFilter before reaching QFileDialog, and saveFileName maps the chosen
 * filter back to its index in that same converted list. pageSetup adds a PrintOptionsBox to the
 * page setup dialog and copies its options out only on acceptance. printPreview wires the paint
 * callback and uses takeOverPrintButton to turn the preview's print action into a flag it returns.
 */
#include "widgets/standard_dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "core/colour.h"
#include "widgets/print_options_box.h"

namespace zel {

std::optional<Rgb> QtStandardDialogs::pickColor(QWidget* parent, Rgb current)
{
    const QColor picked = QColorDialog::getColor(QColor(redOf(current), greenOf(current), blueOf(current)), parent);
    // An invalid colour is how QColorDialog reports a cancel.
    if (!picked.isValid()) return std::nullopt;
    return rgb(picked.red(), picked.green(), picked.blue());
}

QString QtStandardDialogs::toQtFilter(const QString& filter)
{
    // Example: "A (*.a)|*.a|B|*.b" splits into four parts and gives "A (*.a);;B (*.b)". With an
    // odd count, the last part has no pattern and is dropped by the i + 1 bound.
    const QStringList parts = filter.split('|');
    if (parts.size() < 2) return filter;
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        filters << (description.contains(pattern) ? description : description + " (" + pattern + ")");
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtStandardDialogs::openFileName(QWidget* parent, const QString& title, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), toQtFilter(filter));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> QtStandardDialogs::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                                       const QString& start, int* chosenFilter)
{
    const QString filters = toQtFilter(filter);
    QString selected;
    const QString path = QFileDialog::getSaveFileName(parent, title, start, filters, &selected,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    // indexOf gives -1 when the selected text is not among the converted filters, and std::max
    // turns that into 0, the first filter.
    if (chosenFilter) *chosenFilter = std::max<int>(0, static_cast<int>(filters.split(QStringLiteral(";;")).indexOf(selected)));
    return path;
}

bool QtStandardDialogs::pageSetup(QWidget* parent, QPrinter& printer, PrintOptions& options)
{
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("页面设置"));
    // The print options go above the dialog's buttons (at the end where its
    // layout is of another kind).
    auto* box = new PrintOptionsBox(options, &dialog);
    if (auto* layout = qobject_cast<QBoxLayout*>(dialog.layout()))
        layout->insertWidget(std::max(0, layout->count() - 1), box);
    else if (dialog.layout())
        dialog.layout()->addWidget(box);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Options are written only on acceptance, so a cancel leaves the caller's options unchanged.
    options = box->options();
    return true;
}

}  // namespace zel

namespace zel {

bool QtStandardDialogs::takeOverPrintButton(QPrintPreviewDialog& dialog, std::function<void()> pressed)
{
    // The button's action carries the text Qt gave it, in the language Qt
    // speaks now.
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    // The action is found by its translated text, so when no action's text matches, nothing is
    // changed and the call returns false.
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() != text) continue;
        // Every connection from this action to the dialog is dropped, so those handlers no longer
        // run when it triggers.
        QObject::disconnect(action, nullptr, &dialog, nullptr);
        QObject::connect(action, &QAction::triggered, &dialog, [&dialog, pressed = std::move(pressed)] {
            // Accepting first ends exec(), so `pressed` runs as the preview closes.
            dialog.accept();
            pressed();
        });
        return true;
    }
    return false;
}

bool QtStandardDialogs::printPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印预览"));
    // At least 800 by 600, otherwise as large as the owner's window.
    if (parent) dialog.resize(parent->window()->size().expandedTo(QSize(800, 600)));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* target) { paint(*target); });
    bool printPressed = false;
    takeOverPrintButton(dialog, [&printPressed] { printPressed = true; });
    dialog.exec();
    // exec()'s own result is ignored: closing or cancelling the preview returns false just the
    // same.
    return printPressed;
}

}  // namespace zel
