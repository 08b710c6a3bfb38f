// The deployment settings file "Tarvex.cfg" of the program folder: its lines, their reading
// and the settings they give.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tarvex {

inline constexpr const char* kDeploymentSettingsFileName = "Tarvex.cfg";
// The most the program reads of "Tarvex.cfg"; a real one holds a few lines.
inline constexpr std::size_t kDeploymentSettingsFileLimit = 1024 * 1024;

// "Tarvex.cfg" in the program folder: lines "Key=Value"; blank lines and lines starting with
// "#" or ";" are comments. Keys: DataCodeOffset (a whole number 0 to 100) and
// UpdateServerHost (a host name or address, optionally ":port"). A key not given keeps its
// default.
struct DeploymentSettings {
  int DataCodeOffset;
  std::string UpdateServerHost;
};
DeploymentSettings DefaultDeploymentSettings();

// The setting lines of the file's text, blank and comment lines left out, handed to `visit` one
// at a time in file order, each a view into the text: the line's number, the line trimmed,
// and its key and value trimmed (a line without "=" is all key, no value).
struct DeploymentSettingLine {
  int number;
  std::string_view line;
  bool hasEquals;
  std::string_view key;
  std::string_view value;
};
void ForEachDeploymentSettingLine(std::string_view text,
                                  const std::function<void(const DeploymentSettingLine&)>& visit);

// Parses the file's text into `settings` (which keeps what the text does not set). A line
// that is not a known key with a valid value gives false with a message naming the line; the
// other lines still apply.
bool ParseDeploymentSettings(std::string_view text, DeploymentSettings* settings,
                             std::string* error);

// Reads "Tarvex.cfg" of `folder`, if there is one, and hands its text to `parse`. A missing
// file is no error; one that cannot be read, or whose text `parse` refuses, gives false with a
// message naming the file.
using DeploymentSettingsParser = std::function<bool(std::string_view text, std::string* error)>;
bool ReadDeploymentSettingsFile(const std::string& folder, const DeploymentSettingsParser& parse,
                                std::string* error);

// Reads "Tarvex.cfg" of `folder` into adb's settings. A missing file keeps the defaults and
// is no error; a damaged one gives false with a message naming the file, the good lines
// applied and the others at their defaults.
bool LoadDeploymentSettings(const std::string& folder, std::string* error);

}  // namespace tarvex
