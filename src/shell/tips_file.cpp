#include "shell/tips_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zel {

namespace {

// A tips file is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxTipsFileBytes = 4 * 1024 * 1024;

}  // namespace

QStringList splitTipLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r')) {
            line += c;
            continue;
        }
        lines << line;
        line.clear();
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

QString decodeTipsText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    QStringDecoder gb18030("GB18030");
    if (gb18030.isValid()) return gb18030.decode(bytes);
    return QString::fromLatin1(bytes);
}

std::optional<QStringList> LoadTips(const QString& path)
{
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxTipsFileBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return splitTipLines(decodeTipsText(file.read(kMaxTipsFileBytes)));
}

QString tipsFileMissingText()
{
    const QString name = QString::fromLatin1(kTipsFileName);
    return QStringLiteral("文件 ") + name + QStringLiteral(" 没有被找到。 ") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("请确认文件 ") + name + QStringLiteral(" 在当前文件夹下。 ");
}

}  // namespace zel
