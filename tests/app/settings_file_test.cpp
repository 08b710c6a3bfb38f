#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/text_file.h"
#include "support/failing_writes.h"
#include "support/settings_record.h"
#include "support/strange_entries.h"
#include "support/temp_folder.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// A record as the windows leave it after a SID case with flaps 20 and anti-ice on.
SettingsFields SidCase() {
  SettingsFields f;
  f.SettingsFlag1 = kTrue;
  f.SettingsFlag2 = kFalse;
  f.DataReady = 1;
  f.ActiveScreen = "Takeoff";
  f.NightViewFlag = kTrue;
  const char* to[16] = {"",   "5000", "270",  "8000",  "0.5",   "29.92", "-5", "250",
                        "15", "300",  "3000", "txt11", "txt12", "38000", "0",  "0"};
  for (int i = 1; i <= 15; ++i) f.TOText[i] = to[i];
  f.ObstacleSIDMode = 1;
  f.UseProposedWeight = 1;
  f.Flaps = 2;
  f.TOantiIce = 1;
  f.TOwithTR = 1;
  f.TOautoAPR = 0;
  f.TOantiSkid = 1;
  f.StdFlightPathOption = 1;
  f.TORwyCondition = 3;
  f.VrefIncrement = 10;
  f.LDRwyCondition = 5;
  f.LDantiIce = 0;
  f.LDwithTR = 0;
  f.LDantiSkid = 1;
  const char* ld[10] = {"", "5000", "270", "8000", "0.5", "1013", "12", "250", "15", "36000"};
  for (int i = 1; i <= 9; ++i) f.LDText[i] = ld[i];
  f.TOInfo = "KXYZ, Somewhere, \xC2\xB0North";  // a comma and a degree sign
  f.LDInfo = "";
  f.ArptSearchText = "KXYZ";
  f.SIDunitChoice = kFalse;
  f.TurnBankAngle = 10;
  f.TOcontamDepth = 0;
  f.LDcontamDepth = 0.25;
  return f;
}

// The SID case with obstacle mode, the SID unit %, neither flap option and a quote in a box.
SettingsFields ObstacleNoFlapsCase() {
  SettingsFields f = SidCase();
  f.ObstacleSIDMode = 2;
  f.Flaps = 0;
  f.SIDunitChoice = kTrue;
  f.TOInfo = "The \"Old\" Field";
  return f;
}

