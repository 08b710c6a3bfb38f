/*
 * Checks an offered edition against itself and against the installed one, and holds the update's
 * reply limit. CheckEditionFiles runs CheckCodedData on both files, then gathers the airports'
 * site keys so each runway line can be matched to one. CompareWithInstalledEdition reads the
 * installed files and finds the airports whose runways are gone from the offered data. The global
 * updateTransfer, set by LoadUpdateTransferSettings, gives the limits under which files are read,
 * so it should be loaded before any edition is read.
 */
#include "airport_db/edition_check.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "app/text_file.h"

namespace tarvex {

UpdateTransferSettings updateTransfer;

namespace {

bool IsDigits(std::string_view s) { return s.find_first_not_of("0123456789") == s.npos; }

// Expects digits only and no overflow; its callers check IsDigits and the length first.
int Number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

// Field `field` (from 1) of a coded data line, decoded; the runway file's reader drops "'".
std::string DecodedField(std::string_view line, int offset, int field, bool dropApostrophe) {
  // Every character is decoded, so commas are found in decoded form: for the line a,b field 2 is
  // "b" and field 3 is empty.
  std::string value;
  int current = 1;
  for (char stored : line) {
    const int code = DecodeChar(static_cast<unsigned char>(stored), offset);
    if (code == ',') {
      if (current == field) return value;
      ++current;
    } else if (current == field && !(dropApostrophe && code == '\'')) {
      value += static_cast<char>(code);
    }
  }
  return value;
}

// Non-empty lines of an installed data file, read in pieces; -1 when it cannot be read.
long long CountLines(const std::string& path) {
  std::size_t size = 0;
  // The same InstalledFileLimit also caps the bytes read below, in case the file grows while it is
  // read.
  const std::size_t limit = InstalledFileLimit();
  const int fd = OpenFileForReading(path, limit, &size, nullptr);
  if (fd < 0) return -1;
  std::array<char, 1 << 16> buffer;
  long long lines = 0;
  bool inLine = false;
  std::size_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // A read broken by a signal is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    total += got > 0 ? static_cast<std::size_t>(got) : 0;
    if (got < 0 || total > limit) {  // a read error, or a file grown past the limit
      ::close(fd);
      return -1;
    }
    for (ssize_t i = 0; i < got; ++i) {
      // CR LF counts as one line end: the LF finds inLine already false and counts nothing. A last
      // line without a line end is added on return.
      if (buffer[i] == '\r' || buffer[i] == '\n') {
        if (inLine) ++lines;
        inLine = false;
      } else {
        inLine = true;
      }
    }
  }
  ::close(fd);
  return lines + (inLine ? 1 : 0);
}

}  // namespace

