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

// Applies the defaults, then reads the values in file order and stores each
// through the model's rules the moment it is read. Reading stops at the
// first value that is missing, cannot be converted or is not accepted
// (flags 0 or 1, colours 0..16777215); what was stored before stays, the
// rest keeps its defaults. A missing file leaves the defaults.
SettingsLoadResult loadSettings(SettingsModel& model, const std::filesystem::path& path = kSettingsFileName);

// Stores value number `index` (0..11, file order) through the model's rules;
// false when the value is not accepted by its field.
bool storeSettingsValue(SettingsModel& model, int index, std::string_view value);

// Splits a file's contents into values: a value ends at a comma or a line
// end (LF, CR LF or CR); blanks around it are skipped; a value in double
// quotes is taken without them and may hold commas.
std::vector<std::string> splitSettingsValues(std::string_view contents);

// The file's contents for `settings`.
std::string settingsFileText(const ViewSettings& settings);

struct SettingsSaveResult {
    bool ok = false;
    std::string reason;  // why it failed, in Chinese words; empty on success
};

// Writes the file atomically: a temporary file beside it is written, flushed
// to disk and renamed over the old one, so a failure at any point leaves the
// old file as it was.
SettingsSaveResult saveSettings(const ViewSettings& settings, const std::filesystem::path& path = kSettingsFileName);

}  // namespace zel
