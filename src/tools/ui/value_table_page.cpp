/*
 * Builds the value-table side page: a combo box of the drawing's functions, boxes for start, end
 * and step, List and Copy buttons, a message line, and a read-only two-column table. list() checks
 * its inputs in order: a chosen function, an expression that can be normalised, three finite
 * constant values, then the step plan from valueTableSteps. At the first failure it shows an empty
 * table and a reason; otherwise it fills the table from valueTableRows. rows_ always mirrors what
 * the table shows, and copy() takes its text from rows_. A drawing subscription rereads the
 * function list on each change and keeps the chosen function by its text.
 */
#include "tools/ui/value_table_page.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "document/drawing_document.h"
#include "engine/normaliser.h"
#include "widgets/select_all_line_edit.h"

namespace zel {

namespace {

// Does the same job as ToolDialog::box, for a plain widget. The object names are ASCII, so Latin-1
// is enough.
SelectAllLineEdit* numberBox(QWidget* parent, const char* name, const QString& text, const QString& label)
{
    auto* box = new SelectAllLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(label);
    return box;
}

}  // namespace

ValueTablePage::ValueTablePage(DrawingDocument& drawing, QWidget* parent)
    : QWidget(parent), drawing_(drawing)
{
    setObjectName(QStringLiteral("pageValueTable"));
    setWindowTitle(QStringLiteral("数值表"));

    functionChoice_ = new QComboBox(this);
    functionChoice_->setObjectName(QStringLiteral("cboTableFunction"));
    functionChoice_->setAccessibleName(QStringLiteral("函数"));
    fromBox_ = numberBox(this, "txtTableFrom", QStringLiteral("-5"), QStringLiteral("起点"));
    toBox_ = numberBox(this, "txtTableTo", QStringLiteral("5"), QStringLiteral("终点"));
    stepBox_ = numberBox(this, "txtTableStep", QStringLiteral("1"), QStringLiteral("步长"));
    listButton_ = new QPushButton(QStringLiteral("列表(&L)"), this);
    listButton_->setObjectName(QStringLiteral("btnTableList"));
    listButton_->setDefault(true);
    copyButton_ = new QPushButton(QStringLiteral("复制(&C)"), this);
    copyButton_->setObjectName(QStringLiteral("btnTableCopy"));
    copyButton_->setToolTip(QStringLiteral("把数值表复制到剪贴板，可以粘贴到电子表格中"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("lblTableMessage"));
    message_->setWordWrap(true);
    // The table starts with 0 rows and 2 columns; only showRows adds rows.
    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName(QStringLiteral("tblValues"));
    table_->setAccessibleName(QStringLiteral("数值表"));
    table_->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("y")});
    // Cells cannot be edited, so the table never drifts from rows_.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalScrollBar()->setAccessibleName(QStringLiteral("数值表垂直滚动条"));
    table_->horizontalScrollBar()->setAccessibleName(QStringLiteral("数值表水平滚动条"));
    // The headers scroll with the table; their own bars are never shown.
    for (const auto& [header, name] : {std::pair{table_->horizontalHeader(), QStringLiteral("数值表标题行")},
                                       std::pair{table_->verticalHeader(), QStringLiteral("数值表行号")}}) {
        header->horizontalScrollBar()->setAccessibleName(name + QStringLiteral("水平滚动条"));
        header->verticalScrollBar()->setAccessibleName(name + QStringLiteral("垂直滚动条"));
    }

