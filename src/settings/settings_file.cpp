/*
 * Reads and writes the twelve-value settings file. Loading resets the model to its defaults inside
 * one model change, reads the file with a size cap, splits it into one value per line, and passes
 * each value with its position to storeSettingsValue. That function converts flags and colours
 * itself and hands the width and step texts to the model's setters. Saving refuses texts holding a
 * quote, comma or line break, builds the text with settingsFileText, and writes it to a temporary
 * file that is synced and then renamed over the target.
 */
#include "settings/settings_file.h"

#include "fileio/error_reason.h"
#include "fileio/safe_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace zel {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are removed, because CR and LF are consumed by the line splitter: "  12\t"
// gives "12".
std::string_view trim(std::string_view t)
{
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

// A whole decimal integer (blanks around it allowed).
std::optional<long long> wholeNumber(std::string_view text)
{
    text = trim(text);
    // std::from_chars accepts a leading '-' but not '+', so a single plus sign is dropped first:
    // "+5" gives 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters make `end` stop short, so "12a" and "1.5" give no value; an empty text
    // and a number too large for long long give none either.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> flag(std::string_view text)
{
    const auto v = wholeNumber(text);
    // Only exactly 0 or 1 is a flag; "2" is refused rather than read as true.
    if (!v || (*v != 0 && *v != 1)) return std::nullopt;
    return *v == 1;
}

std::optional<Rgb> colour(std::string_view text)
{
    const auto v = wholeNumber(text);
    // 0xFFFFFF (16777215) is the largest 24-bit colour; a negative or larger number is refused.
    if (!v || *v < 0 || *v > 0xFFFFFF) return std::nullopt;
    return static_cast<Rgb>(*v);
}

// Nothing is escaped; saveSettings first checks with writableSettingsText that the text holds no
// quote.
std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}

}  // namespace

// Every line yields exactly one value, an empty line included, so a value's index stays its line
// number. A quoted line gives everything up to the next quote, or to the line's end if unclosed;
// otherwise the text before the first comma, trimmed. `"1,5" , x` gives `1,5`, and `3, 4` gives
// `3`.
std::vector<std::string> settingsLineValues(std::string_view t)
{
    std::vector<std::string> values;
    size_t i = 0;
    while (i < t.size()) {
        // The last line may have no line end; find_first_of then returns npos, which min caps at
        // the size.
        const size_t end = std::min(t.find_first_of("\r\n", i), t.size());
        std::string_view line = trim(t.substr(i, end - i));
        std::string value;
        if (!line.empty() && line.front() == '"') {
            const size_t close = line.find('"', 1);
            value = line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        } else {
            value = trim(line.substr(0, line.find(',')));
        }
        values.push_back(std::move(value));
        i = end;
        // CR LF, a lone CR and a lone LF each end one line: "a\r\n\r\nb" gives "a", "" and "b".
        if (i < t.size() && t[i] == '\r') ++i;
        if (i < t.size() && t[i] == '\n') ++i;
    }
    return values;
}

bool writableSettingsText(std::string_view text)
{
    // Any of these characters would change how settingsLineValues splits the saved line.
    return text.find_first_of("\",\r\n") == std::string_view::npos;
}

// The indices follow the file order. Flags and colours are checked here, while width and step
// texts always return true because the model's setters normalise them.
bool storeSettingsValue(SettingsModel& m, int index, std::string_view value)
{
    using Box = SettingsModel::Box;
    switch (index) {
    case 0:
    case 4:
    case 5:
    case 10:
    case 11: {
        const auto on = flag(value);
        if (!on) return false;
        if (index == 0) m.setXyVisible(*on);
        if (index == 4) m.setShowNumber(*on);
        if (index == 5) m.setGridVisible(*on);
        if (index == 10) m.setShowFunc(*on);
        if (index == 11) m.setLabelTransparent(*on);
        return true;
    }
    case 1:
    case 6:
    case 9: {
        const auto c = colour(value);
        if (!c) return false;
        if (index == 1) m.setXyColor(*c);
        if (index == 6) m.setGridColor(*c);
        if (index == 9) m.setBackColor(*c);
        return true;
    }
    case 2:
        m.setWidthText(Box::Xy, std::string(value));
        return true;
    case 3:
        m.setStepText(Box::Xy, std::string(value));
        return true;
    case 7:
        m.setWidthText(Box::Grid, std::string(value));
        return true;
    case 8:
        m.setStepText(Box::Grid, std::string(value));
        return true;
    default:
        return false;
    }
}