// Files written from the records above, byte for byte as the program has always written them.
std::string GoldenBytes(const std::string& name) {
  std::ifstream in(fs::path(TARVEX_SOURCE_DIR) / "tests" / "app" / "settings_files" / name,
                   std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The lines of the SID case's file, which the damage tests spoil one at a time.
std::vector<std::string> SidCaseLines() {
  return SplitLines(Windows1252ToUtf8(GoldenBytes("sid_case.ini")));
}

std::string Joined(const std::vector<std::string>& lines, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += lines[static_cast<std::size_t>(i)] + "\r\n";
  return text;
}

// The line of the file that holds a value.
std::size_t LineOf(const SettingsValue& value) {
  for (const SettingsLine& line : kSettingsLines)
    if (line.value == value) return static_cast<std::size_t>(line.line);
  return 0;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A test of a table is named "Test/Case": one folder, not a folder in a folder.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = tarvex::testing::TestFolder("tarvex_settings_" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / kSettingsFileName).string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Bytes() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void WriteBytes(const std::string& bytes) const {
    std::ofstream(path_, std::ios::binary) << bytes;
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(SettingsFileTest, WritesTheFilesWrittenBeforeByteForByte) {
  const struct {
    const char* file;
    SettingsFields fields;
  } cases[] = {{"sid_case.ini", SidCase()}, {"obstacle_no_flaps.ini", ObstacleNoFlapsCase()}};
  for (const auto& c : cases) {
    const std::string golden = GoldenBytes(c.file);
    ASSERT_EQ(SplitLines(golden).size(), static_cast<std::size_t>(kSettingsLineCount)) << c.file;
    EXPECT_EQ(FormatSettingsFile(c.fields), Windows1252ToUtf8(golden)) << c.file;
    std::string error;
    ASSERT_TRUE(WriteSettingsFields(path_, c.fields, &error)) << error;
    EXPECT_EQ(Bytes(), golden) << c.file;
    SettingsFields back;
    WriteBytes(golden);
    ASSERT_TRUE(ReadSettingsFields(path_, &back, &error)) << error;
    EXPECT_EQ(back, c.fields) << c.file;
  }
}

TEST_F(SettingsFileTest, FileIsWindows1252WithCrLf) {
  std::string error;
  ASSERT_TRUE(WriteSettingsFields(path_, SidCase(), &error)) << error;
  const std::string bytes = Bytes();
  // The degree sign is the single byte 176; every line ends with CR LF.
  EXPECT_NE(bytes.find("\"KXYZ, Somewhere, \xB0North\"\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("\xC2"), std::string::npos);
  std::size_t lineEnds = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') {
      ++lineEnds;
      ASSERT_GT(i, 0u);
      EXPECT_EQ(bytes[i - 1], '\r');
    }
  EXPECT_EQ(lineEnds, static_cast<std::size_t>(kSettingsLineCount));
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_), std::vector<std::string>{kSettingsFileName});
}

TEST_F(SettingsFileTest, WriteThenReadRestoresEveryField) {
  std::string error;
  ASSERT_TRUE(WriteSettingsFields(path_, SidCase(), &error)) << error;
  SettingsFields back;
  ASSERT_TRUE(ReadSettingsFields(path_, &back, &error)) << error;
  EXPECT_EQ(back, SidCase());
}

// Every value a line holds, each set apart from a fresh record's and from the other lines'
// (from the file's table of lines, so a value added to the file is taken in here too), stands
// on its own line of the written file and reads back as it was.
TEST_F(SettingsFileTest, EveryValueSurvivesAWriteAndARead) {
  const SettingsFields fresh;
  const SettingsFields set = tarvex::testing::EveryValueSet();
  std::string error;
  ASSERT_TRUE(WriteSettingsFields(path_, set, &error)) << error;
  const std::vector<std::string> lines = SplitLines(Windows1252ToUtf8(Bytes()));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSettingsLineCount));
  SettingsFields back;
  ASSERT_TRUE(ReadSettingsFields(path_, &back, &error)) << error;
  for (const SettingsLine& line : kSettingsLines) {
    if (line.fixed) continue;
    const std::string value = tarvex::testing::ValueOn(set, line);
    EXPECT_NE(value, tarvex::testing::ValueOn(fresh, line)) << "line " << line.line;
    EXPECT_EQ(tarvex::testing::ValueOn(back, line), value) << "line " << line.line;
    const std::string onItsLine = line.kind == SettingsKind::kText      ? "\"" + value + "\""
                                  : line.kind == SettingsKind::kBoolean ? "#TRUE#"
                                                                        : value;
    EXPECT_EQ(lines[static_cast<std::size_t>(line.line - 1)], onItsLine) << "line " << line.line;
  }
  EXPECT_EQ(back, set);
}

TEST_F(SettingsFileTest, NeitherFlapOptionIsAnEmptyLineThatReadsZero) {
  SettingsFields f = SidCase();
  f.Flaps = 0;
  const std::vector<std::string> lines = SplitLines(FormatSettingsFile(f));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSettingsLineCount));
  EXPECT_EQ(lines[LineOf(&SettingsFields::Flaps) - 1], "");
  SettingsFields back;
  std::string error;
  ASSERT_TRUE(ParseSettingsFile(FormatSettingsFile(f), &back, &error)) << error;
  EXPECT_EQ(back.Flaps, 0);
}

