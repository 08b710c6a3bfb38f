// The database update window: the date-stamp check and download against a local HTTP server,
// and the import from a CD folder.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "airport_db/data_files.h"
#include "airport_test_support.h"
#include "app/shared_state.h"
#include "ui/app/windows.h"
#include "ui/platform/http.h"
#include "ui/takeoff/form1t.h"

namespace tarvex::ui::testing {
namespace {

namespace fs = std::filesystem;

// Encodes one plain data line with the default offset, so that added records look like the shipped
// coded lines. If encoding fails, the test fails here, and whatever stands in coded is returned.
std::string Coded(const std::string& plain) {
  std::string coded;
  EXPECT_TRUE(EncodeText(plain, kDefaultDataCodeOffset, &coded));
  return coded;
}

// The shipped edition with one more airport, XNW, and its runway.
std::string NewAirports() {
  // An APT record for the added airport, using the same number (90099.*A) as the runway record
  // built below.
  std::string line = "APT,90099.*A,XNW,03/01/2026,OR,,NEWPORT,NEWPORT FIELD (ILLUSTRATIVE),";
  // Appends fields 9 to 23, each ending in a comma and all empty except field 13, which holds 160.
  for (int f = 9; f <= 23; ++f) line += f == 13 ? "160," : ",";
  // The shipped airport file, read from the source tree, followed by the coded new record and CR
  // LF, so the download is a superset of the installed data.
  return ReadFileBytes(fs::path(TARVEX_SOURCE_DIR) / "data" / kAirportDataFileName) + Coded(line) +
         "\r\n";
}
std::string NewRunways() {
  std::string line = "90099.*A,5400,100,ASPH-G,16,180,150,";
  // Fields 8 to 26 are appended the same way, empty except 12, 13 and 14, which hold 34, 360 and
  // 160.
  for (int f = 8; f <= 26; ++f) line += f == 12 ? "34," : f == 13 ? "360," : f == 14 ? "160," : ",";
  return ReadFileBytes(fs::path(TARVEX_SOURCE_DIR) / "data" / kRunwayDataFileName) + Coded(line) +
         "\r\n";
}

// Each test starts with the update window open, the installed edition stamped 20150301, and copies
// of the installed data files kept for later comparison. The server host is set before the window
// is opened from the takeoff window's File Update menu.
class DbUpdate : public AirportWindowTest {
 protected:
  void SetUp() override {
    AirportWindowTest::SetUp();
    adb.UpdateServerHost = server_.Host().toStdString();
    WriteFileBytes(folder_ / "DBdatumc.txt", "20150301\r\n");
    oldAirports_ = ReadFileBytes(folder_ / kAirportDataFileName);
    oldRunways_ = ReadFileBytes(folder_ / kRunwayDataFileName);
    TakeoffWindow().mnuFileUpdate->trigger();
    w = LoadedDbUpdateWindow();
    ASSERT_NE(w, nullptr);
  }
  // Serves a stamp and both data files. A stamp later than the installed 20150301 counts as a
  // newer edition.
  void Offer(const QByteArray& stamp) {
    server_.pages["/podatci/DBdatumi.txt"] = stamp;
    server_.pages["/podatci/Osam87.ini"] = QByteArray::fromStdString(NewAirports());
    server_.pages["/podatci/Sesta87.ini"] = QByteArray::fromStdString(NewRunways());
  }
  // Settle lets queued events run first, so a close that the window has only scheduled is seen as
  // unloaded.
  bool Unloaded() {
    Settle();
    return LoadedDbUpdateWindow() == nullptr;
  }
  // Used after a failed or cancelled update. The data files and the installed stamp must be byte
  // for byte as before.
  void ExpectOldFilesKept() {
    EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), oldAirports_);
    EXPECT_EQ(ReadFileBytes(folder_ / kRunwayDataFileName), oldRunways_);
    EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150301\r\n");
    // Nothing left over: no temporary or set-aside file, no second copy under another case.
    for (const auto& e : fs::directory_iterator(folder_)) {
      const QString name = QString::fromStdString(e.path().filename().string());
      EXPECT_FALSE(name.endsWith(".new") || name.endsWith(".old")) << name.toStdString();
      // These two names must not remain in the folder once the update has ended.
      EXPECT_FALSE(name == "rzqkp1.hlp" || name == "rzqkp2.hlp") << name.toStdString();
    }
  }
  // SearchAirport fills adb. The ident counts as found only when AirportNotFound is kFalse.
  bool Finds(const std::string& ident) {
    SearchAirport(gs.ProgramFolder, ident, nullptr);
    return adb.AirportNotFound == kFalse;
  }

