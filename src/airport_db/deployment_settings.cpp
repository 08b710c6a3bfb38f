/*
 * Reads the deployment settings of "Tarvex.cfg" into adb. ForEachDeploymentSettingLine splits the
 * text into trimmed key and value views. ParseDeploymentSettings applies the keys it knows to a
 * DeploymentSettings that starts at the defaults. ReadDeploymentSettingsFile finds the file
 * without regard to case, reads it within its size limit and hands its text to a parser;
 * LoadDeploymentSettings joins these and copies the result into adb.
 */
#include "airport_db/deployment_settings.h"

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "app/text_file.h"

namespace tarvex {

DeploymentSettings DefaultDeploymentSettings() {
  return DeploymentSettings{kDefaultDataCodeOffset, kDefaultUpdateServerHost};
}

namespace {

// Only spaces and tabs count as blanks; an all-blank view comes back empty.
std::string_view Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// Accepts letters, digits, '.', '-', ':' and brackets, so a name, an IPv4 or bracketed IPv6
// address and a ":port" pass; how these are arranged is not checked.
bool ValidHost(std::string_view host) {
  if (host.empty()) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void ForEachDeploymentSettingLine(std::string_view text,
                                  const std::function<void(const DeploymentSettingLine&)>& visit) {
  int lineNo = 0;
  std::size_t position = 0;
  std::string_view raw;
  while (NextLine(text, &position, &raw)) {
    ++lineNo;
    const std::string_view line = Trim(raw);
    // The line number counts every line, blank and comment lines too, so messages name the line as
    // it stands in the file.
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const std::size_t eq = line.find('=');
    const bool hasEquals = eq != std::string_view::npos;
    visit({lineNo, line, hasEquals, hasEquals ? Trim(line.substr(0, eq)) : line,
           hasEquals ? Trim(line.substr(eq + 1)) : std::string_view()});
  }
}

bool ParseDeploymentSettings(std::string_view text, DeploymentSettings* settings,
                             std::string* error) {
  bool ok = true;
  ForEachDeploymentSettingLine(text, [&](const DeploymentSettingLine& l) {
    // The update's transfer settings read their own lines (edition_check.h).
    if (IsUpdateTransferSetting(l.key)) return;
    bool good = false;
    // At most three digits, so the number cannot overflow before the 0 to 100 check: "050" gives
    // 50, while "101" and "1000" are refused.
    if (l.key == "DataCodeOffset" && !l.value.empty() &&
        l.value.find_first_not_of("0123456789") == std::string_view::npos && l.value.size() <= 3) {
      int offset = 0;
      for (char c : l.value) offset = offset * 10 + (c - '0');
      if (offset <= 100) {
        settings->DataCodeOffset = offset;
        good = true;
      }
    } else if (l.key == "UpdateServerHost" && ValidHost(l.value)) {
      settings->UpdateServerHost = l.value;
      good = true;
    }
    // Only the first bad line is reported; later lines still run, and the good ones still apply.
    if (!good && ok) {
      ok = false;
      if (error)
        *error = "Line " + std::to_string(l.number) + " (\"" + TextForMessage(l.line) +
                 "\") is not a known setting with a valid value";
    }
  });
  return ok;
}

bool ReadDeploymentSettingsFile(const std::string& folder, const DeploymentSettingsParser& parse,
                                std::string* error) {
  const std::string path = FindFileNoCase(folder, kDeploymentSettingsFileName);
  bool ok = true;
  std::string bytes;
  std::string problem;
  ReadFailure failure = ReadFailure::None;
  if (!ReadBinaryFile(path, kDeploymentSettingsFileLimit, &bytes, &problem, &failure)) {
    // A missing file is no error, and `parse` is then never called.
    if (failure != ReadFailure::Missing) {
      ok = false;
      if (error) *error = problem;
    }
  } else if (!parse(bytes, &problem)) {
    ok = false;
    if (error)
      *error = "The settings file \"" + path + "\": " + problem + "; that line keeps its default.";
  }
  return ok;
}

bool LoadDeploymentSettings(const std::string& folder, std::string* error) {
  DeploymentSettings settings = DefaultDeploymentSettings();
  const bool ok = ReadDeploymentSettingsFile(
      folder,
      [&settings](std::string_view text, std::string* problem) {
        return ParseDeploymentSettings(text, &settings, problem);
      },
      error);
  // Copied even when ok is false, so the lines that parsed still take effect.
  adb.DataCodeOffset = settings.DataCodeOffset;
  adb.UpdateServerHost = settings.UpdateServerHost;
  return ok;
}

}  // namespace tarvex
