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

std::string UnreadableFileProblem(const std::string& path, std::size_t limit) {
  std::string bytes;
  std::string error;
  ReadFailure failure = ReadFailure::None;
  if (ReadBinaryFile(path, limit, &bytes, &error, &failure)) return {};
  // The reader names a link that leads nowhere as the link it is: only nothing is missing.
  return failure == ReadFailure::Missing ? std::string() : error;
}

std::string FileToLeave(const std::string& path, std::size_t limit, const LeftFileWords& words,
                        const FailedReading* earlier) {
  std::string why = UnreadableFileProblem(path, limit);
  std::string_view whatToDo = words.whatToDoNow;
  if (why.empty() && earlier && !earlier->message.empty() && EntryStandsAt(path)) {
    // The file reads now, but the values in use were not taken from it: a save would put them
    // in its place. Its reason is told as it was then.
    why = "The file \"" + path + "\" could not be read " + std::string(earlier->when) + " (" +
          ReadProblem(path, earlier->message, Tense::Then) +
          "), so the values in use did not come from it.";
    whatToDo = words.whatToDoThen;
  }
  if (why.empty()) return {};
  std::string message = why + "\n\nIt was left as it is: " + std::string(words.notSaved) + ".";
  if (!whatToDo.empty()) message += "\n" + std::string(whatToDo);
  return message;
}

bool WriteFileTheProgramReads(const std::string& path, std::string_view utf8Text, std::size_t limit,
                              const LeftFileWords& words, std::string* error, bool* leftAsItIs,
                              const FailedReading* earlier) {
  std::string left = FileToLeave(path, limit, words, earlier);
  if (leftAsItIs) *leftAsItIs = !left.empty();
  if (!left.empty()) {
    if (error) *error = std::move(left);
    return false;
  }
  return WriteTextFileReplacing(path, utf8Text, error);
}

}  // namespace tarvex
