// Names without regard to case, the well-formed-data check, date stamps, replacing the data
// files together, and the deployment settings.
#include "airport_db/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "airport_db/airport_records.h"
#include "airport_db/edition_check.h"
#include "airport_test_data.h"
#include "app/text_file.h"
#include "support/alloc_counter.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FileNames, AreMatchedWithoutRegardToCase) {
  TempFolder folder("names");
  WriteBytes(folder.path() / "rzqkp1.hlp", "x");
  EXPECT_EQ(FindFileNoCase(folder.str(), "Rzqkp1.hlp"), (folder.path() / "rzqkp1.hlp").string());
  EXPECT_EQ(FindFileNoCase(folder.str(), "Rzqkp2.hlp"), (folder.path() / "Rzqkp2.hlp").string());
}

// Where names differ only in letter case, every reader and writer takes the same file: the one
// spelt as asked, else the first in byte order, whatever order the folder lists them in.
TEST(FileNames, OfSeveralThatDifferInCaseTheSameOneIsTakenEveryTime) {
  TempFolder folder("names_twice");
  for (const char* name : {"rzqkp1.hlp", "RZQKP1.HLP", "Rzqkp1.HLP"})
    WriteBytes(folder.path() / name, name);
  EXPECT_EQ(FindFileNoCase(folder.str(), "rZqKp1.hlp"), (folder.path() / "RZQKP1.HLP").string());
  EXPECT_EQ(FindFileNoCase(folder.str(), "Rzqkp1.HLP"), (folder.path() / "Rzqkp1.HLP").string());
  WriteBytes(folder.path() / "Rzqkp1.hlp", "exact");
  EXPECT_EQ(FindFileNoCase(folder.str(), "Rzqkp1.hlp"), (folder.path() / "Rzqkp1.hlp").string());
}

