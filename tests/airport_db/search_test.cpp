// The coded data files and the search by airport identifier.
#include <gtest/gtest.h>

#include "airport_db/airport_records.h"
#include "airport_test_data.h"

namespace tarvex::testing {
namespace {

constexpr int kOffset = 17;

class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAirportDbState();
    adb.DataCodeOffset = kOffset;
  }
  void WriteFiles(const std::vector<std::string>& airports, const std::vector<std::string>& runways,
                  bool finalLineEnd = true) {
    WriteBytes(folder_.path() / kAirportDataFileName, CodedFile(airports, kOffset, finalLineEnd));
    WriteBytes(folder_.path() / kRunwayDataFileName, CodedFile(runways, kOffset, finalLineEnd));
  }
  bool Find(const std::string& text) {
    std::string error;
    const bool ok = SearchAirport(folder_.str(), text, &error);
    EXPECT_TRUE(ok) << error;
    return adb.AirportNotFound == kFalse;
  }
  TempFolder folder_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST(Coding, EachCharacterIsRaisedByTheOffsetAndDecodesBack) {
  std::string coded;
  ASSERT_TRUE(EncodeText("XAL,7820,", 17, &coded));
  EXPECT_EQ(coded, "iR]=HICA=");
  for (std::size_t i = 0; i < coded.size(); ++i)
    EXPECT_EQ(DecodeChar(static_cast<unsigned char>(coded[i]), 17), "XAL,7820,"[i]);
  // A character whose code would leave the byte range cannot be coded.
  EXPECT_FALSE(EncodeText("\xF5", 17, &coded));
}

TEST_F(Search, FindsTheAirportOnTheLastLineAndItsScatteredRunwaysInFileOrder) {
  WriteFiles(
      {Record(AirportFields("1", "AAA", "FIRST")), Record(AirportFields("2", "XAL", "LAST"))},
      {Record(RunwayFields("2", "8000", "15", "162", "7863", "33", "342", "7780")),
       Record(RunwayFields("1", "5000", "09", "90", "100", "27", "270", "100")),
       Record(RunwayFields("2", "4500", "11", "102", "7800", "29", "282", "7812")),
       Record(RunwayFields("2", "3000", "04", "40", "7800", "22", "220", "7800"))},
      /*finalLineEnd=*/false);
  ASSERT_TRUE(Find("XAL"));
  EXPECT_EQ(adb.AirportRec[8], "LAST");
  EXPECT_EQ(adb.RwyCount, 3);
  EXPECT_EQ(adb.NoRunwayFound, kFalse);
  EXPECT_EQ(adb.RwyRec[1][5], "15");
  EXPECT_EQ(adb.RwyRec[2][5], "11");
  EXPECT_EQ(adb.RwyRec[3][5], "04");  // the runway file's last line, with no line end after it
}

TEST_F(Search, ComparesTheIdentifierExactly) {
  WriteFiles({Record(AirportFields("1", "ASE", "ASPEN"))},
             {Record(RunwayFields("1", "8000", "15", "162", "7863", "33", "342", "7780"))});
  EXPECT_FALSE(Find("ase"));
  EXPECT_FALSE(Find("ASE "));
  EXPECT_EQ(adb.AirportNotFound, kTrue);
  for (int f = 1; f <= kAirportFieldCount; ++f) EXPECT_EQ(adb.AirportRec[f], "") << f;
  EXPECT_EQ(adb.RwyCount, 0);
  EXPECT_EQ(adb.NoRunwayFound, kTrue);
  EXPECT_TRUE(Find("ASE"));
}

TEST_F(Search, EmptyRunwayLinesAddNoRunway) {
  WriteFiles({Record(AirportFields("7", "XBW", "B"))},
             {Record(RunwayFields("7", "7753", "13L", "138", "475", "31R", "318", "487")), "", "",
              Record(RunwayFields("7", "6147", "13R", "138", "471", "31L", "318", "480")), ""});
  ASSERT_TRUE(Find("XBW"));
  EXPECT_EQ(adb.RwyCount, 2);
}

TEST_F(Search, AnAirportWithoutRunwaysSaysSo) {
  WriteFiles({Record(AirportFields("7", "XBW", "B"))},
             {Record(RunwayFields("8", "7753", "13L", "138", "475", "31R", "318", "487"))});
  ASSERT_TRUE(Find("XBW"));
  EXPECT_EQ(adb.RwyCount, 0);
  EXPECT_EQ(adb.NoRunwayFound, kTrue);
}

TEST_F(Search, FieldsBeyondTheLastSlotEndInTheLastSlot) {
  std::vector<std::string> fields = AirportFields("1", "XAL", "A");
  fields.push_back("TWENTY-FOUR");
  fields.push_back("TWENTY-FIVE");
  WriteFiles({Record(fields)}, {});
  ASSERT_TRUE(Find("XAL"));
  EXPECT_EQ(adb.AirportRec[23], "TWENTY-FIVE");
}

TEST_F(Search, ALineWithoutItsLastCommaPassesItsTailOn) {
  // The airport line's tail "TAIL" begins the first field of the runway line.
  std::string airport = Record(AirportFields("1", "XAL", "A")) + "TAIL";
  std::vector<std::string> runway =
      RunwayFields("1", "8000", "15", "162", "7863", "33", "342", "7780");
  runway[0] = "";  // the line begins with ",": its first field is the tail alone
  WriteFiles({airport}, {Record(runway)});
  ASSERT_TRUE(Find("XAL"));
  EXPECT_EQ(adb.RwyRecBuf[1], "TAIL");
  EXPECT_EQ(adb.RwyCount, 0);
}

TEST_F(Search, SlotsALineDoesNotReachKeepTheirTexts) {
  WriteFiles({Record(AirportFields("1", "AAA", "FIRST")), Record({"APT", "2", "SHORT"})}, {});
  ASSERT_TRUE(Find("SHORT"));
  EXPECT_EQ(adb.AirportRec[8], "FIRST");
}

TEST_F(Search, ControlCharactersNeverReachAFieldAndRunwaysDropApostrophes) {
  std::vector<std::string> a = AirportFields("1", "XAL", "O'HARE\tFIELD");
  std::vector<std::string> r = RunwayFields("1", "8000", "15'", "162", "7863", "33", "342", "7780");
  // A stored byte below the offset decodes to no character either.
  std::string coded = CodedFile({Record(a)}, kOffset);
  coded.insert(coded.begin(), static_cast<char>(3));
  WriteBytes(folder_.path() / kAirportDataFileName, coded);
  WriteBytes(folder_.path() / kRunwayDataFileName, CodedFile({Record(r)}, kOffset));
  ASSERT_TRUE(Find("XAL"));
  EXPECT_EQ(adb.AirportRec[1], "APT");
  EXPECT_EQ(adb.AirportRec[8], "O'HAREFIELD");
  EXPECT_EQ(adb.RwyRec[1][5], "15");
}

struct NotamCase {
  const char* name;
  const char* field;
  const char* shown;
};
void PrintTo(const NotamCase& c, std::ostream* os) { *os << c.name; }

class NotamService : public Search, public ::testing::WithParamInterface<NotamCase> {};

TEST_P(NotamService, ReadsAsWords) {
  std::vector<std::string> a = AirportFields("1", "XAL", "A");
  a[17] = GetParam().field;
  WriteFiles({Record(a)}, {});
  ASSERT_TRUE(Find("XAL"));
  EXPECT_EQ(adb.AirportRec[18], GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Field18, NotamService,
                         ::testing::Values(NotamCase{"Y", "Y", "Yes"}, NotamCase{"N", "N", "No"},
                                           NotamCase{"LowerY", "y", "y"},
                                           NotamCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Search, KeepsTheFirstTenRunwaysOfAnAirport) {
  std::vector<std::string> runways;
  for (int i = 1; i <= 12; ++i)
    runways.push_back(
        Record(RunwayFields("1", "5000", std::to_string(i), "90", "10", "R", "270", "10")));
  WriteFiles({Record(AirportFields("1", "XAL", "A"))}, runways);
  ASSERT_TRUE(Find("XAL"));
  EXPECT_EQ(adb.RwyCount, 10);
  EXPECT_EQ(adb.RwyRec[10][5], "10");
  EXPECT_EQ(adb.RunwaysLeftOut, 2);
}

TEST_F(Search, FileNamesAreMatchedWithoutRegardToCase) {
  WriteBytes(folder_.path() / "rzqkp1.hlp",
             CodedFile({Record(AirportFields("1", "XAL", "A"))}, kOffset));
  WriteBytes(
      folder_.path() / "RZQKP2.HLP",
      CodedFile({Record(RunwayFields("1", "8000", "15", "162", "7863", "33", "342", "7780"))},
                kOffset));
  ASSERT_TRUE(Find("XAL"));
  EXPECT_EQ(adb.RwyCount, 1);
}

TEST_F(Search, AMissingAirportFileIsAFailedSearchWithAMessage) {
  std::string error;
  EXPECT_FALSE(SearchAirport(folder_.str(), "XAL", &error));
  EXPECT_NE(error.find("Rzqkp1.hlp"), std::string::npos) << error;
  EXPECT_EQ(adb.AirportNotFound, kTrue);
  EXPECT_EQ(adb.RwyCount, 0);
}

TEST_F(Search, AMissingRunwayFileLeavesTheAirportWithoutRunways) {
  WriteBytes(folder_.path() / kAirportDataFileName,
             CodedFile({Record(AirportFields("1", "XAL", "A"))}, kOffset));
  std::string error;
  EXPECT_FALSE(SearchAirport(folder_.str(), "XAL", &error));
  EXPECT_NE(error.find("Rzqkp2.hlp"), std::string::npos) << error;
  EXPECT_EQ(adb.AirportNotFound, kFalse);
  EXPECT_EQ(adb.NoRunwayFound, kTrue);
}

TEST_F(Search, DataCodedWithAnotherOffsetFindsNothing) {
  WriteBytes(folder_.path() / kAirportDataFileName,
             CodedFile({Record(AirportFields("1", "XAL", "A"))}, 5));
  WriteBytes(folder_.path() / kRunwayDataFileName, "");
  EXPECT_FALSE(Find("XAL"));
}

}  // namespace
}  // namespace tarvex::testing