// The shared values the lines keep go into the record for a write and back from it after a
// read, except those the windows put back themselves (night colours, the Vref list).
TEST(SettingsSharedValues, KeptValuesGoBackIntoTheSharedState) {
  const SettingsFields set = tarvex::testing::EveryValueSet();
  SharedState state;
  for (const SettingsLine& line : kSettingsLines) RestoreSharedValue(set, line, &state);
  EXPECT_EQ(state.NightViewFlag, 0);
  EXPECT_EQ(state.SavedVrefIncrement, 0);
  EXPECT_EQ(state.TOantiIce, set.TOantiIce);
  EXPECT_EQ(state.ArptSearchText, set.ArptSearchText);
  EXPECT_EQ(state.LDcontamDepth, set.LDcontamDepth);
  state.NightViewFlag = kTrue;
  state.SavedVrefIncrement = set.VrefIncrement;
  SettingsFields taken;
  for (const SettingsLine& line : kSettingsLines) TakeSharedValue(state, line, &taken);
  for (const SettingsLine& line : kSettingsLines) {
    if (std::holds_alternative<std::monostate>(line.shared)) {
      EXPECT_EQ(tarvex::testing::ValueOn(taken, line),
                tarvex::testing::ValueOn(SettingsFields{}, line))
          << "line " << line.line;  // what only the windows hold is theirs to fill
    } else {
      EXPECT_EQ(tarvex::testing::ValueOn(taken, line), tarvex::testing::ValueOn(set, line))
          << "line " << line.line;
    }
  }
}

TEST_F(SettingsFileTest, AQuoteInsideABoxTextReadsBackWhole) {
  SettingsFields f = SidCase();
  f.TOInfo = "The \"Old\" Field";
  SettingsFields back;
  std::string error;
  ASSERT_TRUE(ParseSettingsFile(FormatSettingsFile(f), &back, &error)) << error;
  EXPECT_EQ(back.TOInfo, "The \"Old\" Field");
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFile) {
  std::string error;
  ASSERT_TRUE(WriteSettingsFields(path_, SidCase(), &error)) << error;
  const std::string before = Bytes();
  SettingsFields changed = SidCase();
  changed.ActiveScreen = "Landing";
  {
    // The disk fills up half way through the new file.
    tarvex::testing::FailingFileWrites diskFull(100);
    EXPECT_FALSE(WriteSettingsFields(path_, changed, &error));
  }
  EXPECT_NE(error.find(path_), std::string::npos) << error;
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_), std::vector<std::string>{kSettingsFileName});
}

// What stands at the settings file's name and cannot be read may hold the pilot's settings:
// the writer leaves it as it is and says so, naming it. A folder, a named pipe, a link to a
// device, an over-size file holding the settings lines, and a link to a file that is not there
// (a stick not plugged in); before, all but the folder were replaced by the new file.
TEST_F(SettingsFileTest, WhatCannotBeReadIsNotWrittenOver) {
  const std::string lines = FormatSettingsFile(SidCase());
  const std::function<void()> entries[] = {
      [&] { tarvex::testing::MakeStrangeEntry(path_, tarvex::testing::EntryKind::Folder, 0); },
      [&] { tarvex::testing::MakeStrangeEntry(path_, tarvex::testing::EntryKind::NamedPipe, 0); },
      [&] { tarvex::testing::MakeStrangeEntry(path_, tarvex::testing::EntryKind::DeviceLink, 0); },
      [&] { WriteBytes(lines + std::string(kSettingsFileLimit, 'x')); },
      [&] { fs::create_symlink(folder_ / "stick" / kSettingsFileName, path_); },
  };
  for (const auto& putEntry : entries) {
    fs::remove_all(path_);
    putEntry();
    const std::string before = tarvex::testing::EntrySnapshot(path_);
    SCOPED_TRACE(before.substr(0, 40));
    std::string error;
    EXPECT_FALSE(WriteSettingsFields(path_, SidCase(), &error));
    EXPECT_EQ(tarvex::testing::EntrySnapshot(path_), before);
    EXPECT_EQ(error.rfind("The file \"" + path_ + "\" ", 0), 0u) << error;
    EXPECT_TRUE(error.ends_with("\n\nIt was left as it is: the settings were not saved.")) << error;
    EXPECT_EQ(tarvex::testing::FolderEntries(folder_).size(), 1u);  // no temporary file left
  }
  // Nothing at the name: the file is written.
  fs::remove_all(path_);
  std::string error;
  EXPECT_TRUE(WriteSettingsFields(path_, SidCase(), &error)) << error;
  EXPECT_EQ(Bytes(), Utf8ToWindows1252(lines));
}

