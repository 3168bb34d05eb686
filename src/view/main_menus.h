#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace zel {

// The main window's three menus and its pop-up menu. Every entry is a
// QAction found by its name ("mnuSaveFunc", "popAddFunction", ...); entries
// whose command is not built yet are disabled.
class MainMenus {
public:
    MainMenus(QMenuBar* bar, QObject* owner);

    QAction* action(const QString& name) const;
    QMenu* popup() const { return popup_; }

private:
    QHash<QString, QAction*> actions_;
    QMenu* popup_ = nullptr;
};

}  // namespace zel
