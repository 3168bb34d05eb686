#pragma once

#include <QString>
#include <QStringList>

namespace zel {

// The desktop's calculators and system information programs, in the order
// they are looked for.
const QStringList& calculatorPrograms();
const QStringList& systemInformationPrograms();

// The full path of the first of `names` found as an executable file in a
// folder of `pathVariable` (folders separated by ':', empty entries
// skipped), trying each name through every folder before the next name.
// Empty when none is found; an empty PATH finds nothing.
QString findFirstProgram(const QStringList& names, const QString& pathVariable);

// Where the program's own files (the tips file, the manual) lie: beside
// the program file, or, installed, in share/zelgraph under its prefix.
// The first candidate holding `name`; the first candidate when none does.
QString programDataFile(const QString& name, const QString& programFolder);

}  // namespace zel