// A settings file that is a link (to a stick, say) is saved into the file the link leads to, as
// an editor saves it; the link stays, and the file reads back.
TEST_F(SettingsFileTest, ASaveThroughALinkWritesTheFileItLeadsTo) {
  const fs::path stick = folder_ / "stick" / kSettingsFileName;
  fs::create_directories(stick.parent_path());
  std::ofstream(stick, std::ios::binary) << FormatSettingsFile(SettingsFields{});
  fs::create_symlink(stick, path_);
  std::string error;
  ASSERT_TRUE(WriteSettingsFields(path_, SidCase(), &error)) << error;
  EXPECT_EQ(fs::read_symlink(path_), stick);
  SettingsFields back;
  ASSERT_TRUE(ReadSettingsFields(stick.string(), &back, &error)) << error;
  EXPECT_EQ(FormatSettingsFile(back), FormatSettingsFile(SidCase()));
  EXPECT_EQ(tarvex::testing::FolderEntries(stick.parent_path()),
            std::vector<std::string>{kSettingsFileName});
}

// A file of the pilot's that happens to bear the settings file's name and ".tmp" is neither
// overwritten by a save nor removed when a save fails.
TEST_F(SettingsFileTest, APilotsOwnTmpFileIsNeverTouched) {
  const std::string own = path_ + ".tmp";
  std::ofstream(own, std::ios::binary) << "the pilot's notes";
  std::string error;
  ASSERT_TRUE(WriteSettingsFields(path_, SidCase(), &error)) << error;
  {
    tarvex::testing::FailingFileWrites diskFull;
    EXPECT_FALSE(WriteSettingsFields(path_, SidCase(), &error));
  }
  std::ifstream in(own, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "the pilot's notes");
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_),
            (std::vector<std::string>{kSettingsFileName, own.substr(own.rfind('/') + 1)}));
}

// Every way a replacing write can fail: false, a message naming the file, the old file (if
// any) whole and the folder holding exactly what it held before.
struct WriteFailureCase {
  const char* name;
  std::function<std::string(const fs::path& folder)> arrange;  // gives the path to write
  bool oldFileStays;
  rlim_t writableBytes =
      RLIM_INFINITY;  // how much file data can be written before the disk is full
};

class FailedWrite : public SettingsFileTest,
                    public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(FailedWrite, KeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string path = GetParam().arrange(folder_);
  std::string error;
  const std::vector<std::string> entriesBefore = tarvex::testing::FolderEntries(folder_);
  std::string before;
  if (GetParam().oldFileStays) {
    std::ifstream in(path, std::ios::binary);
    before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool written = true;
  {
    tarvex::testing::FailingFileWrites diskFull(GetParam().writableBytes);
    written = WriteTextFileReplacing(path, std::string(400, 'x'), &error);
  }
  EXPECT_FALSE(written);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_), entriesBefore);
  if (GetParam().oldFileStays) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailedWrite,
    ::testing::Values(WriteFailureCase{"DiskFullHalfWay",
                                       [](const fs::path& folder) {
                                         std::ofstream(folder / "home.a3c", std::ios::binary)
                                             << "\"old\"\r\n";
                                         return (folder / "home.a3c").string();
                                       },
                                       true, 50},
                      WriteFailureCase{"NameIsAFolder",
                                       [](const fs::path& folder) {
                                         fs::create_directories(folder / "report.txt" / "inside");
                                         return (folder / "report.txt").string();
                                       },
                                       false},
                      WriteFailureCase{"FolderMissing",
                                       [](const fs::path& folder) {
                                         return (folder / "no such folder" / "All82p.ini").string();
                                       },
                                       false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, AReadOnlyFolderKeepsTheOldFile) {
  std::string error;
  ASSERT_TRUE(WriteSettingsFields(path_, SidCase(), &error)) << error;
  const std::string before = Bytes();
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  const bool ignoresPermissions = std::ofstream(folder_ / "probe").good();
  if (!ignoresPermissions) {
    EXPECT_FALSE(WriteSettingsFields(path_, SettingsFields{}, &error));
  }
  fs::permissions(folder_, fs::perms::owner_all);
  if (ignoresPermissions)
    GTEST_SKIP() << "running with rights that ignore the folder's permissions";
  EXPECT_NE(error.find(path_), std::string::npos) << error;
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_), std::vector<std::string>{kSettingsFileName});
}

