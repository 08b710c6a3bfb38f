// Airport files (".a3c"): the airport name and the thirteen input boxes of the takeoff
// window, saved under a name of the pilot's choice. Fourteen lines, each one text between
// double quotes followed by CR LF, in Windows-1252; the landing window reads the first 11.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

inline constexpr int kAirportFileItemCount = 14;
inline constexpr const char* kAirportFileFilter = "Airport (*.a3c)|*.a3c";
// The most the reader takes of a file; a real one holds a few hundred bytes.
inline constexpr std::size_t kAirportFileLimit = 1024 * 1024;

// The file text: each item quoted on its own line, CR LF after each. A double quote inside
// an item is stored as an apostrophe (the format has no escape for it).
std::string FormatAirportFile(const std::vector<std::string>& items);

// Splits a sequential text file into its items: items are separated by commas or line
// ends, blanks before an item are skipped; an item that begins with a double quote is the
// text up to its closing quote (what follows up to the next comma or line end is passed
// over); other items are the text up to the next comma or line end without surrounding
// blanks. At most `maxItems` are taken.
std::vector<std::string> ParseSequentialItems(std::string_view text, std::size_t maxItems);

// The message of a save that leaves what stands at `path` as it is because it cannot be read as
// an airport file (a folder, a file over kAirportFileLimit, ...); empty when it may be replaced.
std::string AirportFileToLeave(const std::string& path);

// Writes the 14 items into `path`, replacing an existing file only once the new one is
// complete (through a link at the name, the file it leads to). What stands there and cannot be
// read as an airport file (a folder, a file over kAirportFileLimit, ...) is left as it is. On
// failure returns false with a message naming the file.
bool WriteAirportFile(const std::string& path, const std::vector<std::string>& items,
                      std::string* error);

// Reads the first `count` items of the file at `path`. A file that cannot be read or ends
// before its `count`-th item gives false with a message naming the file and the problem.
bool ReadAirportFile(const std::string& path, std::size_t count, std::vector<std::string>* items,
                     std::string* error);

}  // namespace tarvex
