/*
 * Exercises the takeoff and landing report text builders against shared state set up as each
 * window leaves it after Go. Helpers fill `gs` with a typical takeoff case, then lay a landing
 * case over it, and build the option controls each report reads. Each test changes a few fields,
 * then compares the whole text or searches it for exact lines, so the padding, line breaks and
 * order of what the reports write are all pinned. Each report prints the entries saved at its own
 * window's Go, not the live shared entries. The condition lines are checked through their list
 * lookups, the report choice through the active screen, and the ordinal sign through the
 * conversion to Windows-1252.
 */
#include "reports/report_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shared_state.h"
#include "app/text_file.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// The ordinal sign in UTF-8, as report texts hold it. It is kept apart from the literals it joins,
// because a hex escape followed directly by a letter that is also a hex digit would read as one
// longer escape.
const std::string kOrdinal = "\xC2\xBA";

// A takeoff case as the takeoff window leaves it after Go.
void TypicalTakeoff() {
  // The reset comes first, so that only the fields set here and in each test differ from one test
  // to the next.
  ResetSharedState();
  gs.TailNumber = "N482TX";
  gs.AircraftType = "Tarvex";
  gs.ActiveScreen = "Takeoff";
  gs.FieldElevEntry = 1200;
  gs.RwyHeadingEntry[1] = 90;
  gs.RwyLengthEntry[1] = 7000;
  gs.RwySlopeEntry[1] = -0.5;
  gs.Altimeter = 29.92;
  gs.TempEntry[1] = 25;
  gs.WindDirEntry[1] = 120;
  gs.WindSpeedEntry[1] = 10;
  // EntriesOfLastGo snapshots the entry fields set above. The takeoff report prints this snapshot,
  // so entry fields changed after this line do not reach its text (see
  // EachOpensWithTheEntriesOfItsOwnWindowsGo).
  gs.TOreportEntries = EntriesOfLastGo();
  // Both result texts are stored with CRLF line ends, as the window shows them. The report copies
  // them after "Output:" and joins them with one more CRLF.
  gs.TOoutputTextA = "TAKEOFF, For  N482TX\r\n\r\nTakeoff Weight.... 38500";
  gs.TOoutputTextB = "V1.... 121\r\nVR.... 125";
}

// Set as the takeoff window's option buttons would be: one flap choice, one anti-ice choice, one
// reverser choice, and the warning label that the report frames between dashes.
TakeoffReportControls TakeoffOptions() {
  TakeoffReportControls c;
  c.flaps10 = true;
  c.antiIceOff = true;
  c.withTR = true;
  c.labelWarning = "Weight Not Limited!";
  return c;
}

// The whole text is compared, so every padding space counts. Heading, temperature and both wind
// lines take two spaces before their values, while elevation, length, slope and altimeter take
// one. The order is: the heading with tail number and type, kReportNotice, the entries, the option
// lines, the condition line, the framed warning between blank lines, then "Output:" and the
// results.
TEST(TakeoffReport, WritesEveryLineOfADryFlaps10Case) {
  TypicalTakeoff();
  const std::string expected = "TAKEOFF, For  N482TX   Tarvex\r\n" + std::string(kReportNotice) +
                               "\r\n" +
                               "\r\n"
                               "Field Elevation...... 1200 ft\r\n"
                               "Runway Heading.......  90 Deg\r\n"
                               "Runway Length........ 7000 ft\r\n"
                               "Runway Slope......... -0.5 %\r\n"
                               "Altimeter Setting.... 29.92\r\n"
                               "Temperature..........  25 " +
                               kOrdinal +
                               "C\r\n"
                               "Wind Direction.......  120 Deg\r\n"
                               "Wind Speed...........  10 Kts\r\n"
                               "Flaps 10 Deg.\r\n"
                               "Anti-Ice Off\r\n"
                               "With TR\r\n"
                               "Runway Condition: Dry\r\n"
                               "\r\n"
                               "--- Weight Not Limited! ----\r\n"
                               "\r\n"
                               "Output:\r\n"
                               "TAKEOFF, For  N482TX\r\n\r\nTakeoff Weight.... 38500\r\n"
                               "V1.... 121\r\nVR.... 125";
  EXPECT_EQ(TakeoffReportText(TakeoffOptions()), expected);
}

