// A file the program reads and could not read is the pilot's to mend: no save the program
// makes without that file's own values replaces it, removes it or writes over it. Every writer
// of such a file (the settings file, the weight-and-balance files, airport files) passes one
// guard, which looks at what stands at the name as the file's reader finds it, and refuses in
// one wording: the reader's message naming the file, "It was left as it is: " and what was not
// saved, then what the pilot can do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvex {

// Why the reader that takes at most `limit` bytes cannot read what stands at `path` now: its
// message naming the file (a folder, a named pipe, a device, a link that leads nowhere or into a
// loop of links, a file over the limit, a file that cannot be opened or read to its end). Empty
// when nothing stands at the name or the reader takes the file there.
std::string UnreadableFileProblem(const std::string& path, std::size_t limit);

// True when anything stands at the name, also a link that leads nowhere.
bool EntryStandsAt(const std::string& path);

// A reading of this run that failed, for a file the program's values came from: the reader's
// message then, and when it was, as a message tells it ("when the weight-and-balance window
// last read it").
struct FailedReading {
  std::string message;
  std::string_view when;
};

// What a writer says when it leaves its file as it is, besides why.
struct LeftFileWords {
  std::string_view notSaved;      // "the settings were not saved"
  std::string_view whatToDoNow;   // what the pilot can do about a file that cannot be read now
  std::string_view whatToDoThen;  // ... about one whose reading failed and that reads now
};

// The guard. Empty when the file at `path` may be replaced: its reader (taking at most `limit`
// bytes) reads what stands there, or nothing stands there; and, where `earlier` is given, either
// nothing stands there or that reading did not fail. Otherwise the message of a writer that
// leaves the file as it is: why (the reader's message now; or, for a file that reads now, that
// it could not be read `earlier->when`, with the reason then and that the values held did not
// come from it), then "It was left as it is: " + `words.notSaved` + "." and what to do.
std::string FileToLeave(const std::string& path, std::size_t limit, const LeftFileWords& words,
                        const FailedReading* earlier = nullptr);

// Writes `utf8Text` into `path` as WriteTextFileReplacing does, once FileToLeave has let it:
// false with FileToLeave's message in `error` and `*leftAsItIs` set when it has not; false with
// the writer's message when the write fails (the old file stays whole).
bool WriteFileTheProgramReads(const std::string& path, std::string_view utf8Text, std::size_t limit,
                              const LeftFileWords& words, std::string* error,
                              bool* leftAsItIs = nullptr, const FailedReading* earlier = nullptr);

}  // namespace tarvex
