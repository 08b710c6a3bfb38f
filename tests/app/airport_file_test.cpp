/*
 * Tests the airport file format. Items written by WriteAirportFile must come back unchanged from
 * ReadAirportFile, each stored in double quotes on a line ending in CR LF. ParseSequentialItems
 * must follow the reading rule for commas, quotes and blanks. The fixture gives each test a fresh
 * folder named after the test, with home.a3c as the path inside it, and removes the folder
 * afterwards. Further tests cover quotes inside a box, bytes that must survive a read and a save,
 * entries that are not files, and a save through a link.
 */
#include "app/airport_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "support/failing_writes.h"
#include "support/strange_entries.h"
#include "support/temp_folder.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Fourteen items, as a read with a count of 14 expects. The first holds a comma, the third a
// leading blank and the fifth is empty, so a round trip also tests quoting, blanks and the empty
// box.
std::vector<std::string> Case() {
  return {"Airport Name, Location",
          "5000",
          " 270",
          "8000",
          "",
          "29.92",
          "-5",
          "250",
          "15",
          "300",
          "3000",
          "txt11",
          "txt12",
          "38000"};
}

class AirportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is emptied before use, so files left by an earlier run cannot change the outcome.
    folder_ = tarvex::testing::TestFolder(
        std::string("tarvex_a3c_") +
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / "home.a3c").string();
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
  std::string path_;
};

