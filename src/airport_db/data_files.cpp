#include "airport_db/data_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "airport_db/airport_records.h"
#include "airport_db/decoders.h"
#include "airport_db/edition_check.h"
#include "app/airport_file.h"
#include "app/settings_file.h"

namespace tarvex {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

FileFailure FailureOf(const std::error_code& ec) {
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
    return FileFailure::NotFound;
  if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
      ec == std::errc::operation_not_permitted)
    return FileFailure::Access;
  if (ec == std::errc::io_error || ec == std::errc::no_space_on_device)
    return FileFailure::DeviceIO;
  return FileFailure::Other;
}

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

}  // namespace

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
  std::error_code ec;
  if (fs::exists(dir / name, ec)) return (dir / name).string();
  const std::string wanted = Lower(name);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (Lower(it->path().filename().string()) == wanted) return it->path().string();
  }
  return (dir / name).string();
}

bool ReadBinaryFile(const std::string& path, std::string* bytes, std::string* error) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int err = errno;
    if (error)
      *error = "The file \"" + path + "\" cannot be read: " +
               (err ? std::strerror(err) : "it does not exist or is not accessible") + ".";
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = "The file \"" + path + "\" could not be read to its end.";
    return false;
  }
  return true;
}

bool CheckCodedData(std::string_view bytes, int offset, DataKind kind, std::string* error) {
  const bool airports = kind == DataKind::Airports;
  const char* what = airports ? "airport" : "runway";
  const int needed = airports ? kAirportFieldCount : kRunwayFieldCount;
  auto fail = [&](int lineNo, const std::string& why) {
    if (error) {
      *error = std::string("The ") + what + " data ";
      *error += lineNo > 0 ? "line " + std::to_string(lineNo) + " " + why : why;
      *error += ".";
    }
    return false;
  };
  int records = 0;
  int lineNo = 0;
  for (std::string_view line : SplitDataLines(bytes)) {
    ++lineNo;
    if (line.empty()) continue;
    std::vector<std::string> fields(1);
    std::string current;
    for (char stored : line) {
      const int code = DecodeChar(static_cast<unsigned char>(stored), offset);
      if (code < 32) return fail(lineNo, "holds a character that is not text");
      if (code == ',') {
        fields.push_back(current);
        current.clear();
      } else {
        current += static_cast<char>(code);
      }
    }
    if (!current.empty()) return fail(lineNo, "does not end with a comma");
    const int count = static_cast<int>(fields.size()) - 1;
    if (count < needed)
      return fail(lineNo, "has " + std::to_string(count) + " fields of the " +
                              std::to_string(needed) + " it needs");
    if (airports && (fields[2].empty() || fields[3].empty()))
      return fail(lineNo, "has no site key or no identifier");
    if (!airports && fields[1].empty()) return fail(lineNo, "has no site key");
    ++records;
  }
  if (records == 0) return fail(0, "holds no record");
  return true;
}

std::string StampFirstValue(std::string_view text) {
  const std::vector<std::string> items = ParseSequentialItems(text, 1);
  return items.empty() ? std::string() : items.front();
}

double StampNumber(std::string_view text) { return FieldValue(text); }

bool StampParses(std::string_view text) {
  const std::string first = StampFirstValue(text);
  if (first.empty() || first.find_first_not_of("0123456789") != std::string::npos) return false;
  return StampNumber(first) > 0;
}

