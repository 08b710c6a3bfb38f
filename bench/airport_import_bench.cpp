// The import of an airport database edition from a CD at a real database's size: editions of
// 10,000, 50,000 and 200,000 airports, imported over an installed edition of the same size.
// One import is what the window's import does once its files are found: the CD's date stamp
// read and checked to be a date and newer than the installed one, the CD's airport and runway
// files read and checked (CheckEditionFiles), compared with the installed edition
// (CompareWithInstalledEdition), and the three files replaced together (ReplaceFilesTogether).
// The installed stamp is set back to an older date between imports, outside the timing.
//
// For an instruction count, run one size under callgrind and count the import alone (one
// command line):
//   valgrind --tool=callgrind --toggle-collect='*ImportFromCd*'
//     build/bench/airport_import_bench --benchmark_filter=/10000 --benchmark_min_time=0
// and divide by the number of imports the run reports ("imports").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "airport_edition.h"
#include "app/text_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kCdStamp = "20260115\r\n";
constexpr const char* kOlderStamp = "20250115\r\n";

// A CD and a program folder for each edition size, written on first use and removed when the
// program ends. Both hold the same edition; the program folder's stamp is the older.
struct ImportFolders {
  fs::path cd;
  fs::path program;
};

class ImportEditions {
 public:
  ImportEditions() = default;
  ImportEditions(const ImportEditions&) = delete;
  ImportEditions& operator=(const ImportEditions&) = delete;
  ~ImportEditions() {
    std::error_code ignored;
    for (const auto& [airports, folders] : folders_) {
      fs::remove_all(folders.cd, ignored);
      fs::remove_all(folders.program, ignored);
    }
  }

  const ImportFolders& Folders(int airports) {
    auto it = folders_.find(airports);
    if (it == folders_.end()) {
      const std::string size = std::to_string(airports);
      ImportFolders folders{tarvex::testing::TestFolder("tarvex_import_bench_cd_" + size),
                            tarvex::testing::TestFolder("tarvex_import_bench_program_" + size)};
      tarvex::bench::WriteEdition(folders.cd, airports, tarvex::kCdAirportFileName,
                                  tarvex::kCdRunwayFileName);
      std::ofstream(folders.cd / tarvex::kCdStampFileName, std::ios::binary) << kCdStamp;
      tarvex::bench::WriteEdition(folders.program, airports);
      it = folders_.emplace(airports, std::move(folders)).first;
    }
    return it->second;
  }

 private:
  std::map<int, ImportFolders> folders_;
};

const ImportFolders& EditionFolders(int airports) {
  static ImportEditions editions;
  return editions.Folders(airports);
}

// One import of the CD's edition in `cd` into the program folder `program`; false with what
// went wrong in `error` when it was not installed.
[[gnu::noinline]] bool ImportFromCd(const std::string& cd, const std::string& program,
                                    std::string* error) {
  using namespace tarvex;
  std::string cdStamp;
  if (!ReadBinaryFile(FindFileNoCase(cd, kCdStampFileName), OfferedFileLimit(), &cdStamp, error))
    return false;
  std::string installedStamp;
  if (!ReadBinaryFile(FindFileNoCase(program, kInstalledStampFileName), InstalledFileLimit(),
                      &installedStamp, error))
    return false;
  if (!StampIsDate(cdStamp) ||
      StampNumber(StampFirstValue(installedStamp)) >= StampNumber(StampFirstValue(cdStamp))) {
    *error = "the CD's edition is not a newer one";
    return false;
  }
  std::string airports;
  std::string runways;
  if (!ReadBinaryFile(FindFileNoCase(cd, kCdAirportFileName), OfferedFileLimit(), &airports,
                      error) ||
      !ReadBinaryFile(FindFileNoCase(cd, kCdRunwayFileName), OfferedFileLimit(), &runways, error))
    return false;
  EditionSize size;
  if (!CheckEditionFiles(airports, runways, kDefaultDataCodeOffset, &size, error)) return false;
  EditionComparison compared;
  if (!CompareWithInstalledEdition(program, airports, runways, kDefaultDataCodeOffset, &compared)) {
    *error = "the installed edition could not be read";
    return false;
  }
  if (MarkedlySmaller(size, compared.installed) || compared.airportsThatLostEveryRunway != 0) {
    *error = "the CD's edition was taken for a cut-off one";
    return false;
  }
  std::vector<FileReplacement> files(3);
  files[0] = {FindFileNoCase(program, kAirportDataFileName), std::move(airports)};
  files[1] = {FindFileNoCase(program, kRunwayDataFileName), std::move(runways)};
  files[2] = {FindFileNoCase(program, kInstalledStampFileName), std::move(cdStamp)};
  FileFailure failure = FileFailure::None;
  std::string message;
  if (ReplaceFilesTogether(files, &failure, &message) != InstallOutcome::Installed) {
    *error = message;
    return false;
  }
  return true;
}

void BM_CdImport(benchmark::State& state) {
  const int airports = static_cast<int>(state.range(0));
  const ImportFolders& folders = EditionFolders(airports);
  const std::string cd = folders.cd.string();
  const std::string program = folders.program.string();
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(folders.program / tarvex::kInstalledStampFileName,
                  std::ios::binary | std::ios::trunc)
        << kOlderStamp;
    state.ResumeTiming();
    std::string error;
    if (!ImportFromCd(cd, program, &error)) {
      state.SkipWithError(("the import failed: " + error).c_str());
      break;
    }
  }
  state.counters["imports"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_CdImport)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
