// The date stamps of the airport database's editions: the installed edition's stamp file and
// the CD's, and what their text says.
#pragma once

#include <string>
#include <string_view>

namespace tarvex {

inline constexpr const char* kInstalledStampFileName = "DBdatumc.txt";
inline constexpr const char* kCdStampFileName = "DBdatumCD.txt";

// The first value of a stamp file's text: up to the first comma or line end, a quoted value
// without its quotes, surrounding blanks dropped.
std::string StampFirstValue(std::string_view text);
// The numeric value of a stamp text: the number at its start, 0 when there is none.
double StampNumber(std::string_view text);
// True when the stamp's first value is a whole number above 0 in digits alone (a usable
// edition stamp, such as 20150401).
bool StampParses(std::string_view text);

}  // namespace tarvex
