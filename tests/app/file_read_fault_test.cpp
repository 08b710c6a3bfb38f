// A disk that fails while a file of the program's own is read: this test program puts its own
// read() in front of the C library's (support/failing_reads.h), and each reader says which
// file could not be read to its end, keeps nothing of what it read, and throws nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/airport_file.h"
#include "app/settings_file.h"
#include "app/text_file.h"
#include "support/failing_reads.h"
#include "support/temp_folder.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

struct FaultCase {
  const char* name;
  const char* file;
  std::function<bool(const std::string& path, std::string* error)> read;
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

const FaultCase kFaultCases[] = {
    {"SettingsFile", kSettingsFileName,
     [](const std::string& path, std::string* error) {
       SettingsFields fields;
       return ReadSettingsFields(path, &fields, error);
     }},
    {"AirportFile", "home.a3c",
     [](const std::string& path, std::string* error) {
       std::vector<std::string> items;
       return ReadAirportFile(path, kAirportFileItemCount, &items, error);
     }},
    {"BinaryFile", "any.bin",
     [](const std::string& path, std::string* error) {
       std::string bytes = "old";
       const bool ok = ReadBinaryFile(path, kMB, &bytes, error);
       return ok || !bytes.empty();  // nothing of a failed read is kept
     }},
};

class FailingRead : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    folder_ = tarvex::testing::TestFolder(std::string("tarvex_read_fault_") + GetParam().name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_P(FailingRead, NamesTheFileAndThrowsNothing) {
  const FaultCase& c = GetParam();
  const std::string path = (folder_ / c.file).string();
  // A whole file of its kind: the delivered settings, an airport file of 14 items.
  std::vector<std::string> items(kAirportFileItemCount, "x");
  std::ofstream(path, std::ios::binary)
      << (c.file == std::string(kSettingsFileName) ? FormatSettingsFile(SettingsFields{})
                                                   : FormatAirportFile(items));
  std::string error;
  ASSERT_TRUE(c.read(path, &error)) << error;
  // The disk fails at the first byte, and part way.
  for (std::size_t bytes : {std::size_t{0}, std::size_t{20}}) {
    SCOPED_TRACE(bytes);
    tarvex::testing::FailingReads failing(c.file, bytes);
    error.clear();
    EXPECT_FALSE(c.read(path, &error));
    EXPECT_GT(failing.failed(), 0);
    EXPECT_EQ(error, "The file \"" + path +
                         "\" could not be read to its end: " + std::strerror(EIO) + ".");
  }
}

INSTANTIATE_TEST_SUITE_P(EachReader, FailingRead, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A settings file whose reading fails is not written over: it may hold the pilot's settings.
TEST(FailingReadThenWrite, TheSettingsFileIsLeftAsItIs) {
  const fs::path folder = tarvex::testing::TestFolder("tarvex_read_fault_then_write");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / kSettingsFileName).string();
  SettingsFields pilots;
  pilots.ActiveScreen = "Landing";
  std::string error;
  ASSERT_TRUE(WriteSettingsFields(path, pilots, &error)) << error;
  {
    tarvex::testing::FailingReads failing(kSettingsFileName);
    EXPECT_FALSE(WriteSettingsFields(path, SettingsFields{}, &error));
  }
  EXPECT_EQ(error, "The file \"" + path + "\" could not be read to its end: " + std::strerror(EIO) +
                       ".\n\nIt was left as it is: the settings were not saved.");
  SettingsFields read;
  ASSERT_TRUE(ReadSettingsFields(path, &read, &error)) << error;
  EXPECT_EQ(read.ActiveScreen, "Landing");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tarvex
