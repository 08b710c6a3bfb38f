// The search as the lookup describes it, line by line and field by field, without any care
// for speed: each file read whole, split into lines, every line decoded into the slots. The
// search of the program must leave exactly the same records and flags.
#pragma once

#include <string>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "app/text_file.h"

namespace tarvex::testing {

inline bool ReferenceSearchAirport(const std::string& folder, const std::string& searchText) {
  FieldDecoder decoder(adb.DataCodeOffset);
  bool ok = true;
  adb.AirportNotFound = kFalse;
  adb.NoRunwayFound = kFalse;
  bool found = false;
  std::string bytes;
  if (ReadBinaryFile(FindFileNoCase(folder, kAirportDataFileName), InstalledFileLimit(), &bytes,
                     nullptr)) {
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
  const std::string key = adb.AirportRec[2];
  int count = 0;
  adb.RunwaysLeftOut = 0;
  if (ok) {
    if (ReadBinaryFile(FindFileNoCase(folder, kRunwayDataFileName), InstalledFileLimit(), &bytes,
                       nullptr)) {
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
  return ok;
}

// The records and flags a search leaves, for comparing two searches; "" when they agree,
// else the first difference.
inline std::string SearchDifference(const AirportDbState& a, const AirportDbState& b) {
  auto field = [](const char* what, int k, int f) {
    return std::string(what) + (k ? "(" + std::to_string(k) + ")" : "") + "(" + std::to_string(f) +
           ")";
  };
  for (int f = 1; f <= kAirportFieldCount; ++f)
    if (a.AirportRec[f] != b.AirportRec[f])
      return field("AirportRec", 0, f) + ": \"" + a.AirportRec[f] + "\" vs \"" + b.AirportRec[f] +
             "\"";
  for (int f = 1; f <= kRunwayFieldCount; ++f)
    if (a.RwyRecBuf[f] != b.RwyRecBuf[f])
      return field("RwyRecBuf", 0, f) + ": \"" + a.RwyRecBuf[f] + "\" vs \"" + b.RwyRecBuf[f] +
             "\"";
  for (int k = 1; k <= kMaxRunways; ++k)
    for (int f = 1; f <= kRunwayFieldCount; ++f)
      if (a.RwyRec[k][f] != b.RwyRec[k][f])
        return field("RwyRec", k, f) + ": \"" + a.RwyRec[k][f] + "\" vs \"" + b.RwyRec[k][f] + "\"";
  if (a.RwyCount != b.RwyCount) return "RwyCount";
  if (a.AirportNotFound != b.AirportNotFound) return "AirportNotFound";
  if (a.NoRunwayFound != b.NoRunwayFound) return "NoRunwayFound";
  if (a.RunwaysLeftOut != b.RunwaysLeftOut) return "RunwaysLeftOut";
  return "";
}

}  // namespace tarvex::testing