// ObstacleSIDMode picks the extra entry lines: 1 adds the required SID gradient and altitude, 2
// adds obstacle height and distance, and 0 adds neither. SIDgradUnit 1 writes the gradient in %,
// and 0 writes it in ft/Nm.
TEST(TakeoffReport, SidObstacleTurnAndOptionLines) {
  TypicalTakeoff();
  gs.ObstacleSIDMode = 1;
  gs.SIDgradUnit = 1;
  gs.SIDGradient = 3.3;
  gs.SIDAltitude = 3000;
  gs.TurnBankAngle = 10;
  // Index 7 of the takeoff list is dry snow in its deeper depth band. Flaps 20, anti-ice on and no
  // TR replace the option lines of the typical case. Takeoff writes "NO TR" in capitals, where the
  // landing report writes "No TR".
  gs.TORwyCondition = 7;
  TakeoffReportControls c;
  c.flaps20 = true;
  c.antiIceOn = true;
  c.noTR = true;
  const std::string sid = TakeoffReportText(c);
  EXPECT_NE(sid.find("Wind Speed...........  10 Kts\r\n"
                     "Required SID Grd..... 3.3 %\r\n"
                     "SID Altitude......... 3000 ft\r\n"
                     "Flaps 20 Deg.\r\n"
                     "Anti-Ice On\r\n"
                     "NO TR\r\n"
                     "Runway Condition: Dry Snow (6.3-12.7 mm),(0.25-0.5 in)\r\n"
                     "Account For Gradient Loss In Turn, Bank Angle: 10" +
                     kOrdinal +
                     "\r\n"
                     "\r\n--- "),
            std::string::npos)
      << sid;

  gs.SIDgradUnit = 0;
  EXPECT_NE(TakeoffReportText(c).find("Required SID Grd..... 3.3 ft/Nm\r\n"), std::string::npos);

  gs.ObstacleSIDMode = 2;
  gs.ObstacleHeight = 450;
  gs.ObstacleDist = 12000;
  // A bank angle of 0 in obstacle mode leaves the turn line out, along with every SID line.
  gs.TurnBankAngle = 0;
  const std::string obstacle = TakeoffReportText(c);
  EXPECT_NE(obstacle.find("Obstacle True Height. 450 ft\r\nObstacle Distance.... 12000 ft\r\n"),
            std::string::npos);
  EXPECT_EQ(obstacle.find("SID"), std::string::npos);
  EXPECT_EQ(obstacle.find("Bank Angle"), std::string::npos);

  gs.ObstacleSIDMode = 0;
  const std::string neither = TakeoffReportText(c);
  EXPECT_EQ(neither.find("Obstacle"), std::string::npos);
  EXPECT_EQ(neither.find("SID"), std::string::npos);
}

// An empty warning label still keeps its frame, "---" and "----" with two spaces between them. The
// off-chart result texts are copied unchanged.
TEST(TakeoffReport, EmptyWarningAndOffChartResultAsStored) {
  TypicalTakeoff();
  gs.TOoutputTextA = "Off the Takeoff Chart!";
  gs.TOoutputTextB = "    No Data!";
  TakeoffReportControls c = TakeoffOptions();
  c.labelWarning.clear();
  const std::string text = TakeoffReportText(c);
  EXPECT_NE(text.find("\r\n---  ----\r\n\r\nOutput:\r\nOff the Takeoff Chart!\r\n    No Data!"),
            std::string::npos);
  // Ends with the second result text, no line break after it.
  EXPECT_EQ(text.substr(text.size() - 12), "    No Data!");
}

// Each row names one lookup: takeoff selects TakeoffRunwayConditionLine and false selects
// LandingRunwayConditionLine; line is the exact text expected back.
struct ConditionCase {
  const char* name;
  bool takeoff;
  int condition;
  const char* line;  // empty: no condition line
  friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }
};

