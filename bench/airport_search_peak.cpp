// A small driver for measuring the airport search's peak memory with /usr/bin/time -v:
//   airport_search_peak make FOLDER AIRPORTS    writes a generated edition, prints its bytes
//   airport_search_peak search FOLDER AIRPORTS  searches the last airport of that edition
//   airport_search_peak whole FOLDER AIRPORTS   the same by the field-by-field search, each
//                                               file read whole (for comparison)
//   airport_search_peak idle                    does nothing (the process's own footprint)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "airport_db/airport_records.h"
#include "airport_db/reference_search.h"
#include "airport_edition.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "idle") return 0;
  if (argc != 4 || (mode != "make" && mode != "search" && mode != "whole")) {
    std::fprintf(stderr, "usage: %s make|search|whole FOLDER AIRPORTS | idle\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[2];
  const int airports = std::atoi(argv[3]);
  if (mode == "make") {
    std::printf("%lld\n", tarvex::bench::WriteEdition(folder, airports));
    return 0;
  }
  std::string error;
  if (mode == "whole") {
    tarvex::testing::ReferenceSearchAirport(folder, tarvex::bench::EditionIdent(airports - 1));
  } else if (!tarvex::SearchAirport(folder, tarvex::bench::EditionIdent(airports - 1), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("found %s with %d runways\n", tarvex::adb.AirportRec[3].c_str(),
              tarvex::adb.RwyCount);
  return tarvex::adb.AirportNotFound != 0;
}
