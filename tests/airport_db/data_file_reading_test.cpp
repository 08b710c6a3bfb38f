// The readers of the airport database's files and of "Tarvex.cfg" with whatever else may stand
// where a file belongs (support/strange_entries.h): none waits on the pipe, reads the device or
// grows with the file; each fails, and where it reports a problem the message names the file
// and says what stands there, a link that leads nowhere too. The install journal read at a
// start meets the same table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "airport_test_data.h"
#include "app/text_file.h"
#include "support/strange_entries.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

// A reader, and the file of an edition of one airport with one runway that it finds spoilt.
struct DataReader {
  const char* name;
  const char* file;
  std::size_t (*limit)();
  bool names;  // the reader reports the problem
  std::function<bool(const std::string& folder, std::string* error)> read;
  friend void PrintTo(const DataReader& r, std::ostream* os) { *os << r.name; }
};

std::size_t SettingsLimit() { return kDeploymentSettingsFileLimit; }

const DataReader kDataReaders[] = {
    {"DeploymentSettings", kDeploymentSettingsFileName, SettingsLimit, true,
     [](const std::string& folder, std::string* error) {
       return LoadDeploymentSettings(folder, error);
     }},
    {"TransferSettings", kDeploymentSettingsFileName, SettingsLimit, true,
     [](const std::string& folder, std::string* error) {
       return LoadUpdateTransferSettings(folder, error);
     }},
    {"SearchAirportFile", kAirportDataFileName, InstalledFileLimit, true,
     [](const std::string& folder, std::string* error) {
       return SearchAirport(folder, "ABC", error);
     }},
    {"SearchRunwayFile", kRunwayDataFileName, InstalledFileLimit, true,
     [](const std::string& folder, std::string* error) {
       return SearchAirport(folder, "ABC", error);
     }},
    {"CountInstalledEdition", kRunwayDataFileName, InstalledFileLimit, false,
     [](const std::string& folder, std::string*) {
       EditionSize size;
       return CountInstalledEdition(folder, &size);
     }},
    {"CompareWithInstalledEdition", kAirportDataFileName, InstalledFileLimit, false,
     [](const std::string& folder, std::string*) {
       EditionComparison compared;
       return CompareWithInstalledEdition(folder, "", "", adb.DataCodeOffset, &compared);
     }},
};

class StrangeDataFiles : public ::testing::TestWithParam<std::tuple<DataReader, StrangeEntry>> {};

TEST_P(StrangeDataFiles, FailWithoutWaitingOrGrowing) {
  const auto& [reader, entry] = GetParam();
  TempFolder folder(std::string("strange_") + reader.name + "_" + entry.name);
  ResetAirportDbState();
  const int offset = adb.DataCodeOffset;
  WriteBytes(folder.path() / kAirportDataFileName,
             CodedFile({Record(AirportFields("K1", "ABC", "TEST FIELD"))}, offset));
  WriteBytes(folder.path() / kRunwayDataFileName,
             CodedFile({Record(RunwayFields("K1", "8000", "09", "90", "100", "27", "270", "110"))},
                       offset));
  std::string error;
  ASSERT_TRUE(reader.read(folder.str(), &error)) << error;

  const fs::path path = folder.path() / reader.file;
  fs::remove(path);
  ExpectReaderMeets(
      path, entry, reader.limit(),
      [&](std::string* problem) { return reader.read(folder.str(), problem); }, reader.names);
  ResetAirportDbState();
  updateTransfer = UpdateTransferSettings();
}

INSTANTIATE_TEST_SUITE_P(EachReader, StrangeDataFiles,
                         ::testing::Combine(::testing::ValuesIn(kDataReaders),
                                            ::testing::ValuesIn(kInPlaceOfAFile)),
                         ReaderAndEntryName());

// An installed data file is read up to the download's limit and its line end, never less than
// the default: a lower UpdateReplyLimitMB leaves the installed edition readable.
TEST(DataFileLimits, FollowTheDownloadsLimit) {
  updateTransfer = UpdateTransferSettings();
  EXPECT_EQ(OfferedFileLimit(), 64 * kMB);
  EXPECT_EQ(InstalledFileLimit(), 64 * kMB + 2);
  updateTransfer.ReplyLimitBytes = 200 * kMB;
  EXPECT_EQ(OfferedFileLimit(), 200 * kMB);
  EXPECT_EQ(InstalledFileLimit(), 200 * kMB + 2);
  updateTransfer.ReplyLimitBytes = kMB;
  EXPECT_EQ(OfferedFileLimit(), kMB);
  EXPECT_EQ(InstalledFileLimit(), 64 * kMB + 2);
  updateTransfer = UpdateTransferSettings();
}

// A named pipe at the install journal's name: the start-up does not wait on it, and acts on
// nothing.
TEST(InstallJournal, APipeInItsPlaceIsNotWaitedOn) {
  TempFolder folder("journal_pipe");
  WriteBytes(folder.path() / kAirportDataFileName, "old airports");
  const fs::path journal = folder.path() / kInstallJournalFileName;
  MakeStrangeEntry(journal, EntryKind::NamedPipe, 0);
  PipeWatch watch(journal);
  std::string error;
  EXPECT_FALSE(FinishInterruptedInstall(folder.str(), &error));
  EXPECT_FALSE(watch.ReaderWaited()) << "the start-up waited on the pipe";
  EXPECT_NE(error.find(kInstallJournalFileName), std::string::npos) << error;
  std::ifstream in(folder.path() / kAirportDataFileName, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old airports");
}

// Whatever stands at the install journal's name in place of a journal an install wrote: the
// start acts on none of it and changes no file, and says why, in the words it has always used.
// A link is never followed, whatever it leads to; a file over the journal's 4 KB is damaged.
TEST(InstallJournal, WhatStandsInItsPlaceIsNotActedOn) {
  for (const StrangeEntry& entry : kInPlaceOfAFile) {
    SCOPED_TRACE(entry.name);
    TempFolder folder(std::string("journal_strange_") + entry.name);
    WriteBytes(folder.path() / kAirportDataFileName, "old airports");
    const fs::path journal = folder.path() / kInstallJournalFileName;
    MakeStrangeEntry(journal, entry.kind, 4096);
    std::optional<PipeWatch> watch;
    if (entry.kind == EntryKind::NamedPipe) watch.emplace(journal);
    const char* how = "cannot be read (Too many levels of symbolic links)";
    if (entry.kind == EntryKind::Folder) how = "cannot be read (it is a folder)";
    if (entry.kind == EntryKind::NamedPipe) how = "cannot be read (it is not a file)";
    if (entry.kind == EntryKind::OverSize) how = "is damaged (it is far too long)";
    std::string error;
    EXPECT_FALSE(FinishInterruptedInstall(folder.str(), &error));
    if (watch) {
      EXPECT_FALSE(watch->ReaderWaited()) << "the start-up waited on the pipe";
    }
    EXPECT_EQ(error, "An update of the airport database was cut short, and its record \"" +
                         journal.string() + "\" " + how +
                         ". The update was neither finished nor undone, and no file was changed; "
                         "the airport data may be incomplete or mix two editions. Update the "
                         "airport database again (Database Update, online or from a CD): the "
                         "edition it installs, new or not, then replaces them and this record.");
    EXPECT_TRUE(InstallLeftUnresolved(folder.str()));
    std::ifstream in(folder.path() / kAirportDataFileName, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old airports");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
  }
}

}  // namespace
}  // namespace tarvex::testing
