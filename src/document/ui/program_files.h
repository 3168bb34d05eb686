#pragma once

#include <QString>

namespace zel {

// The files the program keeps in its working folder and nothing else may
// write: the recovery files ("temp.qv", "temp-2.qv", …), the locks beside
// them ("temp.qv.lock", …) and the coordinate-system settings
// ("BckGrnd.ini"). A save or an export under one of these names (also
// through a symbolic link) would overwrite what a crash recovery, a
// running instance or the next start relies on.

// Why `chosen` may not be written, in words for a message; empty when it
// may. Names are compared in the current working folder, where the
// program looks for these files.
QString programFileReason(const QString& chosen);

// The message that refuses such a name and asks for another, naming the
// file and the reason; empty when the name may be written.
QString refusedNameMessage(const QString& chosen);

}  // namespace zel
