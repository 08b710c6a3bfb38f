// A disk that fails while the database update reads the installed date stamp: this test program
// puts its own read() in front of the C library's (support/failing_reads.h). The CD import names
// the file and says that it could not be read to its end (never "File Not Found!"), installs
// nothing and says that the installed database was kept.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "airport_db/data_files.h"
#include "airport_test_support.h"
#include "app/shared_state.h"
#include "support/failing_reads.h"
#include "ui/airport_db/frm_db_update.h"

namespace tarvex::ui::testing {
namespace {

namespace fs = std::filesystem;

using FailingDisk = AirportWindowTest;

TEST_F(FailingDisk, TheInstalledStampThatCannotBeReadIsNamedAndNothingIsInstalled) {
  const fs::path cd = folder_.string() + "_cd";
  fs::remove_all(cd);
  fs::create_directories(cd);
  WriteFileBytes(cd / "DBdatumCD.txt", "20990101\r\n");
  for (const char* name : {kAirportDataFileName, kRunwayDataFileName})
    fs::copy_file(fs::path(TARVEX_SOURCE_DIR) / "data" / name,
                  cd / (name == std::string(kAirportDataFileName) ? "Osam87.ini" : "Sesta87.ini"));
  drives_.roots = {{"E", QString::fromStdString(cd.string())}};
  const std::string airports = ReadFileBytes(folder_ / kAirportDataFileName);
  const std::string stamp = ReadFileBytes(folder_ / "DBdatumc.txt");
  FrmDbUpdate& window = ShowDbUpdateWindow();
  {
    tarvex::testing::FailingReads failing("DBdatumc.txt");
    window.CmndFromCD->click();
    EXPECT_GT(failing.failed(), 0);
  }
  const std::string path = FindFileNoCase(gs.ProgramFolder, "DBdatumc.txt");
  EXPECT_EQ(
      dialogs_.messages,
      QStringList{QString::fromStdString("Device I/O Error!\r\nThe file \"" + path +
                                         "\" could not be read to its end: " + std::strerror(EIO) +
                                         ". The installed database was kept.")});
  EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), airports);
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), stamp);
  fs::remove_all(cd);
}

}  // namespace
}  // namespace tarvex::ui::testing
