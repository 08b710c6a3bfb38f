// The weight-and-balance files supplied with the program: exact layouts, every value readable
// by the strict rules, and a cabin that loads inside the CG envelope.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "support/shared_state_test.h"
#include "weight_balance/wb_config_files.h"
#include "weight_balance/weight_balance.h"

namespace tarvex {
namespace {

// Opens the file in binary mode so each CR LF reaches the caller unchanged; if it cannot be opened
// the expectation fails and the returned string is empty.
std::string FileBytes(const char* name) {
  std::ifstream in(std::string(TARVEX_DATA_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Splits at CR LF; every line must end so and hold no other line-end character.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line " << lines.size() + 1 << " does not end in CR LF";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    // A lone CR or LF inside a line fails here; for example "a\rb\r\n" yields the line "a\rb".
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos);
    start = end + 2;
  }
  return lines;
}

// True only when the text opens and closes with a quote and has no quote between them: for
// "\"a\"b\"" the first quote after position 0 is at 2, not 4, so it is refused.
bool IsQuoted(const std::string& s) {
  return s.size() >= 2 && s.front() == '"' && s.back() == '"' && s.find('"', 1) == s.size() - 1;
}

// caseName names the test instance; lineCount is the exact number of CR LF lines the file must
// hold.
struct SuppliedFile {
  const char* name;
  const char* caseName;
  int lineCount;
  friend void PrintTo(const SuppliedFile& f, std::ostream* os) { *os << f.name; }
};

class SuppliedConfigurationFiles : public ::testing::TestWithParam<SuppliedFile> {};

// Numbers where the layout has numbers, texts quoted, counts bare and within their rows.
TEST_P(SuppliedConfigurationFiles, HoldTheirLayoutExactly) {
  const SuppliedFile& f = GetParam();
  const std::vector<std::string> lines = CrLfLines(FileBytes(f.name));
  ASSERT_EQ(static_cast<int>(lines.size()), f.lineCount);
  const std::vector<std::string> values = ParseWBconfigValues(FileBytes(f.name));
  // The fuel loads are the lines after the 104 fixed lines and before the two count lines: 111
  // lines give 5 values, 109 give 3.
  const int fuelValues = f.lineCount - 104 - 2;
  for (int n = 1; n <= f.lineCount; ++n) {
    const std::string& line = lines[static_cast<std::size_t>(n - 1)];
    const std::string& value = values[static_cast<std::size_t>(n - 1)];
    const bool name = (n >= 27 && n <= 50) || (n >= 85 && n <= 94);
    const bool load =
        (n >= 3 && n <= 26) || (n >= 75 && n <= 84) || (n >= 105 && n < 105 + fuelValues);
    // The second-last line counts seats (at most 24) and the last counts baggage areas (at most
    // 10); matching to_string requires bare digits, with no quotes, sign or leading zero.
    if (n > f.lineCount - 2) {
      Int16 count = 0;
      ASSERT_TRUE(ConvertWBCount(line, n == f.lineCount ? 10 : 24, &count)) << n;
      EXPECT_EQ(std::to_string(count), line) << "line " << n;
    } else if (name) {
      EXPECT_TRUE(IsQuoted(line)) << "line " << n;
      EXPECT_FALSE(value.empty()) << "line " << n;
    } else {
      if (load) {
        EXPECT_TRUE(IsQuoted(line)) << "line " << n;
      }
      double number = 0;
      // An empty value fails here even if the converter would accept it.
      EXPECT_TRUE(ConvertWBNumber(value, &number) && !value.empty()) << "line " << n;
    }
  }
}

// The last argument names each instance by caseName, so the base file runs as
// Files/SuppliedConfigurationFiles.HoldTheirLayoutExactly/Base.
INSTANTIATE_TEST_SUITE_P(Files, SuppliedConfigurationFiles,
                         ::testing::Values(SuppliedFile{"WBconfig01.txt", "UserDefined", 111},
                                           SuppliedFile{"WBconfig02.txt", "Original", 111},
                                           SuppliedFile{"WBconfig.txt", "Base", 109}),
                         [](const auto& info) { return std::string(info.param.caseName); });

class SuppliedFiles : public tarvex::testing::SharedStateTest {
 protected:
  // The counts and limits are set after the base setup, and ProgramFolder points at the data
  // directory so the readers open the supplied files.
  void SetUp() override {
    tarvex::testing::SharedStateTest::SetUp();
    SetCountsAndLimits();
    gs.ProgramFolder = TARVEX_DATA_DIR;
  }
  void TearDown() override { ResetSharedState(); }
};

TEST_F(SuppliedFiles, ConfigurationNumberAndBaseFileReadStrictly) {
  std::string error;
  ASSERT_TRUE(ReadWBconfigNum(&error)) << error;
  EXPECT_TRUE(gs.WBconfigNum == 1 || gs.WBconfigNum == 2);
  // The number file must hold exactly one digit and CR LF, such as "1\r\n".
  EXPECT_EQ(FileBytes(kWBconfigNumFileName), std::to_string(gs.WBconfigNum) + "\r\n");
  WBConfigWindowTexts config;
  WBMainWindowTexts main;
  ASSERT_TRUE(LoadWBsettings(&config, &main, &error)) << error;
}

// Both configurations, every station in use taken by a 170 lb passenger or 100 lb of bags,
// with 8000 lb of fuel: every condition lies inside the envelope.
TEST_F(SuppliedFiles, AFullCabinLoadsInsideTheEnvelope) {
  // Each reader replaces the shared state with its configuration; a BOW above 20000 shows that the
  // configuration was loaded before the loads are set.
  for (void (*read)() : {ReadWBconfig01, ReadWBconfig02}) {
    read();
    ASSERT_GT(gs.BOW, 20000);
    for (int i = 1; i <= gs.NumSeats; ++i) gs.SeatWeight[i] = 170;
    for (int j = 1; j <= gs.NumBaggAreas; ++j) gs.BaggWeight[j] = 100;
    // Index 1 is the initial fuel, 2 taxi and 3 trip, so take-off weight is 200 lb under ramp
    // weight and landing weight 4000 lb under that.
    gs.FuelLoad = {0, 8000, 200, 4000, 0, 0};
    ComputeWB();
    // The limits are checked on the rounded results.
    RoundWBResults();
    const WBLimitTests t = CheckWBLimits();
    EXPECT_FALSE(t.Any()) << "ZFW " << gs.WBZFW << " at " << gs.ZFWcg << ", TOW " << gs.WBTOW
                          << " at " << gs.TOWcg << ", LDW " << gs.WBLDW << " at " << gs.LDWcg;
  }
}

}  // namespace
}  // namespace tarvex
