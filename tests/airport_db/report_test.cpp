// The airport report, the runway-end list and the hand-over of a runway end.
#include <gtest/gtest.h>

#include "airport_db/airport_records.h"
#include "airport_db/airport_report.h"
#include "airport_test_data.h"

namespace tarvex::testing {
namespace {

constexpr int kOffset = 17;

class Report : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAirportDbState();
    adb.DataCodeOffset = kOffset;
  }
  // Writes both data files coded with kOffset, searches, then builds the report from the global
  // adb. A failed search is recorded with its error, and the report is still built from whatever
  // adb then holds.
  std::string Search(const std::vector<std::string>& airports,
                     const std::vector<std::string>& runways, const std::string& ident) {
    WriteBytes(folder_.path() / kAirportDataFileName, CodedFile(airports, kOffset));
    WriteBytes(folder_.path() / kRunwayDataFileName, CodedFile(runways, kOffset));
    std::string error;
    EXPECT_TRUE(SearchAirport(folder_.str(), ident, &error)) << error;
    return BuildAirportReport();
  }
  // Each test gets its own folder, named after the test, so tests never read each other's files.
  TempFolder folder_{std::string("report_") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// Worked numbers: the heading 152 is the true 162 less the 10E variation. The slope is (7863 −
// 7780) / 8006 ≈ 1.04 %, Down from end 15 and Up from end 33. TORA, TODA and ASDA are set only for
// end 15, so end 33 prints no such lines. The traffic-pattern and NOTAM lines appear because
// fields 15 to 17 are filled; "Y" prints as "Yes".
TEST_F(Report, OneRunwayAirportInFull) {
  std::vector<std::string> a = AirportFields("1", "XAL", "ALDERBROOK REGIONAL");
  a[15] = "8820";
  a[16] = "XAL";
  a[17] = "Y";
  a[21] = "122";
  a[22] = "118.85";
  std::vector<std::string> r = RunwayFields("1", "8006", "15", "162", "7863", "33", "342", "7780");
  r[19] = "8006";
  r[20] = "8006";
  r[21] = "7900";
  const std::string report = Search({Record(a)}, {Record(r)}, "XAL");
  const std::string expected =
      " Airport Location:  (XAL)     ALDERBROOK REGIONAL\r\n"
      " Effective Date:    01/15/2026\r\n"
      " City, State:       TESTVILLE, NV\r\n"
      "\r\n"
      " Airp. Elevation:   7820 ft\r\n"
      " Mag. Variation:    10E (2020)\r\n"
      " Airp. Latitude, (Lat. sec.):    39-13-25.1000N,  (141205.1000N)\r\n"
      " Airp. Longitude, (Long. sec.):  106-52-09.4000W, (384729.4000W)\r\n"
      " Traffic Pattern Altitude:       8820 ft\r\n"
      "\r\n"
      " --1 Runway-- \r\n"
      "\r\n"
      " Fuel Available:    100LL, Jet A\r\n"
      " Bottled Oxygen Type: NONE\r\n"
      " Bulk Oxygen Type:    HIGH\r\n"
      "\r\n"
      " NOTAM Service:     Yes\r\n"
      " NOTAM Facility ID: XAL\r\n"
      " UNICOM Frequency:  122.00\r\n"
      " CTAF Frequency:    118.85\r\n" +
      std::string(70, '-') + "\r\n" +
      "Runway \u00BB\u00BB\u00BB\u00BB\u00BB\u00BB\u00BB\u00BB\u00BB\u00BB\u00BB\u00BB 15/33 "
      "\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB\u00AB\r\n"
      "       Length: 8006\r\n"
      "       Width:  100\r\n"
      "    Surface  Type(Condition): ASPHALT(Good) \r\n"
      "\r\n"
      "     Runway 15\r\n"
      "        Magn./True Heading:  152 / 162\r\n"
      "        Runway Slope: -1.04 % (Down)\r\n"
      "            TORA:  8006\r\n"
      "            TODA:  8006\r\n"
      "            ASDA:  7900\r\n"
      "\r\n"
      "     Runway 33\r\n"
      "        Magn./True Heading:  332 / 342\r\n"
      "        Runway Slope: 1.04 % (Up)\r\n";
  EXPECT_EQ(report, expected);
}

// With more than one runway, the count line is plural and indented by three spaces after a blank
// line. With one runway, it has a single space.
TEST_F(Report, ThreeRunwaysUsePluralCountLine) {
  const std::string key = "9";
  const std::string report =
      Search({Record(AirportFields(key, "XHL", "HOLLOW"))},
             {Record(RunwayFields(key, "10000", "09", "81", "1413", "27", "261", "1428")),
              Record(RunwayFields(key, "5000", "03", "20", "1421", "21", "200", "1413")),
              Record(RunwayFields(key, "4000", "14", "", "", "32", "", ""))},
             "XHL");
  EXPECT_NE(report.find("\r\n\r\n   --3 Runways-- \r\n"), std::string::npos) << report;
  // Runway 3's ends are entries 5 and 6; its empty heading fields leave the 9999 mark instead of
  // 0.
  EXPECT_EQ(adb.RwyEndMagHdg[5], 9999);  // runway 3 has no headings: no heading lines
  EXPECT_EQ(report.find("Magn./True Heading:  0 /"), std::string::npos);
  // With both elevations empty, the slope line is printed with nothing after its label.
  EXPECT_NE(report.find("     Runway 14\r\n        Runway Slope: \r\n"), std::string::npos);
}

// With no runway lines, "No Runway Information" follows the longitude line directly. Empty
// optional airport fields drop their lines altogether.
TEST_F(Report, AirportWithoutRunwaysAndWithoutOptionalLines) {
  std::vector<std::string> a = AirportFields("5", "XKM", "KESTREL");
  a[21] = "122.8";
  const std::string report = Search({Record(a)}, {}, "XKM");
  EXPECT_NE(report.find("(384729.4000W)\r\n No Runway Information\r\n\r\n Fuel"), std::string::npos)
      << report;
  EXPECT_EQ(report.find("Traffic Pattern"), std::string::npos);
  EXPECT_EQ(report.find("NOTAM"), std::string::npos);
  // The UNICOM value "122.8" is printed as given; in the first test, "122" was printed as
  // "122.00".
  EXPECT_NE(report.find(" UNICOM Frequency:  122.8\r\n"), std::string::npos);
  EXPECT_EQ(report.find("CTAF"), std::string::npos);
  EXPECT_TRUE(RunwayEndList().empty());
}

// Only ten runways are kept. The count line says 10 whatever the file holds, and a "Not Shown"
// line counts the rest: 11 gives "1 more runway", 13 gives "3 more runways".
TEST_F(Report, RunwaysBeyondTheTenthAreSaidToBeLeftOut) {
  struct Case {
    int runways;
    const char* line;  // the line expected under the count line, or "" for none
  };
  for (const Case& c : {Case{10, ""}, Case{11, " Not Shown:         1 more runway of this airport"},
                        Case{13, " Not Shown:         3 more runways of this airport"}}) {
    std::vector<std::string> runways;
    for (int i = 1; i <= c.runways; ++i)
      runways.push_back(
          Record(RunwayFields("1", "5000", std::to_string(i), "90", "10", "R", "270", "10")));
    const std::string report = Search({Record(AirportFields("1", "XAL", "A"))}, runways, "XAL");
    const std::size_t count = report.find("   --10 Runways-- \r\n");
    ASSERT_NE(count, std::string::npos) << report;
    // 20 is the length of "   --10 Runways-- \r\n", so next is the whole line after the count
    // line.
    const std::string next =
        report.substr(count + 20, report.find("\r\n", count + 20) - count - 20);
    if (*c.line == '\0') {
      EXPECT_EQ(next, "") << c.runways;
      EXPECT_EQ(report.find("Not Shown"), std::string::npos);
    } else {
      EXPECT_EQ(next, std::string(c.line) + " (10 runways at most are listed)") << c.runways;
    }
    // The ten listed are the first ten of the runway file.
    EXPECT_NE(report.find(" 10/R "), std::string::npos);
    EXPECT_EQ(report.find(" 11/R "), std::string::npos);
  }
}

// For an ident that is not in the file, the whole report is just the not-found text.
TEST_F(Report, AirportNotFound) {
  EXPECT_EQ(Search({Record(AirportFields("1", "XAL", "A"))}, {}, "XZZ"), kAirportNotFoundText);
}

TEST_F(Report, RunwayEndsHandOverTheirOwnData) {
  Search({Record(AirportFields("1", "XAL", "ALDERBROOK"))},
         {Record(RunwayFields("1", "10000", "15", "162", "7800", "33", "342", "7900")),
          Record(RunwayFields("1", "4500", "11", "", "7800", "29", "282", "7800"))},
         "XAL");
  // The ends are listed runway by runway, base end first and then reciprocal, so entries are
  // numbered from 1.
  EXPECT_EQ(RunwayEndList(), (std::vector<std::string>{"15", "33", "11", "29"}));
  // The second entry is the reciprocal end of runway 1.
  const RunwayEndHandover second = DoThisRunway(2);
  // The slope of end 33 is "-1": from 7900 ft at end 33 down to 7800 ft at end 15 over 10000 ft is
  // −1 %.
  EXPECT_EQ(second.FieldElevation, "7820");
  EXPECT_EQ(second.RunwayHeading, "332");
  EXPECT_EQ(second.RunwayLength, "10000");
  EXPECT_EQ(second.RunwaySlope, "-1");
  EXPECT_EQ(second.AirportInfo, "XAL - ALDERBROOK");
  // The third is the base end of runway 2: unknown heading, flat.
  const RunwayEndHandover third = DoThisRunway(3);
  // The empty true heading of end 11 becomes 9999, and equal elevations of 7800 ft give a slope of
  // 0.
  EXPECT_EQ(third.RunwayHeading, "9999");
  EXPECT_EQ(third.RunwayLength, "4500");
  EXPECT_EQ(third.RunwaySlope, "0");
  // Only four ends exist, so asking for entry 5 returns an empty hand-over.
  EXPECT_EQ(DoThisRunway(5).AirportInfo, "");  // beyond the list: nothing
}

TEST(ShippedData, EveryAirportReportsWithItsRunways) {
  ResetAirportDbState();
  // The data shipped with the sources is read, and each of the twelve idents must be found with at
  // least one runway.
  const std::string folder = std::string(TARVEX_SOURCE_DIR) + "/data";
  for (const char* ident :
       {"XAL", "XBW", "XCF", "XDM", "XEH", "XFG", "XGP", "XHL", "XIR", "XJC", "XKM", "XLV"}) {
    std::string error;
    ASSERT_TRUE(SearchAirport(folder, ident, &error)) << error;
    EXPECT_EQ(adb.AirportNotFound, kFalse) << ident;
    EXPECT_GE(adb.RwyCount, 1) << ident;
    EXPECT_NE(BuildAirportReport().find(std::string("(") + ident + ")"), std::string::npos);
  }
  // A null error pointer is accepted here. The count of 2 shows that the runway file's final line
  // is not dropped.
  ASSERT_TRUE(SearchAirport(folder, "XAL", nullptr));
  EXPECT_EQ(adb.RwyCount, 2);  // its second runway is the runway file's last line
}

}  // namespace
}  // namespace tarvex::testing
