#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace zel {

// The program file's name without its extension ("zelgraph").
QString programFileName();

// The per-user settings: organisation and application "Zelgraph", the file
// Zelgraph/Zelgraph.conf in the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config). It holds the main window's placement
// and the tip window's option.
//
// The tip option used to be kept in a second file of that folder, named
// after the program file (`earlierName`, "zelgraph.conf"), which differs
// from the first only in case. When that file is there, the keys of it that
// the store does not hold are copied into the store and the file is
// removed, so it is read once. It stays when the store cannot be written.
std::unique_ptr<QSettings> openUserSettings(const QString& earlierName = programFileName());

}  // namespace zel
