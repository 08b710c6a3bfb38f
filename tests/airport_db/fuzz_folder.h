// What the airport-data fuzz harnesses share: the folder they write their files in, made once
// for the run and removed when it ends, and the writing of a file's bytes.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarvex::testing {

// "<temp>/<prefix><process id>", kept for the whole run (never destroyed, so that the clean-up
// at exit can still use it). The first call names the folder.
inline const std::filesystem::path& FuzzFolder(const char* prefix) {
  namespace fs = std::filesystem;
  static const fs::path* folder = [prefix] {
    auto* f = new fs::path(fs::temp_directory_path() /
                           (prefix + std::to_string(static_cast<long>(::getpid()))));
    fs::create_directories(*f);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(*folder, ec);
    });
    return f;
  }();
  return *folder;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace tarvex::testing
