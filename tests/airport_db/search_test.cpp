// The coded data files and the search by airport identifier.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "airport_db/airport_records.h"
#include "airport_test_data.h"
#include "reference_search.h"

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

// The data files' lines, cut as the field-by-field reader always cut them: at CR LF, a lone CR
// or a lone LF, a final line end starting no further line.
std::vector<std::string> LinesByHand(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string current;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      open = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      current += c;
      open = true;
    }
  }
  if (open) lines.push_back(current);
  return lines;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitDataLines(bytes)) lines.emplace_back(line);
  return lines;
}

TEST(DataLines, AreCutAtEveryKindOfLineEnd) {
  using Lines = std::vector<std::string>;
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // a final line without its end
      {"\r\n\r\n", {"", ""}},
      {"\n\r", {"", ""}},  // LF then CR: two line ends
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\nb\r\rc", {"a", "", "b", "", "c"}},
      {std::string("a\0b\r\n\0", 6), {std::string("a\0b", 3), std::string(1, '\0')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(SplitLines(c.bytes), c.lines);
    EXPECT_EQ(LinesByHand(c.bytes), c.lines);
  }
  // Every text of up to eight bytes of letters, line ends and NUL cuts as by hand, the
  // positions moving only forward, and to the text's end.
  const char alphabet[] = {'a', '\r', '\n', '\0'};
  for (int length = 0; length <= 8; ++length) {
    int count = 1;
    for (int k = 0; k < length; ++k) count *= 4;
    for (int n = 0; n < count; ++n) {
      std::string bytes;
      for (int k = 0, m = n; k < length; ++k, m /= 4) bytes += alphabet[m % 4];
      ASSERT_EQ(SplitLines(bytes), LinesByHand(bytes)) << ::testing::PrintToString(bytes);
      std::size_t position = 0;
      std::string_view line;
      std::size_t last = 0;
      while (NextDataLine(bytes, &position, &line)) {
        ASSERT_GT(position, last);
        last = position;
      }
      ASSERT_EQ(last, bytes.size());
    }
  }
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

// The search reads in pieces and decodes only what it reads; whatever the data, it must leave
// the records exactly as the field-by-field search does, one search after another (the slots
// a line does not reach keep older texts, also from the search before). Random files of
// short and long lines, with every kind of character that the decoding treats apart, read in
// pieces of many sizes so that lines and line ends cross the pieces' edges.
TEST(SearchAgreesWithTheFieldByFieldSearch, OnRandomData) {
  std::mt19937 random(20150401);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Stored bytes under the offset: letters of keys and identifiers, and the ones decoded
  // apart: comma, apostrophe, control characters, bytes below the offset, high characters.
  const int offset = kOffset;
  auto stored = [&](int code) { return std::string(1, static_cast<char>(code + offset)); };
  const std::vector<std::string> pieces = {
      stored('A'),  stored('B'),  stored('1'),  stored('2'),  stored(','),
      stored(','),  stored(','),  stored('\''), stored('\t'), std::string(1, '\x03'),
      stored(0xE9), stored(0x81), stored('Y'),  stored('N'),  "\r\n",
      "\n",         "\r"};
  auto field = [&] {
    std::string f;
    const int n = pick(3);
    for (int i = 0; i < n; ++i) f += pick(6) == 0 ? stored(0xE9) : stored("AB12"[pick(4)]);
    return f;
  };
  auto line = [&](int slots) {
    std::string l;
    const int kind = pick(4);
    if (kind == 0) {  // anything at all
      const int n = pick(40);
      for (int i = 0; i < n; ++i) l += pieces[pick(static_cast<int>(pieces.size()))];
      return l;
    }
    // A record of about the full length, sometimes shorter or longer, sometimes unended.
    const int fields = kind == 1 ? pick(slots + 4) : slots + pick(2);
    for (int i = 0; i < fields; ++i) l += field() + stored(',');
    if (pick(5) == 0) l += field();
    return l + (pick(6) == 0 ? "\n" : "\r\n");
  };
  TempFolder folder("search_random");
  for (int round = 0; round < 300; ++round) {
    std::string airports;
    std::string runways;
    const int airportLines = pick(12);
    const int runwayLines = pick(30);
    for (int i = 0; i < airportLines; ++i) airports += line(kAirportFieldCount);
    for (int i = 0; i < runwayLines; ++i) runways += line(kRunwayFieldCount);
    WriteBytes(folder.path() / kAirportDataFileName, airports);
    WriteBytes(folder.path() / kRunwayDataFileName, runways);
    ResetAirportDbState();
    adb.DataCodeOffset = offset;
    // A few searches one after another on the same files.
    for (int search = 0; search < 4; ++search) {
      // Texts of one or two characters, "\u00E9" among them (a high character of the data).
      const std::string text =
          std::string(pick(5) == 0 ? "\u00E9" : std::string(1, "AB12"[pick(4)])) +
          (pick(2) ? "" : "A");
      const AirportDbState before = adb;
      ASSERT_TRUE(ReferenceSearchAirport(folder.str(), text));
      const AirportDbState expected = adb;
      adb = before;
      SetSearchReadPiece(static_cast<std::size_t>(1 + pick(80)));
      std::string error;
      const bool ok = SearchAirport(folder.str(), text, &error);
      SetSearchReadPiece(256 * 1024);
      ASSERT_TRUE(ok) << error;
      ASSERT_EQ(SearchDifference(expected, adb), "")
          << "round " << round << ", search " << search << " for " << text;
    }
  }
}

}  // namespace
}  // namespace tarvex::testing
