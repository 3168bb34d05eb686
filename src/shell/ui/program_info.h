#pragma once

#include <QIcon>
#include <QString>

namespace zel {

// The program's title, version and icon, as its windows show them.
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 5;
inline constexpr int kVersionRevision = 0;

QString applicationTitle();  // "Zelgraph"
QString versionText();       // "1.5.0"
// The icon drawn for the program (a curve over axes), from the program's
// resources.
QIcon programIcon();

}  // namespace zel
