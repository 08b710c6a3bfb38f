// A disk that fails while a weight-and-balance file is read: this test program puts its own
// read() in front of the C library's (support/failing_reads.h). The strict readers name the
// file and change nothing; the tolerant reader changes nothing and names it too.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "support/failing_reads.h"
#include "support/temp_folder.h"
#include "weight_balance/wb_config_files.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

class WBReadFault : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = tarvex::testing::TestFolder("tarvex_wb_read_fault");
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ResetSharedState();
    gs.ProgramFolder = folder_.string();
  }
  void TearDown() override {
    fs::remove_all(folder_);
    ResetSharedState();
  }
  std::string Written(const char* name, const std::string& text) const {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Expected(const std::string& path) {
    return "The file \"" + path + "\" could not be read to its end: " + std::strerror(EIO) + ".";
  }

  fs::path folder_;
};

TEST_F(WBReadFault, EachReaderNamesTheFileAndChangesNothing) {
  // A configuration file of 111 values and a base file of 109: BOW 30000, 7 seats, 3 areas.
  std::string text = "30000\r\n";
  for (int line = 2; line <= 107; ++line) text += "\"1\"\r\n";
  const std::string base = Written(kWBbaseConfigFileName, text + "7\r\n3\r\n");
  const std::string user =
      Written(kWBconfigUserDefinedFileName, text + "\"1\"\r\n\"1\"\r\n7\r\n3\r\n");
  const std::string number = Written(kWBconfigNumFileName, "2\r\n");
  for (std::size_t bytes : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(bytes);
    gs.WBconfigNum = 1;
    gs.BOW = 1;
    gs.NumSeats = 2;
    std::string error;
    {
      tarvex::testing::FailingReads failing(kWBconfigNumFileName, bytes);
      EXPECT_FALSE(ReadWBconfigNum(&error));
      EXPECT_EQ(error, Expected(number));
      EXPECT_EQ(gs.WBconfigNum, 1);
    }
    {
      tarvex::testing::FailingReads failing(kWBbaseConfigFileName, bytes);
      WBConfigWindowTexts c;
      WBMainWindowTexts m;
      EXPECT_FALSE(LoadWBsettings(&c, &m, &error));
      EXPECT_EQ(error, Expected(base));
      EXPECT_EQ(gs.NumSeats, 2);
    }
    {
      tarvex::testing::FailingReads failing(kWBconfigUserDefinedFileName, bytes);
      std::string problem;
      ReadWBconfigFile(user, &problem);
      EXPECT_EQ(problem, Expected(user));
      EXPECT_EQ(gs.BOW, 1);
      EXPECT_EQ(gs.NumSeats, 2);
    }
  }
  // The same files read whole without the fault.
  std::string error;
  ASSERT_TRUE(ReadWBconfigNum(&error)) << error;
  EXPECT_EQ(gs.WBconfigNum, 2);
  ReadWBconfigFile(user);
  EXPECT_EQ(gs.BOW, 30000);
  EXPECT_EQ(gs.NumSeats, 7);
}

}  // namespace
}  // namespace tarvex
