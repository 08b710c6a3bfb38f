// Fuzz harness of the checks of an offered airport database edition (clang: libFuzzer; other
// compilers: its seeds once): any airport and runway file under any offset, read in the layout of
// the search harness (offset, read piece, two search texts, airport file, runway file), so that
// its seed serves here too. The lines must be cut as the field-by-field reader cuts them; an
// edition the checks take must count the lines that are not empty and, compared with itself as
// the installed edition, lose no airport's runways; compared with an installed edition whose
// runway file holds more, every answer must stay within the airports it holds.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "airport_db/airport_records.h"
#include "airport_db/edition_check.h"
#include "fuzz_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() { return tarvex::testing::FuzzFolder("tarvex_edition_fuzz_"); }

void Write(const fs::path& path, const std::string& bytes) {
  tarvex::testing::WriteBytes(path, bytes);
}

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The lines cut at CR LF, a lone CR or a lone LF, a final line end starting no further line.
std::vector<std::string_view> LinesByHand(std::string_view bytes) {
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

long long NotEmpty(const std::vector<std::string_view>& lines) {
  long long n = 0;
  for (std::string_view line : lines) n += line.empty() ? 0 : 1;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvex;
  FuzzedDataProvider in(data, size);
  const int offset = in.ConsumeIntegralInRange<int>(0, 100);
  const std::size_t cut = in.ConsumeIntegralInRange<std::size_t>(1, 300);
  in.ConsumeRandomLengthString(16);
  in.ConsumeRandomLengthString(16);
  const std::string airports = in.ConsumeRandomLengthString(size);
  const std::string runways = in.ConsumeRemainingBytesAsString();

  const std::vector<std::string_view> airportLines = LinesByHand(airports);
  const std::vector<std::string_view> runwayLines = LinesByHand(runways);
  if (SplitDataLines(airports) != airportLines || SplitDataLines(runways) != runwayLines)
    Fail("the data lines are not cut as by hand");

  EditionSize counted;
  std::string problem;
  if (!CheckEditionFiles(airports, runways, offset, &counted, &problem)) {
    if (problem.empty()) Fail("a refused edition without a message");
    return 0;
  }
  if (counted.airports != NotEmpty(airportLines) || counted.runways != NotEmpty(runwayLines))
    Fail("the counts are not the lines that are not empty");

  // The edition against itself installed.
  Write(Folder() / kAirportDataFileName, airports);
  Write(Folder() / kRunwayDataFileName, runways);
  EditionComparison same;
  if (!CompareWithInstalledEdition(Folder().string(), airports, runways, offset, &same))
    Fail("the installed edition could not be read");
  if (same.installed.airports != counted.airports || same.installed.runways != counted.runways ||
      same.airportsThatLostEveryRunway != 0 || !same.lostExamples.empty())
    Fail("the edition differs from itself");

  // Offered with its runway file cut short: still well-formed lines of the same airports.
  const std::string shorter = runways.substr(0, runways.size() - std::min(cut, runways.size()));
  EditionComparison cutShort;
  if (!CompareWithInstalledEdition(Folder().string(), airports, shorter, offset, &cutShort))
    Fail("the installed edition could not be read");
  if (cutShort.airportsThatLostEveryRunway < 0 ||
      cutShort.airportsThatLostEveryRunway > counted.airports ||
      cutShort.lostExamples.size() > kLostExampleCount ||
      static_cast<long long>(cutShort.lostExamples.size()) > cutShort.airportsThatLostEveryRunway)
    Fail("the runways lost are not within the edition's airports");
  return 0;
}
