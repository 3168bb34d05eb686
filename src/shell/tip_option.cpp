/*
 * Reads and writes the show-tips-at-start-up flag in a QSettings store the caller owns.
 */
#include "shell/tip_option.h"

#include <QSettings>

namespace zel {

namespace {

QString key()
{
    return QStringLiteral("Options/在启动时显示提示");
}

}  // namespace

bool TipOption::showAtStartUp() const
{
    const QVariant value = store_.value(key());
    if (!value.isValid()) return true;
    bool number = false;
    // "yes" is no number and means on; " 0 " and "0.0" mean off; "2" means on.
    const double on = value.toString().trimmed().toDouble(&number);
    return !number || on != 0;
}

void TipOption::store(bool on)
{
    store_.setValue(key(), on ? QStringLiteral("1") : QStringLiteral("0"));
    // sync() writes the store out at once.
    store_.sync();
}

}  // namespace zel