  LocalHttpServer server_;
  FrmDbUpdate* w = nullptr;
  std::string oldAirports_;
  std::string oldRunways_;
};

TEST_F(DbUpdate, OpensBesideTheTakeoffWindowWithUpdateDisabled) {
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Database Update");
  EXPECT_FALSE(w->CmndUpdate->isEnabled());
  EXPECT_EQ(w->Label1->text(), "");
  EXPECT_TRUE(TakeoffWindow().isEnabled());
  // A screenshot is saved only when TARVEX_SCREENSHOT_DIR is set. Otherwise the test just checks
  // state.
  const QByteArray dir = qgetenv("TARVEX_SCREENSHOT_DIR");
  if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/db_update.png");
}

TEST_F(DbUpdate, SameEditionOnTheServerClosesTheWindow) {
  Offer("20150301");
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"There are no new updates available"});
  EXPECT_TRUE(Unloaded());
  // Only the stamp was fetched. The same edition downloads no data file.
  EXPECT_EQ(server_.requested, QStringList{"/podatci/DBdatumi.txt"});
}

TEST_F(DbUpdate, NewerEditionEnablesUpdateAndTheWindowStays) {
  Offer("20150401");
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"A new database is available for update"});
  EXPECT_TRUE(w->CmndUpdate->isEnabled());
  EXPECT_FALSE(Unloaded());
  // The server's stamp is held as pending until an update installs it.
  EXPECT_EQ(adb.PendingDBdate, "20150401");
}

TEST_F(DbUpdate, UnreachableServerClosesTheWindowWithTheConnectionMessage) {
  // Listening on port 0 gets a free local port. Closing the socket at once leaves a port on which
  // a connection is refused.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress(QHostAddress::LocalHost), 0));
  const quint16 port = closed.serverPort();
  closed.close();
  adb.UpdateServerHost = "127.0.0.1:" + std::to_string(port);
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"Error! Could not establish Internet connection"});
  EXPECT_TRUE(Unloaded());
}

TEST_F(DbUpdate, AServerThatNeverAnswersRunsOutOfTime) {
  server_.hanging << "/podatci/DBdatumi.txt";
  // With the shortened timeout, the hanging stamp request gives up after 300 ms and fails like an
  // unreachable server.
  FrmDbUpdate::SetTransferTimeoutMs(300);
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"Error! Could not establish Internet connection"});
  EXPECT_TRUE(Unloaded());
}

TEST_F(DbUpdate, AMissingStampOnTheServerIsFileNotFound) {
  // No Offer was made, so the server has no page and answers 404.
  w->CmndCheck->click();  // 404
  EXPECT_EQ(dialogs_.messages, QStringList{"File Not Found!"});
  EXPECT_TRUE(Unloaded());
}

TEST_F(DbUpdate, APageNotFoundTextAnywhereIsFileNotFound) {
  // The page is served with a body. Its "Page Not Found" text alone is enough for the File Not
  // Found message.
  server_.pages["/podatci/DBdatumi.txt"] = "<p>Sorry: Page Not Found</p>";
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"File Not Found!"});
}

TEST_F(DbUpdate, DownloadReplacesTheDataFilesAndTheStamp) {
  Offer("20150401");
  w->CmndCheck->click();
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_EQ(w->Label1->text(), "");
  // After a successful download the Update button stays enabled and the status label is cleared.
  EXPECT_TRUE(w->CmndUpdate->isEnabled());
  EXPECT_EQ(server_.requested,
            (QStringList{"/podatci/DBdatumi.txt", "/podatci/Osam87.ini", "/podatci/Sesta87.ini"}));
  // The installed files keep their names and hold the server's text followed by CR LF.
  EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), NewAirports() + "\r\n");
  // Each installed file ends with one more CR LF than the served text.
  EXPECT_EQ(ReadFileBytes(folder_ / kRunwayDataFileName), NewRunways() + "\r\n");
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150401\r\n");
  // rzqkp1.hlp is tolerated only if fs::equivalent shows it to be the airport data file itself
  // under another name.
  EXPECT_FALSE(fs::exists(folder_ / "rzqkp1.hlp") &&
               !fs::equivalent(folder_ / "rzqkp1.hlp", folder_ / kAirportDataFileName));
  // The reloaded database knows the added airport and gives it exactly the one runway record.
  ASSERT_TRUE(Finds("XNW"));
  EXPECT_EQ(adb.RwyCount, 1);
  EXPECT_FALSE(Unloaded());
}