TEST_F(AirportFileTest, WriteThenReadRestoresEveryItemExactly) {
  const std::vector<std::string> items = Case();
  ASSERT_EQ(items.size(), 14u);
  std::string error;
  ASSERT_TRUE(WriteAirportFile(path_, items, &error)) << error;
  std::ifstream in(path_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first 34 bytes are the first two lines: 26 for the quoted 22-character name plus CR LF,
  // then 8 for "5000" plus CR LF. The comma stays inside the quotes.
  EXPECT_EQ(bytes.substr(0, 34), "\"Airport Name, Location\"\r\n\"5000\"\r\n");
  EXPECT_NE(bytes.find("\r\n\"\"\r\n"), std::string::npos);  // the empty box
  std::vector<std::string> back;
  ASSERT_TRUE(ReadAirportFile(path_, 14, &back, &error)) << error;
  EXPECT_EQ(back, items);
}

TEST_F(AirportFileTest, LandingReadsTheFirstElevenItems) {
  const std::vector<std::string> items = Case();
  std::string error;
  ASSERT_TRUE(WriteAirportFile(path_, items, &error)) << error;
  std::vector<std::string> back;
  ASSERT_TRUE(ReadAirportFile(path_, 11, &back, &error)) << error;
  ASSERT_EQ(back.size(), 11u);
  // Only the first eleven items are read, so back[10] is the eleventh item of Case().
  EXPECT_EQ(back[10], "3000");
}

TEST_F(AirportFileTest, ShortOrMissingFileGivesAMessageNamingIt) {
  std::ofstream(path_, std::ios::binary) << "\"Only\"\r\n\"two\"\r\n";
  std::vector<std::string> back{"untouched"};
  std::string error;
  EXPECT_FALSE(ReadAirportFile(path_, 14, &back, &error));
  EXPECT_NE(error.find(path_), std::string::npos);
  // The file holds two items where 14 were asked for; the failed read must leave back as it was.
  EXPECT_NE(error.find("2 of its 14"), std::string::npos) << error;
  EXPECT_EQ(back, std::vector<std::string>{"untouched"});
  EXPECT_FALSE(ReadAirportFile((folder_ / "none.a3c").string(), 14, &back, &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

struct ItemsCase {
  const char* name;
  const char* text;
  std::vector<std::string> expected;
  friend void PrintTo(const ItemsCase& c, std::ostream* os) { *os << c.name; }
};

class SequentialItems : public ::testing::TestWithParam<ItemsCase> {};

TEST_P(SequentialItems, FollowTheReadingRule) {
  // No case holds as many as 20 items, so each expected list is every item of its text.
  EXPECT_EQ(ParseSequentialItems(GetParam().text, 20), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, SequentialItems,
    ::testing::Values(
        ItemsCase{"CommaInsideQuotes", "\"a, b\"\r\n\"c\"\r\n", {"a, b", "c"}},
        ItemsCase{"CommasSeparate", "1, 2 ,3\r\n", {"1", "2", "3"}},
        ItemsCase{"TextAfterClosingQuotePassedOver", "\"a\"xyz,\"b\"\n", {"a", "b"}},
        ItemsCase{"BlanksBeforeQuoteSkipped", "   \"a\"\r\n", {"a"}},
        ItemsCase{"EmptyQuoted", "\"\"\r\n\"x\"\r\n", {"", "x"}},
        ItemsCase{"InnerQuoteEndsTheItem", "\"The \"Old\" Field\"\r\n\"1\"\r\n", {"The ", "1"}},
        ItemsCase{"NoFinalLineBreak", "\"a\"\r\n\"b\"", {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AirportFileTest, AQuoteInABoxIsStoredAsAnApostropheSoNoItemIsLost) {
  std::vector<std::string> items(14, "0");
  items[0] = "The \"Old\" Field";
  items[1] = "5000";
  std::string error;
  ASSERT_TRUE(WriteAirportFile(path_, items, &error));
  std::vector<std::string> back;
  ASSERT_TRUE(ReadAirportFile(path_, 14, &back, &error));
  // The reading rule would end an item at an inner quote (see InnerQuoteEndsTheItem), so the
  // writer stores it as an apostrophe. The next item still reads as "5000".
  EXPECT_EQ(back[0], "The 'Old' Field");
  EXPECT_EQ(back[1], "5000");
}

TEST_F(AirportFileTest, DegreeSignSurvivesAsOneByte) {
  std::vector<std::string> items(14, "0");
  items[0] = "Field 15\xC2\xB0";
  std::string error;
  ASSERT_TRUE(WriteAirportFile(path_, items, &error));
  std::ifstream in(path_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The UTF-8 pair C2 B0 is stored as the single byte B0, making 12 bytes: quote, eight
  // characters, B0, quote and CR. It reads back as the UTF-8 pair.
  EXPECT_EQ(bytes.substr(0, 12), "\"Field 15\xB0\"\r");
  std::vector<std::string> back;
  ASSERT_TRUE(ReadAirportFile(path_, 14, &back, &error));
  EXPECT_EQ(back[0], items[0]);
}

// An airport file opened and saved again is the same file, byte for byte, also where its
// name holds bytes that Windows-1252 leaves without a character.
TEST_F(AirportFileTest, OpenedAndSavedAgainKeepsEveryByte) {
  // Bytes 81, 8D, 8F, 90 and 9D have no character in Windows-1252, while 80, B0 and FF do. Read
  // and then written again, the file must still match byte for byte.
  std::string bytes = "\"Field \x81\x8D\x8F\x90\x9D \x80\xB0\xFF\"\r\n";
  for (int i = 2; i <= 14; ++i) bytes += "\"" + std::to_string(i) + "\"\r\n";
  std::ofstream(path_, std::ios::binary) << bytes;
  std::vector<std::string> items;
  std::string error;
  ASSERT_TRUE(ReadAirportFile(path_, 14, &items, &error)) << error;
  ASSERT_TRUE(WriteAirportFile(path_, items, &error)) << error;
  std::ifstream in(path_, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            bytes);
}

// The takeoff and landing windows open airport files again: what stands at the chosen name
// and cannot be read as one (support/strange_entries.h) may be the pilot's only copy of an
// airport's data, and the save leaves it as it is, says why and what to do.
TEST_F(AirportFileTest, WhatCannotBeReadBackIsLeftAsItIs) {
  for (const tarvex::testing::StrangeEntry& entry : tarvex::testing::kInPlaceOfAFile) {
    SCOPED_TRACE(entry.name);
    fs::remove_all(path_);
    tarvex::testing::MakeStrangeEntry(path_, entry.kind, kAirportFileLimit);
    std::optional<tarvex::testing::PipeWatch> watch;
    // Only a named pipe gets a watch, so the test can tell whether the save waited on it.
    if (entry.kind == tarvex::testing::EntryKind::NamedPipe) watch.emplace(path_);
    const std::string before = tarvex::testing::EntrySnapshot(path_);
    std::string error;
    EXPECT_FALSE(WriteAirportFile(path_, Case(), &error));
    if (watch) {
      EXPECT_FALSE(watch->ReaderWaited()) << "the save waited on the pipe";
    }
    EXPECT_EQ(tarvex::testing::EntrySnapshot(path_), before);
    EXPECT_EQ(error.rfind("The file \"" + path_ + "\" ", 0), 0u) << error;
    EXPECT_NE(error.find(entry.inMessage), std::string::npos) << error;
    EXPECT_TRUE(error.ends_with(
        ".\n\nIt was left as it is: the airport data were not saved.\nSave them under another "
        "name, or move that file away and save again."))
        << error;
    // Only the strange entry is left in the folder; a temporary file from the save would make it
    // two.
    EXPECT_EQ(tarvex::testing::FolderEntries(folder_).size(), 1u);  // no temporary file
  }
}

// An airport file that is a link is saved into the file the link leads to; the link stays.
TEST_F(AirportFileTest, ASaveThroughALinkWritesTheFileItLeadsTo) {
  const fs::path stick = folder_ / "stick" / "home.a3c";
  fs::create_directories(stick.parent_path());
  std::ofstream(stick, std::ios::binary) << "\"old\"\r\n";
  // path_ becomes a link to a file in another folder. After the save, the link must still lead
  // there, and that file must hold exactly FormatAirportFile's text.
  fs::create_symlink(stick, path_);
  std::string error;
  ASSERT_TRUE(WriteAirportFile(path_, Case(), &error)) << error;
  EXPECT_EQ(fs::read_symlink(path_), stick);
  std::ifstream in(stick, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            FormatAirportFile(Case()));
}

}  // namespace
}  // namespace tarvex
