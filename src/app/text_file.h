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
// Where a link stands at `path`, the file it leads to is written, as editors do: the
// temporary file goes beside that file and replaces it, and the link stays. What is no file
// to replace (a folder, a named pipe, a device, a link that leads nowhere or into a loop of
// links) is refused before anything is written, in the words of LookAtEntry's entry.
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

// ---- What stands at a name ---------------------------------------------------------------
// What a reader or a writer finds at a file's name, and the one wording every message of the
// program gives it, as the reason after "The file "X" cannot be read: " or "... could not be
// written: ". A link's target is quoted as TextForMessage quotes outside text.
//   Nothing       "it is missing"
//   Folder        "it is a folder"
//   NamedPipe     "it is a named pipe, not a file"
//   Socket        "it is a socket, not a file"
//   Device        "it is a device, not a file"
//   OtherKind     "it is not a file"
//   Link          "it is a link to "T""  (a link not followed: what it leads to is not asked)
//   DanglingLink  "it is a link to "T", which does not exist"; at the end of a chain of links,
//                 "it is a link to "T" and on to "U", which does not exist"
//   LinkLoop      "it is a link to "T" in a loop of links that leads to no file"
//   Unseen        the system's reason ("Permission denied")
// A file over its reader's limit and a file whose reading fails have the readers' messages
// (FileTooLargeMessage, ReadBinaryFile).
struct FileEntry {
  enum class Kind {
    Nothing,
    File,  // a regular file (reached through the links, where they are followed)
    Folder,
    NamedPipe,
    Socket,
    Device,
    OtherKind,
    Link,
    DanglingLink,
    LinkLoop,
    Unseen,  // the name could not be looked at; `error` holds why
  };
  Kind kind = Kind::Nothing;
  std::string link;     // where a link stands at the name: its target, as written in it
  std::string missing;  // a chain of links that ends nowhere: the target at its end
  std::string reached;  // where followed links lead to an entry: its path
  int error = 0;
};

enum class Links { Followed, NotFollowed };

// What stands at `path`: a link at the name is followed to what it leads to (a chain of them
// to its end), or with Links::NotFollowed taken as the link it is.
FileEntry LookAtEntry(const std::string& path, Links links);

// The reason a message gives for the entry, in the wording above; empty for a regular file.
// Tense::Then tells what a look found earlier ("it was a folder").
enum class Tense { Now, Then };
std::string EntryReason(const FileEntry& entry, Tense tense = Tense::Now);

// Why a file could not be read.
enum class ReadFailure {
  None,
  Missing,     // nothing at the name
  NotAFile,    // a folder, a named pipe, a device or a socket at the name
  BrokenLink,  // a link that leads nowhere, or into a loop of links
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
// full stop. Tense::Then words it as what a reading found earlier, for a message that tells
// it once it may no longer be true ("it was too large to be read: it held more than 1 MB").
std::string ReadProblem(const std::string& path, std::string_view message,
                        Tense tense = Tense::Now);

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
// A path read from the file system (a link's target) is quoted as outside text too, but cut
// only where a path grows longer than any a pilot types.
inline constexpr std::size_t kQuotedPathLength = 260;

}  // namespace tarvex
