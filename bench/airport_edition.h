// Generated airport database editions of a real database's size for the search and CD import
// benchmarks and the search's memory driver: coded airport and runway files under the shipped
// offset, with fields of realistic length (about 18 MB for 50,000 airports).
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "airport_db/airport_records.h"

namespace tarvex::bench {

// The identifier of airport i (0-based): "Q" and four letters, unique for i below 26^4.
inline std::string EditionIdent(int i) {
  std::string id = "Q";
  for (int k = 0; k < 4; ++k) {
    id += static_cast<char>('A' + i % 26);
    i /= 26;
  }
  return id;
}

inline void AppendCoded(std::string& out, const std::string& plain) {
  std::string coded;
  EncodeText(plain, kDefaultDataCodeOffset, &coded);
  out += coded;
  out += "\r\n";
}

// Writes the airport and runway files of `airports` airports (one to three runways each, about
// 1.6 on average) into `folder`, under the installed names ("Rzqkp1.hlp", "Rzqkp2.hlp") unless
// others are given (a CD's); returns the bytes written.
inline long long WriteEdition(const std::filesystem::path& folder, int airports,
                              const char* airportFile = kAirportDataFileName,
                              const char* runwayFile = kRunwayDataFileName) {
  std::filesystem::create_directories(folder);
  std::string a;
  std::string r;
  char buf[512];
  for (int i = 0; i < airports; ++i) {
    const std::string key = std::to_string(10000 + i) + ".*A";
    const std::string id = EditionIdent(i);
    std::snprintf(buf, sizeof buf,
                  "APT,%s,%s,01/15/2026,NV,STATE NAME,TOWNSHIP OF %05d,%s MUNICIPAL FIELD %d,"
                  "39-13-%02d.1000N,141%03d.1000N,106-52-%02d.4000W,384%03d.4000W,%d,10E,2020,"
                  "%d,%s,Y,100LLA,NONE,HIGH,122.8,118.85,",
                  key.c_str(), id.c_str(), i % 100000, id.c_str(), i % 997, i % 60, i % 1000,
                  (i * 7) % 60, (i * 3) % 1000, 100 + i % 9000, 1000 + i % 9000, id.c_str());
    AppendCoded(a, buf);
    const int runways = 1 + (i % 5 == 0 ? 2 : i % 2);
    for (int k = 0; k < runways; ++k) {
      const int hdg = (i * 13 + k * 50) % 180 + 1;
      std::snprintf(
          buf, sizeof buf, "%s,%d,100,ASPH-G,%02d,%d,%d,,,,,%02d,%d,%d,,,,,,%d,%d,%d,,%d,%d,%d,",
          key.c_str(), 3000 + (i * 37 + k * 101) % 9000, (hdg + 5) / 10, hdg, 100 + i % 9000,
          (hdg + 185) / 10, hdg + 180, 110 + i % 9000, 8000, 8000, 7900, 8000, 8000, 7800);
      AppendCoded(r, buf);
    }
  }
  std::ofstream(folder / airportFile, std::ios::binary | std::ios::trunc) << a;
  std::ofstream(folder / runwayFile, std::ios::binary | std::ios::trunc) << r;
  return static_cast<long long>(a.size() + r.size());
}

}  // namespace tarvex::bench
