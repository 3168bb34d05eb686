/*
 * Names the desktop programs to look for and finds files on disk. findFirstProgram walks a
 * PATH-style string, and programDataFile chooses between beside-the-program and share/zelgraph
 * under the prefix.
 */
#include "shell/program_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

const QStringList& calculatorPrograms()
{
    // Built once on first call; the returned reference stays valid for the program's life.
    static const QStringList names{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                   QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                                   QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    return names;
}

const QStringList& systemInformationPrograms()
{
    static const QStringList names{QStringLiteral("hardinfo"), QStringLiteral("gnome-system-monitor"),
                                   QStringLiteral("ksysguard")};
    return names;
}

QString findFirstProgram(const QStringList& names, const QString& pathVariable)
{
    // Empty entries are skipped, so "::/usr/bin:" gives just "/usr/bin".
    const QStringList folders = pathVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Names form the outer loop. With kcalc in /usr/bin and gnome-calculator only in /opt/bin, the
    // result is /opt/bin/gnome-calculator.
    for (const QString& name : names) {
        for (const QString& folder : folders) {
            const QFileInfo candidate(QDir(folder).filePath(name));
            // isFile() rules out a folder of that name. A relative PATH folder still yields an
            // absolute path, resolved against the current folder.
            if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
        }
    }
    return {};
}

QString programDataFile(const QString& name, const QString& programFolder)
{
    const QDir folder(programFolder);
    const QStringList candidates{folder.filePath(name),
                                 QDir::cleanPath(folder.filePath(QStringLiteral("../share/zelgraph/") + name))};
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile()) return candidate;
    // When neither exists, the path beside the program is returned anyway.
    return candidates.front();
}

}  // namespace zel
