#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace zel {

// The tips file's name, in the program's data folder.
inline constexpr const char* kTipsFileName = "TIPOFDAY.TXT";

// One tip per line. CR LF or a CR alone ends a line (a line feed alone
// does not); a last line without an end is a tip; an end at the very end
// of the text adds no empty tip. Empty lines are tips; nothing is trimmed.
QStringList splitTipLines(const QString& text);

// The file's bytes as text: UTF-8 (a leading byte-order mark dropped), or
// GB18030 when the bytes are not valid UTF-8, so a tips file written on an
// older Chinese system still reads.
QString decodeTipsText(const QByteArray& bytes);

// LoadTips: the tips of the file at `path`; nothing when the path is empty
// or no readable file lies there. An empty file gives an empty list.
std::optional<QStringList> LoadTips(const QString& path);

// The text shown in place of a tip when the file is missing.
QString tipsFileMissingText();

}  // namespace zel
