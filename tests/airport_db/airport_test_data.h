// Coded airport and runway files for the tests, built from plain field lists.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "airport_db/airport_records.h"
#include "support/temp_folder.h"

namespace tarvex::testing {

// One record line: every field followed by a comma.
inline std::string Record(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& f : fields) line += f + ",";
  return line;
}

// An airport record of 23 fields with the given site key, identifier and name; `set` puts
// further fields (number, text).
inline std::vector<std::string> AirportFields(const std::string& key, const std::string& ident,
                                              const std::string& name) {
  std::vector<std::string> f(23);
  f[0] = "APT";
  f[1] = key;
  f[2] = ident;
  f[3] = "01/15/2026";
  f[4] = "NV";
  f[6] = "TESTVILLE";
  f[7] = name;
  f[8] = "39-13-25.1000N";
  f[9] = "141205.1000N";
  f[10] = "106-52-09.4000W";
  f[11] = "384729.4000W";
  f[12] = "7820";
  f[13] = "10E";
  f[14] = "2020";
  f[18] = "100LLA";
  f[19] = "NONE";
  f[20] = "HIGH";
  return f;
}

// A runway record of 26 fields: site key, length, surface, the two ends' identifiers, true
// headings and elevations.
inline std::vector<std::string> RunwayFields(const std::string& key, const std::string& length,
                                             const std::string& baseId, const std::string& baseHdg,
                                             const std::string& baseElev, const std::string& recId,
                                             const std::string& recHdg,
                                             const std::string& recElev) {
  std::vector<std::string> f(26);
  f[0] = key;
  f[1] = length;
  f[2] = "100";
  f[3] = "ASPH-G";
  f[4] = baseId;
  f[5] = baseHdg;
  f[6] = baseElev;
  f[11] = recId;
  f[12] = recHdg;
  f[13] = recElev;
  return f;
}

// Codes the plain lines (each followed by CR LF) under `offset`.
inline std::string CodedFile(const std::vector<std::string>& lines, int offset,
                             bool finalLineEnd = true) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string coded;
    EXPECT_TRUE(EncodeText(lines[i], offset, &coded)) << lines[i];
    out += coded;
    if (finalLineEnd || i + 1 < lines.size()) out += "\r\n";
  }
  return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
 public:
  explicit TempFolder(std::string name) {
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = tarvex::testing::TestFolder("tarvex_adb_" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace tarvex::testing
