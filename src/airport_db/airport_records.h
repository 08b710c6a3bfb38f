// The airport database: two coded text files in the program folder, the airport file
// "Rzqkp1.hlp" (one airport a line) and the runway file "Rzqkp2.hlp" (one runway a line).
// Every character is stored with its code raised by `DataCodeOffset`; a decoded line is a
// run of fields, each ended by a comma. A search reads both files afresh: it finds the
// airport whose identifier (field 3) equals the search text, then collects that airport's
// runways (runway field 1 equals airport field 2, the site key).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared_state.h"

namespace tarvex {

inline constexpr const char* kAirportDataFileName = "Rzqkp1.hlp";
inline constexpr const char* kRunwayDataFileName = "Rzqkp2.hlp";
inline constexpr int kAirportFieldCount = 23;
inline constexpr int kRunwayFieldCount = 26;
inline constexpr int kMaxRunways = 10;
inline constexpr int kMaxRunwayEnds = 2 * kMaxRunways;

// The character-code offset of the data we ship; the deployment setting `DataCodeOffset`
// starts at this value (see data_files.h for the settings file that may change it).
inline constexpr int kDefaultDataCodeOffset = 17;
// The update server's host, "name" or "name:port"; the setting `UpdateServerHost` starts at
// this value. The reserved ".invalid" name never resolves: a deployment names its server in
// the settings file.
inline constexpr const char* kDefaultUpdateServerHost = "update.tarvex.invalid";

// Records and results of the airport database, kept from one search to the next and
// overwritten by the next. Fields are numbered from 1; element 0 is unused. Texts are UTF-8
// (the data files hold Windows-1252).
struct AirportDbState {
  // Deployment settings.
  int DataCodeOffset = kDefaultDataCodeOffset;
  std::string UpdateServerHost = kDefaultUpdateServerHost;

  // The records of the last search.
  std::array<std::string, kAirportFieldCount + 1> AirportRec;
  std::array<std::string, kRunwayFieldCount + 1> RwyRecBuf;
  std::array<std::array<std::string, kRunwayFieldCount + 1>, kMaxRunways + 1> RwyRec;
  Int16 RwyCount = 0;
  Flag AirportNotFound = kFalse;
  Flag NoRunwayFound = kFalse;
  // Runway lines of the airport beyond the tenth, which are not stored.
  int RunwaysLeftOut = 0;

  // The runway ends of the last report: e = 2k - 1 the base end, 2k the reciprocal end of
  // runway k. Magnetic heading (9999 when unknown) and slope in % uphill positive.
  std::array<double, kMaxRunwayEnds + 1> RwyEndMagHdg{};
  std::array<double, kMaxRunwayEnds + 1> RwyEndSlope{};

  // Results of the decoders (each call overwrites them).
  std::string FuelAvailText;
  std::string SurfaceText;
  Int16 MagVariation = 0;   // deg, westerly positive
  Int16 TrueHeading = 0;    // deg
  Int16 MagHeading = 0;     // deg 0 to 360, -9999 when the true heading is unknown
  double ThisEndSlope = 0;  // %

  // The stamp of the edition last offered by the update server or a CD.
  std::string PendingDBdate;
};

extern AirportDbState adb;

// Back to the program-start state (settings at their defaults, records empty).
void ResetAirportDbState();

// ---- Coding ----------------------------------------------------------------------------
// The stored byte of a character code (Windows-1252) under `offset`; false when the code
// would not fit in a byte, or would land on a line end.
bool EncodeChar(int code, int offset, unsigned char* stored);
// A whole text (Windows-1252 bytes, no line ends) coded; false when a character cannot be.
bool EncodeText(std::string_view plain, int offset, std::string* coded);
// The decoded character code of a stored byte: may be below 32 (a control character, which
// the readers drop), or negative for a byte below the offset (dropped the same way).
inline int DecodeChar(unsigned char stored, int offset) {
  return static_cast<int>(stored) - offset;
}

// The lines of a file's bytes, split at CR LF, a lone CR or a lone LF; a final line end
// starts no further line.
std::vector<std::string_view> SplitDataLines(std::string_view bytes);
// The same lines one at a time, with nothing copied: the line starting at `*position` (0 for
// the first), and `*position` moved past its line end; false once there are no more lines.
bool NextDataLine(std::string_view bytes, std::size_t* position, std::string_view* line);

// Decodes lines into field slots. The field accumulator belongs to the whole search: it is
// emptied only by a comma, so characters after a line's last comma begin the first field of
// the next line decoded (also from the airport file into the runway file).
class FieldDecoder {
 public:
  explicit FieldDecoder(int offset) : offset_(offset) {}
  // Decodes one line into slots 1..`slotCount` of `slots` (element 0 unused). Fields after
  // the last slot are stored over the last slot. Slots the line does not reach keep their
  // texts. `dropApostrophe`: the runway file drops "'" as well as control characters.
  void DecodeLine(std::string_view line, std::string* slots, int slotCount, bool dropApostrophe);

 private:
  int offset_;
  std::string accumulator_;  // Windows-1252 bytes
};

// ---- Search ------------------------------------------------------------------------------
// The search of the lookup window (its FirstSearch, less the cursor and report box): finds
// `searchText` (exact comparison with airport field 3) in the airport file of `folder`, then
// stores the airport's runways. Fills AirportRec, RwyRecBuf, RwyRec, RwyCount,
// AirportNotFound and NoRunwayFound of `adb`. Returns false when a data file is missing or
// cannot be read, with a message naming it in `error`: a missing airport file is a failed
// search; a missing runway file leaves the airport without runways.
//
// Each file is read once, front to back, in pieces through one buffer (its memory does not
// grow with the files), and only the fields compared and the records kept are decoded.
bool SearchAirport(const std::string& folder, const std::string& searchText, std::string* error);

// The size of the pieces a search reads its files in (256 KiB); tests use small pieces so
// that lines cross their edges.
void SetSearchReadPiece(std::size_t bytes);

}  // namespace tarvex
