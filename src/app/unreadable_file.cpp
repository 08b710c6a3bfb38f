#include "app/unreadable_file.h"

#include <filesystem>
#include <system_error>

#include "app/text_file.h"

namespace tarvex {

namespace fs = std::filesystem;

bool EntryStandsAt(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  // A name that cannot even be looked at (a folder on the way refused) is taken as standing:
  // nothing may be written over what cannot be seen.
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
    return true;
  return fs::exists(status);
}

std::string DanglingLinkProblem(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return {};
  const fs::path target = fs::read_symlink(path, error);
  return "The file \"" + path + "\" cannot be read: it is a link to \"" +
         TextForMessage(error ? std::string("?") : target.string()) + "\", which does not exist.";
}

std::string UnreadableFileProblem(const std::string& path, std::size_t limit) {
  std::string bytes;
  std::string error;
  ReadFailure failure = ReadFailure::None;
  if (ReadBinaryFile(path, limit, &bytes, &error, &failure)) return {};
  if (failure != ReadFailure::Missing) return error;
  // The reader finds nothing at a link that leads nowhere, but the link is there.
  if (std::string link = DanglingLinkProblem(path); !link.empty()) return link;
  return EntryStandsAt(path) ? error : std::string();
}

}  // namespace tarvex
