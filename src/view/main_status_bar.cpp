/*
 * Shows the program's message, a warning that is optional and the current date and time in a
 * status bar. A one-second timer refreshes the clock, and the setters only change label texts.
 */
#include "view/main_status_bar.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace zel {

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent), message_(new QLabel(this)), warning_(new QLabel(this)), date_(new QLabel(this)), time_(new QLabel(this)),
      clock_(new QTimer(this))
{
    setObjectName(QStringLiteral("sbStatusBar"));
    setSizeGripEnabled(false);
    message_->setObjectName(QStringLiteral("statusMessage"));
    // The panels never hold the window wider than the user makes it.
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    date_->setAlignment(Qt::AlignCenter);
    time_->setAlignment(Qt::AlignCenter);
    addWidget(message_, 1);
    warning_->setObjectName(QStringLiteral("statusWarning"));
    warning_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    warning_->hide();
    addWidget(warning_);
    addPermanentWidget(date_);
    addPermanentWidget(time_);
    connect(clock_, &QTimer::timeout, this, &MainStatusBar::showClock);
    // The timer fires every 1000 ms; the direct call below fills in the date and time at once
    // rather than leaving them empty for the first second.
    clock_->start(1000);
    showClock();
}

void MainStatusBar::setMessage(const QString& text)
{
    message_->setText(text);
}

QString MainStatusBar::message() const
{
    return message_->text();
}

void MainStatusBar::setWarning(const QString& text)
{
    warning_->setText(text);
    warning_->setToolTip(text);
    // An empty text hides the label, so it takes no space. The tooltip shows the whole text when
    // the label is clipped.
    warning_->setVisible(!text.isEmpty());
}

QString MainStatusBar::warning() const
{
    return warning_->text();
}

void MainStatusBar::showClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    // A fixed locale, so the short formats are the same whatever the system's locale is.
    const QLocale locale(QLocale::Chinese, QLocale::China);  // the program speaks Chinese
    date_->setText(locale.toString(now.date(), QLocale::ShortFormat));
    time_->setText(locale.toString(now.time(), QLocale::ShortFormat));
}

}  // namespace zel
