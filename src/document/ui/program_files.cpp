/*
 * Tells whether a chosen save name is one of the program's own files. It reduces the name to a
 * name in the current folder and compares it with the recovery, lock and settings names;
 * refusedNameMessage turns the reason into the message shown to the user.
 */
#include "document/ui/program_files.h"

#include <QFile>
#include <QFileInfo>
#include <string>

#include "document/recovery_name.h"
#include "settings/settings_file.h"

namespace zel {

QString programFileReason(const QString& chosen)
{
    // No name gives no reason, so a cancelled file dialog is never refused.
    if (chosen.isEmpty()) return {};
    // The name is converted to the local file-name encoding and resolved relative to "."; the
    // tests below compare that result.
    const std::string name = nameInFolder(QFile::encodeName(chosen).toStdString(), ".");
    if (isRecoveryFileName(name)) return QStringLiteral("这是程序的恢复文件，程序正常退出时会删除它");
    if (isRecoveryLockName(name)) return QStringLiteral("这是程序恢复文件的锁文件，程序正常退出时会删除它");
    if (name == kSettingsFileName) return QStringLiteral("这是程序保存坐标系设置的文件");
    return {};
}

QString refusedNameMessage(const QString& chosen)
{
    const QString reason = programFileReason(chosen);
    if (reason.isEmpty()) return {};
    return QStringLiteral("不能保存为 %1：%2。\n请换一个文件名。").arg(QFileInfo(chosen).fileName(), reason);
}

}  // namespace zel
