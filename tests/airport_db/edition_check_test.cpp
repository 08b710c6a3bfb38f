// The checks of an offered airport database edition: date stamps, whole and agreeing files,
// the size against the installed edition, and the update's transfer settings.
#include "airport_db/edition_check.h"

#include <gtest/gtest.h>

#include "airport_db/data_files.h"
#include "airport_test_data.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

// Used both to code the test files and to check them, so only the content decides the outcome.
constexpr int kOffset = 17;

struct StampCase {
  const char* text;
  bool isDate;
};

// Leading spaces and a quoted first value are allowed, but the value must be exactly eight digits
// forming a real calendar date: 29 February only in leap years (2000 yes, 1900 no), and years 1899
// and 3000 are refused. A leading line end, a sign or a trailing letter also refuses it.
TEST(EditionStamp, OnlyACalendarDateIsADate) {
  const StampCase cases[] = {
      {"20150401", true},
      {"20150401\r\n", true},
      {"\"20150501\",\"May edition\"\r\n", true},
      {"  20260115 ,x", true},
      {"20240229", true},   // leap year
      {"20000229", true},   // divisible by 400
      {"20230229", false},  // not a leap year
      {"19000229", false},  // divisible by 100
      {"20150431", false},
      {"20151301", false},
      {"20150001", false},
      {"20150400", false},
      {"2015040", false},  // cut off
      {"201504011", false},
      {"18991231", false},
      {"30000101", false},
      {"", false},
      {"\r\n20150401", false},
      {"9x", false},
      {"ERROR 503", false},
      {"<html><body>Internal Server Error</body></html>", false},
      {"2015-04-01", false},
      {"+2015040", false},
      {"20150401x", false},
  };
  for (const StampCase& c : cases) EXPECT_EQ(StampIsDate(c.text), c.isDate) << c.text;
}

TEST(EditionStamp, QuotedInAMessageAsPlainShortText) {
  EXPECT_EQ(StampForMessage("ERROR 503\r\n"), "ERROR 503");
  EXPECT_EQ(StampForMessage("\r\n<html>"), "<html>");
  // Every control or non-ASCII byte becomes one "?", and line ends at either end are removed, as
  // "\r\n<html>" shows.
  EXPECT_EQ(StampForMessage("a\x01\xe9z"), "a??z");
  // The second argument caps the length: 10 of the 100 digits are kept, then "...".
  EXPECT_EQ(StampForMessage(std::string(100, '7'), 10), "7777777777...");
}

// Three airports A1..A3, each with a runway, and a second runway at A2.
std::vector<std::string> Airports(int count) {
  // Airport i has key "K" + i, identifier "A" + i and name "FIELD " + i, so keys and identifiers
  // can be told apart in results.
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i)
    lines.push_back(Record(AirportFields("K" + std::to_string(i), "A" + std::to_string(i),
                                         "FIELD " + std::to_string(i))));
  return lines;
}
// One runway per key, all with the same other fields, so a key given twice gives its airport two
// runways.
std::vector<std::string> Runways(const std::vector<std::string>& keys) {
  std::vector<std::string> lines;
  for (const std::string& k : keys)
    lines.push_back(Record(RunwayFields(k, "6000", "09", "90", "100", "27", "270", "110")));
  return lines;
}

TEST(EditionFiles, AWholeEditionIsCounted) {
  EditionSize size;
  std::string error;
  const std::string airports = CodedFile(Airports(3), kOffset);
  // The runway file's reader drops "'", so K'2 is the airport K2.
  const std::string runways = CodedFile(Runways({"K1", "K2", "K'2", "K3"}), kOffset) + "\r\n";
  ASSERT_TRUE(CheckEditionFiles(airports, runways, kOffset, &size, &error)) << error;
  EXPECT_EQ(size.airports, 3);
  EXPECT_EQ(size.runways, 4);
}

