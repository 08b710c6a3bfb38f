// The file services every file of the program's own shares: Windows-1252 text with CR LF line
// ends, files replaced only when the new one is complete, files read whole, and the lines of a
// text.
#pragma once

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
// Reads the whole file as Windows-1252 into UTF-8. On failure returns false with a message
// naming the file and the problem.
bool ReadTextFile(const std::string& path, std::string* utf8Text, std::string* error);

// Reads a file's bytes unchanged. On failure returns false with a message naming the file.
bool ReadBinaryFile(const std::string& path, std::string* bytes, std::string* error);

// The lines of a text, split at CR LF (or a lone LF); a final line break ends the last line
// and does not start another.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace tarvex
