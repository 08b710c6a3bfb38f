/*
 * Tests for the weight-and-balance load sheet: the text built from the shared state `gs` plus a
 * `WBReportControls` of station rows, the in-place rounding of the four weights, and writing the
 * sheet to a file in `gs.ProgramFolder`. Each test first calls `TypicalLoading` to reset and fill
 * `gs`, then builds rows with `TypicalRows` or by hand, so no state carries over between tests.
 * The text tests find lines by their exact CR LF framing and column padding. The `WBReportFile`
 * fixture gives each test its own emptied folder to write into.
 */
#include "reports/wb_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/shared_state.h"
#include "app/text_file.h"
#include "reports/report_text.h"
#include "support/temp_folder.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Weights and CGs carry fractions chosen to test rounding: 34800.5 must round up to 34801,
// 26100.49 down to 26100, and CGs 25.25, 18.16 and 16.96 must print as 25.3, 18.2 and 17. The
// counts (2 seats, 1 area) are lower than the rows `TypicalRows` gives.
void TypicalLoading() {
  ResetSharedState();
  gs.TailNumber = "N482TX";
  gs.MRW = 42400;
  gs.MTOW = 42200;
  gs.MLW = 39300;
  gs.MZFW = 29700;
  gs.RampW = 35000.4;
  gs.WBTOW = 34800.5;
  gs.WBLDW = 31200;
  gs.WBZFW = 26100.49;
  gs.RampWcg = 25.25;
  gs.TOWcg = 25;
  gs.LDWcg = 24.04;
  gs.ZFWcg = -1.5;
  gs.RampWfwdLim = 18.1;
  gs.TOWfwdLim = 18.16;
  gs.LDWfwdLim = 17;
  gs.ZFWfwdLim = 16.96;
  gs.RampWaftLim = 31;
  gs.TOWaftLim = 31.04;
  gs.LDWaftLim = 32.5;
  gs.ZFWaftLim = 33;
  gs.NumSeats = 2;
  gs.NumBaggAreas = 1;
}

// One more seat and one more baggage row than `TypicalLoading` counts, marked 999, so a sheet that
// printed rows past the counts would show them.
WBReportControls TypicalRows() {
  WBReportControls c;
  c.seats = {{"Pilot", "180"}, {"Copilot (14 c)", "170"}, {"unused seat", "999"}};
  c.baggage = {{"Aft Baggage", "250"}, {"unused area", "999"}};
  c.fuel[0] = {"Initial Fuel", "9000"};
  c.fuel[1] = {"Taxi", "200"};
  c.fuel[2] = {"Trip", "3600"};
  return c;
}

TEST(WBReport, WritesTheWholeLoadSheet) {
  TypicalLoading();
  RoundWBReportWeights();
  const std::string expected =
      "Weight & Balance, For  N482TX   " + std::string(kReportNotice) +
      "\r\n"
      "\r\n"
      "Date: 12/14/26\r\n"
      "\r\n"
      "Origin: \r\n"
      "\r\n"
      "Destination: \r\n"
      "\r\n"
      "Date of Flight: \r\n"
      "\r\n"
      "PIC: \r\n"
      "\r\n"
      "SIC: \r\n"
      "\r\n"
      "Signature: \r\n"
      "          ______________________________\r\n"
      " \r\n"
      "\r\n"
      // Zones start at columns 1, 15, 29, 43, 57 and 71.
      "              (Weight)      (C.G.)     (Fwd. CG Lim.)            (Aft CG Lim.)\r\n"
      "Ramp           35000         25.3          18.1                        31 \r\n"
      "Takeoff        34801         25            18.2                        31 \r\n"
      "Landing        31200         24            17                          32.5 \r\n"
      "Zero-Fuel      26100        -1.5           17                          33 \r\n"
      " \r\n"
      "Seat Stations and Baggage Stations (lbs):\r\n"
      "    \r\n"
      "Pilot                       180\r\n"
      "Copilot (14 c)              170\r\n"
      "-----------------------------------\r\n"
      "Aft Baggage                 250\r\n"
      "    \r\n"
      "Initial Fuel  9000 lb\r\n"
      "Taxi                        200 lb\r\n"
      "Trip                        3600 lb\r\n"
      "    \r\n"
      "Structural Limits:    \r\n"
      "Max. Ramp Weight:            42400 lb\r\n"
      "Max. Takeoff Weight          42200 lb\r\n"
      "Max. Landing Weight:         39300 lb\r\n"
      "Max. Zero Fuel Weight        29700 lb\r\n";
  // The expected text only matches because `RoundWBReportWeights` ran first; without it the table
  // would show the unrounded weights.
  EXPECT_EQ(WBReportText(TypicalRows(), "12/14/26"), expected);
}

