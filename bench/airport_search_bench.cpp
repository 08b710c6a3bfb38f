// The airport search at a real database's size, against one plain read of the two data files
// in the same run: editions of 1,000, 10,000 and 50,000 airports, the airport searched for on
// the airport file's last line (the whole of both files decoded). The counter
// "search_per_read" is the search's time over the plain read's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "airport_db/airport_records.h"
#include "airport_edition.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The editions written in this run, each written once on its first use and removed when the
// program ends.
class Editions {
 public:
  Editions() = default;
  Editions(const Editions&) = delete;
  Editions& operator=(const Editions&) = delete;
  ~Editions() {
    std::error_code ignored;
    for (const auto& [airports, folder] : folders_) fs::remove_all(folder, ignored);
  }

  const fs::path& Folder(int airports) {
    auto it = folders_.find(airports);
    if (it == folders_.end()) {
      const fs::path folder =
          tarvex::testing::TestFolder("tarvex_search_bench_" + std::to_string(airports));
      it = folders_.emplace(airports, folder).first;
      tarvex::bench::WriteEdition(folder, airports);
    }
    return it->second;
  }

 private:
  std::map<int, fs::path> folders_;
};

const fs::path& EditionFolder(int airports) {
  static Editions editions;
  return editions.Folder(airports);
}

// One read of a file of known size into a fresh buffer: the least any search must do.
std::size_t PlainRead(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  ::fstat(fd, &st);
  std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(st.st_size)]);
  std::size_t done = 0;
  while (done < static_cast<std::size_t>(st.st_size)) {
    const ssize_t n = ::read(fd, bytes.get() + done, static_cast<std::size_t>(st.st_size) - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  benchmark::DoNotOptimize(bytes.get());
  return done;
}

void BM_SearchVsPlainRead(benchmark::State& state) {
  const int airports = static_cast<int>(state.range(0));
  const fs::path& folder = EditionFolder(airports);
  tarvex::ResetAirportDbState();
  const std::string ident = tarvex::bench::EditionIdent(airports - 1);
  using Clock = std::chrono::steady_clock;
  double readSeconds = 0;
  double searchSeconds = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bytes = PlainRead(folder / tarvex::kAirportDataFileName) +
            PlainRead(folder / tarvex::kRunwayDataFileName);
    const auto t1 = Clock::now();
    tarvex::SearchAirport(folder.string(), ident, nullptr);
    const auto t2 = Clock::now();
    readSeconds += std::chrono::duration<double>(t1 - t0).count();
    searchSeconds += std::chrono::duration<double>(t2 - t1).count();
    if (tarvex::adb.AirportNotFound != 0 || tarvex::adb.RwyCount < 1)
      state.SkipWithError("the airport was not found");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["read_ms"] = readSeconds / n * 1e3;
  state.counters["search_ms"] = searchSeconds / n * 1e3;
  state.counters["search_per_read"] = searchSeconds / readSeconds;
  state.counters["data_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SearchVsPlainRead)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