SettingsLoadResult loadSettings(SettingsModel& model, const std::filesystem::path& path)
{
    SettingsLoadResult result;
    // The defaults and every value read are one change to the listeners.
    model.change([&] {
        model.restoreDefaults();
        const SafeReadResult file = readRegularFile(path, kMaxSettingsFileBytes);  // never blocks, capped
        // On a missing, irregular, oversized or unreadable file only the defaults are applied, and
        // fileFound stays false.
        if (!file.ok()) return;
        result.fileFound = true;
        const std::vector<std::string> values = settingsLineValues(file.bytes);
        // Values past the twelfth are ignored, and a short file leaves the remaining fields at
        // their defaults. valuesStored counts the values accepted.
        for (int i = 0; i < kSettingsValueCount && i < static_cast<int>(values.size()); ++i)
            if (storeSettingsValue(model, i, values[static_cast<size_t>(i)])) ++result.valuesStored;
    });
    return result;
}

std::string settingsFileText(const ViewSettings& s)
{
    // The order must match storeSettingsValue's indices. Numbers are written in decimal, and the
    // four texts in quotes.
    const std::string lines[kSettingsValueCount] = {
        std::to_string(s.XyVisible),   std::to_string(s.XyColor),   quoted(s.XyWidth),
        quoted(s.XyStep),              std::to_string(s.ShowNumber), std::to_string(s.GridVisible),
        std::to_string(s.GridColor),   quoted(s.GridWidth),          quoted(s.GridStep),
        std::to_string(s.BackColor),   std::to_string(s.ShowFunc),   std::to_string(s.LabelTransparent),
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

SettingsSaveResult saveSettings(const ViewSettings& settings, const std::filesystem::path& path)
{
    // This check runs before the disk is touched, so a refused text leaves the existing file
    // unchanged.
    for (const std::string* t : {&settings.XyWidth, &settings.XyStep, &settings.GridWidth, &settings.GridStep})
        if (!writableSettingsText(*t)) return SettingsSaveResult{false, "设置中有不能写入文件的文字"};
    const std::string text = settingsFileText(settings);
    // The temporary file sits beside the target, so the rename stays within one directory.
    std::filesystem::path temporary = path;
    temporary += ".tmp";

    // Removes the partial temporary file. Callers capture errno before close(), which may
    // overwrite it.
    auto failure = [&](int error) {
        ::unlink(temporary.c_str());
        return SettingsSaveResult{false, systemErrorReason(error)};
    };

    // O_TRUNC discards a temporary file left by an earlier failed save. The 0666 mode is reduced
    // by the process umask.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return SettingsSaveResult{false, systemErrorReason(errno)};
    size_t written = 0;
    // write() may take fewer bytes than asked, so the loop resumes at `written`; a write
    // interrupted by a signal (EINTR) is simply retried.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return failure(error);
        }
        written += static_cast<size_t>(n);
    }
    // The contents are flushed to disk before the rename, so the old file is replaced only by a
    // complete new one.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return failure(error);
    }
    if (::close(fd) != 0) return failure(errno);
    // The rename replaces the old file in one step. If it fails, the old file remains and the
    // temporary file is removed.
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failure(errno);
    return SettingsSaveResult{true, {}};
}

}  // namespace zel
