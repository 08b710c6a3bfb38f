// Names without regard to case, files read whole, and the well-formed-data check (the date
// stamps, the install and the deployment settings have tests of their own).
#include "airport_db/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "airport_db/airport_records.h"
#include "airport_test_data.h"
#include "app/text_file.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary mode, so CR LF pairs and any other bytes come back as stored. A file
// that cannot be opened yields an empty string, which StampParses refuses, so the stamp check at
// the end fails instead of stopping the run.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FileNames, AreMatchedWithoutRegardToCase) {
  TempFolder folder("names");
  WriteBytes(folder.path() / "rzqkp1.hlp", "x");
  // A file whose name differs only in letter case is found, and the path names it as spelt on
  // disk, not as asked.
  EXPECT_EQ(FindFileNoCase(folder.str(), "Rzqkp1.hlp"), (folder.path() / "rzqkp1.hlp").string());
  // When no file matches in any case, the result is still the folder joined with the name as
  // asked, so a writer can create it there.
  EXPECT_EQ(FindFileNoCase(folder.str(), "Rzqkp2.hlp"), (folder.path() / "Rzqkp2.hlp").string());
}

// Where names differ only in letter case, every reader and writer takes the same file: the one
// spelt as asked, else the first in byte order, whatever order the folder lists them in.
TEST(FileNames, OfSeveralThatDifferInCaseTheSameOneIsTakenEveryTime) {
  TempFolder folder("names_twice");
  for (const char* name : {"rzqkp1.hlp", "RZQKP1.HLP", "Rzqkp1.HLP"})
    WriteBytes(folder.path() / name, name);
  // No spelling matches "rZqKp1.hlp" exactly, so the first in byte order wins: uppercase letters
  // sort before lowercase, so "RZQKP1.HLP" comes before "Rzqkp1.HLP" and "rzqkp1.hlp".
  EXPECT_EQ(FindFileNoCase(folder.str(), "rZqKp1.hlp"), (folder.path() / "RZQKP1.HLP").string());
  EXPECT_EQ(FindFileNoCase(folder.str(), "Rzqkp1.HLP"), (folder.path() / "Rzqkp1.HLP").string());
  WriteBytes(folder.path() / "Rzqkp1.hlp", "exact");
  // An exact spelling beats the byte-order rule: "Rzqkp1.hlp" is taken although "RZQKP1.HLP" sorts
  // before it.
  EXPECT_EQ(FindFileNoCase(folder.str(), "Rzqkp1.hlp"), (folder.path() / "Rzqkp1.hlp").string());
}

TEST(FileBytes, AreReadWholeAndUnchanged) {
  TempFolder folder("read_bytes");
  std::string every;
  // 300 rounds of the 256 byte values give 76800 bytes, NUL, CR and LF among them, so any text
  // translation or early stop at a zero byte would change the result.
  for (int round = 0; round < 300; ++round)
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);  // past one read's piece
  for (const std::string& bytes : {std::string(), std::string("x"), every}) {
    WriteBytes(folder.path() / "f.hlp", bytes);
    // The output starts out non-empty, so the check shows the reader replaces its content rather
    // than appending; the empty file must come back as "".
    std::string read = "old content";
    std::string error;
    ASSERT_TRUE(ReadBinaryFile((folder.path() / "f.hlp").string(), kMB, &read, &error)) << error;
    EXPECT_EQ(read, bytes);
  }
  // A missing file and a folder both count as unreadable, and each message must contain the path
  // as it was passed in.
  for (const fs::path& bad : {folder.path() / "none.hlp", folder.path()}) {
    std::string read;
    std::string error;
    EXPECT_FALSE(ReadBinaryFile(bad.string(), kMB, &read, &error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
  }
}

// One line-format case: the lines go through CodedFile, and `message` only has to appear inside
// the error text.
struct CheckCase {
  const char* name;
  DataKind kind;
  std::vector<std::string> lines;
  bool good;
  const char* message;  // part of the message when not good
};
// GoogleTest prints a failing parameter with PrintTo, so only the case name is shown instead of
// the struct's bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class DataCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DataCheck, AcceptsOnlyWellFormedRecords) {
  // Both the coding and the check use offset 17, so any refusal comes from the record lines and
  // never from a mismatched offset.
  const std::string bytes = CodedFile(GetParam().lines, 17);
  std::string error;
  EXPECT_EQ(CheckCodedData(bytes, 17, GetParam().kind, &error), GetParam().good) << error;
  if (!GetParam().good) {
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  }
}

// Record ends each line with a comma, so "NoFinalComma" appends "X" to make the line end without
// one.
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

// An error page such as a server might send in place of the file must be refused with some
// message, whatever its wording.
TEST(DataCheck, RejectsAPageThatIsNotCodedData) {
  std::string error;
  EXPECT_FALSE(CheckCodedData("<html><body>Service Unavailable</body></html>\r\n", 17,
                              DataKind::Airports, &error));
  EXPECT_FALSE(error.empty());
}

// Checks the data folder that ships with the sources against the compiled defaults: both data
// files decode under the default offset, and the shipped settings leave the offset and update host
// at their defaults.
TEST(DataCheck, TheShippedFilesAreWellFormedUnderTheShippedOffset) {
  const fs::path data = fs::path(TARVEX_SOURCE_DIR) / "data";
  std::string bytes;
  std::string error;
  ASSERT_TRUE(ReadBinaryFile((data / kAirportDataFileName).string(), kMB, &bytes, &error)) << error;
  EXPECT_TRUE(CheckCodedData(bytes, kDefaultDataCodeOffset, DataKind::Airports, &error)) << error;
  ASSERT_TRUE(ReadBinaryFile((data / kRunwayDataFileName).string(), kMB, &bytes, &error)) << error;
  EXPECT_TRUE(CheckCodedData(bytes, kDefaultDataCodeOffset, DataKind::Runways, &error)) << error;
  // The adb globals are cleared first, so the values checked next come only from this load.
  ResetAirportDbState();
  ASSERT_TRUE(LoadDeploymentSettings(data.string(), &error)) << error;
  EXPECT_EQ(adb.DataCodeOffset, kDefaultDataCodeOffset);
  EXPECT_EQ(adb.UpdateServerHost, kDefaultUpdateServerHost);
  EXPECT_TRUE(StampParses(ReadAll(data / kInstalledStampFileName)));
}

}  // namespace
}  // namespace tarvex::testing