TEST(EditionFiles, APartOrDisagreeingEditionIsRefusedWithWhatIsWrong) {
  const std::string airports = CodedFile(Airports(3), kOffset);
  const std::string runways = CodedFile(Runways({"K1", "K2", "K3"}), kOffset);
  struct Case {
    const char* name;
    std::string airports;
    std::string runways;
    const char* says;
  } cases[] = {
      // Cut off at a line end: the third airport's runway names an airport that is not there.
      {"airports cut at a line end", CodedFile(Airports(2), kOffset), runways,
       "line 3 belongs to the airport \"K3\""},
      {"airports cut inside a line", airports.substr(0, airports.size() - 20), runways,
       "airport data line 3"},
      {"runways cut inside a line", airports, runways.substr(0, runways.size() - 9),
       "runway data line 3"},
      {"no runways", airports, "", "runway data holds no record"},
      {"runways of another edition", airports, CodedFile(Runways({"K1", "K9"}), kOffset), "\"K9\""},
      {"files swapped", runways, airports, "data line 1"},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that a refused edition leaves the size untouched.
    EditionSize size{-1, -1};
    std::string error;
    EXPECT_FALSE(CheckEditionFiles(c.airports, c.runways, kOffset, &size, &error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(size.airports, -1) << c.name;
  }
}

// Counting only splits lines and does not check fields: "a," lines are counted though they are not
// valid records. Both files must be present.
TEST(EditionFiles, TheInstalledEditionIsCountedByItsLines) {
  TempFolder folder("edition_count");
  EditionSize size;
  EXPECT_FALSE(CountInstalledEdition(folder.str(), &size));
  // Any case of the names; CR LF, lone LF and lone CR line ends; empty lines not counted.
  WriteBytes(folder.path() / "RZQKP1.HLP", "a,\r\nb,\r\n\r\nc,");
  EXPECT_FALSE(CountInstalledEdition(folder.str(), &size));
  // "a,\nb,\rc,\n\nd,\r\n" splits into a, b, c, an empty line and d: 4 lines that are not empty.
  WriteBytes(folder.path() / "rzqkp2.hlp", "a,\nb,\rc,\n\nd,\r\n");
  ASSERT_TRUE(CountInstalledEdition(folder.str(), &size));
  EXPECT_EQ(size.airports, 3);
  EXPECT_EQ(size.runways, 4);
}

TEST(EditionFiles, MarkedlySmallerIsMoreThanATenthFewer) {
  // Smaller means either count is more than a tenth below the installed one: 13 x 0.9 = 11.7, so
  // 12 passes and 7 does not; 19 x 0.9 = 17.1, so 18 passes and 10 does not. More airports or
  // runways is never smaller.
  const EditionSize installed{13, 19};
  struct Case {
    EditionSize offered;
    bool smaller;
  } cases[] = {
      {{13, 19}, false}, {{14, 25}, false}, {{12, 18}, false},  // a tenth or less fewer
      {{7, 19}, true},   {{13, 10}, true},  {{4, 19}, true},   {{0, 0}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarkedlySmaller(c.offered, installed), c.smaller)
        << c.offered.airports << " " << c.offered.runways;
  EXPECT_FALSE(MarkedlySmaller({0, 0}, {0, 0}));
  // 1000 - 899 = 101 is more than a tenth; 1000 - 900 = 100 is exactly a tenth and passes.
  EXPECT_TRUE(MarkedlySmaller({899, 1000}, {1000, 1000}));
  EXPECT_FALSE(MarkedlySmaller({900, 1000}, {1000, 1000}));
}

// An offered edition beside the installed one of A1..A4 (A4 without a runway, A2 listed twice:
// the lookup stops at the first line, whose runways count).
TEST(EditionFiles, AirportsThatLostEveryRunwayAreCounted) {
  TempFolder folder("edition_lost_runways");
  std::vector<std::string> installedAirports = Airports(4);
  // The extra A2 line makes five installed airport lines, while A2 is still looked up through its
  // first line, K2.
  installedAirports.push_back(Record(AirportFields("K9", "A2", "SECOND LINE OF A2")));
  WriteBytes(folder.path() / kAirportDataFileName, CodedFile(installedAirports, kOffset));
  WriteBytes(folder.path() / kRunwayDataFileName,
             CodedFile(Runways({"K1", "K2", "K2", "K3"}), kOffset));
  struct Case {
    const char* name;
    std::vector<std::string> airports;
    std::vector<std::string> runwayKeys;
    long long lost;
    std::vector<std::string> examples;
  } cases[] = {
      {"the same edition", Airports(4), {"K1", "K2", "K2", "K3"}, 0, {}},
      {"the runway file cut at a line end", Airports(4), {"K1", "K2", "K2"}, 1, {"A3"}},
      {"one runway of two lost", Airports(4), {"K1", "K2", "K3"}, 0, {}},
      {"cut after the first runway", Airports(4), {"K1"}, 2, {"A2", "A3"}},
      {"an airport no longer listed", Airports(2), {"K1", "K2"}, 0, {}},
      {"a new airport without runways", Airports(6), {"K1", "K2", "K3", "K5"}, 0, {}},
      // The apostrophe that the runway reader drops: K'3 is K3.
      {"a key written with an apostrophe", Airports(4), {"K1", "K2", "K'3"}, 0, {}},
  };
  for (const Case& c : cases) {
    EditionComparison compared;
    ASSERT_TRUE(CompareWithInstalledEdition(folder.str(), CodedFile(c.airports, kOffset),
                                            CodedFile(Runways(c.runwayKeys), kOffset), kOffset,
                                            &compared))
        << c.name;
    EXPECT_EQ(compared.installed.airports, 5) << c.name;
    EXPECT_EQ(compared.installed.runways, 4) << c.name;
    EXPECT_EQ(compared.airportsThatLostEveryRunway, c.lost) << c.name;
    EXPECT_EQ(compared.lostExamples, c.examples) << c.name;
  }
  // Many lost: all counted, the first few named.
  std::vector<std::string> many = Airports(40);
  std::vector<std::string> keys;
  for (int i = 1; i <= 40; ++i) keys.push_back("K" + std::to_string(i));
  WriteBytes(folder.path() / kAirportDataFileName, CodedFile(many, kOffset));
  WriteBytes(folder.path() / kRunwayDataFileName, CodedFile(Runways(keys), kOffset));
  keys.resize(30);
  EditionComparison compared;
  ASSERT_TRUE(CompareWithInstalledEdition(folder.str(), CodedFile(many, kOffset),
                                          CodedFile(Runways(keys), kOffset), kOffset, &compared));
  EXPECT_EQ(compared.airportsThatLostEveryRunway, 10);
  // All 10 are counted, but only the first five, in file order, are named.
  EXPECT_EQ(compared.lostExamples, (std::vector<std::string>{"A31", "A32", "A33", "A34", "A35"}));
  // No installed edition: nothing to compare with.
  fs::remove(folder.path() / kRunwayDataFileName);
  // With the installed runway file gone there is nothing to compare against, so the call fails.
  EXPECT_FALSE(CompareWithInstalledEdition(folder.str(), CodedFile(many, kOffset),
                                           CodedFile(Runways(keys), kOffset), kOffset, &compared));
}

TEST(UpdateTransferSettings, TheReplyLimitIsReadAndTheOtherKeysAreLeftAlone) {
  UpdateTransferSettings s;
  std::string error;
  // The default limit is 64 MB.
  EXPECT_EQ(s.ReplyLimitBytes, 64 * 1024 * 1024);
  // This reader takes only UpdateReplyLimitMB; the offset line and the unknown key "Colour" are
  // neither used nor refused.
  ASSERT_TRUE(ParseUpdateTransferSettings(
      "# comment\r\nDataCodeOffset=17\r\n UpdateReplyLimitMB = 8 \r\nColour=blue\r\n", &s, &error))
      << error;
  EXPECT_EQ(s.ReplyLimitBytes, 8 * 1024 * 1024);
  for (const char* bad :
       {"UpdateReplyLimitMB=0", "UpdateReplyLimitMB=4097", "UpdateReplyLimitMB=99999999999",
        "UpdateReplyLimitMB=-5", "UpdateReplyLimitMB=1.5", "UpdateReplyLimitMB="}) {
    UpdateTransferSettings t;
    t.ReplyLimitBytes = 5;
    EXPECT_FALSE(ParseUpdateTransferSettings(std::string("\n") + bad, &t, &error)) << bad;
    EXPECT_NE(error.find("Line 2"), std::string::npos) << error;
    EXPECT_EQ(t.ReplyLimitBytes, 5) << bad;
  }
  // The deployment settings' own reader takes the line as known.
  DeploymentSettings d = DefaultDeploymentSettings();
  // The deployment reader treats UpdateReplyLimitMB as a known key, so the same file satisfies
  // both readers.
  EXPECT_TRUE(ParseDeploymentSettings("UpdateReplyLimitMB=8\r\nDataCodeOffset=9\r\n", &d, &error))
      << error;
  EXPECT_EQ(d.DataCodeOffset, 9);
}

TEST(UpdateTransferSettings, LoadedFromTheProgramFolder) {
  TempFolder folder("update_cfg");
  // Setting the global to 1 first shows that a load with no file resets it to the default, not
  // just leaves it alone.
  updateTransfer.ReplyLimitBytes = 1;
  std::string error;
  EXPECT_TRUE(LoadUpdateTransferSettings(folder.str(), &error));  // no file: the default
  EXPECT_EQ(updateTransfer.ReplyLimitBytes, kDefaultUpdateReplyLimitMB * 1024 * 1024);
  WriteBytes(folder.path() / "tarvex.CFG", "UpdateReplyLimitMB=2\r\n");
  EXPECT_TRUE(LoadUpdateTransferSettings(folder.str(), &error));
  EXPECT_EQ(updateTransfer.ReplyLimitBytes, 2 * 1024 * 1024);
  WriteBytes(folder.path() / "tarvex.CFG", "UpdateReplyLimitMB=lots\r\n");
  EXPECT_FALSE(LoadUpdateTransferSettings(folder.str(), &error));
  EXPECT_NE(error.find("tarvex.CFG"), std::string::npos) << error;
  // A bad value fails the load and resets the global to the default; it does not keep the 2 MB
  // from the previous load.
  EXPECT_EQ(updateTransfer.ReplyLimitBytes, kDefaultUpdateReplyLimitMB * 1024 * 1024);
  // Resets the global so later tests start from the default.
  updateTransfer = UpdateTransferSettings{};
}

}  // namespace
}  // namespace tarvex::testing
