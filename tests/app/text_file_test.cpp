// Reading the program's own files: only a regular file, never more than the reader's limit, a
// clear message naming the file for whatever else stands at its name, and outside text quoted
// in a message cut to a readable length.
#include "app/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/airport_file.h"
#include "app/settings_file.h"
#include "support/alloc_counter.h"
#include "support/strange_entries.h"
#include "support/temp_folder.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using tarvex::testing::EntryKind;
using tarvex::testing::StrangeEntry;

class ReadingFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = tarvex::testing::TestFolder("tarvex_read_" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }

  fs::path folder_;
};

TEST_F(ReadingFiles, TakeAFileUpToItsLimitAndRefuseOneByteMore) {
  const std::string path = PathOf("f.txt");
  std::string bytes;
  std::string error;
  ReadFailure failure = ReadFailure::None;
  WriteBytes("f.txt", std::string(100, 'x'));
  ASSERT_TRUE(ReadBinaryFile(path, 100, &bytes, &error, &failure)) << error;
  EXPECT_EQ(bytes, std::string(100, 'x'));
  EXPECT_EQ(failure, ReadFailure::None);

  WriteBytes("f.txt", std::string(101, 'x'));
  EXPECT_FALSE(ReadBinaryFile(path, 100, &bytes, &error, &failure));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(failure, ReadFailure::TooLarge);
  EXPECT_EQ(error,
            "The file \"" + path + "\" is too large to be read: it holds more than 100 bytes.");

  // A link to a file is read as the file.
  fs::create_symlink(path, PathOf("link.txt"));
  ASSERT_TRUE(ReadBinaryFile(PathOf("link.txt"), 200, &bytes, &error)) << error;
  EXPECT_EQ(bytes.size(), 101u);

  // Nothing there is a missing file; a link that leads nowhere is the link it is.
  std::string text;
  EXPECT_FALSE(ReadBinaryFile(PathOf("none.txt"), 100, &bytes, &error, &failure));
  EXPECT_EQ(failure, ReadFailure::Missing);
  EXPECT_FALSE(ReadTextFile(PathOf("none.txt"), 100, &text, &error));
  EXPECT_EQ(error, "The file \"" + PathOf("none.txt") + "\" is missing.");
  fs::create_symlink(PathOf("none.txt"), PathOf("dangling.txt"));
  EXPECT_FALSE(ReadBinaryFile(PathOf("dangling.txt"), 100, &bytes, &error, &failure));
  EXPECT_EQ(failure, ReadFailure::BrokenLink);
  EXPECT_FALSE(ReadTextFile(PathOf("dangling.txt"), 100, &text, &error));
  EXPECT_EQ(error, "The file \"" + PathOf("dangling.txt") +
                       "\" cannot be read: it is a link to \"" + PathOf("none.txt") +
                       "\", which does not exist.");
}

