#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <optional>

class QSettings;
class QWidget;

namespace zel {

// Keeps a tool window where the user last moved it, in this run and the
// next. Every time the window is shown it goes to its kept place (fitted on
// the screens, which may have changed since) or, until the user has moved
// it, beside its owner as the owner is then (besideOwner), so it is never
// centred over the owner's drawing nor over a panel the owner has grown
// since. Every move of the shown window to another place than the one it
// was put in is kept; the place is written to the per-user store as
// "<key>Left" and "<key>Top" (pixels, the frame's top left) in section
// "Windows".
//
// Watches the window through an event filter; lives as long as the window
// (it is the window's child).
class KeptWindowPlace : public QObject {
    Q_OBJECT
public:
    KeptWindowPlace(QWidget& window, QWidget* owner, QSettings& store, const QString& key);

    // The kept place, none before the window was ever moved or placed.
    std::optional<QPoint> keptPlace() const { return kept_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void keep(QPoint topLeft);

    QWidget& window_;
    QPointer<QWidget> owner_;
    QSettings& store_;
    QString key_;
    std::optional<QPoint> kept_;
    std::optional<QPoint> besideOwner_;  // where it was last put beside the owner
    bool placing_ = false;
};

}  // namespace zel