TEST_F(SettingsFileTest, EveryByteOfAFileSurvivesAReadAndARewrite) {
  // The whole code page, the five bytes it leaves without a character among them.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  WriteBytes(all);
  std::string text;
  std::string error;
  ASSERT_TRUE(ReadTextFile(path_, kSettingsFileLimit, &text, &error)) << error;
  ASSERT_TRUE(WriteTextFileReplacing(path_, text, &error)) << error;
  EXPECT_EQ(Bytes(), all);
  for (const char* undefined : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"})
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(undefined)), undefined);
}

TEST_F(SettingsFileTest, DeliveredFileReadsWithDataReadyZero) {
  // The file delivered with the program (data/All82p.ini) is a first-run settings file.
  const fs::path delivered = fs::path(TARVEX_SOURCE_DIR) / "data" / kSettingsFileName;
  SettingsFields f;
  std::string error;
  ASSERT_TRUE(ReadSettingsFields(delivered.string(), &f, &error)) << error;
  EXPECT_EQ(f.DataReady, 0);
  EXPECT_EQ(f.ActiveScreen, "Takeoff");
  std::ifstream in(delivered, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(FormatSettingsFile(f), Windows1252ToUtf8(bytes));
}

struct DamageCase {
  const char* name;
  int line;             // 1-based line to replace, 0 to cut the file
  const char* content;  // replacement, or the number of lines to keep when cutting
  const char* expectedInMessage;
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedSettingsFile : public SettingsFileTest,
                            public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSettingsFile, IsRefusedWithAMessageNamingFileAndLine) {
  std::vector<std::string> lines = SidCaseLines();
  const DamageCase& c = GetParam();
  if (c.line == 0) {
    lines.resize(static_cast<std::size_t>(std::stoi(c.content)));
  } else {
    lines[static_cast<std::size_t>(c.line - 1)] = c.content;
  }
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  WriteBytes(Utf8ToWindows1252(text));
  SettingsFields f;
  std::string error;
  EXPECT_FALSE(ReadSettingsFields(path_, &f, &error));
  EXPECT_NE(error.find(path_), std::string::npos) << error;
  EXPECT_NE(error.find(c.expectedInMessage), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedSettingsFile,
    ::testing::Values(DamageCase{"CutAfterLine40", 0, "40", "line 41 is missing"},
                      DamageCase{"EmptyFile", 0, "0", "line 1 is missing"},
                      DamageCase{"BooleanWrong", 2, "yes", "line 2 should hold #TRUE# or #FALSE#"},
                      DamageCase{"NumberWrong", 3, "\"1\"", "line 3 should hold a number"},
                      DamageCase{"TextUnquoted", 4, "Takeoff", "line 4 should hold a text"},
                      DamageCase{"EmptyLineOutsideFlaps", 30, "", "line 30 should hold a number"},
                      DamageCase{"TakeoffConditionOutOfList", 36, "10",
                                 "line 36: the takeoff runway condition 10"},
                      DamageCase{"VrefIncrementOutOfList", 41, "25", "line 41: the Vref increment"},
                      DamageCase{"LandingConditionOutOfList", 44, "8",
                                 "line 44: the landing runway condition 8"},
                      DamageCase{"BankAngleOutOfList", 65, "20", "line 65: the turn bank angle"}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged line is quoted in the message cut to a readable length, a character never cut in
// two.
TEST_F(SettingsFileTest, AHugeDamagedLineIsQuotedCut) {
  std::vector<std::string> lines = SidCaseLines();
  lines[1] = std::string(79, 'y') + "\xC2\xB0" + std::string(500000, 'y');
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  WriteBytes(Utf8ToWindows1252(text));
  SettingsFields f;
  std::string error;
  EXPECT_FALSE(ReadSettingsFields(path_, &f, &error));
  EXPECT_EQ(error, "The settings file \"" + path_ +
                       "\" is damaged: line 2 should hold #TRUE# or #FALSE# but reads \"" +
                       std::string(79, 'y') + "\xC2\xB0...\".");
}

// A file cut off in the middle of a line says so, whatever that part of a line reads as.
TEST_F(SettingsFileTest, AFileCutOffInsideALineIsSaidToEndEarly) {
  struct Case {
    const char* name;
    int line;  // the line cut (from 1)
    int kept;  // its characters kept; -1: all of it and its CR, not its LF
  } cases[] = {
      {"inside the first line", 1, 3},
      {"inside a text", 33, 5},
      {"between CR and LF of a number", 32, -1},
      {"inside a number that still reads as one", 41, 1},
      {"inside the last line", kSettingsLineCount, 0},
  };
  const std::vector<std::string> sidCase = SidCaseLines();
  for (const Case& c : cases) {
    std::string text = Joined(sidCase, c.line - 1);
    const std::string line = sidCase[static_cast<std::size_t>(c.line - 1)];
    text += c.kept < 0 ? line + "\r" : line.substr(0, static_cast<std::size_t>(c.kept));
    if (c.kept == 0) text += "0.";  // "0.25" cut to "0.": still a number, but not the whole line
    WriteBytes(Utf8ToWindows1252(text));
    SettingsFields f;
    std::string error;
    const bool read = ReadSettingsFields(path_, &f, &error);
    if (c.line == kSettingsLineCount) {
      // A last line that reads whole cannot be told from one without its line end: read.
      EXPECT_TRUE(read) << error;
      continue;
    }
    EXPECT_FALSE(read) << c.name;
    EXPECT_EQ(error, "The settings file \"" + path_ +
                         "\" is damaged: the file ends early, in the "
                         "middle of line " +
                         std::to_string(c.line) + " of " + std::to_string(kSettingsLineCount) + ".")
        << c.name;
  }
  // Without its last line end, a whole file still reads.
  const std::string whole = Joined(sidCase, kSettingsLineCount);
  WriteBytes(Utf8ToWindows1252(whole.substr(0, whole.size() - 2)));
  SettingsFields f;
  std::string error;
  ASSERT_TRUE(ReadSettingsFields(path_, &f, &error)) << error;
  EXPECT_EQ(f, SidCase());
}

// What a save cut short leaves behind is removed at the next start: only temporary files of
// the names given, by their exact pattern, and only ones that are not being written now.
TEST_F(SettingsFileTest, TemporaryFilesOfSavesCutShortAreRemoved) {
  struct File {
    const char* name;
    bool old;
    bool removed;
  } files[] = {
      {"All82p.ini.0123456789abcdef.tmp", true, true},
      {"ALL82P.INI.fedcba9876543210.tmp", true, true},
      {"WBconfig01.txt.00000000000000ff.tmp", true, true},
      {"All82p.ini.1123456789abcdef.tmp", false, false},  // a save under way in another copy
      {"All82p.ini.tmp", true, false},                    // the pilot's own
      {"All82p.ini.0123456789ABCDEF.tmp", true, false},
      {"All82p.ini.0123456789abcde.tmp", true, false},
      {"All82p.ini.0123456789abcdef.tmp.bak", true, false},
      {"home.a3c.0123456789abcdef.tmp", true, false},  // not a file of the program's own
      {"xAll82p.ini.0123456789abcdef.tmp", true, false},
  };
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const File& f : files) {
    std::ofstream(folder_ / f.name, std::ios::binary) << "x";
    if (f.old) fs::last_write_time(folder_ / f.name, anHourAgo);
  }
  fs::create_directories(folder_ / "WBconfig02.txt.0123456789abcdef.tmp" / "inside");
  fs::last_write_time(folder_ / "WBconfig02.txt.0123456789abcdef.tmp", anHourAgo);
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder_.string(),
                                      {kSettingsFileName, "WBconfig01.txt", "WBconfig02.txt"}),
            3);
  for (const File& f : files) EXPECT_EQ(fs::exists(folder_ / f.name), !f.removed) << f.name;
  EXPECT_TRUE(fs::exists(folder_ / "WBconfig02.txt.0123456789abcdef.tmp" / "inside"));
}

// Writes the settings file into the folder named by TARVEX_KILLED_SAVE_FOLDER; run only by the
// test below, which kills it at its rename.
TEST(SettingsSave, WriteForTheKilledSaveTest) {
  const char* folder = std::getenv("TARVEX_KILLED_SAVE_FOLDER");
  if (!folder) GTEST_SKIP() << "run by KilledBeforeItsRename alone";
  std::string error;
  WriteSettingsFields((fs::path(folder) / kSettingsFileName).string(), SidCase(), &error);
}

TEST_F(SettingsFileTest, ASaveKilledBeforeItsRenameLeavesTheOldFileAndATemporaryOneRemovedLater) {
  if (::access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  WriteBytes("the old file");
  const std::string command =
      "TARVEX_KILLED_SAVE_FOLDER='" + folder_.string() +
      "' /usr/bin/strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 "
      "-e inject=rename,renameat,renameat2:signal=KILL " +
      fs::read_symlink("/proc/self/exe").string() +
      " --gtest_filter=SettingsSave.WriteForTheKilledSaveTest >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  if (!WIFSIGNALED(status) && !(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL))
    GTEST_SKIP() << "the save could not be stopped here (" << status << ")";
  EXPECT_EQ(Bytes(), "the old file");
  std::vector<std::string> left = tarvex::testing::FolderEntries(folder_);
  ASSERT_EQ(left.size(), 2u);
  const std::string temporary = left[0] == kSettingsFileName ? left[1] : left[0];
  // Not removed while it may be a save under way; removed once it is older.
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder_.string(), {kSettingsFileName}), 0);
  fs::last_write_time(folder_ / temporary,
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder_.string(), {kSettingsFileName}), 1);
  EXPECT_EQ(tarvex::testing::FolderEntries(folder_), std::vector<std::string>{kSettingsFileName});
  EXPECT_EQ(Bytes(), "the old file");
}

