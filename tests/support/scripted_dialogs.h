#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/message_boxes.h"
#include "widgets/standard_dialogs.h"

namespace zel::testing {

// Standard dialogs that answer from queues the test fills. An empty queue
// answers as a cancel.
class ScriptedDialogs : public StandardDialogs {
public:
    std::deque<std::optional<Rgb>> colors;
    std::deque<std::optional<QString>> openNames;
    std::deque<std::optional<QString>> saveNames;
    // The filter left chosen in each save dialog, by index (an empty queue:
    // the first).
    std::deque<int> saveFilters;
    std::deque<bool> pageSetups;
    // What the user picks in the page setup dialog, made on its printer
    // before the answer (also before a cancel).
    std::function<void(QPrinter&)> pageSetupChoice;
    // The print options the user picks there, the same way.
    std::function<void(PrintOptions&)> printOptionsChoice;
    std::vector<PrintOptions> printOptionsShown;  // what each page setup opened with

    // What each call was asked: the colour a picker opened on, the titles and
    // filters of the file dialogs.
    std::vector<Rgb> colorsOpenedOn;
    QStringList titles;
    QStringList filters;
    QStringList saveStarts;  // where each save dialog opened

    std::optional<Rgb> pickColor(QWidget*, Rgb current) override;
    std::optional<QString> openFileName(QWidget*, const QString& title, const QString& filter) override;
    std::optional<QString> saveFileName(QWidget*, const QString& title, const QString& filter,
                                        const QString& start = QString(), int* chosenFilter = nullptr) override;
    bool pageSetup(QWidget*, QPrinter&, PrintOptions& options) override;
    // Records the title and the printer shown, and has the pages painted on
    // `previewPrinter` when one is set. Answers from `previewPrints` (the
    // preview's print button pressed); an empty queue closes it.
    bool printPreview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;

    QPrinter* previewPrinter = nullptr;
    std::deque<bool> previewPrints;
    std::vector<QPrinter*> previewedPrinters;
};

struct ShownMessage {
    QString title;
    QString text;
    MessageBoxes::Buttons buttons;
};

// Message boxes that answer from a queue; an empty queue answers Ok for a
// notice and Cancel for a question.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    std::deque<Answer> answers;
    std::vector<ShownMessage> shown;

    Answer show(QWidget*, const QString& title, const QString& text, Buttons buttons) override;
};

}  // namespace zel::testing
