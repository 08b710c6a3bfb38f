// A disk that fails while the airport database's files or "Tarvex.cfg" are read: this test
// program puts its own read() in front of the C library's (support/failing_reads.h). Each
// reader fails, and names the file where it reports the problem; a search keeps no runway of a
// runway file it could not read to its end.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "airport_test_data.h"
#include "support/failing_reads.h"

namespace tarvex::testing {
namespace {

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

}  // namespace
}  // namespace tarvex::testing
