// The weight-and-balance configuration files: each writer's layout and forms, write-then-read
// restoring every value, the tolerant readers of the configuration files and the strict
// readers of the configuration-number and base files.
#include "weight_balance/wb_config_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <tuple>

#include "app/shared_state.h"
#include "app/startup.h"
#include "support/alloc_counter.h"
#include "support/failing_writes.h"
#include "support/shared_state_test.h"
#include "support/strange_entries.h"
#include "support/temp_folder.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// A cabin as the windows hold it after the pilot has loaded it.
WBMainWindowTexts LoadedMainWindow() {
  WBMainWindowTexts m;
  m.TextBOW = "23456.5";
  m.TextBOWarm = "2.4";
  for (int i = 1; i <= 24; ++i) {
    m.TextSeat1[i] = i <= 4 ? "170" : "0";
    m.LabelSeat1[i] = "Seat " + std::to_string(i);
  }
  m.LabelSeat1[1] = "Pilot, left";                 // a comma
  m.LabelSeat1[2] = "Co-Pilot  seat";              // two blanks
  m.LabelSeat1[3] = "Fauteuil \xC3\xA9 \xC2\xB0";  // e acute and degree sign (UTF-8)
  m.TextSeat1[6] = "-20";
  m.TextSeat1[20] = "";  // an emptied box
  for (int j = 1; j <= 10; ++j) {
    m.TextBagg1[j] = j == 3 ? "250" : "0";
    m.LabelBagg1[j] = "Area " + std::to_string(j);
  }
  m.TextFuel = {"", "8000", "200", "4000", "0", "1234"};
  return m;
}

void SetLoadedState() {
  ResetSharedState();
  gs.WBconfigNum = 1;
  gs.BOW = 23456.5;
  gs.BOWarm = 2.4;
  for (int i = 1; i <= 24; ++i) gs.SeatArm[i] = -262 + 12.5 * i;
  for (int j = 1; j <= 10; ++j) gs.BaggArm[j] = 10 * j - 0.25;
  gs.NumSeats = 12;
  gs.NumBaggAreas = 3;
}