// Half up: 34800.5 becomes 34801 and 26100.49 becomes 26100.
TEST(WBReport, RoundsTheFourWeightsInPlaceHalfUp) {
  TypicalLoading();
  RoundWBReportWeights();
  EXPECT_EQ(gs.RampW, 35000);
  EXPECT_EQ(gs.WBTOW, 34801);
  EXPECT_EQ(gs.WBLDW, 31200);
  EXPECT_EQ(gs.WBZFW, 26100);
  // CGs and limits are rounded in the text only.
  EXPECT_EQ(gs.RampWcg, 25.25);
}

TEST(WBReport, WarningLinesWhenTheWarningLabelShows) {
  TypicalLoading();
  WBReportControls c = TypicalRows();
  // The warning goes between the blank line after the signature block and the table header, framed
  // by blank lines; with the flag off the header follows that blank line directly.
  c.warningVisible = true;
  EXPECT_NE(WBReportText(c, "d").find("\r\n \r\n\r\n- WARNING! MAX. WEIGHT AND/OR CG LIMITS "
                                      "EXCEEDED! -\r\n\r\n              (Weight)"),
            std::string::npos);
  c.warningVisible = false;
  EXPECT_NE(WBReportText(c, "d").find("\r\n \r\n\r\n              (Weight)"), std::string::npos);
}

// Without a run the shared weights are placeholders (the limits, CGs of 41 % MAC, or zeros):
// one line says so in place of the table, and the rest of the sheet stands as usual.
TEST(WBReport, WithoutARunTheTableGivesWayToOneLine) {
  TypicalLoading();
  // These mimic placeholder values: takeoff weight equal to MTOW, a CG of 41, and a zero ramp
  // weight.
  gs.WBTOW = gs.MTOW;
  gs.TOWcg = 41;
  gs.RampW = 0;
  WBReportControls c = TypicalRows();
  const std::string computed = WBReportText(c, "d");
  c.computed = false;
  const std::string sheet = WBReportText(c, "d");
  EXPECT_NE(sheet.find("\r\n \r\n\r\n" + std::string(kWBNotComputedLine) +
                       "\r\n \r\nSeat Stations and Baggage Stations (lbs):"),
            std::string::npos)
      << sheet;
  // No header and no placeholder row may leak into the sheet once `computed` is false.
  for (const char* placeholder : {"(Weight)", "Takeoff        42200", "Ramp           0 "})
    EXPECT_EQ(sheet.find(placeholder), std::string::npos) << placeholder;
  // Everything after the table is the same as on a computed sheet.
  const auto tail = [](const std::string& t) { return t.substr(t.find("Seat Stations")); };
  EXPECT_EQ(tail(sheet), tail(computed));
}

// One caption length to check; `name` becomes the test name and, through `PrintTo`, what gtest
// prints for the case.
struct StationCase {
  const char* name;
  const char* caption;
  int weightColumn;  // 1-based column of the weight text
  friend void PrintTo(const StationCase& c, std::ostream* os) { *os << c.name; }
};

class StationColumn : public ::testing::TestWithParam<StationCase> {};

// Only one seat is counted, so the first line after the section heading and its blank line is the
// caption under test.
TEST_P(StationColumn, CaptionLengthPlacesTheWeight) {
  TypicalLoading();
  gs.NumSeats = 1;
  WBReportControls c;
  c.seats = {{GetParam().caption, "W99"}};
  c.baggage = {{"B", "1"}};
  const std::string text = WBReportText(c, "d");
  const std::string after = "Seat Stations and Baggage Stations (lbs):\r\n    \r\n";
  const auto start = text.find(after) + after.size();
  const std::string line = text.substr(start, text.find("\r\n", start) - start);
  const std::string before = line.substr(0, line.find("W99"));
  int column = 1;
  // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) add no column, so "°" moves
  // the weight one column, not two.
  for (unsigned char b : before)
    if ((b & 0xC0) != 0x80) ++column;
  EXPECT_EQ(column, GetParam().weightColumn) << line;
}

// Captions up to 27 characters leave at least one space before column 29, so the weight lands
// there; 28 characters fill column 28 and push it to the next zone at 43.
INSTANTIATE_TEST_SUITE_P(
    Captions, StationColumn,
    ::testing::Values(StationCase{"Empty", "", 29}, StationCase{"Thirteen", "1234567890123", 29},
                      StationCase{"Fourteen", "12345678901234", 29},
                      StationCase{"TwentySeven", "123456789012345678901234567", 29},
                      StationCase{"TwentyEight", "1234567890123456789012345678", 43},
                      // A non-ASCII character counts as one column.
                      StationCase{"ThirteenWithDegreeSign", "123456789012\xC2\xB0", 29}),
    [](const auto& info) { return std::string(info.param.name); });

// With a single seat and area the dashed separator sits between the two rows, bounded by the blank
// lines.
TEST(WBReport, OneSeatOneBaggageArea) {
  TypicalLoading();
  gs.NumSeats = 1;
  gs.NumBaggAreas = 1;
  const std::string text = WBReportText(TypicalRows(), "d");
  EXPECT_NE(text.find("    \r\nPilot                       180\r\n"
                      "-----------------------------------\r\n"
                      "Aft Baggage                 250\r\n    \r\n"),
            std::string::npos);
}

