#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace zel {

// The program's help window: the manual in a text browser, its headings in
// a contents list beside it, and a search box that finds the next place of
// a text (starting again at the top after the last).
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);

    // Shows the HTML manual at `path`; false (and nothing changed) when it
    // is missing or cannot be read.
    bool openManual(const QString& path);
    // Shows the tips of the tips file, one numbered paragraph each, and a
    // closing line when some were left out or cut. When the file cannot be
    // read, shows nothing new and returns why (empty on success).
    QString openTips(const QString& path);

    // Finds the next place of `text` after the cursor; false when the text
    // is nowhere.
    bool findNext(const QString& text);
    // Scrolls to the heading of the contents list's row.
    void showSection(int row);

    QTextBrowser* browser() const { return browser_; }
    QListWidget* contents() const { return contents_; }
    QLineEdit* searchBox() const { return search_; }
    QLabel* searchState() const { return searchState_; }

private:
    void fillContents();

    QTextBrowser* browser_ = nullptr;
    QListWidget* contents_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* searchState_ = nullptr;
};

}  // namespace zel
