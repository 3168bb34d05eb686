/*
 * Supplies the program's title, its version as major.minor.revision built from the header's
 * constants, and its icon from resources.
 */
#include "shell/ui/program_info.h"

namespace zel {

QString applicationTitle()
{
    return QStringLiteral("Zelgraph");
}

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/zelgraph/zelgraph.svg"));
}

}  // namespace zel