bool ReplaceFilesTogether(const std::vector<FileReplacement>& files, FileFailure* failure,
                          std::string* error) {
  auto report = [&](FileFailure f, const std::string& path, const std::error_code& ec) {
    if (failure) *failure = f;
    if (error) *error = "The file \"" + path + "\" could not be written: " + ec.message() + ".";
    return false;
  };
  if (failure) *failure = FileFailure::None;
  std::vector<std::string> temps;
  auto removeTemps = [&] {
    std::error_code ignored;
    for (const std::string& t : temps) fs::remove(t, ignored);
  };
  // 0. A folder in the place of a file is never moved aside.
  for (const FileReplacement& f : files) {
    std::error_code ec;
    if (fs::is_directory(f.path, ec))
      return report(FileFailure::Access, f.path, std::make_error_code(std::errc::is_a_directory));
  }
  // 1. Every new file complete beside its target.
  for (const FileReplacement& f : files) {
    const std::string temp = f.path + ".new";
    errno = 0;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      const std::error_code ec = LastError();
      removeTemps();
      return report(FailureOf(ec), f.path, ec);
    }
    temps.push_back(temp);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    out.close();
    if (!out) {
      const std::error_code ec = errno ? LastError() : std::make_error_code(std::errc::io_error);
      removeTemps();
      return report(FailureOf(ec), f.path, ec);
    }
  }
  // 2. Put in place, the old file kept aside until all are in place.
  struct Done {
    std::string path;
    bool hadOld;
  };
  std::vector<Done> done;
  auto rollBack = [&] {
    std::error_code ignored;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      if (it->hadOld) {
        fs::rename(it->path + ".old", it->path, ignored);
      } else {
        fs::remove(it->path, ignored);
      }
    }
    removeTemps();
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i].path;
    std::error_code ec;
    const bool hadOld = fs::exists(path, ec);
    if (hadOld) {
      fs::rename(path, path + ".old", ec);
      if (ec) {
        rollBack();
        return report(FailureOf(ec), path, ec);
      }
    }
    fs::rename(temps[i], path, ec);
    if (ec) {
      std::error_code ignored;
      if (hadOld) fs::rename(path + ".old", path, ignored);
      rollBack();
      return report(FailureOf(ec), path, ec);
    }
    done.push_back({path, hadOld});
  }
  std::error_code ignored;
  for (const Done& d : done)
    if (d.hadOld) fs::remove(d.path + ".old", ignored);
  return true;
}

DeploymentSettings DefaultDeploymentSettings() {
  return DeploymentSettings{kDefaultDataCodeOffset, kDefaultUpdateServerHost};
}

namespace {

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

bool ValidHost(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool ParseDeploymentSettings(std::string_view text, DeploymentSettings* settings,
                             std::string* error) {
  bool ok = true;
  int lineNo = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const std::size_t eq = line.find('=');
    const std::string key = eq == std::string::npos ? line : Trim(line.substr(0, eq));
    const std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
    // The update's transfer settings read their own lines (edition_check.h).
    if (IsUpdateTransferSetting(key)) continue;
    bool good = false;
    if (key == "DataCodeOffset" && !value.empty() &&
        value.find_first_not_of("0123456789") == std::string::npos && value.size() <= 3) {
      const int offset = std::stoi(value);
      if (offset <= 100) {
        settings->DataCodeOffset = offset;
        good = true;
      }
    } else if (key == "UpdateServerHost" && ValidHost(value)) {
      settings->UpdateServerHost = value;
      good = true;
    }
    if (!good && ok) {
      ok = false;
      if (error)
        *error = "Line " + std::to_string(lineNo) + " (\"" + line +
                 "\") is not a known setting with a valid value";
    }
  }
  return ok;
}

bool LoadDeploymentSettings(const std::string& folder, std::string* error) {
  DeploymentSettings settings = DefaultDeploymentSettings();
  const std::string path = FindFileNoCase(folder, kDeploymentSettingsFileName);
  std::error_code ec;
  bool ok = true;
  if (fs::exists(path, ec)) {
    std::string bytes;
    std::string problem;
    if (!ReadBinaryFile(path, &bytes, &problem)) {
      ok = false;
      if (error) *error = problem;
    } else if (!ParseDeploymentSettings(bytes, &settings, &problem)) {
      ok = false;
      if (error)
        *error =
            "The settings file \"" + path + "\": " + problem + "; that line keeps its default.";
    }
  }
  adb.DataCodeOffset = settings.DataCodeOffset;
  adb.UpdateServerHost = settings.UpdateServerHost;
  return ok;
}

}  // namespace tarvex