TEST(FileBytes, AreReadWholeAndUnchanged) {
  TempFolder folder("read_bytes");
  std::string every;
  for (int round = 0; round < 300; ++round)
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);  // past one read's piece
  for (const std::string& bytes : {std::string(), std::string("x"), every}) {
    WriteBytes(folder.path() / "f.hlp", bytes);
    std::string read = "old content";
    std::string error;
    ASSERT_TRUE(ReadBinaryFile((folder.path() / "f.hlp").string(), kMB, &read, &error)) << error;
    EXPECT_EQ(read, bytes);
  }
  for (const fs::path& bad : {folder.path() / "none.hlp", folder.path()}) {
    std::string read;
    std::string error;
    EXPECT_FALSE(ReadBinaryFile(bad.string(), kMB, &read, &error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  }
}

struct CheckCase {
  const char* name;
  DataKind kind;
  std::vector<std::string> lines;
  bool good;
  const char* message;  // part of the message when not good
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class DataCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DataCheck, AcceptsOnlyWellFormedRecords) {
  const std::string bytes = CodedFile(GetParam().lines, 17);
  std::string error;
  EXPECT_EQ(CheckCodedData(bytes, 17, GetParam().kind, &error), GetParam().good) << error;
  if (!GetParam().good) {
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  }
}

const std::string kAirport = Record(AirportFields("1", "XAL", "A"));
const std::string kRunway =
    Record(RunwayFields("1", "8000", "15", "162", "7863", "33", "342", "7780"));

INSTANTIATE_TEST_SUITE_P(
    Files, DataCheck,
    ::testing::Values(
        CheckCase{"Airports", DataKind::Airports, {kAirport, "", kAirport}, true, ""},
        CheckCase{"Runways", DataKind::Runways, {kRunway, kRunway, ""}, true, ""},
        CheckCase{"Empty", DataKind::Airports, {}, false, "holds no record"},
        CheckCase{"OnlyEmptyLines", DataKind::Runways, {"", ""}, false, "holds no record"},
        CheckCase{
            "NoFinalComma", DataKind::Airports, {kAirport + "X"}, false, "line 1 does not end"},
        CheckCase{"TooFewFields",
                  DataKind::Airports,
                  {kAirport, "APT,2,XBW,"},
                  false,
                  "line 2 has 3 fields of the 23"},
        CheckCase{"RunwayLineInAirportFile",
                  DataKind::Runways,
                  {kAirport},
                  false,
                  "has 23 fields of the 26"},
        CheckCase{"NoIdentifier",
                  DataKind::Airports,
                  {Record(AirportFields("1", "", "A"))},
                  false,
                  "no site key or no identifier"},
        CheckCase{"ControlCharacter", DataKind::Runways, {kRunway + "\t,"}, false, "not text"},
        CheckCase{"NoSiteKey",
                  DataKind::Runways,
                  {kRunway, "," + kRunway.substr(kRunway.find(',') + 1)},
                  false,
                  "line 2 has no site key"},
        CheckCase{"EmptyLinesAreCounted",
                  DataKind::Airports,
                  {"", kAirport, "", "X,"},
                  false,
                  "line 4 has 1 fields"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataCheck, RejectsAPageThatIsNotCodedData) {
  std::string error;
  EXPECT_FALSE(CheckCodedData("<html><body>Service Unavailable</body></html>\r\n", 17,
                              DataKind::Airports, &error));
  EXPECT_FALSE(error.empty());
}

TEST(DataCheck, TheShippedFilesAreWellFormedUnderTheShippedOffset) {
  const fs::path data = fs::path(TARVEX_SOURCE_DIR) / "data";
  std::string bytes;
  std::string error;
  ASSERT_TRUE(ReadBinaryFile((data / kAirportDataFileName).string(), kMB, &bytes, &error)) << error;
  EXPECT_TRUE(CheckCodedData(bytes, kDefaultDataCodeOffset, DataKind::Airports, &error)) << error;
  ASSERT_TRUE(ReadBinaryFile((data / kRunwayDataFileName).string(), kMB, &bytes, &error)) << error;
  EXPECT_TRUE(CheckCodedData(bytes, kDefaultDataCodeOffset, DataKind::Runways, &error)) << error;
  ResetAirportDbState();
  ASSERT_TRUE(LoadDeploymentSettings(data.string(), &error)) << error;
  EXPECT_EQ(adb.DataCodeOffset, kDefaultDataCodeOffset);
  EXPECT_EQ(adb.UpdateServerHost, kDefaultUpdateServerHost);
  EXPECT_TRUE(StampParses(ReadAll(data / kInstalledStampFileName)));
}

TEST(Stamps, FirstValueAndNumber) {
  EXPECT_EQ(StampFirstValue("20150301\r\n"), "20150301");
  EXPECT_EQ(StampFirstValue("\"20150301\",x\r\n"), "20150301");
  EXPECT_EQ(StampFirstValue("  20150301 , 2\r\n"), "20150301");
  EXPECT_EQ(StampFirstValue(""), "");
  EXPECT_EQ(StampNumber("20150401\r\n"), 20150401);
  EXPECT_EQ(StampNumber("none"), 0);
  EXPECT_TRUE(StampParses("20150401\r\n"));
  EXPECT_TRUE(StampParses("\"20150401\",\"April\"\r\n"));
  EXPECT_FALSE(StampParses("<html>"));
  EXPECT_FALSE(StampParses("2015040x"));
  EXPECT_FALSE(StampParses("0"));
  EXPECT_FALSE(StampParses(""));
}

TEST(Replace, PutsEveryFileInPlace) {
  TempFolder folder("replace");
  WriteBytes(folder.path() / "Rzqkp1.hlp", "old a");
  FileFailure failure = FileFailure::Other;
  std::string error;
  ASSERT_EQ(InstallOutcome::Installed,
            ReplaceFilesTogether({{(folder.path() / "Rzqkp1.hlp").string(), "new a"},
                                  {(folder.path() / "rzqkp2.HLP").string(), "new b\r\n"}},
                                 &failure, &error))
      << error;
  EXPECT_EQ(failure, FileFailure::None);
  EXPECT_EQ(ReadAll(folder.path() / "Rzqkp1.hlp"), "new a");
  EXPECT_EQ(ReadAll(folder.path() / "rzqkp2.HLP"), "new b\r\n");
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 2);  // no temporary or old file left behind
}

TEST(Replace, AFailureOnTheLastFileLeavesTheOthersAsTheyWere) {
  TempFolder folder("replace_fail");
  WriteBytes(folder.path() / "Rzqkp1.hlp", "old a");
  // The last target cannot be moved aside: a folder with content holds its place for the old
  // file, so the first two, already in place, go back.
  WriteBytes(folder.path() / "DBdatumc.txt", "old c");
  fs::create_directories(folder.path() / "DBdatumc.txt.old" / "inside");
  FileFailure failure = FileFailure::None;
  std::string error;
  EXPECT_EQ(InstallOutcome::Kept,
            ReplaceFilesTogether({{(folder.path() / "Rzqkp1.hlp").string(), "new a"},
                                  {(folder.path() / "Rzqkp2.hlp").string(), "new b"},
                                  {(folder.path() / "DBdatumc.txt").string(), "new c"}},
                                 &failure, &error));
  EXPECT_NE(failure, FileFailure::None);
  EXPECT_NE(error.find("DBdatumc.txt"), std::string::npos) << error;
  EXPECT_EQ(ReadAll(folder.path() / "Rzqkp1.hlp"), "old a");
  EXPECT_FALSE(fs::exists(folder.path() / "Rzqkp2.hlp"));
  EXPECT_FALSE(fs::exists(folder.path() / "Rzqkp1.hlp.new"));
  EXPECT_FALSE(fs::exists(folder.path() / "Rzqkp1.hlp.old"));
  EXPECT_EQ(ReadAll(folder.path() / "DBdatumc.txt"), "old c");
}

TEST(Replace, AFolderInPlaceOfAFileIsRefusedBeforeAnythingIsWritten) {
  TempFolder folder("replace_folder");
  WriteBytes(folder.path() / "Rzqkp1.hlp", "old a");
  fs::create_directories(folder.path() / "Rzqkp2.hlp");
  FileFailure failure = FileFailure::None;
  std::string error;
  EXPECT_EQ(InstallOutcome::Kept,
            ReplaceFilesTogether({{(folder.path() / "Rzqkp1.hlp").string(), "new a"},
                                  {(folder.path() / "Rzqkp2.hlp").string(), "new b"}},
                                 &failure, &error));
  EXPECT_EQ(failure, FileFailure::Access);
  EXPECT_EQ(ReadAll(folder.path() / "Rzqkp1.hlp"), "old a");
}

TEST(Replace, AMissingFolderIsFileNotFound) {
  TempFolder folder("replace_missing");
  FileFailure failure = FileFailure::None;
  std::string error;
  EXPECT_EQ(InstallOutcome::Kept,
            ReplaceFilesTogether({{(folder.path() / "no" / "Rzqkp1.hlp").string(), "x"}}, &failure,
                                 &error));
  EXPECT_EQ(failure, FileFailure::NotFound);
}

// The install journal may name only the database files of its folder, so an install is only
// ever of those: any other file is refused before anything is written.
TEST(Replace, OnlyTheDatabaseFilesOfOneFolderAreReplaced) {
  TempFolder folder("replace_names");
  const fs::path other = folder.path() / "other";
  fs::create_directories(other);
  WriteBytes(folder.path() / "Rzqkp1.hlp", "old a");
  WriteBytes(folder.path() / "All82p.ini", "settings");
  const std::string a = (folder.path() / "Rzqkp1.hlp").string();
  struct Case {
    const char* name;
    std::string second;
  } cases[] = {
      {"the settings file", (folder.path() / "All82p.ini").string()},
      {"a file of another folder", (other / "Rzqkp2.hlp").string()},
      {"a way out of the folder", (folder.path() / ".." / "Rzqkp2.hlp").string()},
      {"the same file twice", (folder.path() / "RZQKP1.HLP").string()},
      {"an empty name", ""},
      {"a name with a line end", (folder.path() / "Rzqkp2.hlp\n1 All82p.ini").string()},
  };
  for (const Case& c : cases) {
    FileFailure failure = FileFailure::None;
    std::string error;
    EXPECT_EQ(InstallOutcome::Kept,
              ReplaceFilesTogether({{a, "new a"}, {c.second, "new b"}}, &failure, &error))
        << c.name;
    EXPECT_EQ(failure, FileFailure::Other) << c.name;
    EXPECT_NE(error.find("is not one of the airport database files"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(a), "old a") << c.name;
    EXPECT_EQ(ReadAll(folder.path() / "All82p.ini"), "settings") << c.name;
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 3) << c.name;  // Rzqkp1.hlp, All82p.ini, other: nothing written
    EXPECT_TRUE(fs::is_empty(other)) << c.name;
  }
}

TEST(DeploymentSettingsFile, ParsesKeysAndKeepsDefaults) {
  DeploymentSettings s = DefaultDeploymentSettings();
  std::string error;
  EXPECT_TRUE(ParseDeploymentSettings("# comment\r\n\r\n UpdateServerHost = 127.0.0.1:8080 \r\n",
                                      &s, &error));
  EXPECT_EQ(s.UpdateServerHost, "127.0.0.1:8080");
  EXPECT_EQ(s.DataCodeOffset, kDefaultDataCodeOffset);
  EXPECT_TRUE(ParseDeploymentSettings("DataCodeOffset=0\n", &s, &error));
  EXPECT_EQ(s.DataCodeOffset, 0);
}

TEST(DeploymentSettingsFile, ABadLineIsNamedAndTheOthersApply) {
  for (const char* bad : {"DataCodeOffset=-3", "DataCodeOffset=101", "DataCodeOffset=abc",
                          "UpdateServerHost=http://x/y", "UpdateServerHost=", "Colour=blue"}) {
    DeploymentSettings s = DefaultDeploymentSettings();
    std::string error;
    EXPECT_FALSE(ParseDeploymentSettings(std::string("UpdateServerHost=db.example.test\n") + bad,
                                         &s, &error))
        << bad;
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
  EXPECT_TRUE(LoadDeploymentSettings(folder.str(), &error));
  EXPECT_EQ(adb.DataCodeOffset, kDefaultDataCodeOffset);
  WriteBytes(folder.path() / "tarvex.CFG", "DataCodeOffset=9\r\nUpdateServerHost=\r\n");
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
  EXPECT_NE(error.find("Line 1 (\"" + longLine.substr(0, 80) + "...\") is not a known setting"),
            std::string::npos)
      << error.substr(0, 300);
  std::string manyLines;
  while (manyLines.size() + 4 <= kDeploymentSettingsFileLimit) manyLines += "a=1\n";
  WriteBytes(folder.path() / kDeploymentSettingsFileName, manyLines);
  for (auto load : {LoadDeploymentSettings, LoadUpdateTransferSettings}) {
    const std::size_t peak = PeakHeapBytes([&] { (void)load(folder.str(), &error); });
    EXPECT_LE(peak, 2 * manyLines.size());
  }
  ResetAirportDbState();
}

}  // namespace
}  // namespace tarvex::testing