bool StampIsDate(std::string_view stampText) {
  const std::string first = StampFirstValue(stampText);
  // A seven-digit "2015041" or "2015-4-1" fails here, before any number is read.
  if (first.size() != 8 || !IsDigits(first)) return false;
  const int year = Number(std::string_view(first).substr(0, 4));
  const int month = Number(std::string_view(first).substr(4, 2));
  const int day = Number(std::string_view(first).substr(6, 2));
  if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap years: 2000 and 2024 give February 29 days, while 1900 and 2100 give 28.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string StampForMessage(std::string_view stampText, std::size_t maxChars) {
  const std::string first = StampFirstValue(stampText);
  if (!first.empty()) return TextForMessage(first, maxChars);
  // No first value (the text starts with a line end or a comma): show its start.
  std::size_t b = 0;
  while (b < stampText.size() && (stampText[b] == '\r' || stampText[b] == '\n')) ++b;
  return TextForMessage(stampText.substr(b), maxChars);
}

bool CheckEditionFiles(std::string_view airports, std::string_view runways, int offset,
                       EditionSize* size, std::string* error) {
  // Both files are checked in full first, so every line read below has its key fields; on failure
  // `error` holds that file's message.
  if (!CheckCodedData(airports, offset, DataKind::Airports, error) ||
      !CheckCodedData(runways, offset, DataKind::Runways, error))
    return false;
  EditionSize counted;
  std::unordered_set<std::string> siteKeys;
  std::size_t position = 0;
  std::string_view line;
  // An airport's site key is field 2 (field 3 is its identifier); duplicate keys collapse in the
  // set.
  while (NextDataLine(airports, &position, &line)) {
    if (line.empty()) continue;
    ++counted.airports;
    siteKeys.insert(DecodedField(line, offset, 2, false));
  }
  long long lineNo = 0;
  position = 0;
  while (NextDataLine(runways, &position, &line)) {
    ++lineNo;
    if (line.empty()) continue;
    ++counted.runways;
    const std::string key = DecodedField(line, offset, 1, true);
    // The first runway whose key no airport holds ends the check, with `size` left untouched.
    if (!siteKeys.count(key)) {
      if (error)
        *error = "The runway data line " + std::to_string(lineNo) + " belongs to the airport \"" +
                 TextForMessage(key, 40) +
                 "\", which the airport data do not hold (the airport data may be cut off).";
      return false;
    }
  }
  if (size) *size = counted;
  return true;
}

bool CountInstalledEdition(const std::string& folder, EditionSize* size) {
  const long long airports = CountLines(FindFileNoCase(folder, kAirportDataFileName));
  const long long runways = CountLines(FindFileNoCase(folder, kRunwayDataFileName));
  // A file that cannot be opened, fails to read or outgrows InstalledFileLimit makes the whole
  // count fail.
  if (airports < 0 || runways < 0) return false;
  *size = EditionSize{airports, runways};
  return true;
}

namespace {

// Non-empty lines, as CountLines counts them.
long long NonEmptyLines(std::string_view bytes) {
  long long lines = 0;
  bool inLine = false;
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      if (inLine) ++lines;
      inLine = false;
    } else {
      inLine = true;
    }
  }
  return lines + (inLine ? 1 : 0);
}

// The site keys that have at least one runway line.
std::unordered_set<std::string> RunwayKeys(std::string_view runways, int offset) {
  std::unordered_set<std::string> keys;
  std::size_t position = 0;
  std::string_view line;
  // A runway's site key is field 1 with apostrophes dropped, read the same way CheckEditionFiles
  // reads it.
  while (NextDataLine(runways, &position, &line))
    if (!line.empty()) keys.insert(DecodedField(line, offset, 1, true));
  return keys;
}

}  // namespace

bool CompareWithInstalledEdition(const std::string& folder, std::string_view airports,
                                 std::string_view runways, int offset, EditionComparison* out) {
  std::string installedAirports;
  std::string installedRunways;
  const std::size_t limit = InstalledFileLimit();
  // Any read failure ends the comparison with `out` untouched.
  if (!ReadBinaryFile(FindFileNoCase(folder, kAirportDataFileName), limit, &installedAirports,
                      nullptr) ||
      !ReadBinaryFile(FindFileNoCase(folder, kRunwayDataFileName), limit, &installedRunways,
                      nullptr))
    return false;
  EditionComparison result;
  result.installed = {NonEmptyLines(installedAirports), NonEmptyLines(installedRunways)};
  // The offered edition: each identifier's site key (its first line, where the lookup stops)
  // and whether that key has a runway.
  const std::unordered_set<std::string> offeredKeys = RunwayKeys(runways, offset);
  std::unordered_map<std::string, bool> offeredHasRunway;
  std::size_t position = 0;
  std::string_view line;
  while (NextDataLine(airports, &position, &line)) {
    if (line.empty()) continue;
    const std::string ident = DecodedField(line, offset, 3, false);
    // Only the first line of an identifier counts. Example: identifier X on a line with key K1 (no
    // runway) and then one with K2 (runways) gives false.
    if (!offeredHasRunway.count(ident))
      offeredHasRunway[ident] = offeredKeys.count(DecodedField(line, offset, 2, false)) > 0;
  }
  // The installed airports with a runway that the offered edition holds without one.
  const std::unordered_set<std::string> installedKeys = RunwayKeys(installedRunways, offset);
  std::unordered_set<std::string> seen;
  position = 0;
  while (NextDataLine(installedAirports, &position, &line)) {
    if (line.empty()) continue;
    const std::string ident = DecodedField(line, offset, 3, false);
    // Empty identifiers are skipped, and only each identifier's first installed line is judged,
    // matching how the offered map was built.
    if (ident.empty() || !seen.insert(ident).second) continue;
    if (!installedKeys.count(DecodedField(line, offset, 2, false))) continue;
    const auto offered = offeredHasRunway.find(ident);
    // An identifier the offered edition lacks altogether is not counted; only one it still holds
    // without a runway is.
    if (offered == offeredHasRunway.end() || offered->second) continue;
    ++result.airportsThatLostEveryRunway;
    // Examples are capped at kLostExampleCount and cut to 12 characters, while the count goes on
    // past them.
    if (result.lostExamples.size() < kLostExampleCount)
      result.lostExamples.push_back(TextForMessage(ident, 12));
  }
  *out = std::move(result);
  return true;
}

