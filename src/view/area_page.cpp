/*
 * Computes the integral of one function item between typed ends, against the x axis or a second
 * function item, and can keep the region as a new drawing item. The constructor wires every choice
 * and end box to recompute. It also subscribes to the document, so each change refills both
 * function lists through refreshChoices. recompute reports the result and enables 画出面积 only when a
 * function and both ends are valid. shade rebuilds the same values into an area row and adds it.
 * installAreaCommand makes the page on first use, inside the main window's analysis panel.
 */
#include "view/area_page.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "document/area_row.h"
#include "document/drawing_document.h"
#include "engine/area_between.h"
#include "engine/normaliser.h"
#include "view/analysis_panel.h"
#include "view/main_menus.h"
#include "view/main_window.h"

#include <algorithm>
#include <memory>

#include <optional>

namespace zel {

namespace {

// The item numbers of the function items, with their list lines.
void fillFunctions(QComboBox* box, const DrawingDocument& document, bool withAxis)
{
    // The chosen item number is read before clearing so the same item can be chosen again after
    // the refill. Signals are blocked so the rebuild runs no recompute per entry; refreshChoices
    // recomputes once afterwards.
    const QVariant kept = box->currentData();
    box->blockSignals(true);
    box->clear();
    // Data 0 stands for the x axis; function items are numbered from 1, so the two never collide.
    if (withAxis) box->addItem(QStringLiteral("x 轴"), 0);
    for (int i = 1; i <= document.count(); ++i)
        if (document.item(i).isFunction()) box->addItem(QString::fromStdString(document.item(i).listLine()), i);
    const int at = kept.isValid() ? box->findData(kept) : -1;
    // When the kept item is gone, the second list falls back to the x axis and the first to its
    // first function. With no functions the first list has no selection (-1), whose data reads as
    // item 0 in recompute.
    box->setCurrentIndex(at >= 0 ? at : (withAxis ? 0 : (box->count() > 0 ? 0 : -1)));
    box->blockSignals(false);
}

std::optional<double> endValue(const QLineEdit* box)
{
    // Text that constantExpressionValue cannot evaluate gives no value, which both callers treat
    // as an invalid end.
    return constantExpressionValue(box->text().trimmed().toStdString());
}

}  // namespace

AreaPage::AreaPage(QWidget* parent, DrawingDocument& document)
    : QWidget(parent), document_(document), first_(new QComboBox(this)), second_(new QComboBox(this)),
      from_(new QLineEdit(QStringLiteral("0"), this)), to_(new QLineEdit(QStringLiteral("1"), this)),
      result_(new QLabel(this)), shade_(new QPushButton(QStringLiteral("画出面积"), this))
{
    setObjectName(QStringLiteral("areaPage"));
    first_->setObjectName(QStringLiteral("areaFunction"));
    second_->setObjectName(QStringLiteral("areaSecond"));
    from_->setObjectName(QStringLiteral("areaFrom"));
    to_->setObjectName(QStringLiteral("areaTo"));
    result_->setObjectName(QStringLiteral("areaResult"));
    shade_->setObjectName(QStringLiteral("areaShade"));
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setWordWrap(true);

    auto* form = new QFormLayout;
    const auto row = [&](const char* label, QWidget* box) {
        const QString text = QString::fromUtf8(label);
        box->setAccessibleName(text);
        form->addRow(text + QStringLiteral("："), box);
    };
    row("函数", first_);
    row("与", second_);
    row("下限 a", from_);
    row("上限 b", to_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(result_);
    layout->addWidget(shade_, 0, Qt::AlignRight);
    layout->addStretch(1);

    connect(first_, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
    connect(second_, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
    connect(from_, &QLineEdit::textChanged, this, [this] { recompute(); });
    connect(to_, &QLineEdit::textChanged, this, [this] { recompute(); });
    connect(shade_, &QPushButton::clicked, this, [this] { shade(); });
    // The QPointer makes a notification that arrives after the page is deleted do nothing.
    document_.subscribe([page = QPointer<AreaPage>(this)](const DrawingChange&) {
        if (page) page->refreshChoices();
    });
    refreshChoices();
}

void AreaPage::refreshChoices()
{
    fillFunctions(first_, document_, false);
    fillFunctions(second_, document_, true);
    recompute();
}

void AreaPage::recompute()
{
    // Disabled first so that every early return below leaves 画出面积 off; only a full result turns it
    // on.
    shade_->setEnabled(false);
    const int firstItem = first_->currentData().toInt();
    const int secondItem = second_->currentData().toInt();
    if (firstItem <= 0) {
        result_->setText(QStringLiteral("图中没有函数。"));
        return;
    }
    const std::optional<double> a = endValue(from_), b = endValue(to_);
    if (!a || !b) {
        result_->setText(QStringLiteral("下限或上限不是数。"));
        return;
    }
    const CompiledExpression f = document_.function(firstItem).compiled();
    std::optional<CompiledExpression> g;
    if (secondItem > 0) g = document_.function(secondItem).compiled();
    // The x axis choice (item 0) passes no second function.
    const IntegralResult r = integrateBetween(f, g ? &*g : nullptr, *a, *b);
    result_->setText(QString::fromStdString(integralReport(r)));
    shade_->setEnabled(true);
}

bool AreaPage::shade()
{
    const int firstItem = first_->currentData().toInt();
    const int secondItem = second_->currentData().toInt();
    const std::optional<double> a = endValue(from_), b = endValue(to_);
    // When the drawing has no room for another item, nothing is added and shade returns false.
    if (firstItem <= 0 || !a || !b || document_.full()) return false;
    const FunctionItem f = document_.function(firstItem);
    AreaFields fields;
    fields.first = f.evaluatorText();
    fields.firstDisplay = f.text();
    fields.color = f.color();
    fields.firstItem = firstItem;
    fields.secondItem = secondItem > 0 ? secondItem : 0;
    fields.fromText = from_->text().trimmed().toStdString();
    fields.toText = to_->text().trimmed().toStdString();
    std::optional<CompiledExpression> g;
    if (secondItem > 0) {
        const FunctionItem second = document_.function(secondItem);
        fields.second = second.evaluatorText();
        fields.secondDisplay = second.text();
        g = second.compiled();
    }
    fields.from = *a;
    fields.to = *b;
    const CompiledExpression compiled = f.compiled();
    fields.summary = integralSummary(integrateBetween(compiled, g ? &*g : nullptr, *a, *b));
    // The row is built for item number count()+1, the next free one.
    RowValues row = areaRow(document_.count() + 1, fields);
    // The list text uses the ends as typed, so an end such as pi/2 is listed as written rather
    // than as its value.
    row[kFields - 1] = Value::text(areaListText(fields, fields.fromText, fields.toText));
    return document_.add(row);  // the document derives it again as it will whenever the function changes
}

void installAreaCommand(MainWindow& window)
{
    // A page of the side panel, one, kept while the program runs.
    QAction* entry = window.menus().action(QStringLiteral("mnuArea"));
    entry->setEnabled(true);
    // The QPointer is shared by every run of the menu lambda, so all runs see one page. If the
    // page is deleted it becomes null, and the next use makes a new page.
    auto page = std::make_shared<QPointer<AreaPage>>();
    QObject::connect(entry, &QAction::triggered, &window, [&window, page] {
        if (!*page) {
            *page = new AreaPage(&window.analysisPanel(), window.document());
            (*page)->setObjectName(QStringLiteral("areaPage"));
        }
        window.analysisPanel().showPage(*page, QStringLiteral("面积"));
    });
}

}  // namespace zel
