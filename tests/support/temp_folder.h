// A scratch folder for one test, unique to the test process, so that two test runs at the
// same time (a normal and a sanitizer build, say) never share one.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tarvex::testing {

inline std::filesystem::path TestFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         (name + "_" + std::to_string(static_cast<long>(::getpid())));
}

}  // namespace tarvex::testing