bool MarkedlySmaller(const EditionSize& offered, const EditionSize& installed) {
  // offered < 0.9 x installed, in whole numbers.
  return offered.airports * 10 < installed.airports * 9 ||
         offered.runways * 10 < installed.runways * 9;
}

bool IsUpdateTransferSetting(std::string_view key) { return key == "UpdateReplyLimitMB"; }

bool ParseUpdateTransferSettings(std::string_view text, UpdateTransferSettings* settings,
                                 std::string* error) {
  bool ok = true;
  ForEachDeploymentSettingLine(text, [&](const DeploymentSettingLine& l) {
    // A line of this key without "=" is ignored here, and ParseDeploymentSettings skips this key
    // too, so neither reports it.
    if (!l.hasEquals || !IsUpdateTransferSetting(l.key)) return;
    // UpdateReplyLimitMB: a whole number of MiB, 1 to kMaxUpdateReplyLimitMB.
    const std::string_view value = l.value;
    // Four digits at most keep Number from overflowing; "0" and anything above
    // kMaxUpdateReplyLimitMB fall to the error branch.
    if (!value.empty() && value.size() <= 4 && IsDigits(value) && Number(value) >= 1 &&
        Number(value) <= kMaxUpdateReplyLimitMB) {
      // Widened to 64 bits before multiplying: 4096 MiB is 2^32 bytes, past the range of int.
      settings->ReplyLimitBytes = static_cast<std::int64_t>(Number(value)) * 1024 * 1024;
    } else if (ok) {
      ok = false;
      if (error)
        *error = "Line " + std::to_string(l.number) + " (\"" + TextForMessage(l.line) +
                 "\") is not a whole number of MB from 1 to " +
                 std::to_string(kMaxUpdateReplyLimitMB);
    }
  });
  return ok;
}

std::size_t OfferedFileLimit() { return static_cast<std::size_t>(updateTransfer.ReplyLimitBytes); }

std::size_t InstalledFileLimit() {
  // The floor of the default: with UpdateReplyLimitMB=8, installed files can still be read up to
  // 64 MiB plus 2 bytes.
  const auto reply = std::max<std::int64_t>(updateTransfer.ReplyLimitBytes,
                                            kDefaultUpdateReplyLimitMB * 1024 * 1024);
  return static_cast<std::size_t>(reply) + 2;  // the download's CR LF
}

bool LoadUpdateTransferSettings(const std::string& folder, std::string* error) {
  UpdateTransferSettings settings;
  const bool ok = ReadDeploymentSettingsFile(
      folder,
      [&settings](std::string_view text, std::string* problem) {
        return ParseUpdateTransferSettings(text, &settings, problem);
      },
      error);
  // Assigned even on failure: a bad or missing line leaves the default, not a value from an
  // earlier load.
  updateTransfer = settings;
  return ok;
}

}  // namespace tarvex
