#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_model.h"

namespace zel {

// BckGrnd.ini: twelve values, one per line (CR LF), in the order XyVisible,
// XyColor, XyWidth, XyStep, ShowNumber, GridVisible, GridColor, GridWidth,
// GridStep, BackColor, ShowFunc, LabelTransparent. Flags and colours are
// decimal integers, the four texts are enclosed in double quotes. The bare
// name is looked up in the working directory at the moment of use.
inline constexpr const char* kSettingsFileName = "BckGrnd.ini";
inline constexpr int kSettingsValueCount = 12;

struct SettingsLoadResult {
    bool fileFound = false;
    int valuesStored = 0;  // 12 when the whole file was taken
};

// Applies the defaults, then reads the twelve lines in file order and stores
// each line's value through the model's rules the moment it is read. A line
// whose value cannot be converted or is not accepted (flags 0 or 1, colours
// 0..16777215) is skipped: its field keeps its default and reading goes on
// with the next line, so a damaged line costs that one field. Fields whose
// lines are missing keep their defaults, and so does everything when the
// file is missing.
SettingsLoadResult loadSettings(SettingsModel& model, const std::filesystem::path& path = kSettingsFileName);

// Stores value number `index` (0..11, file order) through the model's rules;
// false when the value is not accepted by its field.
bool storeSettingsValue(SettingsModel& model, int index, std::string_view value);

// The value of each line of a file's contents (lines end at LF, CR LF or
// CR): blanks around it are skipped; a value in double quotes is taken
// without them; a value ends at the first comma outside quotes, and the
// rest of its line is ignored, so no line can shift the lines after it.
std::vector<std::string> settingsLineValues(std::string_view contents);

// A text field can be written when it reads back as itself: no double
// quote, comma or line break (the settings model keeps only number texts).
bool writableSettingsText(std::string_view text);

// The file's contents for `settings`; the text fields must be writable.
std::string settingsFileText(const ViewSettings& settings);

struct SettingsSaveResult {
    bool ok = false;
    std::string reason;  // why it failed, in Chinese words; empty on success
};

// Writes the file atomically: a temporary file beside it is written, flushed
// to disk and renamed over the old one, so a failure at any point leaves the
// old file as it was. Settings with a text field that is not writable are
// refused before anything is written.
SettingsSaveResult saveSettings(const ViewSettings& settings, const std::filesystem::path& path = kSettingsFileName);

}  // namespace zel