class RunwayConditionLine : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(RunwayConditionLine, ByListIndex) {
  const ConditionCase& c = GetParam();
  EXPECT_EQ(
      c.takeoff ? TakeoffRunwayConditionLine(c.condition) : LandingRunwayConditionLine(c.condition),
      c.line);
}

// The two lists differ. The takeoff list splits contaminants by depth band (2 is shallow standing
// water or slush, 5 is wet snow, 9 is ice), while the landing list names them alone (3 slush, 6
// compacted snow, 7 ice). An index past either list, 10 for takeoff or 8 for landing, gives an
// empty string, and so does the negative takeoff index.
INSTANTIATE_TEST_SUITE_P(
    Lists, RunwayConditionLine,
    ::testing::Values(
        ConditionCase{"TakeoffWet", true, 1, "Runway Condition: Wet"},
        ConditionCase{"TakeoffShallowWater", true, 2,
                      "Runway Condition: Standing Water Or Slush (2.5-6.3 mm),(0.1-0.25 in)"},
        ConditionCase{"TakeoffDeepWetSnow", true, 5,
                      "Runway Condition: Wet Snow (6.3-9.5 mm),(0.25-0.35 in)"},
        ConditionCase{"TakeoffIce", true, 9, "Runway Condition: Ice"},
        ConditionCase{"TakeoffBeyondList", true, 10, ""},
        ConditionCase{"TakeoffNegative", true, -1, ""},
        ConditionCase{"LandingSlush", false, 3, "Runway Condition: Slush"},
        ConditionCase{"LandingCompactedSnow", false, 6, "Runway Condition: Compacted Snow"},
        ConditionCase{"LandingIce", false, 7, "Runway Condition: Ice"},
        ConditionCase{"LandingBeyondList", false, 8, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds on the typical takeoff, so the entry values match the takeoff's. DataReady 1 is what lets
// ReportScreenInUse choose the landing report (see ReportScreenChoice).
void TypicalLanding() {
  TypicalTakeoff();
  gs.ActiveScreen = "Landing";
  gs.DataReady = 1;
  gs.UnitSystem = "US";
  gs.LDreportEntries = EntriesOfLastGo();
  gs.LDoutputTextA = "LANDING - 1, For  N482TX\r\n\r\nLanding Weight.... 36000";
  gs.LDoutputTextB = "Vref.... 118";
}

LandingReportControls LandingOptions() {
  LandingReportControls c;
  c.antiIceOff = true;
  c.noTR = true;
  c.labelWarning = "Weight Not Limited!";
  return c;
}

// Differences from the takeoff text: there is no flap line, the reverser line reads "No TR", slush
// adds its depth in inches for US units, a nonzero Vref increment gets its own line, and no blank
// line separates the warning frame from "Output:". The heading reads "Landing - 1" even though the
// stored result says "LANDING - 1".
TEST(LandingReport, WritesEveryLineOfAContaminatedCase) {
  TypicalLanding();
  gs.LDRwyCondition = 3;
  gs.LDcontamDepth = 0.25;
  gs.VrefIncrement = 10;
  const std::string expected = "Landing - 1, For  N482TX   Tarvex\r\n" +
                               std::string(kReportNotice) + "\r\n" +
                               "\r\n"
                               "Field Elevation...... 1200 ft\r\n"
                               "Runway Heading.......  90 Deg\r\n"
                               "Runway Length........ 7000 ft\r\n"
                               "Runway Slope......... -0.5 %\r\n"
                               "Altimeter Setting.... 29.92\r\n"
                               "Temperature..........  25 " +
                               kOrdinal +
                               "C\r\n"
                               "Wind Direction.......  120 Deg\r\n"
                               "Wind Speed...........  10 Kts\r\n"
                               "Anti-Ice Off\r\n"
                               "No TR\r\n"
                               "Runway Condition: Slush\r\n"
                               "Contaminant Depth: 0.25 inches\r\n"
                               "Vref Increment Used: Vref + 10 kt\r\n"
                               "\r\n"
                               "--- Weight Not Limited! ----\r\n"
                               "Output:\r\n"
                               "LANDING - 1, For  N482TX\r\n\r\nLanding Weight.... 36000\r\n"
                               "Vref.... 118";
  EXPECT_EQ(LandingReportText(LandingOptions()), expected);
}

// The takeoff list's condition (standing water, left in `RwyCondition` by the settings
// reader) never shows on a landing report: the landing's own dry runway does, without a depth.
TEST(LandingReport, NamesTheLandingsOwnConditionNotTheTakeoffs) {
  TypicalLanding();
  // Both takeoff-side fields hold standing water, so a report that read either of them would show
  // it.
  gs.RwyCondition = gs.TORwyCondition = 2;
  gs.LDRwyCondition = 0;
  gs.LDcontamDepth = 0;
  const std::string dry = LandingReportText(LandingOptions());
  EXPECT_NE(dry.find("Runway Condition: Dry\r\n\r\n--- "), std::string::npos) << dry;
  EXPECT_EQ(dry.find("Standing Water"), std::string::npos) << dry;
  EXPECT_EQ(dry.find("Contaminant Depth"), std::string::npos) << dry;
  // And the other way round: a slush landing after a dry takeoff choice keeps its depth.
  gs.RwyCondition = gs.TORwyCondition = 0;
  gs.LDRwyCondition = 3;
  gs.LDcontamDepth = 0.3;
  const std::string slush = LandingReportText(LandingOptions());
  EXPECT_NE(slush.find("Runway Condition: Slush\r\nContaminant Depth: 0.3 inches\r\n"),
            std::string::npos)
      << slush;
}

// The entry values are shared: a landing Go overwrites the takeoff's. Each report opens with
// the entries of its own window's last Go, beside that Go's results (a takeoff report taken
// after a landing Go never prints the landing's elevation and altimeter above the takeoff's
// pressure altitude).
TEST(Reports, EachOpensWithTheEntriesOfItsOwnWindowsGo) {
  TypicalTakeoff();
  // The takeoff Go is taken at 500 ft. The landing's entries then change elevation, altimeter,
  // heading and wind speed before the landing snapshot is taken.
  gs.FieldElevEntry = 500;
  gs.TOreportEntries = EntriesOfLastGo();  // the takeoff Go
  gs.FieldElevEntry = 1200;
  gs.Altimeter = 29.88;
  gs.RwyHeadingEntry[1] = 270;
  gs.WindSpeedEntry[1] = 4;
  gs.LDreportEntries = EntriesOfLastGo();  // the landing Go after it
  // Set as after a landing Go, the state in which a landing report can be chosen.
  gs.DataReady = 1;

  const std::string takeoff = TakeoffReportText(TakeoffOptions());
  for (const char* line : {"Field Elevation...... 500 ft\r\n", "Runway Heading.......  90 Deg\r\n",
                           "Altimeter Setting.... 29.92\r\n", "Wind Speed...........  10 Kts\r\n"})
    EXPECT_NE(takeoff.find(line), std::string::npos) << line << takeoff;
  const std::string landing = LandingReportText(LandingOptions());
  for (const char* line :
       {"Field Elevation...... 1200 ft\r\n", "Runway Heading.......  270 Deg\r\n",
        "Altimeter Setting.... 29.88\r\n", "Wind Speed...........  4 Kts\r\n"})
    EXPECT_NE(landing.find(line), std::string::npos) << line << landing;
  // The shared values stay those of the last Go for whatever else reads them.
  EXPECT_EQ(gs.FieldElevEntry, 1200);
  EXPECT_EQ(gs.Altimeter, 29.88);
}

// present lists substrings the landing text must hold; absent lists substrings it must not.
struct DepthCase {
  const char* name;
  int condition;
  const char* unitSystem;
  int vrefIncrement;
  std::vector<std::string> present;
  std::vector<std::string> absent;
  friend void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }
};

class LandingConditionLines : public ::testing::TestWithParam<DepthCase> {};

TEST_P(LandingConditionLines, DepthAndVrefLinesOnlyWhereTheyApply) {
  const DepthCase& c = GetParam();
  TypicalLanding();
  gs.LDRwyCondition = static_cast<Int16>(c.condition);
  gs.UnitSystem = c.unitSystem;
  // Every case uses the same depth of 6. Whether it prints, and with which unit word, depends only
  // on the condition and UnitSystem.
  gs.LDcontamDepth = 6;
  gs.VrefIncrement = static_cast<Int16>(c.vrefIncrement);
  const std::string text = LandingReportText(LandingOptions());
  for (const std::string& s : c.present) EXPECT_NE(text.find(s), std::string::npos) << s;
  for (const std::string& s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << s;
}

// The depth line comes with dry snow (5) and standing water (2), but not with compacted snow (6)
// or wet (1). EU units print the stored 6 as "6 mm" with no conversion. A Vref increment of 0
// writes no Vref line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LandingConditionLines,
    ::testing::Values(
        DepthCase{"DrySnowHasDepth",
                  5,
                  "US",
                  0,
                  {"Runway Condition: Dry Snow\r\nContaminant Depth: 6 inches\r\n"},
                  {"Vref Increment"}},
        DepthCase{"CompactedSnowHasNoDepth",
                  6,
                  "US",
                  5,
                  {"Runway Condition: Compacted Snow\r\nVref Increment Used: Vref + 5 kt\r\n"},
                  {"Contaminant Depth"}},
        DepthCase{"StandingWaterInMillimetres",
                  2,
                  "EU",
                  20,
                  {"Contaminant Depth: 6 mm\r\n", "Vref Increment Used: Vref + 20 kt\r\n"},
                  {"inches"}},
        DepthCase{"WetHasNoDepth",
                  1,
                  "US",
                  0,
                  {"Runway Condition: Wet\r\n\r\n--- "},
                  {"Contaminant Depth"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
  const char* name;
  const char* activeScreen;
  int dataReady;
  ReportScreen expected;
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class ReportScreenChoice : public tarvex::testing::SharedStateTestWithParam<ScreenCase> {};

TEST_P(ReportScreenChoice, FollowsTheActiveScreen) {
  gs.ActiveScreen = GetParam().activeScreen;
  gs.DataReady = static_cast<Int16>(GetParam().dataReady);
  EXPECT_EQ(ReportScreenInUse(), GetParam().expected);
}

// ActiveScreen must match exactly. "Takeoff" and "WB" choose their reports even with DataReady 0,
// "Landing" needs DataReady 1, and a lower-case or empty name chooses none.
INSTANTIATE_TEST_SUITE_P(
    Screens, ReportScreenChoice,
    ::testing::Values(ScreenCase{"Takeoff", "Takeoff", 0, ReportScreen::Takeoff},
                      ScreenCase{"LandingBeforeSettingsWritten", "Landing", 0, ReportScreen::None},
                      ScreenCase{"Landing", "Landing", 1, ReportScreen::Landing},
                      ScreenCase{"WeightBalance", "WB", 0, ReportScreen::WeightBalance},
                      ScreenCase{"CaseMatters", "takeoff", 1, ReportScreen::None},
                      ScreenCase{"Empty", "", 1, ReportScreen::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The report text is UTF-8. Utf8ToWindows1252 must turn the two-byte ordinal into the single byte
// 0xBA, code 186, which is what the saved file holds.
TEST(TakeoffReport, OrdinalSignIsCode186InTheFile) {
  TypicalTakeoff();
  const std::string bytes = Utf8ToWindows1252(TakeoffReportText(TakeoffOptions()));
  // The literal is split after the escape because a hex escape takes every hex digit that follows
  // it, and C is a hex digit.
  EXPECT_NE(bytes.find("25 \xBA"
                       "C"),
            std::string::npos);
}

}  // namespace
}  // namespace tarvex
