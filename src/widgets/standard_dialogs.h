#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/colour.h"
#include "settings/print_layout.h"

class QWidget;
class QPrinter;
class QPrintPreviewDialog;

namespace zel {

// The platform's standard dialogs. Every call returns std::nullopt (or
// false) when the user cancels.
//
// A filter is written as a description, a vertical bar and a pattern:
// "函数图像文件 (*.qv)|*.qv"; several filters follow one another the same
// way: "位图文件 (*.bmp)|*.bmp|PNG 图像 (*.png)|*.png". A description that
// already shows its pattern is offered as it is.
class StandardDialogs {
public:
    virtual ~StandardDialogs() = default;

    // Opens on `current`; returns the picked colour.
    virtual std::optional<Rgb> pickColor(QWidget* parent, Rgb current) = 0;
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
    // Neither appends an extension nor asks before replacing a file. Opens
    // in the folder of `start` with its file name filled in (when given).
    // `chosenFilter`, when given, receives the index of the filter the user
    // left chosen (0 for the first).
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                                const QString& start = QString(), int* chosenFilter = nullptr) = 0;
    // The printer settings dialog ("页面设置") with the print options
    // (scale, status bar); the choices go into `printer` and `options`.
    virtual bool pageSetup(QWidget* parent, QPrinter& printer, PrintOptions& options) = 0;
    // The print preview ("打印预览") of `printer`'s pages; `paint` paints
    // them on the printer it is given. True when the user pressed the
    // preview's own print button: the preview has closed without printing,
    // and the caller prints through its own print path.
    virtual bool printPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) = 0;
};

// Qt's own dialogs.
class QtStandardDialogs : public StandardDialogs {
public:
    std::optional<Rgb> pickColor(QWidget* parent, Rgb current) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& title, const QString& filter) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                        const QString& start = QString(), int* chosenFilter = nullptr) override;
    bool pageSetup(QWidget* parent, QPrinter& printer, PrintOptions& options) override;
    bool printPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;

    // "desc (*.x)|*.x", one filter or several, in the form QFileDialog reads.
    static QString toQtFilter(const QString& filter);
    // Makes the print button of Qt's print preview accept the dialog and
    // call `pressed` instead of opening Qt's print dialog and printing.
    // False when the dialog has no such button.
    static bool takeOverPrintButton(QPrintPreviewDialog& dialog, std::function<void()> pressed);
};

}  // namespace zel
