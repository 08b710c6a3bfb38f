// A disk that fails while the airport database's files, its install journal or "Tarvex.cfg" are
// read: this test program puts its own read() in front of the C library's
// (support/failing_reads.h). Each reader fails, and names the file where it reports the
// problem; a search keeps no runway of a runway file it could not read to its end.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "airport_test_data.h"
#include "support/failing_reads.h"

namespace tarvex::testing {
namespace {

namespace fs = std::filesystem;

std::string Expected(const std::filesystem::path& path) {
  return "The file \"" + path.string() + "\" could not be read to its end: " + std::strerror(EIO) +
         ".";
}

TEST(DataFilesReadFault, EachReaderFailsAndNamesTheFile) {
  TempFolder folder("read_fault");
  ResetAirportDbState();
  const int offset = adb.DataCodeOffset;
  const auto airports = folder.path() / kAirportDataFileName;
  const auto runways = folder.path() / kRunwayDataFileName;
  const auto settings = folder.path() / kDeploymentSettingsFileName;
  WriteBytes(airports, CodedFile({Record(AirportFields("K1", "ABC", "TEST FIELD"))}, offset));
  WriteBytes(runways,
             CodedFile({Record(RunwayFields("K1", "8000", "09", "90", "100", "27", "270", "110"))},
                       offset));
  WriteBytes(settings, "# the deployment\r\nDataCodeOffset=" + std::to_string(offset) + "\r\n");
  for (std::size_t bytes : {std::size_t{0}, std::size_t{10}}) {
    SCOPED_TRACE(bytes);
    std::string error;
    {
      FailingReads failing(kDeploymentSettingsFileName, bytes);
      EXPECT_FALSE(LoadDeploymentSettings(folder.str(), &error));
      EXPECT_EQ(error, Expected(settings));
      EXPECT_FALSE(LoadUpdateTransferSettings(folder.str(), &error));
      EXPECT_EQ(error, Expected(settings));
    }
    for (const auto& file : {airports, runways}) {
      FailingReads failing(file.filename().string(), bytes);
      EXPECT_FALSE(SearchAirport(folder.str(), "ABC", &error));
      EXPECT_EQ(error, Expected(file));
      EXPECT_EQ(adb.RwyCount, 0);
      EditionSize size;
      EXPECT_FALSE(CountInstalledEdition(folder.str(), &size));
      EditionComparison compared;
      EXPECT_FALSE(CompareWithInstalledEdition(folder.str(), "", "", offset, &compared));
      EXPECT_GT(failing.failed(), 0);
    }
  }
  // Read whole, they serve.
  std::string error;
  ASSERT_TRUE(LoadDeploymentSettings(folder.str(), &error)) << error;
  ASSERT_TRUE(SearchAirport(folder.str(), "ABC", &error)) << error;
  EXPECT_EQ(adb.RwyCount, 1);
  ResetAirportDbState();
}

// The install journal read at a start fails: the start acts on nothing and says why, in the
// words it has always used; the update then asks for is the way out.
TEST(DataFilesReadFault, AJournalThatCannotBeReadIsNotActedOn) {
  TempFolder folder("journal_read_fault");
  const auto airports = folder.path() / kAirportDataFileName;
  const auto journal = folder.path() / kInstallJournalFileName;
  WriteBytes(airports, "old airports");
  WriteBytes(journal, FormatInstallJournal({"WRITING", {{kAirportDataFileName, true}}}));
  WriteBytes(folder.path() / (std::string(kAirportDataFileName) + ".new"), "new airports");
  for (std::size_t bytes : {std::size_t{0}, std::size_t{10}}) {
    SCOPED_TRACE(bytes);
    std::string error;
    {
      FailingReads failing(kInstallJournalFileName, bytes);
      EXPECT_FALSE(FinishInterruptedInstall(folder.str(), &error));
      EXPECT_GT(failing.failed(), 0);
    }
    EXPECT_EQ(error, "An update of the airport database was cut short, and its record \"" +
                         journal.string() + "\" cannot be read (" + std::strerror(EIO) +
                         "). The update was neither finished nor undone, and no file was changed; "
                         "the airport data may be incomplete or mix two editions. Update the "
                         "airport database again (Database Update, online or from a CD): the "
                         "edition it installs, new or not, then replaces them and this record.");
    EXPECT_TRUE(fs::exists(folder.path() / (std::string(kAirportDataFileName) + ".new")));
  }
  // Read whole, it is obeyed: the install it records is undone.
  std::string error;
  EXPECT_TRUE(FinishInterruptedInstall(folder.str(), &error)) << error;
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_FALSE(fs::exists(folder.path() / (std::string(kAirportDataFileName) + ".new")));
}

}  // namespace
}  // namespace tarvex::testing
