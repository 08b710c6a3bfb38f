// The file services every file of the program's own shares: Windows-1252 text with CR LF line
// ends, files replaced only when the new one is complete, files read whole, and the lines of a
// text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// ---- Windows-1252 text -------------------------------------------------------------------
// Texts live in the program as UTF-8; the program's files hold Windows-1252, so that the
// degree sign (176) and the ordinal sign (186) survive. A character Windows-1252 cannot
// hold is written as "?". The five bytes the code page leaves without a character (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) read as U+0081 and the like and are written back unchanged, so
// that every byte of a file read and written again stays as it was.
std::string Utf8ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view bytes);

// Appends the UTF-8 bytes of the code point `cp` (at most U+10FFFF) to `out`.
void AppendUtf8(std::string& out, char32_t cp);

// ---- Writing -----------------------------------------------------------------------------
// Writes `utf8Text` as Windows-1252 into `path`. The text goes into a temporary file in the
// same folder first, created afresh under a name no file of the folder has (the file's name,
// a random part and ".tmp"); it is flushed to disk, then replaces the old file, and the
// folder is flushed after the replacement. A write that fails at any step leaves the old
// file as it was and no temporary file behind. On failure returns false and puts a message
// that names the file and the problem into `error` (also when the new file is in place but
// its folder could not be flushed to disk).
bool WriteTextFileReplacing(const std::string& path, std::string_view utf8Text, std::string* error);

// Removes what saves cut short by a crash left in `folder`: the temporary files of
// WriteTextFileReplacing for one of `names` ("<name>.<16 hex digits>.tmp", the name matched
// without regard to case), regular files last changed a minute or more ago, so that a save
// under way in another copy of the program keeps its file. No other file is touched. Returns
// how many were removed; a file that cannot be removed is left for the next start.
int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names);

// ---- Reading -----------------------------------------------------------------------------
// Every reader states the most it takes of its file, well above any real one, so that a file
// that is not what its name promises costs no more than that.
inline constexpr std::size_t kMB = 1024 * 1024;

// Why a file could not be read.
enum class ReadFailure {
  None,
  Missing,     // nothing at the name (or a link that leads nowhere)
  NotAFile,    // a folder, a named pipe, a device or a socket at the name
  TooLarge,    // a file larger than the reader takes
  CannotOpen,  // the file could not be opened (access refused, say)
  ReadError,   // reading it failed (a device error)
};

// Reads a file's bytes unchanged, at most `limit` of them. Only a regular file is read (also
// through a link); whatever else stands at the name is refused before anything is read from
// it, and a named pipe or a device is never waited on. A file larger than `limit`, also one
// that grows past it while it is read, is refused. On failure returns false, with `bytes`
// empty, a message naming the file and the problem in `error` and its kind in `failure`.
bool ReadBinaryFile(const std::string& path, std::size_t limit, std::string* bytes,
                    std::string* error, ReadFailure* failure = nullptr);

// ReadBinaryFile, the bytes taken as Windows-1252 into UTF-8.
bool ReadTextFile(const std::string& path, std::size_t limit, std::string* utf8Text,
                  std::string* error);

// For a reader that takes a file piece by piece: opens the file at `path` for reading as
// ReadBinaryFile does, refusing what it refuses, and gives its descriptor (the caller closes
// it) and its size; -1 with the message and the kind on failure. The reader stops, with
// FileTooLargeMessage, once it has read more than `limit`.
int OpenFileForReading(const std::string& path, std::size_t limit, std::size_t* size,
                       std::string* error, ReadFailure* failure = nullptr);
std::string FileTooLargeMessage(const std::string& path, std::size_t limit);

// The problem a failed read's message states, worded to follow a caller's own naming of the
// file ("The splash picture "X" could not be loaded: <problem>."): "No such file or directory",
// "it is a named pipe, not a file", "it is too large to be read: it holds more than 4 MB", "it
// could not be read to its end: Input/output error". `message` is what ReadBinaryFile or
// OpenFileForReading gave for `path`; any other message comes back whole, without its final
// full stop.
std::string ReadProblem(const std::string& path, std::string_view message);

// The lines of a text, split at CR LF (or a lone LF); a final line break ends the last line
// and does not start another.
std::vector<std::string> SplitLines(std::string_view text);
// The same lines one at a time, with nothing copied: the line starting at `*position` (0 for
// the first), and `*position` moved past it; false once the text has no more lines.
bool NextLine(std::string_view text, std::size_t* position, std::string_view* line);
// How many lines SplitLines makes of the text.
std::size_t LineCount(std::string_view text);

// ---- Messages ----------------------------------------------------------------------------
// Outside text as a message quotes it (a line of a file, a value a server sent): at most
// `maxChars` characters, and "..." after a text cut there; a control character, or a byte
// that is not part of a UTF-8 character, shows as "?".
inline constexpr std::size_t kQuotedTextLength = 80;
std::string TextForMessage(std::string_view text, std::size_t maxChars = kQuotedTextLength);

}  // namespace tarvex
