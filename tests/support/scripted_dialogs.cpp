/*
 * Test doubles for the standard dialogs and message boxes: each call logs its arguments into the
 * public lists, then answers from the front of the queue the test filled for it. An empty queue
 * gives a fallback instead: no value, false, filter index 0, or Ok or Cancel depending on the
 * button set. Answers are consumed in call order, so a test queues them in the order the code
 * opens its dialogs.
 */
#include "scripted_dialogs.h"

namespace zel::testing {

namespace {
// GCC's flow analysis reports the moved-from optional<QString> as possibly
// uninitialised here; it is not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Copies the front before pop_front destroys it; an empty queue is left as it is and whenEmpty is
// returned.
template <typename T>
T takeFront(std::deque<T>& queue, T whenEmpty)
{
    if (queue.empty()) return whenEmpty;
    T value = queue.front();
    queue.pop_front();
    return value;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}  // namespace

std::optional<Rgb> ScriptedDialogs::pickColor(QWidget*, Rgb current)
{
    colorsOpenedOn.push_back(current);
    return takeFront(colors, std::optional<Rgb>{});
}

std::optional<QString> ScriptedDialogs::openFileName(QWidget*, const QString& title, const QString& filter)
{
    titles << title;
    filters << filter;
    return takeFront(openNames, std::optional<QString>{});
}

std::optional<QString> ScriptedDialogs::saveFileName(QWidget*, const QString& title, const QString& filter,
                                                     const QString& start, int* chosenFilter)
{
    saveStarts << start;
    titles << title;
    filters << filter;
    // Both queues are popped on each call, which keeps saveFilters and saveNames aligned entry by
    // entry; the index is written even when the name answer is a cancel.
    const int chosen = takeFront(saveFilters, 0);
    if (chosenFilter) *chosenFilter = chosen;
    return takeFront(saveNames, std::optional<QString>{});
}

bool ScriptedDialogs::pageSetup(QWidget*, QPrinter& printer, PrintOptions& options)
{
    titles << QStringLiteral("页面设置");
    printOptionsShown.push_back(options);
    // The choices change the caller's printer and options before the answer is taken, so even a
    // cancelled setup has changed them; the copy pushed above keeps the options as they were when
    // the dialog opened.
    if (pageSetupChoice) pageSetupChoice(printer);
    if (printOptionsChoice) printOptionsChoice(options);
    return takeFront(pageSetups, false);
}

bool ScriptedDialogs::printPreview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint)
{
    titles << QStringLiteral("打印预览");
    previewedPrinters.push_back(&printer);
    // Pages are painted only onto previewPrinter; the printer passed in is only recorded.
    if (previewPrinter) paint(*previewPrinter);
    return takeFront(previewPrints, false);
}

MessageBoxes::Answer ScriptedMessageBoxes::show(QWidget*, const QString& title, const QString& text, Buttons buttons)
{
    shown.push_back({title, text, buttons});
    // Only a Buttons::Ok box falls back to Ok; every other button set falls back to Cancel.
    return takeFront(answers, buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
}

}  // namespace zel::testing