// One broken resource per case. The check runs on intact pages first, and the resource is broken
// only before Update.
struct DamageCase {
  const char* name;
  const char* path;     // the resource that goes wrong
  QByteArray body;      // its body, or empty for 404
  const char* message;  // part of the message shown
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedDownload : public DbUpdate, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDownload, KeepsTheInstalledFiles) {
  Offer("20150401");
  w->CmndCheck->click();
  // An empty body stands for a missing page, so the entry is removed and the server answers 404.
  if (GetParam().body.isEmpty()) {
    server_.pages.remove(GetParam().path);
  } else {
    server_.pages[GetParam().path] = GetParam().body;
  }
  w->CmndUpdate->click();
  // Exactly two messages: the check's announcement, then the failure.
  ASSERT_EQ(dialogs_.messages.size(), 2);
  EXPECT_TRUE(dialogs_.messages[1].contains(GetParam().message))
      << dialogs_.messages[1].toStdString();
  ExpectOldFilesKept();
  EXPECT_EQ(w->Label1->text(), "");
}

// AirportsCutShort serves the first 300 bytes of the new airport file, enough to break the data
// without emptying the body.
INSTANTIATE_TEST_SUITE_P(
    Downloads, DamagedDownload,
    ::testing::Values(
        DamageCase{"RunwaysMissing", "/podatci/Sesta87.ini", QByteArray(), "File Not Found!"},
        DamageCase{"AirportsMissing", "/podatci/Osam87.ini", QByteArray(), "File Not Found!"},
        DamageCase{"RunwaysNotCoded", "/podatci/Sesta87.ini", "<html>Service Unavailable</html>",
                   "The downloaded airport database is damaged"},
        DamageCase{"AirportsCutShort", "/podatci/Osam87.ini",
                   QByteArray::fromStdString(NewAirports().substr(0, 300)), "is damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbUpdate, AStampThatIsNoDateIsNeverInstalled) {
  Offer("20150401");
  w->CmndCheck->click();
  // The pending stamp is replaced between the check and the update, so the update must test the
  // stamp itself.
  adb.PendingDBdate = "9x";  // as if the stamp had been garbled since
  w->CmndUpdate->click();
  EXPECT_TRUE(dialogs_.messages.last().contains("is not a date"))
      << dialogs_.messages.last().toStdString();
  ExpectOldFilesKept();
}

TEST_F(DbUpdate, CancelDuringTheDownloadKeepsTheFilesAndClosesTheWindow) {
  Offer("20150401");
  w->CmndCheck->click();
  server_.hanging << "/podatci/Sesta87.ini";
  // The update blocks inside its click while it waits, and the timer still fires meanwhile,
  // pressing Cancel 300 ms in while the runway file hangs.
  QTimer::singleShot(300, w, [this] { w->CmndCancel->click(); });
  w->CmndUpdate->click();                  // returns once the transfer has been cancelled
  EXPECT_EQ(dialogs_.messages.size(), 1);  // no message for a cancel
  ExpectOldFilesKept();
  EXPECT_TRUE(Unloaded());
}

TEST_F(DbUpdate, CancelWithoutATransferClosesTheWindow) {
  w->CmndCancel->click();
  EXPECT_TRUE(Unloaded());
}

// Adds a CD folder holding a newer edition, stamped 20150501 with a quoted edition text, and a
// floppy path. The files use mixed letter cases (dbdatumcd.TXT, OSAM87.INI, sesta87.ini), which
// the import must still find.
class CdImport : public DbUpdate {
 protected:
  void SetUp() override {
    DbUpdate::SetUp();
    // Beside the test's own program folder, so that tests running at once never share them.
    cd_ = folder_.string() + "_cd";
    floppy_ = folder_.string() + "_floppy";
    // Leftovers from an earlier run are removed before the folders are filled again.
    fs::remove_all(cd_);
    fs::remove_all(floppy_);
    fs::create_directories(cd_);
    WriteFileBytes(cd_ / "dbdatumcd.TXT", "\"20150501\",\"May edition\"\r\n");
    WriteFileBytes(cd_ / "OSAM87.INI", NewAirports());
    WriteFileBytes(cd_ / "sesta87.ini", NewRunways());
  }
  // Removes both folders before the base fixture's own teardown.
  void TearDown() override {
    fs::remove_all(cd_);
    fs::remove_all(floppy_);
    DbUpdate::TearDown();
  }
  fs::path cd_;
  fs::path floppy_;
};

TEST_F(CdImport, CopiesTheNewerEditionFromTheFirstDriveThatHoldsIt) {
  fs::create_directories(floppy_);
  // The floppy holds only a stamp, with no data files.
  WriteFileBytes(floppy_ / "DBdatumCD.txt", "20990101\r\n");
  const fs::path empty = folder_.string() + "_empty_drive";
  fs::create_directories(empty);
  // Drives are tried in the listed order: D has no stamp and E has the CD's files. The expected
  // stamp below shows that E is used and A, despite its later stamp, is never reached.
  drives_.roots = {{"D", QString::fromStdString(empty.string())},  // a drive without a disc
                   {"E", QString::fromStdString(cd_.string())},
                   {"A", QString::fromStdString(floppy_.string())}};
  w->CmndFromCD->click();
  // The TearDown only clears cd_ and floppy_, so this extra folder is removed here.
  fs::remove_all(empty);
  EXPECT_EQ(dialogs_.messages, (QStringList{"A new database is available for update",
                                            "Your Database has been updated!"}));
  EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), NewAirports());
  EXPECT_EQ(ReadFileBytes(folder_ / kRunwayDataFileName), NewRunways());
  // The CD stamp is installed as it stands, quotes, edition text and CR LF included.
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "\"20150501\",\"May edition\"\r\n");
  // A drive was found, so the folder chooser never opened.
  EXPECT_EQ(drives_.choices, 0);
  EXPECT_TRUE(Finds("XNW"));
  EXPECT_FALSE(Unloaded());
}

