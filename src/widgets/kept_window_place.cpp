#include "widgets/kept_window_place.h"

#include <QEvent>
#include <QSettings>
#include <QWidget>

#include "widgets/screen_placement.h"

namespace zel {

namespace {

QString storeKey(const QString& key, const char* part)
{
    return QStringLiteral("Windows/") + key + QString::fromUtf8(part);
}

}  // namespace

KeptWindowPlace::KeptWindowPlace(QWidget& window, QWidget* owner, QSettings& store, const QString& key)
    : QObject(&window), window_(window), owner_(owner), store_(store), key_(key)
{
    setObjectName(QStringLiteral("keptPlace"));
    bool leftOk = false, topOk = false;
    const int left = store_.value(storeKey(key_, "Left")).toInt(&leftOk);
    const int top = store_.value(storeKey(key_, "Top")).toInt(&topOk);
    if (leftOk && topOk) kept_ = QPoint(left, top);
    window_.installEventFilter(this);
}

void KeptWindowPlace::place()
{
    // The size is known here: a window shown for the first time has taken
    // its size before its show event.
    const QSize size = window_.frameGeometry().size();
    const QList<QRect> screens = availableScreens();
    QRect frame;
    if (kept_) frame = fitOnScreen(QRect(*kept_, size), screens);
    else if (owner_) frame = besideOwner(owner_->frameGeometry(), size, screens);
    else return;
    if (!kept_) besideOwner_ = frame.topLeft();
    // A window shown again where it already is stays put: moving a hidden
    // window would let some window managers shift it by their frame.
    if (frame.topLeft() == window_.frameGeometry().topLeft()) return;
    // A window that has never been on the screen has no frame yet, and the
    // window manager puts its client where the frame was asked to go: it
    // is asked for the place moved by the frame its owner has.
    QPoint target = frame.topLeft();
    if (window_.frameGeometry() == window_.geometry() && owner_)
        target += owner_->geometry().topLeft() - owner_->frameGeometry().topLeft();
    placing_ = true;
    window_.move(target);  // before the dialog would centre itself
    placing_ = false;
    if (kept_) keep(frame.topLeft());
}

void KeptWindowPlace::keep(QPoint topLeft)
{
    if (kept_ == topLeft) return;
    kept_ = topLeft;
    store_.setValue(storeKey(key_, "Left"), topLeft.x());
    store_.setValue(storeKey(key_, "Top"), topLeft.y());
}

bool KeptWindowPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Show: place(); break;
        case QEvent::Move:
            // The window manager's report of the place it was put in is
            // not a move by the user.
            if (window_.isVisible() && !placing_ && window_.frameGeometry().topLeft() != besideOwner_)
                keep(window_.frameGeometry().topLeft());
            break;
        case QEvent::Hide: store_.sync(); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zel
