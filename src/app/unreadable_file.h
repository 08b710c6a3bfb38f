// A file the program reads and could not read is the pilot's to mend: no save the program
// makes without that file's own values replaces it, removes it or writes over it. These tell a
// writer what stands at a file's name as the file's reader finds it.
#pragma once

#include <cstddef>
#include <string>

namespace tarvex {

// Why the reader that takes at most `limit` bytes cannot read what stands at `path`: its
// message naming the file (a folder, a named pipe, a device, a file over the limit, a file
// that cannot be opened or read to its end, a link that leads nowhere). Empty when nothing
// stands at the name or the reader takes the file there.
std::string UnreadableFileProblem(const std::string& path, std::size_t limit);

// True when anything stands at the name, also a link that leads nowhere.
bool EntryStandsAt(const std::string& path);

// Where a reader found no file at `path`: the message naming a link that stands there and
// leads nowhere, worded as the readers word theirs; empty where no link stands.
std::string DanglingLinkProblem(const std::string& path);

}  // namespace tarvex