class WBConfigFiles : public tarvex::testing::SharedStateTest {
 protected:
  void SetUp() override {
    tarvex::testing::SharedStateTest::SetUp();
    // A test of a table is named "Test/Case": one folder, not a folder in a folder.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = tarvex::testing::TestFolder("tarvex_wb_" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    ResetSharedState();
  }
  void UseFolder() { gs.ProgramFolder = folder_.string(); }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  std::string Bytes(const char* name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void WriteBytes(const char* name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  // The file's lines without their CR LF; fails the test when a line end is not CR LF.
  std::vector<std::string> Lines(const char* name) const {
    const std::string bytes = Bytes(name);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = bytes.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "line end of line " << lines.size() + 1;
      if (end == std::string::npos) break;
      EXPECT_EQ(bytes.substr(start, end - start).find_first_of("\r\n"), std::string::npos);
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  // The lines of a file written as `text`, for the readers' cases.
  void WriteLines(const char* name, const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    WriteBytes(name, text);
  }

  fs::path folder_;
};

// ---- Writers: layout, forms and line counts ----------------------------------------------------

TEST_F(WBConfigFiles, MainWindowWritesBareNumbersAndQuotedTextsIn111Lines) {
  SetLoadedState();
  UseFolder();
  std::string error;
  ASSERT_TRUE(SaveCurrentSettings(LoadedMainWindow(), &error)) << error;
  const std::vector<std::string> l = Lines("WBconfig01.txt");
  ASSERT_EQ(l.size(), 111u);
  EXPECT_EQ(l[0], "23456.5");           // BOW bare
  EXPECT_EQ(l[1], "2.4");               // BOW arm bare
  EXPECT_EQ(l[2], "\"170\"");           // seat 1 load, quoted box text
  EXPECT_EQ(l[21], "\"\"");             // seat 20 load, empty box
  EXPECT_EQ(l[26], "\"Pilot, left\"");  // seat 1 name
  EXPECT_EQ(l[27], "\"Co-Pilot  seat\"");
  EXPECT_EQ(l[28], "\"Fauteuil \xE9 \xB0\"");  // Windows-1252 bytes
  EXPECT_EQ(l[50], "-249.5");                  // seat 1 arm bare
  EXPECT_EQ(l[73], "38");                      // seat 24 arm
  EXPECT_EQ(l[76], "\"250\"");                 // baggage 3 load
  EXPECT_EQ(l[84], "\"Area 1\"");
  EXPECT_EQ(l[94], "9.75");       // baggage 1 arm
  EXPECT_EQ(l[104], "\"8000\"");  // initial fuel
  EXPECT_EQ(l[107], "\"0\"");     // fourth fuel value
  EXPECT_EQ(l[108], "\"1234\"");  // fifth fuel value
  EXPECT_EQ(l[109], "12");
  EXPECT_EQ(l[110], "3");
  EXPECT_FALSE(fs::exists(PathOf("WBconfig02.txt")));
}

TEST_F(WBConfigFiles, MainWindowWritesTheOriginalConfigurationsOwnFile) {
  SetLoadedState();
  gs.WBconfigNum = 2;
  UseFolder();
  std::string error;
  ASSERT_TRUE(SaveCurrentSettings(LoadedMainWindow(), &error)) << error;
  EXPECT_EQ(Lines("WBconfig02.txt").size(), 111u);
  EXPECT_FALSE(fs::exists(PathOf("WBconfig01.txt")));
}

TEST_F(WBConfigFiles, WithNoConfigurationActiveNothingIsWritten) {
  SetLoadedState();
  gs.WBconfigNum = 0;
  UseFolder();
  std::string error;
  EXPECT_FALSE(SaveCurrentSettings(LoadedMainWindow(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_empty(folder_));
}

// The configuration window of the User Defined configuration writes its box texts quoted and
// stores names, arms and counts.
TEST_F(WBConfigFiles, UserDefinedSetupQuotesItsBoxTextsAndStoresTheStations) {
  SetLoadedState();
  UseFolder();
  WBConfigWindowTexts c;
  c.TextBOW = "24100.5";
  c.TextBOWarm = "-1.5";
  c.Text2 = "3.5";
  c.Text1 = "2";
  for (int i = 1; i <= 24; ++i) {
    c.NameSeat1[i] = "Row " + std::to_string(i);
    c.TextSeat1[i] = std::to_string(-100 + i);
  }
  c.TextSeat1[7] = "";  // an empty arm box is saved as 0
  for (int j = 1; j <= 10; ++j) {
    c.NameBagg1[j] = "Hold " + std::to_string(j);
    c.TextBagg1[j] = "1" + std::to_string(j) + ".5";
  }
  std::string error;
  ASSERT_TRUE(SaveWBsettings(&c, LoadedMainWindow(), &error)) << error;

  EXPECT_EQ(gs.BOW, 24100.5);
  EXPECT_EQ(gs.BOWarm, -1.5);
  EXPECT_EQ(gs.NumSeats, 4);  // 3.5 to the even neighbour
  EXPECT_EQ(gs.NumBaggAreas, 2);
  EXPECT_EQ(gs.SeatName[5], "Row 5");
  EXPECT_EQ(gs.SeatArm[5], -95);
  EXPECT_EQ(c.TextSeat1[7], "0");
  EXPECT_EQ(gs.SeatArm[7], 0);
  EXPECT_EQ(gs.BaggArm[10], 110.5);

  const std::vector<std::string> l = Lines("WBconfig01.txt");
  ASSERT_EQ(l.size(), 111u);
  EXPECT_EQ(l[0], "\"24100.5\"");
  EXPECT_EQ(l[1], "\"-1.5\"");
  EXPECT_EQ(l[2], "\"170\"");  // the main window's load box
  EXPECT_EQ(l[26], "\"Row 1\"");
  EXPECT_EQ(l[50], "\"-99\"");  // arm box text, quoted
  EXPECT_EQ(l[56], "\"0\"");
  EXPECT_EQ(l[94], "\"11.5\"");
  EXPECT_EQ(l[104], "\"8000\"");
  EXPECT_EQ(l[108], "\"1234\"");
  EXPECT_EQ(l[109], "4");
  EXPECT_EQ(l[110], "2");
}

// The Original configuration's names, arms and counts are locked: the file takes the main
// window's names and the arms and counts in memory.
TEST_F(WBConfigFiles, OriginalSetupKeepsTheLockedStations) {
  SetLoadedState();
  gs.WBconfigNum = 2;
  UseFolder();
  const SharedState before = gs;
  WBConfigWindowTexts c;
  c.TextBOW = "24200";
  c.TextBOWarm = "3";
  c.Text2 = "20";
  c.Text1 = "9";
  for (int i = 1; i <= 24; ++i) c.TextSeat1[i] = "5";
  c.TextSeat1[2] = "";
  std::string error;
  ASSERT_TRUE(SaveWBsettings(&c, LoadedMainWindow(), &error)) << error;

  EXPECT_EQ(gs.BOW, 24200);
  EXPECT_EQ(gs.BOWarm, 3);
  EXPECT_EQ(gs.SeatArm, before.SeatArm);
  EXPECT_EQ(gs.SeatName, before.SeatName);
  EXPECT_EQ(gs.NumSeats, 12);
  EXPECT_EQ(gs.NumBaggAreas, 3);
  EXPECT_EQ(c.TextSeat1[2], "0");

  const std::vector<std::string> l = Lines("WBconfig02.txt");
  ASSERT_EQ(l.size(), 111u);
  EXPECT_EQ(l[0], "\"24200\"");
  EXPECT_EQ(l[26], "\"Pilot, left\"");  // the main window's label
  EXPECT_EQ(l[50], "-249.5");           // arm in memory, bare
  EXPECT_EQ(l[94], "9.75");
  EXPECT_EQ(l[109], "12");
  EXPECT_EQ(l[110], "3");
  EXPECT_FALSE(fs::exists(PathOf("WBconfig01.txt")));
}

// ---- Write, then read: every value comes back ---------------------------------------------------

TEST_F(WBConfigFiles, MainWindowFileReadsBackIntoWindowAndState) {
  SetLoadedState();
  UseFolder();
  const WBMainWindowTexts written = LoadedMainWindow();
  std::string error;
  ASSERT_TRUE(SaveCurrentSettings(written, &error)) << error;
  const SharedState saved = gs;

  // The main window's own reader: every box and label, the arms and the counts.
  ResetSharedState();
  UseFolder();
  gs.WBconfigNum = 1;
  WBMainWindowTexts read;
  LoadCurrentSettings(&read);
  EXPECT_EQ(read, written);
  EXPECT_EQ(gs.SeatArm, saved.SeatArm);
  EXPECT_EQ(gs.BaggArm, saved.BaggArm);
  EXPECT_EQ(gs.NumSeats, 12);
  EXPECT_EQ(gs.NumBaggAreas, 3);

  // The opening's reader: the whole configuration into the shared state, also rows 13 to 24
  // beyond the 12 seats in use.
  ResetSharedState();
  UseFolder();
  ReadWBconfig01();
  EXPECT_EQ(gs.BOW, 23456.5);
  EXPECT_EQ(gs.BOWarm, 2.4);
  EXPECT_EQ(gs.SeatArm, saved.SeatArm);
  EXPECT_EQ(gs.BaggArm, saved.BaggArm);
  for (int i = 1; i <= 24; ++i) {
    EXPECT_EQ(gs.SeatName[i], written.LabelSeat1[i]) << i;
    EXPECT_EQ(gs.SeatWeight[i], i <= 4 ? 170 : i == 6 ? -20 : 0) << i;
  }
  EXPECT_EQ(gs.BaggName[10], "Area 10");
  EXPECT_EQ(gs.BaggWeight[3], 250);
  EXPECT_EQ(gs.FuelLoad, (std::array<double, 6>{0, 8000, 200, 4000, 0, 1234}));
  EXPECT_EQ(gs.NumSeats, 12);
  EXPECT_EQ(gs.NumBaggAreas, 3);
}

TEST_F(WBConfigFiles, ConfigurationWindowFileReadsBackAsItWasStored) {
  SetLoadedState();
  UseFolder();
  WBConfigWindowTexts c;
  FillConfigWindowTexts(&c);
  c.NameSeat1[9] = "Divan, aft end";
  c.TextSeat1[9] = "-12.75";
  std::string error;
  ASSERT_TRUE(SaveWBsettings(&c, LoadedMainWindow(), &error)) << error;
  const SharedState saved = gs;

  ResetSharedState();
  UseFolder();
  ReadWBconfig01();
  EXPECT_EQ(gs.BOW, saved.BOW);
  EXPECT_EQ(gs.BOWarm, saved.BOWarm);
  EXPECT_EQ(gs.SeatName, saved.SeatName);
  EXPECT_EQ(gs.SeatArm, saved.SeatArm);
  EXPECT_EQ(gs.SeatArm[9], -12.75);
  EXPECT_EQ(gs.BaggName, saved.BaggName);
  EXPECT_EQ(gs.BaggArm, saved.BaggArm);
  EXPECT_EQ(gs.NumSeats, saved.NumSeats);
  EXPECT_EQ(gs.NumBaggAreas, saved.NumBaggAreas);

  // And the windows filled from memory show the same again.
  WBConfigWindowTexts again;
  FillConfigWindowTexts(&again);
  EXPECT_EQ(again, c);
}

TEST_F(WBConfigFiles, QuotesAndLineBreaksInATextCannotBreakTheLayout) {
  SetLoadedState();
  UseFolder();
  WBMainWindowTexts m = LoadedMainWindow();
  m.LabelSeat1[4] = "The \"big\" seat";
  m.LabelBagg1[2] = "two\r\nlines";
  std::string error;
  ASSERT_TRUE(SaveCurrentSettings(m, &error)) << error;
  EXPECT_EQ(Lines("WBconfig01.txt").size(), 111u);
  ReadWBconfig01();
  EXPECT_EQ(gs.SeatName[4], "The 'big' seat");
  EXPECT_EQ(gs.BaggName[2], "two  lines");
  EXPECT_EQ(gs.NumBaggAreas, 3);
}

// ---- Tolerant readers of the configuration files
// ---------------------------------------------------

// A state that every tolerant-reader case starts from, to see what a reading leaves alone.
void SetBeforeReading() {
  ResetSharedState();
  gs.BOW = 1;
  gs.BOWarm = 2;
  for (int i = 1; i <= 24; ++i) {
    gs.SeatWeight[i] = 3;
    gs.SeatName[i] = "old seat";
    gs.SeatArm[i] = 4;
  }
  for (int j = 1; j <= 10; ++j) {
    gs.BaggWeight[j] = 5;
    gs.BaggName[j] = "old area";
    gs.BaggArm[j] = 6;
  }
  gs.FuelLoad = {0, 7, 7, 7, 7, 7};
  gs.NumSeats = 8;
  gs.NumBaggAreas = 9;
}

// The 111 lines of a complete file in the main window's forms.
std::vector<std::string> CompleteFileLines() {
  std::vector<std::string> l = {"24000", "2"};
  for (int i = 1; i <= 24; ++i) l.push_back("\"170\"");
  for (int i = 1; i <= 24; ++i) l.push_back("\"Seat " + std::to_string(i) + "\"");
  for (int i = 1; i <= 24; ++i) l.push_back("-150");
  for (int j = 1; j <= 10; ++j) l.push_back("\"100\"");
  for (int j = 1; j <= 10; ++j) l.push_back("\"Area " + std::to_string(j) + "\"");
  for (int j = 1; j <= 10; ++j) l.push_back("200");
  for (const char* f : {"\"8000\"", "\"200\"", "\"4000\"", "\"0\"", "\"0\""}) l.push_back(f);
  l.push_back("6");
  l.push_back("2");
  return l;
}

TEST_F(WBConfigFiles, MissingFileChangesNothing) {
  SetBeforeReading();
  UseFolder();
  const SharedState before = gs;
  ReadWBconfig01();
  ReadWBconfig02();
  EXPECT_EQ(gs.SeatName, before.SeatName);
  EXPECT_EQ(gs.SeatArm, before.SeatArm);
  EXPECT_EQ(gs.FuelLoad, before.FuelLoad);
  EXPECT_EQ(gs.NumSeats, before.NumSeats);

  gs.WBconfigNum = 1;
  WBMainWindowTexts m = LoadedMainWindow();
  LoadCurrentSettings(&m);
  EXPECT_EQ(m, LoadedMainWindow());
  EXPECT_EQ(gs.SeatArm, before.SeatArm);
}

TEST_F(WBConfigFiles, FileCutAfterLine50ReadsTheSeatLoadsAndNamesOnly) {
  SetBeforeReading();
  UseFolder();
  std::vector<std::string> l = CompleteFileLines();
  l.resize(50);
  WriteLines("WBconfig01.txt", l);
  ReadWBconfig01();
  EXPECT_EQ(gs.BOW, 24000);
  EXPECT_EQ(gs.SeatWeight[24], 170);
  EXPECT_EQ(gs.SeatName[24], "Seat 24");
  EXPECT_EQ(gs.SeatArm[1], 4);
  EXPECT_EQ(gs.BaggWeight[1], 5);
  EXPECT_EQ(gs.BaggName[1], "old area");
  EXPECT_EQ(gs.BaggArm[1], 6);
  EXPECT_EQ(gs.FuelLoad[1], 7);
  EXPECT_EQ(gs.NumSeats, 8);
  EXPECT_EQ(gs.NumBaggAreas, 9);

  gs.WBconfigNum = 1;
  WBMainWindowTexts m = LoadedMainWindow();
  LoadCurrentSettings(&m);
  EXPECT_EQ(m.TextSeat1[24], "170");
  EXPECT_EQ(m.LabelSeat1[24], "Seat 24");
  EXPECT_EQ(m.TextBagg1[3], "250");
  EXPECT_EQ(m.LabelBagg1, LoadedMainWindow().LabelBagg1);
  EXPECT_EQ(m.TextFuel, LoadedMainWindow().TextFuel);
  EXPECT_EQ(gs.NumSeats, 8);
}

// One damaged line per case: the value's target keeps what it held, and every other value
// is read.
struct DamagedLine {
  const char* name;
  int line;  // 1-based
  const char* text;
  void (*check)();
  friend void PrintTo(const DamagedLine& c, std::ostream* os) { *os << c.name; }
};

class DamagedLines : public tarvex::testing::SharedStateTestWithParam<DamagedLine> {
 protected:
  void SetUp() override {
    tarvex::testing::SharedStateTestWithParam<DamagedLine>::SetUp();
    folder_ = tarvex::testing::TestFolder("tarvex_wb_damaged_" + std::string(GetParam().name));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    ResetSharedState();
  }
  fs::path folder_;
};

TEST_P(DamagedLines, KeepOnlyTheirTargetsValue) {
  SetBeforeReading();
  gs.ProgramFolder = folder_.string();
  std::vector<std::string> l = CompleteFileLines();
  l[static_cast<std::size_t>(GetParam().line - 1)] = GetParam().text;
  std::string text;
  for (const std::string& s : l) text += s + "\r\n";
  std::ofstream(folder_ / "WBconfig02.txt", std::ios::binary) << text;
  ReadWBconfig02();
  GetParam().check();
  // Whatever the damage, the last value is still read.
  if (GetParam().line != 111) {
    EXPECT_EQ(gs.NumBaggAreas, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLines,
    ::testing::Values(
        DamagedLine{"WordForBOW", 1, "heavy",
                    [] {
                      EXPECT_EQ(gs.BOW, 1);
                      EXPECT_EQ(gs.BOWarm, 2);
                    }},
        DamagedLine{"QuotedNumberReadsLikeABareOne", 1, "\"24000\"",
                    [] { EXPECT_EQ(gs.BOW, 24000); }},
        DamagedLine{"BareLoadReadsLikeAQuotedOne", 3, "170",
                    [] { EXPECT_EQ(gs.SeatWeight[1], 170); }},
        DamagedLine{"QuotedArmReadsLikeABareOne", 51, "\"-150\"",
                    [] { EXPECT_EQ(gs.SeatArm[1], -150); }},
        DamagedLine{"EmptyLoadReadsZero", 4, "\"\"", [] { EXPECT_EQ(gs.SeatWeight[2], 0); }},
        DamagedLine{"UnquotedNameWithBlanks", 27, "  Seat one  ",
                    [] { EXPECT_EQ(gs.SeatName[1], "Seat one"); }},
        DamagedLine{"UnclosedQuoteTakesTheRestOfTheLine", 28, "\"Seat, two",
                    [] {
                      EXPECT_EQ(gs.SeatName[2], "Seat, two");
                      EXPECT_EQ(gs.SeatName[3], "Seat 3");
                    }},
        DamagedLine{"GarbledArm", 52, "#?!",
                    [] {
                      EXPECT_EQ(gs.SeatArm[2], 4);
                      EXPECT_EQ(gs.SeatArm[3], -150);
                    }},
        DamagedLine{"GarbledFuel", 105, "lots",
                    [] {
                      EXPECT_EQ(gs.FuelLoad[1], 7);
                      EXPECT_EQ(gs.FuelLoad[2], 200);
                    }},
        DamagedLine{"SeatCountAboveTheRowsIsHeldAt24", 110, "30",
                    [] { EXPECT_EQ(gs.NumSeats, 24); }},
        DamagedLine{"SeatCountZeroIsHeldAt1", 110, "0", [] { EXPECT_EQ(gs.NumSeats, 1); }},
        DamagedLine{"SeatCountHalfGoesToEven", 110, "2.5", [] { EXPECT_EQ(gs.NumSeats, 2); }},
        DamagedLine{"SeatCountNotANumber", 110, "many", [] { EXPECT_EQ(gs.NumSeats, 8); }},
        DamagedLine{"EmptySeatCountKeepsTheCount", 110, "", [] { EXPECT_EQ(gs.NumSeats, 8); }},
        DamagedLine{"HugeBaggageCountIsHeldAt10", 111, "99999999999",
                    [] { EXPECT_EQ(gs.NumBaggAreas, 10); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WBConfigFiles, BinaryGarbageIsReadWithoutHarm) {
  SetBeforeReading();
  UseFolder();
  std::string junk;
  for (int k = 0; k < 5000; ++k) junk += static_cast<char>((k * 37) % 256);
  WriteBytes("WBconfig01.txt", junk);
  ReadWBconfig01();
  gs.WBconfigNum = 1;
  WBMainWindowTexts m;
  LoadCurrentSettings(&m);
  EXPECT_GE(gs.NumSeats, 1);
  EXPECT_LE(gs.NumSeats, 24);
  EXPECT_GE(gs.NumBaggAreas, 1);
  EXPECT_LE(gs.NumBaggAreas, 10);
}

// ---- Configuration-number file --------------------------------------------------------------

TEST_F(WBConfigFiles, ConfigurationNumberWritesOneBareLineAndReadsBack) {
  UseFolder();
  gs.WBconfigNum = 2;
  std::string error;
  ASSERT_TRUE(WriteWBconfigNum(&error)) << error;
  EXPECT_EQ(Bytes("WBconfigNum.txt"), "2\r\n");
  gs.WBconfigNum = 0;
  ASSERT_TRUE(ReadWBconfigNum(&error)) << error;
  EXPECT_EQ(gs.WBconfigNum, 2);
}

struct NumFileCase {
  const char* name;
  const char* bytes;  // nullptr: no file
  Int16 expected;     // 0: the reading fails and leaves WBconfigNum at 7
  friend void PrintTo(const NumFileCase& c, std::ostream* os) { *os << c.name; }
};

class ConfigNumberFile : public WBConfigFiles, public ::testing::WithParamInterface<NumFileCase> {};

TEST_P(ConfigNumberFile, ReadsOneOrTwoAndRefusesTheRest) {
  UseFolder();
  const NumFileCase& c = GetParam();
  if (c.bytes) WriteBytes("WBconfigNum.txt", c.bytes);
  gs.WBconfigNum = 7;
  std::string error;
  const bool ok = ReadWBconfigNum(&error);
  if (c.expected != 0) {
    EXPECT_TRUE(ok) << error;
    EXPECT_EQ(gs.WBconfigNum, c.expected);
  } else {
    EXPECT_FALSE(ok);
    EXPECT_EQ(gs.WBconfigNum, 7);
    EXPECT_NE(error.find("WBconfigNum.txt"), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigNumberFile,
    ::testing::Values(NumFileCase{"One", "1\r\n", 1}, NumFileCase{"TwoWithoutLineEnd", "2", 2},
                      NumFileCase{"QuotedWithBlanks", " \"1\" \r\n", 1},
                      NumFileCase{"TwoPointZero", "2.0\r\n", 2}, NumFileCase{"Missing", nullptr, 0},
                      NumFileCase{"Empty", "", 0}, NumFileCase{"Three", "3\r\n", 0},
                      NumFileCase{"Zero", "0\r\n", 0}, NumFileCase{"OnePointFive", "1.5\r\n", 0},
                      NumFileCase{"Word", "Original\r\n", 0},
                      NumFileCase{"NumberWithTail", "1x\r\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Base configuration file -------------------------------------------------------------------

// The 109 lines of a base file, as supplied.
std::vector<std::string> BaseFileLines() {
  std::vector<std::string> l = CompleteFileLines();
  l.erase(l.begin() + 107, l.begin() + 109);  // no fourth and fifth fuel values
  return l;
}

TEST_F(WBConfigFiles, BaseFileFillsBothWindowsAndTheCounts) {
  UseFolder();
  std::vector<std::string> l = BaseFileLines();
  ASSERT_EQ(l.size(), 109u);
  l[1] = "\"2.5\"";
  l[50] = "-262";
  WriteLines("WBconfig.txt", l);
  gs.NumSeats = 24;
  WBConfigWindowTexts c;
  WBMainWindowTexts m = LoadedMainWindow();
  std::string error;
  ASSERT_TRUE(LoadWBsettings(&c, &m, &error)) << error;
  EXPECT_EQ(c.TextBOW, "24000");
  EXPECT_EQ(c.TextBOWarm, "2.5");
  EXPECT_EQ(m.TextSeat1[24], "170");
  EXPECT_EQ(c.NameSeat1[24], "Seat 24");
  EXPECT_EQ(c.TextSeat1[1], "-262");
  EXPECT_EQ(m.TextBagg1[10], "100");
  EXPECT_EQ(c.NameBagg1[10], "Area 10");
  EXPECT_EQ(c.TextBagg1[10], "200");
  EXPECT_EQ(m.TextFuel[1], "8000");
  EXPECT_EQ(m.TextFuel[3], "4000");
  EXPECT_EQ(m.TextFuel[4], "0");  // the base file has no fourth and fifth value
  EXPECT_EQ(m.TextFuel[5], "1234");
  EXPECT_EQ(m.LabelSeat1[1], "Pilot, left");  // the main window's names are not its business
  EXPECT_EQ(gs.NumSeats, 6);
  EXPECT_EQ(gs.NumBaggAreas, 2);
  EXPECT_EQ(c.Text2, "6");
  EXPECT_EQ(c.Text1, "2");
}

struct BaseFileCase {
  const char* name;
  int keepLines;    // the file's first lines kept; -1: no file
  int damagedLine;  // 0: none
  const char* text;
  friend void PrintTo(const BaseFileCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedBaseFile : public WBConfigFiles, public ::testing::WithParamInterface<BaseFileCase> {};

TEST_P(DamagedBaseFile, IsRefusedWithAMessageAndChangesNothing) {
  UseFolder();
  const BaseFileCase& p = GetParam();
  if (p.keepLines >= 0) {
    std::vector<std::string> l = BaseFileLines();
    if (p.damagedLine > 0) l[static_cast<std::size_t>(p.damagedLine - 1)] = p.text;
    l.resize(static_cast<std::size_t>(p.keepLines));
    WriteLines("WBconfig.txt", l);
  }
  gs.NumSeats = 5;
  gs.NumBaggAreas = 4;
  WBConfigWindowTexts c;
  c.TextBOW = "kept";
  WBMainWindowTexts m = LoadedMainWindow();
  std::string error;
  EXPECT_FALSE(LoadWBsettings(&c, &m, &error));
  EXPECT_NE(error.find("WBconfig.txt"), std::string::npos) << error;
  EXPECT_EQ(c.TextBOW, "kept");
  EXPECT_EQ(m, LoadedMainWindow());
  EXPECT_EQ(gs.NumSeats, 5);
  EXPECT_EQ(gs.NumBaggAreas, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBaseFile,
                         ::testing::Values(BaseFileCase{"Missing", -1, 0, ""},
                                           BaseFileCase{"Empty", 0, 0, ""},
                                           BaseFileCase{"EndsAfterLine108", 108, 0, ""},
                                           BaseFileCase{"SeatCountAbove24", 109, 108, "25"},
                                           BaseFileCase{"SeatCountZero", 109, 108, "0"},
                                           BaseFileCase{"SeatCountNotWhole", 109, 108, "2.5"},
                                           BaseFileCase{"SeatCountAWord", 109, 108, "six"},
                                           BaseFileCase{"BaggageCountAbove10", 109, 109, "11"},
                                           BaseFileCase{"BaggageCountEmpty", 109, 109, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What stands at a file's name ------------------------------------------------------------

// Whatever may stand at the name of each file in place of the file (a folder, a named pipe, a
// link to /dev/zero, an over-size file, a file whose read fails, a link that leads nowhere or
// into a loop of links): the strict readers refuse it with a message naming it and change
// nothing; the tolerant reader changes nothing either and names it too (a missing file it
// passes over in silence). No reader waits on the pipe or reads the device.
struct WBReader {
  const char* name;
  const char* file;
  std::function<bool(std::string* error)> read;
  friend void PrintTo(const WBReader& r, std::ostream* os) { *os << r.name; }
};

const WBReader kWBReaders[] = {
    {"ConfigurationNumber", kWBconfigNumFileName,
     [](std::string* error) { return ReadWBconfigNum(error); }},
    {"BaseFile", kWBbaseConfigFileName,
     [](std::string* error) {
       WBConfigWindowTexts c;
       WBMainWindowTexts m;
       return LoadWBsettings(&c, &m, error);
     }},
    {"UserDefined", kWBconfigUserDefinedFileName,
     [](std::string* error) {
       ReadWBconfigFile(ProgramFile(kWBconfigUserDefinedFileName), error);
       return error->empty();
     }},
};

class StrangeWBFiles
    : public WBConfigFiles,
      public ::testing::WithParamInterface<std::tuple<WBReader, tarvex::testing::StrangeEntry>> {};

TEST_P(StrangeWBFiles, AreNamedAndChangeNothing) {
  const auto& [reader, entry] = GetParam();
  SetBeforeReading();
  UseFolder();
  const SharedState before = gs;
  tarvex::testing::ExpectReaderMeets(PathOf(reader.file), entry, kWBconfigFileLimit, reader.read);
  EXPECT_EQ(gs.WBconfigNum, before.WBconfigNum);
  EXPECT_EQ(gs.BOW, before.BOW);
  EXPECT_EQ(gs.SeatName, before.SeatName);
  EXPECT_EQ(gs.NumSeats, before.NumSeats);
}

INSTANTIATE_TEST_SUITE_P(EachReader, StrangeWBFiles,
                         ::testing::Combine(::testing::ValuesIn(kWBReaders),
                                            ::testing::ValuesIn(tarvex::testing::kInPlaceOfAFile)),
                         tarvex::testing::ReaderAndEntryName());

TEST_F(WBConfigFiles, AMissingConfigurationFileIsPassedOverInSilence) {
  UseFolder();
  std::string problem;
  ReadWBconfigFile(PathOf(kWBconfigUserDefinedFileName), &problem);
  EXPECT_EQ(problem, "");
}

// Reading a file holds little more than the file itself, however many lines it has.
TEST_F(WBConfigFiles, AFileOfManyLinesCostsLittleMoreThanItself) {
  UseFolder();
  const std::string lines(kWBconfigFileLimit - 1, '\n');
  for (const char* name :
       {kWBconfigNumFileName, kWBbaseConfigFileName, kWBconfigUserDefinedFileName}) {
    WriteBytes(name, lines);
    std::string error;
    const std::size_t peak = tarvex::testing::PeakHeapBytes([&] {
      (void)ReadWBconfigNum(&error);
      WBConfigWindowTexts c;
      WBMainWindowTexts m;
      (void)LoadWBsettings(&c, &m, &error);
      ReadWBconfig01();
    });
    EXPECT_LE(peak, 3 * lines.size()) << name;
  }
}

// A damaged value is quoted in the message, cut to a readable length.
TEST_F(WBConfigFiles, AHugeDamagedValueIsQuotedCut) {
  UseFolder();
  WriteBytes(kWBconfigNumFileName, std::string(500000, '9') + "\r\n");
  std::string error;
  EXPECT_FALSE(ReadWBconfigNum(&error));
  EXPECT_NE(error.find("holds \"" + std::string(80, '9') + "...\" where"), std::string::npos)
      << error.substr(0, 200);
  std::vector<std::string> l = BaseFileLines();
  l[107] = std::string(500000, '7');
  WriteLines(kWBbaseConfigFileName, l);
  WBConfigWindowTexts c;
  WBMainWindowTexts m;
  EXPECT_FALSE(LoadWBsettings(&c, &m, &error));
  EXPECT_NE(error.find("gives \"" + std::string(80, '7') + "...\" on line 108"), std::string::npos)
      << error.substr(0, 200);
}

// ---- Writes replace their file only when complete ----------------------------------------------

TEST_F(WBConfigFiles, AWriteThatFailsNamesTheFileAndLeavesNoTemporaryFile) {
  SetLoadedState();
  UseFolder();
  fs::create_directory(PathOf("WBconfig01.txt"));  // a folder in the file's place
  std::string error;
  EXPECT_FALSE(SaveCurrentSettings(LoadedMainWindow(), &error));
  EXPECT_NE(error.find("WBconfig01.txt"), std::string::npos) << error;
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_), std::vector<std::string>{"WBconfig01.txt"});

  gs.ProgramFolder = (folder_ / "no such folder").string();
  EXPECT_FALSE(WriteWBconfigNum(&error));
  EXPECT_NE(error.find("WBconfigNum.txt"), std::string::npos) << error;
}

// The disk fills up while the configuration is saved: the old file stays whole, and the
// configuration-number file beside it is not touched.
TEST_F(WBConfigFiles, AFullDiskKeepsTheOldFileAndTheOthers) {
  SetLoadedState();
  UseFolder();
  WriteBytes("WBconfig01.txt", "old configuration\r\n");
  WriteBytes("WBconfigNum.txt", "1\r\n");
  std::string error;
  {
    tarvex::testing::FailingFileWrites diskFull(200);
    EXPECT_FALSE(SaveCurrentSettings(LoadedMainWindow(), &error));
  }
  EXPECT_NE(error.find("WBconfig01.txt"), std::string::npos) << error;
  EXPECT_EQ(Bytes("WBconfig01.txt"), "old configuration\r\n");
  EXPECT_EQ(Bytes("WBconfigNum.txt"), "1\r\n");
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_),
            (std::vector<std::string>{"WBconfig01.txt", "WBconfigNum.txt"}));
}

TEST_F(WBConfigFiles, ARewriteReplacesTheWholeOldFile) {
  SetLoadedState();
  UseFolder();
  WriteBytes("WBconfig01.txt", std::string(20000, 'x'));
  std::string error;
  ASSERT_TRUE(SaveCurrentSettings(LoadedMainWindow(), &error)) << error;
  EXPECT_EQ(Lines("WBconfig01.txt").size(), 111u);
}

// ---- Files whose reading failed ----------------------------------------------------------------

// A file that held 2 MB of junk when the window read it and was put back whole before the pilot
// saved: each writer leaves it as it is (the values in use did not come from it) and says so in
// words that were true then and are true now: that it could not be read when the window read
// it, why it could not be read then, what was not saved and what the pilot can do. Never that
// it "is too large" now. Read again whole, it is written.
TEST_F(WBConfigFiles, AFileWhoseReadingFailedIsToldAsItWasThen) {
  struct Writer {
    const char* name;
    const char* file;
    std::function<void()> read;
    std::function<bool(std::string*, bool*)> write;
    std::string leftAndWhatToDo;
  };
  const Writer writers[] = {
      {"MainWindow", kWBconfigUserDefinedFileName,
       [&] { ReadWBconfigFile(PathOf(kWBconfigUserDefinedFileName)); },
       [](std::string* error, bool* left) {
         return SaveCurrentSettings(LoadedMainWindow(), error, left);
       },
       "It was left as it is: the loading typed in this window was not saved.\nW&B Configuration "
       "reads it again and keeps the loading typed here (Cancel there); after that it can be "
       "written."},
      {"ConfigurationWindow", kWBconfigUserDefinedFileName,
       [&] { ReadWBconfigFile(PathOf(kWBconfigUserDefinedFileName)); },
       [](std::string* error, bool* left) {
         WBConfigWindowTexts c;
         FillConfigWindowTexts(&c);
         return SaveWBsettings(&c, LoadedMainWindow(), error, left);
       },
       "It was left as it is: the stations typed here were not saved.\nCancel, then choose W&B "
       "Configuration again, which reads it again; Save then writes it."},
      {"ConfigurationChoice", kWBconfigNumFileName,
       [] {
         std::string error;
         ReadWBconfigNum(&error);
       },
       [](std::string* error, bool* left) { return WriteWBconfigNum(error, left); },
       "It was left as it is: the choice of configuration is not kept for the next opening.\nThe "
       "weight-and-balance window reads it again when it next opens."},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.name);
    SetLoadedState();
    UseFolder();
    const std::string whole =
        writer.file == std::string(kWBconfigNumFileName)
            ? std::string("2\r\n")
            : FormatWBconfigFile(WBconfigRecord{}, WBconfigWriter::MainWindow);
    WriteBytes(writer.file, std::string(2 * kWBconfigFileLimit, 'j'));
    writer.read();
    WriteBytes(writer.file, whole);
    std::string error;
    bool left = false;
    EXPECT_FALSE(writer.write(&error, &left));
    EXPECT_TRUE(left);
    EXPECT_EQ(error, "The file \"" + PathOf(writer.file) +
                         "\" could not be read when the weight-and-balance window last read it "
                         "(it was too large to be read: it held more than 1 MB), so the values "
                         "in use did not come from it.\n\n" +
                         writer.leftAndWhatToDo);
    EXPECT_EQ(Bytes(writer.file), whole);
    // Read again whole, the file holds what the program holds once written (the User
    // Defined configuration chosen).
    writer.read();
    gs.WBconfigNum = 1;
    EXPECT_TRUE(writer.write(&error, &left)) << error;
    EXPECT_FALSE(left);
    EXPECT_NE(Bytes(writer.file), whole);
  }
}

// A configuration file that is a link (to a stick, say) is saved into the file it leads to; the
// link stays and the stick holds no temporary file.
TEST_F(WBConfigFiles, ASaveThroughALinkWritesTheFileItLeadsTo) {
  SetLoadedState();
  UseFolder();
  const fs::path stick = folder_ / "stick" / kWBconfigUserDefinedFileName;
  fs::create_directories(stick.parent_path());
  std::ofstream(stick, std::ios::binary) << "old configuration\r\n";
  fs::create_symlink(stick, PathOf(kWBconfigUserDefinedFileName));
  std::string error;
  ASSERT_TRUE(SaveCurrentSettings(LoadedMainWindow(), &error)) << error;
  EXPECT_EQ(fs::read_symlink(PathOf(kWBconfigUserDefinedFileName)), stick);
  EXPECT_EQ(Lines(kWBconfigUserDefinedFileName).size(), 111u);
  EXPECT_EQ(tarvex::testing::FolderEntries(stick.parent_path()),
            std::vector<std::string>{kWBconfigUserDefinedFileName});
}

}  // namespace
}  // namespace tarvex