// What stands at a name, in the one wording of every reader and writer: each kind, a link's
// target quoted as outside text (a control character shown as "?"), the end of a chain of links
// that leads nowhere named, told as found now or earlier; unfollowed, any link is a link.
TEST_F(ReadingFiles, WhatStandsAtANameHasOneWording) {
  const std::string path = PathOf("entry");
  struct Case {
    const char* name;
    std::function<void()> make;
    FileEntry::Kind kind;
    std::string now;
    std::string then;
  };
  const std::string chain = PathOf("chain");
  const std::vector<Case> cases = {
      {"Nothing", [] {}, FileEntry::Kind::Nothing, "it is missing", "it was missing"},
      {"File", [&] { WriteBytes("entry", "x"); }, FileEntry::Kind::File, "", ""},
      {"Folder", [&] { fs::create_directory(path); }, FileEntry::Kind::Folder, "it is a folder",
       "it was a folder"},
      {"NamedPipe", [&] { tarvex::testing::MakeStrangeEntry(path, EntryKind::NamedPipe, 0); },
       FileEntry::Kind::NamedPipe, "it is a named pipe, not a file",
       "it was a named pipe, not a file"},
      {"Device", [&] { tarvex::testing::MakeStrangeEntry(path, EntryKind::DeviceLink, 0); },
       FileEntry::Kind::Device, "it is a device, not a file", "it was a device, not a file"},
      {"DanglingLink", [&] { fs::create_symlink("gone\x01.txt", path); },
       FileEntry::Kind::DanglingLink, "it is a link to \"gone?.txt\", which does not exist",
       "it was a link to \"gone?.txt\", which did not exist"},
      {"ChainEndingNowhere",
       [&] {
         fs::create_symlink("chain", path);
         fs::create_symlink(PathOf("gone.txt"), chain);
       },
       FileEntry::Kind::DanglingLink,
       "it is a link to \"chain\" and on to \"" + PathOf("gone.txt") + "\", which does not exist",
       "it was a link to \"chain\" and on to \"" + PathOf("gone.txt") + "\", which did not exist"},
      {"LinkLoop",
       [&] {
         fs::create_symlink("chain", path);
         fs::create_symlink("entry", chain);
       },
       FileEntry::Kind::LinkLoop,
       "it is a link to \"chain\" in a loop of links that leads to no file",
       "it was a link to \"chain\" in a loop of links that led to no file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    const FileEntry entry = LookAtEntry(path, Links::Followed);
    EXPECT_EQ(entry.kind, c.kind);
    EXPECT_EQ(EntryReason(entry), c.now);
    EXPECT_EQ(EntryReason(entry, Tense::Then), c.then);
    // Not followed, a link is a link, whatever it leads to.
    if (fs::is_symlink(fs::symlink_status(path))) {
      const FileEntry link = LookAtEntry(path, Links::NotFollowed);
      EXPECT_EQ(link.kind, FileEntry::Kind::Link);
      EXPECT_EQ(EntryReason(link),
                "it is a link to \"" + TextForMessage(fs::read_symlink(path).string()) + "\"");
    }
    fs::remove_all(path);
    fs::remove_all(chain);
  }
  // A link followed to a file reaches it.
  WriteBytes("file.txt", "x");
  fs::create_symlink("file.txt", path);
  const FileEntry entry = LookAtEntry(path, Links::Followed);
  EXPECT_EQ(entry.kind, FileEntry::Kind::File);
  EXPECT_EQ(entry.link, "file.txt");
  EXPECT_EQ(entry.reached, PathOf("file.txt"));
}

TEST_F(ReadingFiles, LimitsAreStatedInWholeUnits) {
  for (const auto& [limit, text] :
       std::vector<std::pair<std::size_t, std::string>>{{1, "1 byte"},
                                                        {999, "999 bytes"},
                                                        {4096, "4 KB"},
                                                        {kMB, "1 MB"},
                                                        {64 * kMB + 2, "64 MB"}})
    EXPECT_EQ(FileTooLargeMessage("f", limit),
              "The file \"f\" is too large to be read: it holds more than " + text + ".");
}

// The program's own text files, each by its reader, with whatever else may stand at its name
// (support/strange_entries.h): no reader waits, balloons or throws; each says which file and
// what stands there, and takes a link that leads nowhere as no file.
struct TextReader {
  const char* name;
  const char* file;
  std::size_t limit;
  std::function<bool(const std::string& path, std::string* error)> read;
  friend void PrintTo(const TextReader& r, std::ostream* os) { *os << r.name; }
};

const TextReader kTextReaders[] = {
    {"SettingsFile", kSettingsFileName, kSettingsFileLimit,
     [](const std::string& path, std::string* error) {
       SettingsFields fields;
       return ReadSettingsFields(path, &fields, error);
     }},
    {"AirportFile", "home.a3c", kAirportFileLimit,
     [](const std::string& path, std::string* error) {
       std::vector<std::string> items;
       return ReadAirportFile(path, kAirportFileItemCount, &items, error);
     }},
    {"TextFile", "any.txt", 1000,
     [](const std::string& path, std::string* error) {
       std::string text;
       return ReadTextFile(path, 1000, &text, error);
     }},
};

class StrangeTextFiles
    : public ReadingFiles,
      public ::testing::WithParamInterface<std::tuple<TextReader, StrangeEntry>> {};

TEST_P(StrangeTextFiles, AreRefusedWithTheFileNamed) {
  const auto& [reader, entry] = GetParam();
  const std::string path = PathOf(reader.file);
  tarvex::testing::ExpectReaderMeets(path, entry, reader.limit,
                                     [&](std::string* error) { return reader.read(path, error); });
}

INSTANTIATE_TEST_SUITE_P(EachReader, StrangeTextFiles,
                         ::testing::Combine(::testing::ValuesIn(kTextReaders),
                                            ::testing::ValuesIn(tarvex::testing::kInPlaceOfAFile)),
                         tarvex::testing::ReaderAndEntryName());

// A failed read's problem, worded to follow a caller's own naming of the file: what stands
// at the name, or why the file could not be opened, read or taken; the caller's sentence ends
// it, so the problem ends without a full stop.
TEST_F(ReadingFiles, TheProblemOfAFailedReadFollowsTheCallersNamingOfTheFile) {
  const std::string path = PathOf("picture.jpg");
  const std::pair<EntryKind, const char*> kinds[] = {
      {EntryKind::Folder, "it is a folder"},
      {EntryKind::NamedPipe, "it is a named pipe, not a file"},
      {EntryKind::DeviceLink, "it is a device, not a file"},
      {EntryKind::OverSize, "it is too large to be read: it holds more than 100 bytes"},
  };
  std::string bytes;
  std::string error;
  for (const auto& [kind, problem] : kinds) {
    tarvex::testing::MakeStrangeEntry(path, kind, 100);
    std::optional<tarvex::testing::PipeWatch> watch;
    if (kind == EntryKind::NamedPipe) watch.emplace(path);
    EXPECT_FALSE(ReadBinaryFile(path, 100, &bytes, &error));
    EXPECT_EQ(ReadProblem(path, error), problem);
    watch.reset();
    fs::remove_all(path);
  }
  EXPECT_FALSE(ReadBinaryFile(path, 100, &bytes, &error));
  EXPECT_EQ(ReadProblem(path, error), "No such file or directory");
  // Told as what a reading found earlier.
  EXPECT_EQ(ReadProblem(path, FileTooLargeMessage(path, kMB), Tense::Then),
            "it was too large to be read: it held more than 1 MB");
  tarvex::testing::MakeStrangeEntry(path, EntryKind::DanglingLink, 0);
  EXPECT_FALSE(ReadBinaryFile(path, 100, &bytes, &error));
  EXPECT_EQ(ReadProblem(path, error, Tense::Then),
            "it was a link to \"" + path + ".nowhere\", which did not exist");
  fs::remove(path);
  EXPECT_EQ(ReadProblem(path, "The file \"" + path +
                                  "\" could not be read to its end: " + "Input/output error."),
            "it could not be read to its end: Input/output error");
  // Another file's message, or another message, comes back whole.
  const std::string other =
      "The file \"" + PathOf("other.jpg") + "\" cannot be read: it is a folder";
  EXPECT_EQ(ReadProblem(path, other + "."), other);
  EXPECT_EQ(ReadProblem(path, "Unsupported image format"), "Unsupported image format");
}

// What a read costs: no reader holds more than a few times its file's size at once, whatever
// the file holds: a line end alone on every line, or one long line.
TEST_F(ReadingFiles, NoReaderHoldsManyTimesTheFilesSize) {
  for (const char* content : {"\n", "\r\n", "x", "\"1\","}) {
    const std::string bytes = [&] {
      std::string b;
      while (b.size() + 2 < kMB) b += content;
      return b;
    }();
    for (const TextReader& reader : kTextReaders) {
      if (reader.limit < bytes.size()) continue;
      const std::string path = PathOf(reader.file);
      WriteBytes(reader.file, bytes);
      std::string error;
      const std::size_t peak =
          tarvex::testing::PeakHeapBytes([&] { (void)reader.read(path, &error); });
      EXPECT_LE(peak, 3 * bytes.size()) << reader.name << " on lines of \"" << content << "\"";
    }
  }
}

// The lines one at a time are the lines SplitLines makes.
TEST(TextLines, OneAtATimeAsSplitLinesMakesThem) {
  for (const std::string text : {"", "a", "a\r\n", "a\r\nb", "\n\n", "a\r\r\nb\n", "\r\n\r\n x"}) {
    std::vector<std::string> one;
    std::size_t position = 0;
    std::string_view line;
    while (NextLine(text, &position, &line)) one.emplace_back(line);
    EXPECT_EQ(one, SplitLines(text)) << text;
    EXPECT_EQ(LineCount(text), one.size()) << text;
  }
}

TEST(QuotedText, IsCutToAReadableLengthAndShowsOnlyWholeCharacters) {
  EXPECT_EQ(TextForMessage("DataCodeOffset=7"), "DataCodeOffset=7");
  EXPECT_EQ(TextForMessage(std::string(1000000, 'x')), std::string(80, 'x') + "...");
  EXPECT_EQ(TextForMessage(std::string(80, 'x')), std::string(80, 'x'));
  EXPECT_EQ(TextForMessage("abcdef", 3), "abc...");
  // Characters, not bytes, are counted, and a character is never cut in two.
  EXPECT_EQ(TextForMessage("15\xC2\xB0"
                           "C 20\xC2\xB0"
                           "C",
                           4),
            "15\xC2\xB0"
            "C...");
  EXPECT_EQ(TextForMessage("\xE2\x82\xAC"
                           "1",
                           1),
            "\xE2\x82\xAC...");
  // Control characters and bytes that are no UTF-8 character show as "?".
  EXPECT_EQ(TextForMessage("a\tb\x01"
                           "c\x7F"),
            "a?b?c?");
  EXPECT_EQ(TextForMessage("a\x01\xE9z"), "a??z");
  EXPECT_EQ(TextForMessage("\xC2\x85"), "?");        // a C1 control
  EXPECT_EQ(TextForMessage("\xC0\xAF"), "??");       // an overlong "/"
  EXPECT_EQ(TextForMessage("\xED\xA0\x80"), "???");  // a surrogate
  EXPECT_EQ(TextForMessage("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(TextForMessage("x\xE2\x82"), "x??");  // cut off
}

}  // namespace
}  // namespace tarvex