TEST_F(CdImport, WithNoDriveTheUserChoosesTheFolder) {
  // No drive roots are set, so the import asks the chooser, which answers with the CD folder.
  drives_.chosen = QString::fromStdString(cd_.string());
  w->CmndFromCD->click();
  EXPECT_EQ(drives_.choices, 1);
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
}

TEST_F(CdImport, NoDriveAndNoChoiceIsCdNotFound) {
  // No drives and no folder chosen, so nothing is read or replaced.
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"CD Not Found!"});
  EXPECT_EQ(w->Label1->text(), "");
  ExpectOldFilesKept();
}

TEST_F(CdImport, SameEditionOnTheCdClosesTheWindow) {
  // Overwrites the CD stamp with the installed 20150301.
  WriteFileBytes(cd_ / "dbdatumcd.TXT", "20150301\r\n");
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"There are no new updates available on this CD"});
  EXPECT_TRUE(Unloaded());
  ExpectOldFilesKept();
}

TEST_F(CdImport, AMissingFileOrDamagedDataKeepsTheInstalledFiles) {
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  // The first import fails on the missing runway file. The second one finds it but cannot decode
  // its plain text.
  fs::remove(cd_ / "sesta87.ini");
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"File Not Found!"});
  WriteFileBytes(cd_ / "sesta87.ini", "not coded data\r\n");
  w->CmndFromCD->click();
  ASSERT_EQ(dialogs_.messages.size(), 2);
  EXPECT_TRUE(dialogs_.messages[1].contains("The CD's airport database is damaged"));
  ExpectOldFilesKept();
}

TEST_F(CdImport, AMissingInstalledStampIsFileNotFound) {
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  // Without the installed stamp there is nothing to compare against, and the import stops with
  // File Not Found.
  fs::remove(folder_ / "DBdatumc.txt");
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"File Not Found!"});
}

// A drive letter given in lower case is reported in capitals. A letter with no root gives "NOT".
// SetDrives(nullptr) removes the fake so later tests do not see it.
TEST(DriveStatus, NamesAnExistingDriveInCapitals) {
  FakeDrives drives;
  drives.roots = {{"E", "/cd"}};
  SetDrives(&drives);
  EXPECT_EQ(FrmDbUpdate::ReportDriveStatus("e"), "E");
  EXPECT_EQ(FrmDbUpdate::ReportDriveStatus("F"), "NOT");
  SetDrives(nullptr);
}

}  // namespace
}  // namespace tarvex::ui::testing
