/*
 * Builds a top-level help window with a search row above a splitter that holds a headings list and
 * a text browser. openManual and openTips load HTML into the browser and then call fillContents.
 * fillContents rebuilds the list from the document's level 1 to 3 headings and stores each
 * heading's character position. Choosing a row calls showSection, which moves the cursor to that
 * position and scrolls its block to the top. Enter in the search box and the find button both call
 * findNext, which searches forward from the cursor and wraps once to the top.
 */
#include "shell/ui/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/tips_file.h"

namespace zel {

namespace {

// A manual is some hundred kilobytes at most.
constexpr qint64 kMaxManualBytes = 8 * 1024 * 1024;

}  // namespace

// Qt::Window makes the dialog a separate top-level window even though it has an owner.
HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Zelgraph 帮助"));
    if (owner) setWindowIcon(owner->windowIcon());

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("txtSearch"));
    search_->setPlaceholderText(QStringLiteral("搜索"));
    search_->setAccessibleName(QStringLiteral("搜索"));
    search_->setClearButtonEnabled(true);
    auto* findButton = new QPushButton(QStringLiteral("查找下一个(&F)"), this);
    findButton->setObjectName(QStringLiteral("cmdFindNext"));
    findButton->setAutoDefault(false);
    searchState_ = new QLabel(this);
    searchState_->setObjectName(QStringLiteral("lblSearchState"));

    contents_ = new QListWidget(this);
    contents_->setObjectName(QStringLiteral("lstContents"));
    contents_->setAccessibleName(QStringLiteral("目录"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtManual"));
    browser_->setOpenLinks(true);
    // Links inside the manual are followed in the browser itself; external links are not handed to
    // the desktop's browser.
    browser_->setOpenExternalLinks(false);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* contentsTitle = new QLabel(QStringLiteral("目录(&C)"), left);
    contentsTitle->setBuddy(contents_);
    leftLayout->addWidget(contentsTitle);
    leftLayout->addWidget(contents_, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    // These are starting widths in pixels; the stretch factor set above gives the browser any
    // extra width on resize.
    splitter->setSizes({200, 600});

    auto* searchRow = new QHBoxLayout;
    auto* searchTitle = new QLabel(QStringLiteral("搜索(&S)："), this);
    searchTitle->setBuddy(search_);
    searchRow->addWidget(searchTitle);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(findButton);
    searchRow->addWidget(searchState_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(splitter, 1);
    resize(860, 620);

    const auto find = [this] { findNext(search_->text()); };
    connect(search_, &QLineEdit::returnPressed, this, find);
    connect(findButton, &QPushButton::clicked, this, find);
    connect(contents_, &QListWidget::currentRowChanged, this, &HelpWindow::showSection);
}

bool HelpWindow::openManual(const QString& path)
{
    const QFileInfo info(path);
    // Refused before opening, without touching the browser: an empty path, a path that is not a
    // file, or a file over kMaxManualBytes (8 MiB).
    if (path.isEmpty() || !info.isFile() || info.size() > kMaxManualBytes) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString html = QString::fromUtf8(file.readAll());
    // The search path and base URL point at the manual's folder, so its relative images and links
    // resolve there; both are set before the HTML is loaded.
    browser_->setSearchPaths({info.absolutePath()});
    browser_->document()->setBaseUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    browser_->setHtml(html);
    // Resets the title that openTips changes.
    setWindowTitle(QStringLiteral("Zelgraph 帮助"));
    fillContents();
    return true;
}

QString HelpWindow::openTips(const QString& path)
{
    const TipsReading reading = readTips(path);
    if (!reading.ok()) return tipsProblemText(reading.problem);
    QString html = QStringLiteral("<h1>日积月累：全部提示</h1><ol>");
    for (const QString& tip : reading.lines.tips)
        html += QStringLiteral("<li><p>%1</p></li>").arg(tip.toHtmlEscaped());
    html += QStringLiteral("</ol>");
    const QString note = tipsCutNote(reading.lines);
    // The note from tipsCutNote is added only when it is non-empty, in italics after the list.
    if (!note.isEmpty()) html += QStringLiteral("<p><i>%1</i></p>").arg(note.toHtmlEscaped());
    browser_->setHtml(html);
    setWindowTitle(QStringLiteral("Zelgraph 帮助 - 全部提示"));
    fillContents();
    // The caller reads an empty string as success.
    return {};
}

void HelpWindow::fillContents()
{
    // Blocks currentRowChanged while the list is rebuilt, so clearing and refilling it does not
    // make showSection scroll the browser.
    const QSignalBlocker quiet(contents_);
    contents_->clear();
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 1 || level > 3 || block.text().trimmed().isEmpty()) continue;
        // Indents two spaces per level below 1, so a level-3 heading gets four.
        auto* item = new QListWidgetItem(QString(2 * (level - 1), QLatin1Char(' ')) + block.text().trimmed());
        // showSection later jumps to this character position. It matches only the document loaded
        // now, and each load rebuilds the list.
        item->setData(Qt::UserRole, block.position());
        contents_->addItem(item);
    }
    // Puts the cursor at the top so that findNext starts from the beginning of the newly loaded
    // text.
    browser_->moveCursor(QTextCursor::Start);
}

void HelpWindow::showSection(int row)
{
    QListWidgetItem* item = contents_->item(row);
    // A row outside the list, such as -1, gives no item, and nothing moves.
    if (!item) return;
    QTextCursor cursor(browser_->document());
    cursor.setPosition(item->data(Qt::UserRole).toInt());
    browser_->setTextCursor(cursor);
    const QRectF box = browser_->document()->documentLayout()->blockBoundingRect(cursor.block());
    // Scrolls so the heading's block sits at the top of the view, rather than only somewhere
    // visible, which is where setTextCursor alone may leave it.
    browser_->verticalScrollBar()->setValue(static_cast<int>(box.top()));
}

bool HelpWindow::findNext(const QString& text)
{
    if (text.isEmpty()) {
        searchState_->clear();
        return false;
    }
    // find searches forward from the current cursor and selects the match, so repeated calls step
    // from one place to the next.
    bool found = browser_->find(text);
    if (!found) {
        // Start again at the top.
        browser_->moveCursor(QTextCursor::Start);
        found = browser_->find(text);
    }
    // The state label is cleared on success and names the text on failure.
    searchState_->setText(found ? QString() : QStringLiteral("没有找到“%1”").arg(text));
    return found;
}

}  // namespace zel
