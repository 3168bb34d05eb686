/*
 * Reads the tips file and turns it into bounded tip lines and messages. readTips checks the path,
 * kind and size, then reads at most the limit. It decodes the bytes with decodeTipsText and splits
 * them with boundedTipLines. tipsProblemText and tipsCutNote turn a reading into the words shown
 * to the user.
 */
#include "shell/tips_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zel {

TipLines boundedTipLines(const QString& text)
{
    TipLines result;
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        // Only CR ends a line, so a lone LF stays inside the tip's text.
        qsizetype end = text.indexOf(QLatin1Char('\r'), start);
        const bool ended = end >= 0;
        if (!ended) end = size;
        // Lines past kMaxTips are only counted, and the scan still runs to the end to count them
        // all.
        if (result.tips.size() < kMaxTips) {
            const qsizetype length = end - start;
            if (length > kMaxTipLength) {
                // The first kMaxTipLength characters are kept and "…" is appended, so a
                // 600-character line becomes 501 characters.
                result.tips << text.mid(start, kMaxTipLength) + QChar(0x2026);
                ++result.tipsCut;
            } else {
                result.tips << text.mid(start, length);
            }
        } else {
            ++result.tipsLeftOut;
        }
        if (!ended) break;
        start = end + 1;
        // A CR directly followed by LF ends a single line. After a final CR, start equals size and
        // the loop ends without an empty tip; "a\r\r" gives "a" and "".
        if (start < size && text[start] == QLatin1Char('\n')) ++start;
    }
    return result;
}

QString decodeTipsText(const QByteArray& bytes)
{
    // Stateless, so a sequence cut off at the end of the bytes is not held back for a later call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A single invalid UTF-8 sequence sends the whole file to GB18030. The byte-order mark is
    // dropped only in the UTF-8 case.
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    QStringDecoder gb18030("GB18030");
    // When no GB18030 decoder is available, Latin-1 maps each byte to one character, so decoding
    // always gives text.
    if (gb18030.isValid()) return gb18030.decode(bytes);
    return QString::fromLatin1(bytes);
}

TipsReading readTips(const QString& path)
{
    TipsReading reading;
    const QFileInfo info(path);
    // The checks run in order: missing, not a regular file, too large, unreadable.
    if (path.isEmpty() || !info.exists()) {
        reading.problem = TipsReading::Problem::Missing;
        return reading;
    }
    if (!info.isFile()) {
        reading.problem = TipsReading::Problem::NotAFile;
        return reading;
    }
    // The size is checked before opening, so an oversized file is never read.
    if (info.size() > kMaxTipsFileBytes) {
        reading.problem = TipsReading::Problem::TooLarge;
        return reading;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.problem = TipsReading::Problem::Unreadable;
        return reading;
    }
    // The file may have grown since it was measured: read no more than the
    // limit, and refuse it when there is more.
    const QByteArray bytes = file.read(kMaxTipsFileBytes + 1);
    if (bytes.size() > kMaxTipsFileBytes) {
        reading.problem = TipsReading::Problem::TooLarge;
        return reading;
    }
    // An empty file decodes to empty text and so gives no tips.
    reading.lines = boundedTipLines(decodeTipsText(bytes));
    return reading;
}

QString tipsFileMissingText()
{
    const QString name = QString::fromLatin1(kTipsFileName);
    return QStringLiteral("文件 ") + name + QStringLiteral(" 没有被找到。 ") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("请确认文件 ") + name + QStringLiteral(" 在当前文件夹下。 ");
}

QString tipsProblemText(TipsReading::Problem problem)
{
    const QString name = QString::fromLatin1(kTipsFileName);
    switch (problem) {
    case TipsReading::Problem::None:
        return {};
    case TipsReading::Problem::Missing:
        return tipsFileMissingText();
    case TipsReading::Problem::NotAFile:
        return QStringLiteral("%1 不是一个普通文件，不能从中读出提示。").arg(name);
    case TipsReading::Problem::TooLarge:
        // 4 MiB / (1024 × 1024) shows as 4.
        return QStringLiteral("文件 %1 超过 %2 MB，不是提示文件，没有读取。")
            .arg(name)
            .arg(kMaxTipsFileBytes / (1024 * 1024));
    case TipsReading::Problem::Unreadable:
        return QStringLiteral("文件 %1 不能读取，请检查它的权限。").arg(name);
    }
    // Reached only for a value outside the listed problems.
    return {};
}

QString tipsCutNote(const TipLines& lines)
{
    QStringList parts;
    // Both notes join with "；" and end with "。", as in "还有 3 条…；2 条过长…。".
    if (lines.tipsLeftOut > 0)
        parts << QStringLiteral("提示文件中还有 %1 条提示没有显示（最多显示 %2 条）").arg(lines.tipsLeftOut).arg(kMaxTips);
    if (lines.tipsCut > 0)
        parts << QStringLiteral("%1 条过长的提示只显示了前 %2 个字符").arg(lines.tipsCut).arg(kMaxTipLength);
    if (parts.isEmpty()) return {};
    return parts.join(QStringLiteral("；")) + QStringLiteral("。");
}

}  // namespace zel