// Counts above the rows there are fall back to the rows given: all three seats print, including
// the 999 row, and a baggage count of 0 leaves the separator followed directly by the blank line.
TEST(WBReport, StationCountBeyondTheRowsTakesTheRowsThereAre) {
  TypicalLoading();
  gs.NumSeats = 24;
  gs.NumBaggAreas = 0;
  WBReportControls c = TypicalRows();
  const std::string text = WBReportText(c, "d");
  EXPECT_NE(text.find("unused seat                 999\r\n-----"), std::string::npos);
  EXPECT_NE(text.find("-----------------------------------\r\n    \r\n"), std::string::npos);
}

// `ZoneStep` pads to the next 14-column zone, so from an empty line it adds 14 spaces, and after
// 14 characters of text it adds 14 more to reach column 29.
TEST(ZoneLineLayout, ZoneStepsAndNumbers) {
  EXPECT_EQ(ZoneLine().ZoneStep().str(), std::string(14, ' '));
  EXPECT_EQ(ZoneLine().ZoneStep().ZoneStep().Text("x").str(), std::string(28, ' ') + "x");
  EXPECT_EQ(ZoneLine().Text(std::string(14, 'a')).ZoneStep().Text("x").str(),
            std::string(14, 'a') + std::string(14, ' ') + "x");
  // `Number` puts a space before a value that is not negative, where a minus sign would go, and a
  // space after every value.
  EXPECT_EQ(ZoneLine().Number(35000).str(), " 35000 ");
  EXPECT_EQ(ZoneLine().Number(-2.5).str(), "-2.5 ");
  EXPECT_EQ(ZoneLine().Number(0).str(), " 0 ");
}

class WBReportFile : public ::testing::Test {
 protected:
  void SetUp() override {
    TypicalLoading();
    folder_ = tarvex::testing::TestFolder(
        "tarvex_wbreport_" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears anything left in this test's folder so each run starts from an empty folder.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    gs.ProgramFolder = folder_.string();
  }
  void TearDown() override {
    // Gives write rights back first, because the read-only test removes them and `remove_all`
    // could not delete the folder without them.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(WBReportFile, WritesTempoTextAndReadsItBack) {
  // An older, longer file already there shows the write replaces it whole instead of overwriting
  // only its start.
  std::ofstream(folder_ / kWBReportFileName) << "an older report that is longer than this one";
  WBReportControls c = TypicalRows();
  // "º" in UTF-8 (C2 BA) must come out as the single Windows-1252 byte BA in the file.
  c.seats[0].caption = "Pilot \xC2\xBA";
  std::string text;
  std::string error;
  ASSERT_TRUE(WriteWBReport(c, "12/14/26", &text, &error)) << error;
  EXPECT_EQ(gs.RampW, 35000);
  EXPECT_EQ(text, WBReportText(c, "12/14/26"));
  std::ifstream in(folder_ / kWBReportFileName, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // Windows-1252 with CR LF line ends, replaced whole.
  EXPECT_EQ(bytes.str(), Utf8ToWindows1252(text));
  EXPECT_NE(bytes.str().find("Pilot \xBA"), std::string::npos);
}

// The sheet the report window compares with the one it shows is the sheet the report writes,
// rounded weights and all, yet asking for it leaves the weights in memory as they are.
TEST_F(WBReportFile, TheSheetToCompareIsTheOneWrittenAndRoundsNothingInMemory) {
  // Asked for before any write, so the weights in `gs` still have their fractions when checked.
  const std::string sheet = WBReportSheet(TypicalRows(), "12/14/26");
  EXPECT_EQ(gs.RampW, 35000.4);
  EXPECT_EQ(gs.WBTOW, 34800.5);
  std::string text;
  std::string error;
  ASSERT_TRUE(WriteWBReport(TypicalRows(), "12/14/26", &text, &error)) << error;
  EXPECT_EQ(sheet, text);
  EXPECT_EQ(gs.RampW, 35000);
}

TEST_F(WBReportFile, ReadOnlyFolderStillGivesTheSheetAndNamesTheFile) {
  // Owner may read and list the folder but not create files in it.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  // If a file can still be created here (for example under the superuser), the failure can't be
  // provoked, so the test is skipped.
  if (std::ofstream(folder_ / "probe").good())
    GTEST_SKIP() << "running with rights that ignore the folder's permissions";
  std::string text;
  std::string error;
  EXPECT_FALSE(WriteWBReport(TypicalRows(), "d", &text, &error));
  // Even when the write fails, the caller still gets the full sheet text and an error that names
  // the report file.
  EXPECT_EQ(text, WBReportText(TypicalRows(), "d"));
  EXPECT_NE(error.find(kWBReportFileName), std::string::npos) << error;
}

}  // namespace
}  // namespace tarvex