    const auto labelFor = [this](const QString& text, QWidget* buddy, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    auto* boxes = new QGridLayout;
    boxes->addWidget(labelFor(QStringLiteral("函数(&F)"), functionChoice_, "lblTableFunction"), 0, 0);
    boxes->addWidget(functionChoice_, 0, 1, 1, 5);
    boxes->addWidget(labelFor(QStringLiteral("起点"), fromBox_, "lblTableFrom"), 1, 0);
    boxes->addWidget(fromBox_, 1, 1);
    boxes->addWidget(labelFor(QStringLiteral("终点"), toBox_, "lblTableTo"), 1, 2);
    boxes->addWidget(toBox_, 1, 3);
    boxes->addWidget(labelFor(QStringLiteral("步长"), stepBox_, "lblTableStep"), 1, 4);
    boxes->addWidget(stepBox_, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(listButton_);
    buttons->addWidget(copyButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    layout->addWidget(message_);
    layout->addWidget(table_, 1);
    resize(320, 420);

    // This must come after the buttons exist, because readFunctions enables them. rows_ is still
    // empty here, so Copy starts disabled.
    readFunctions();
    connect(listButton_, &QPushButton::clicked, this, &ValueTablePage::list);
    connect(copyButton_, &QPushButton::clicked, this, &ValueTablePage::copy);
    // Enter in any of the three boxes lists the table. The combo box's activated signal fires on
    // user choices only, so setCurrentIndex inside readFunctions does not relist.
    for (SelectAllLineEdit* box : {fromBox_, toBox_, stepBox_})
        connect(box, &QLineEdit::returnPressed, this, &ValueTablePage::list);
    connect(functionChoice_, &QComboBox::activated, this, &ValueTablePage::list);
    // The drawing keeps its listeners; one whose page is gone does nothing.
    QPointer<ValueTablePage> self(this);
    drawing.subscribe([self](const DrawingChange&) {
        // Only the function list is reread here. The table is not recomputed, so the rows shown
        // can belong to a changed function until list runs again.
        if (self) self->readFunctions();
    });
}

void ValueTablePage::readFunctions()
{
    // The chosen text is saved first because clear() empties the combo box.
    const QString chosen = functionChoice_->currentText();
    choices_ = FunctionChoices();
    for (int i = 1; i <= drawing_.count(); ++i) {
        const FunctionItem item = drawing_.function(i);
        if (item.isFunction()) choices_.add({item.displayText(), static_cast<float>(item.constA())});
    }
    functionChoice_->clear();
    for (const std::string& line : choices_.lines()) functionChoice_->addItem(QString::fromStdString(line));
    const int again = functionChoice_->findText(chosen);
    // If the chosen text is still listed, it is selected again. Otherwise the first entry is
    // selected, or -1 when there are no functions, which leaves the combo box blank.
    functionChoice_->setCurrentIndex(again >= 0 ? again : (choices_.count() > 0 ? 0 : -1));
    listButton_->setEnabled(choices_.count() > 0);
    // Copy stays enabled only while functions exist and rows are already shown.
    copyButton_->setEnabled(choices_.count() > 0 && !rows_.empty());
}

void ValueTablePage::list()
{
    const int entry = functionChoice_->currentIndex();
    // An empty combo box gives -1 here and leads to this message.
    if (entry < 0 || entry >= choices_.count()) return showRows({}, QStringLiteral("请先画出一个函数"));
    const std::string text = choices_.choose(entry);
    const FunctionCalculator calculator = choices_.calculatorFor(text);
    // nullopt means the calculator could not recognise the expression, so no rows are produced.
    const std::optional<std::string> normalised = calculator.normalise(text);
    if (!normalised) return showRows({}, QStringLiteral("程序无法识别这个函数"));
    // Each box may hold a number or a constant expression. Missing, infinite or NaN values are
    // rejected one box at a time, starting with the start box.
    const auto read = [](SelectAllLineEdit* box) { return constantExpressionValue(box->text().toStdString()); };
    const std::optional<double> from = read(fromBox_), to = read(toBox_), step = read(stepBox_);
    if (!from || !std::isfinite(*from)) return showRows({}, QStringLiteral("起点的值不正确"));
    if (!to || !std::isfinite(*to)) return showRows({}, QStringLiteral("终点的值不正确"));
    if (!step || !std::isfinite(*step)) return showRows({}, QStringLiteral("步长的值不正确"));
    // Besides the step count, the plan reports three problems: a zero step, a step whose sign
    // leads away from the end, and more than kMaxRows rows.
    const ValueTableSteps steps = valueTableSteps(*from, *to, *step, kMaxRows);
    switch (steps.problem) {
    case ValueTableSteps::Problem::StepZero: return showRows({}, QStringLiteral("步长不能为 0"));
    case ValueTableSteps::Problem::WrongDirection:
        return showRows({}, QStringLiteral("按这个步长从起点到不了终点，请改变步长的正负"));
    case ValueTableSteps::Problem::TooManyRows:
        return showRows({}, QStringLiteral("行数太多：数值表最多 %1 行，请增大步长或缩小范围").arg(kMaxRows));
    case ValueTableSteps::Problem::None: break;
    }
    // The end value is not passed on, because the step count already carries it.
    showRows(valueTableRows(*normalised, *from, *step, steps.steps), QString());
}

void ValueTablePage::showRows(const std::vector<ValueTableRow>& rows, const QString& message)
{
    // rows_ is stored before the table is filled, so rows() and copy() always match the display.
    rows_ = rows;
    message_->setText(message);
    // An empty vector sets the count to 0 and clears every row.
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const ValueTableRow& row = rows_[static_cast<std::size_t>(r)];
        // The table takes ownership of each new item.
        table_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.x)));
        table_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.y())));
    }
    // Copy is enabled exactly when there are rows.
    copyButton_->setEnabled(!rows_.empty());
}

void ValueTablePage::copy()
{
    // Guards direct calls, because the button itself is disabled whenever there are no rows.
    if (rows_.empty()) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(valueTableText(rows_)));
}

}  // namespace zel
