#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zel {

// The tips file's name, in the program's data folder.
inline constexpr const char* kTipsFileName = "TIPOFDAY.TXT";

// What is kept of a tips file, whatever it holds: a damaged or hostile file
// must neither freeze the windows that list the tips nor exhaust memory.
inline constexpr qint64 kMaxTipsFileBytes = 4 * 1024 * 1024;  // larger: not a tips file
inline constexpr qsizetype kMaxTips = 1000;                    // further tips are left out
inline constexpr qsizetype kMaxTipLength = 500;                // characters; the rest of a tip is cut

// The file's bytes as text: UTF-8 (a leading byte-order mark dropped), or
// GB18030 when the bytes are not valid UTF-8, so a tips file written on an
// older Chinese system still reads.
QString decodeTipsText(const QByteArray& bytes);

// The tips of a text, one per line, in one pass. CR LF or a CR alone ends a
// line (a line feed alone does not); a last line without an end is a tip;
// an end at the very end of the text adds no empty tip. Empty lines are
// tips; nothing is trimmed. At most kMaxTips tips of at most kMaxTipLength
// characters each are kept (a longer one ends in "…"); what was left out is
// counted.
struct TipLines {
    QStringList tips;
    qsizetype tipsLeftOut = 0;  // whole tips past kMaxTips
    qsizetype tipsCut = 0;      // kept tips that were longer than kMaxTipLength
};
TipLines boundedTipLines(const QString& text);

// What reading the tips file found.
struct TipsReading {
    enum class Problem { None, Missing, NotAFile, TooLarge, Unreadable };
    Problem problem = Problem::None;
    TipLines lines;
    bool ok() const { return problem == Problem::None; }
};

// The tips of the file at `path`. An empty path is a missing file; an empty
// file gives no tips.
TipsReading readTips(const QString& path);

// Why there are no tips, in the words the tip window and the message box
// show (the missing file's text is tipsFileMissingText()).
QString tipsProblemText(TipsReading::Problem problem);

// The text shown in place of a tip when the file is missing.
QString tipsFileMissingText();

// A line that says what of the file was left out or cut; empty when
// everything was kept.
QString tipsCutNote(const TipLines& lines);

}  // namespace zel
