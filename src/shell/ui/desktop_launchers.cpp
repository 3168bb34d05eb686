/*
 * Starts the first calculator or system information program found in the stored list of PATH
 * folders, detached from this process, and reports any failure through the message boxes.
 */
#include "shell/ui/desktop_launchers.h"

#include <QProcess>

#include "widgets/message_boxes.h"
#include "shell/program_lookup.h"

namespace zel {

namespace {

bool startFirst(const QStringList& names, const QString& path)
{
    const QString program = findFirstProgram(names, path);
    // An empty name means no program was found, and in that case startDetached is not tried.
    return !program.isEmpty() && QProcess::startDetached(program, {});
}

}  // namespace

DesktopLaunchers::DesktopLaunchers(MessageBoxes& messages, QString pathVariable)
    : messages_(messages), path_(std::move(pathVariable))
{
}

bool DesktopLaunchers::startCalculator(QWidget* owner)
{
    if (startFirst(calculatorPrograms(), path_)) return true;
    // A missing program and one that fails to start both get this same message.
    messages_.inform(owner, QStringLiteral("打开计算器失败"), QStringLiteral("打开系统自带计算器失败。"));
    return false;
}

bool DesktopLaunchers::startSystemInformation(QWidget* owner)
{
    if (startFirst(systemInformationPrograms(), path_)) return true;
    messages_.inform(owner, QStringLiteral("Zelgraph"), QStringLiteral("此时系统信息不可用"));
    return false;
}

}  // namespace zel