TEST_F(SettingsFileTest, MissingFileIsNamed) {
  SettingsFields f;
  std::string error;
  EXPECT_FALSE(ReadSettingsFields(path_, &f, &error));
  EXPECT_EQ(error, "The file \"" + path_ + "\" is missing.");
}

TEST(SettingsListIndexes, BankAngleHalvesToEvenAndVrefFloors) {
  EXPECT_EQ(BankAngleIndex(10), 2);
  EXPECT_EQ(BankAngleIndex(15), 3);
  EXPECT_EQ(BankAngleIndex(7), 1);   // 1.4
  EXPECT_EQ(BankAngleIndex(12), 2);  // 2.4
  EXPECT_EQ(VrefIncrementIndex(10), 2);
  EXPECT_EQ(VrefIncrementIndex(14), 2);
  EXPECT_EQ(VrefIncrementIndex(20), 4);
}

TEST(Windows1252, DegreeAndOrdinalSignsAndQuotesSurviveBothWays) {
  const std::string utf8 = "0 \xC2\xBA 15\xC2\xB0 \xE2\x82\xAC \xE2\x80\x9C";
  const std::string bytes = Utf8ToWindows1252(utf8);
  EXPECT_EQ(bytes, "0 \xBA 15\xB0 \x80 \x93");
  EXPECT_EQ(Windows1252ToUtf8(bytes), utf8);
  EXPECT_EQ(Utf8ToWindows1252("\xE4\xB8\xAD"), "?");  // not in the code page
}

}  // namespace
}  // namespace tarvex
