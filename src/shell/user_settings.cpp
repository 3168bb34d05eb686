/*
 * Opens the per-user native settings store named for the program. If an older settings file
 * exists, named after the program file, its keys are moved into the store once. The older file is
 * deleted only after its keys were copied and the store synced without error.
 */
#include "shell/user_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace zel {

namespace {

const char* const kName = "Zelgraph";

// Copies the keys of `earlier` that `store` lacks; true when the store took
// them.
bool takeOver(QSettings& store, const QString& earlier)
{
    const QSettings old(earlier, QSettings::NativeFormat);
    for (const QString& key : old.allKeys())
        if (!store.contains(key)) store.setValue(key, old.value(key));
    store.sync();
    return store.status() == QSettings::NoError;
}

}  // namespace

QString programFileName()
{
    const QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return base.isEmpty() ? QStringLiteral("zelgraph") : base;
}

std::unique_ptr<QSettings> openUserSettings(const QString& earlierName)
{
    const QString name = QString::fromUtf8(kName);
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, name, name);
    const QString earlier =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, name, earlierName).fileName();
    // If the two names match they are the same file, and that file must not be removed after
    // copying into itself.
    if (earlier != store->fileName() && QFileInfo::exists(earlier) && takeOver(*store, earlier))
        QFile::remove(earlier);
    return store;
}

}  // namespace zel
