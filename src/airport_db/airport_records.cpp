#include "airport_db/airport_records.h"

#include "airport_db/data_files.h"
#include "app/settings_file.h"

namespace tarvex {

AirportDbState adb;

void ResetAirportDbState() { adb = AirportDbState{}; }

bool EncodeChar(int code, int offset, unsigned char* stored) {
  const int value = code + offset;
  if (value < 0 || value > 255 || value == '\r' || value == '\n') return false;
  *stored = static_cast<unsigned char>(value);
  return true;
}

bool EncodeText(std::string_view plain, int offset, std::string* coded) {
  std::string out;
  out.reserve(plain.size());
  for (char c : plain) {
    unsigned char stored = 0;
    if (!EncodeChar(static_cast<unsigned char>(c), offset, &stored)) return false;
    out += static_cast<char>(stored);
  }
  *coded = std::move(out);
  return true;
}

std::vector<std::string_view> SplitDataLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(bytes.substr(start, i - start));
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

void FieldDecoder::DecodeLine(std::string_view line, std::string* slots, int slotCount,
                              bool dropApostrophe) {
  int slot = 1;
  for (char stored : line) {
    const int code = DecodeChar(static_cast<unsigned char>(stored), offset_);
    if (code == ',') {
      slots[slot] = Windows1252ToUtf8(accumulator_);
      accumulator_.clear();
      if (slot < slotCount) ++slot;
      continue;
    }
    // Control characters (and bytes below the offset) never reach a field.
    if (code < 32) continue;
    if (dropApostrophe && code == '\'') continue;
    accumulator_ += static_cast<char>(code);
  }
}

bool SearchAirport(const std::string& folder, const std::string& searchText, std::string* error) {
  FieldDecoder decoder(adb.DataCodeOffset);
  bool ok = true;
  std::string problem;

  // Airport pass.
  adb.AirportNotFound = kFalse;
  adb.NoRunwayFound = kFalse;
  bool found = false;
  std::string bytes;
  if (ReadBinaryFile(FindFileNoCase(folder, kAirportDataFileName), &bytes, &problem)) {
    for (std::string_view line : SplitDataLines(bytes)) {
      decoder.DecodeLine(line, adb.AirportRec.data(), kAirportFieldCount, false);
      if (adb.AirportRec[3] == searchText) {
        found = true;
        break;
      }
    }
  } else {
    ok = false;
  }
  if (!found) {
    adb.AirportNotFound = kTrue;
    for (std::string& f : adb.AirportRec) f.clear();
  }
  if (adb.AirportRec[18] == "Y") {
    adb.AirportRec[18] = "Yes";
  } else if (adb.AirportRec[18] == "N") {
    adb.AirportRec[18] = "No";
  }

  // Runway pass: always reads the whole file. A failed airport search has the key "", which
  // a runway line with an empty site key would match; such runways belong to no airport.
  const std::string key = adb.AirportRec[2];
  int count = 0;
  adb.RunwaysLeftOut = 0;
  if (ok) {
    if (ReadBinaryFile(FindFileNoCase(folder, kRunwayDataFileName), &bytes, &problem)) {
      for (std::string_view line : SplitDataLines(bytes)) {
        if (line.empty()) continue;
        decoder.DecodeLine(line, adb.RwyRecBuf.data(), kRunwayFieldCount, true);
        if (found && adb.RwyRecBuf[1] == key) {
          if (count < kMaxRunways) {
            ++count;
            adb.RwyRec[count] = adb.RwyRecBuf;
          } else {
            ++adb.RunwaysLeftOut;
          }
        }
      }
    } else {
      ok = false;
    }
  }
  adb.NoRunwayFound = count == 0 ? kTrue : kFalse;
  adb.RwyCount = static_cast<Int16>(count);
  if (!ok && error) *error = problem;
  return ok;
}

}  // namespace tarvex
