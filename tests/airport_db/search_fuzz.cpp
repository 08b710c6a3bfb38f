// Fuzz harness of the airport data files (clang: libFuzzer; other compilers: its seeds once): any
// airport and runway file, any search text, any offset and read-piece size. The search must leave
// exactly the records of the field-by-field search (two searches in a row, so that older slot texts
// carry over), the report must build from them, and the well-formed-data check must answer.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "airport_db/airport_records.h"
#include "airport_db/airport_report.h"
#include "airport_db/data_files.h"
#include "fuzz_folder.h"
#include "reference_search.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() { return tarvex::testing::FuzzFolder("tarvex_search_fuzz_"); }

void Write(const fs::path& path, const std::string& bytes) {
  tarvex::testing::WriteBytes(path, bytes);
}

void SearchBothWays(const std::string& text, std::size_t piece) {
  using namespace tarvex;
  const AirportDbState before = adb;
  testing::ReferenceSearchAirport(Folder().string(), text);
  const AirportDbState expected = adb;
  adb = before;
  SetSearchReadPiece(piece);
  SearchAirport(Folder().string(), text, nullptr);
  const std::string difference = testing::SearchDifference(expected, adb);
  if (!difference.empty()) {
    std::fprintf(stderr, "search for \"%s\" (piece %zu) differs: %s\n", text.c_str(), piece,
                 difference.c_str());
    std::abort();
  }
  const std::string report = BuildAirportReport();
  if (report.empty()) std::abort();
  for (int e = 1; e <= 2 * adb.RwyCount; ++e) (void)DoThisRunway(e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvex;
  FuzzedDataProvider in(data, size);
  const int offset = in.ConsumeIntegralInRange<int>(0, 100);
  const std::size_t piece = in.ConsumeIntegralInRange<std::size_t>(1, 300);
  const std::string first = in.ConsumeRandomLengthString(16);
  const std::string second = in.ConsumeRandomLengthString(16);
  const std::string airports = in.ConsumeRandomLengthString(size);
  const std::string runways = in.ConsumeRemainingBytesAsString();
  Write(Folder() / kAirportDataFileName, airports);
  Write(Folder() / kRunwayDataFileName, runways);

  ResetAirportDbState();
  adb.DataCodeOffset = offset;
  SearchBothWays(first, piece);
  SearchBothWays(second, piece);
  std::string problem;
  for (DataKind kind : {DataKind::Airports, DataKind::Runways}) {
    const std::string& bytes = kind == DataKind::Airports ? airports : runways;
    if (!CheckCodedData(bytes, offset, kind, &problem) && problem.empty()) std::abort();
  }
  return 0;
}
