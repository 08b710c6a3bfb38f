// Checks of an offered airport database edition before it replaces the installed one: its
// date stamp must be a date, its airport and runway files must be whole and agree with each
// other, and an edition markedly smaller than the installed one is taken only when the pilot
// confirms it. Also the update's transfer settings of "Tarvex.cfg" (the largest reply taken).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// ---- Date stamps -------------------------------------------------------------------------
// True when the stamp's first value (StampFirstValue) is a calendar date written as eight
// digits, year, month and day (such as 20150401), of a year from 1900 to 2999.
bool StampIsDate(std::string_view stampText);

// A stamp text made fit to quote in a message: its first value (or, when that is empty, the
// text's start), characters that are not printable shown as "?", cut at `maxChars`.
std::string StampForMessage(std::string_view stampText, std::size_t maxChars = 40);

// ---- Editions ----------------------------------------------------------------------------
// The number of records of an edition.
struct EditionSize {
  long long airports = 0;
  long long runways = 0;
};

// Checks the coded airport and runway files of an offered edition: each is well-formed data
// of its kind (CheckCodedData) and every runway names, by its site key, an airport of the
// airport file (a runway file whose airports were cut off the airport file fails). On success
// `size` holds the counts; otherwise false with a message saying what is wrong.
bool CheckEditionFiles(std::string_view airports, std::string_view runways, int offset,
                       EditionSize* size, std::string* error);

// The records of the installed edition in `folder`, counted without decoding: the lines
// that are not empty in its airport and runway files. False when either file cannot be read
// (there is then nothing to compare an offered edition with).
bool CountInstalledEdition(const std::string& folder, EditionSize* size);

// True when the offered edition holds markedly fewer airports or runways than the installed
// one: more than a tenth fewer of either.
bool MarkedlySmaller(const EditionSize& offered, const EditionSize& installed);

// The offered edition beside the installed one.
struct EditionComparison {
  EditionSize installed;  // as CountInstalledEdition counts it
  // Airports (by identifier, as the lookup finds them: the first line of each) that have a
  // runway in the installed edition and none in the offered one, which still holds them: a
  // runway file that lost its end drops the runways of the last airports.
  long long airportsThatLostEveryRunway = 0;
  std::vector<std::string> lostExamples;  // the first few of them, in airport-file order
};
inline constexpr std::size_t kLostExampleCount = 5;

// Compares the offered edition's coded files (well-formed, CheckEditionFiles) with the
// installed edition in `folder`, both decoded under `offset`. False when either installed
// file cannot be read (there is then nothing to compare with).
bool CompareWithInstalledEdition(const std::string& folder, std::string_view airports,
                                 std::string_view runways, int offset, EditionComparison* out);

// ---- Update transfer settings -------------------------------------------------------------
// The largest reply the update takes from its server, in MiB, unless "Tarvex.cfg" sets
// UpdateReplyLimitMB: well above the largest real data file (a few tens of MiB).
inline constexpr long long kDefaultUpdateReplyLimitMB = 64;
inline constexpr long long kMaxUpdateReplyLimitMB = 4096;

struct UpdateTransferSettings {
  std::int64_t ReplyLimitBytes = kDefaultUpdateReplyLimitMB * 1024 * 1024;
};

// The settings in use (read at start; tests may set them).
extern UpdateTransferSettings updateTransfer;

// The most the program reads of a file of an edition. An offered one (the CD's airport, runway
// and stamp files) as much as the update takes from its server; an installed one (the data
// files and "DBdatumc.txt") that and the line end the download adds to what it stores, and
// never less than the default, so that a lower UpdateReplyLimitMB leaves the installed edition
// readable.
std::size_t OfferedFileLimit();
std::size_t InstalledFileLimit();

// True for a key of "Tarvex.cfg" that these settings read (the other deployment settings
// leave such lines to them).
bool IsUpdateTransferSetting(std::string_view key);

// Reads this module's keys out of the text of "Tarvex.cfg" into `settings`, ignoring the
// other lines. A key of ours with a value that is not valid gives false with a message
// naming the line; the setting then keeps its value.
bool ParseUpdateTransferSettings(std::string_view text, UpdateTransferSettings* settings,
                                 std::string* error);

// Reads "Tarvex.cfg" of `folder` into `updateTransfer` (defaults first). A missing file is no
// error; a line of ours that is wrong gives false with a message naming the file and line.
bool LoadUpdateTransferSettings(const std::string& folder, std::string* error);

}  // namespace tarvex
