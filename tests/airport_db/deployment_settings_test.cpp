// The deployment settings file "Tarvex.cfg": its keys, a bad line named, a missing file and a
// huge one.
#include "airport_db/deployment_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "airport_db/airport_records.h"
#include "airport_db/edition_check.h"
#include "airport_test_data.h"
#include "support/alloc_counter.h"

namespace tarvex::testing {
namespace {

TEST(DeploymentSettingsFile, ParsesKeysAndKeepsDefaults) {
  DeploymentSettings s = DefaultDeploymentSettings();
  std::string error;
  // Comment lines starting with '#' and blank lines are skipped, and spaces around the key and
  // value are trimmed. A key the text leaves out keeps the value it had, as DataCodeOffset does
  // here.
  EXPECT_TRUE(ParseDeploymentSettings("# comment\r\n\r\n UpdateServerHost = 127.0.0.1:8080 \r\n",
                                      &s, &error));
  EXPECT_EQ(s.UpdateServerHost, "127.0.0.1:8080");
  EXPECT_EQ(s.DataCodeOffset, kDefaultDataCodeOffset);
  EXPECT_TRUE(ParseDeploymentSettings("DataCodeOffset=0\n", &s, &error));
  EXPECT_EQ(s.DataCodeOffset, 0);
}

TEST(DeploymentSettingsFile, ABadLineIsNamedAndTheOthersApply) {
  // Each case breaks one rule: an offset outside 0..100, an offset that is not a number, a host
  // with a scheme or path, an empty host, or an unknown key.
  for (const char* bad : {"DataCodeOffset=-3", "DataCodeOffset=101", "DataCodeOffset=abc",
                          "UpdateServerHost=http://x/y", "UpdateServerHost=", "Colour=blue"}) {
    DeploymentSettings s = DefaultDeploymentSettings();
    std::string error;
    EXPECT_FALSE(ParseDeploymentSettings(std::string("UpdateServerHost=db.example.test\n") + bad,
                                         &s, &error))
        << bad;
    // The good first line still applies, the bad line is named by its number, and the offset keeps
    // its default.
    EXPECT_NE(error.find("Line 2"), std::string::npos) << error;
    EXPECT_EQ(s.UpdateServerHost, "db.example.test");
    EXPECT_EQ(s.DataCodeOffset, kDefaultDataCodeOffset);
  }
}

TEST(DeploymentSettingsFile, MissingFileKeepsTheDefaults) {
  TempFolder folder("cfg_missing");
  ResetAirportDbState();
  adb.DataCodeOffset = 3;
  std::string error;
  // With no file the load succeeds and resets the offset from 3 back to the default.
  EXPECT_TRUE(LoadDeploymentSettings(folder.str(), &error));
  EXPECT_EQ(adb.DataCodeOffset, kDefaultDataCodeOffset);
  WriteBytes(folder.path() / "tarvex.CFG", "DataCodeOffset=9\r\nUpdateServerHost=\r\n");
  // The file is found in any letter case. Its valid first line applies (offset 9), the empty host
  // is refused and leaves the default, and the message names the file as spelt on disk.
  EXPECT_FALSE(LoadDeploymentSettings(folder.str(), &error));
  EXPECT_NE(error.find("tarvex.CFG"), std::string::npos) << error;
  EXPECT_EQ(adb.DataCodeOffset, 9);
  EXPECT_EQ(adb.UpdateServerHost, kDefaultUpdateServerHost);
}

// A damaged line is quoted in the message cut to a readable length, and reading the file holds
// little more than the file itself, however many lines it has.
TEST(DeploymentSettingsFile, AHugeFileIsQuotedCutAndCostsLittleMore) {
  TempFolder folder("cfg_huge");
  const std::string longLine = "Colour=" + std::string(500000, 'x');
  WriteBytes(folder.path() / kDeploymentSettingsFileName, longLine + "\r\n");
  std::string error;
  EXPECT_FALSE(LoadDeploymentSettings(folder.str(), &error));
  // Only the first 80 characters of the 500007-character line are quoted, followed by "...".
  EXPECT_NE(error.find("Line 1 (\"" + longLine.substr(0, 80) + "...\") is not a known setting"),
            std::string::npos)
      << error.substr(0, 300);
  std::string manyLines;
  while (manyLines.size() + 4 <= kDeploymentSettingsFileLimit) manyLines += "a=1\n";
  WriteBytes(folder.path() / kDeploymentSettingsFileName, manyLines);
  for (auto load : {LoadDeploymentSettings, LoadUpdateTransferSettings}) {
    const std::size_t peak = PeakHeapBytes([&] { (void)load(folder.str(), &error); });
    // Each loader's peak heap use is at most twice the file's size, so the lines cannot be kept as
    // separate copies.
    EXPECT_LE(peak, 2 * manyLines.size());
  }
  ResetAirportDbState();
}

}  // namespace
}  // namespace tarvex::testing
