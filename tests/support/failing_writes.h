// Fault injection for the program's file writes.
//
// FailingFileWrites: while it lives, every write of file data past `bytes` fails as on a full
// disk (EFBIG): the process's file-size limit is lowered and the signal that limit would send
// is ignored. Creating, renaming and removing files work as before, and the superuser's rights
// do not lift the limit, so a test can make a write fail half way on any folder.
//
// FolderEntries: the names in a folder, sorted, to show that no temporary file is left behind.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvex::testing {

class FailingFileWrites {
 public:
  explicit FailingFileWrites(rlim_t bytes = 0) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FailingFileWrites() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FailingFileWrites(const FailingFileWrites&) = delete;
  FailingFileWrites& operator=(const FailingFileWrites&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tarvex::testing
