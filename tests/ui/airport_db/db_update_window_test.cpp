// The database update window: the date-stamp check and download against a local HTTP server,
// and the import from a CD folder.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <optional>
#include <set>

#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "airport_test_support.h"
#include "app/shared_state.h"
#include "support/failing_steps.h"
#include "support/strange_entries.h"
#include "ui/app/windows.h"
#include "ui/platform/http.h"
#include "ui/takeoff/form1t.h"

namespace tarvex::ui::testing {
namespace {

namespace fs = std::filesystem;

std::string Coded(const std::string& plain) {
  std::string coded;
  EXPECT_TRUE(EncodeText(plain, kDefaultDataCodeOffset, &coded));
  return coded;
}

std::string AirportLine(const std::string& key, const std::string& ident) {
  std::string line =
      "APT," + key + "," + ident + ",03/01/2026,OR,,NEWPORT,NEWPORT FIELD (ILLUSTRATIVE),";
  for (int f = 9; f <= 23; ++f) line += f == 13 ? "160," : ",";
  return Coded(line) + "\r\n";
}
std::string RunwayLine(const std::string& key) {
  std::string line = key + ",5400,100,ASPH-G,16,180,150,";
  for (int f = 8; f <= 26; ++f) line += f == 12 ? "34," : f == 13 ? "360," : f == 14 ? "160," : ",";
  return Coded(line) + "\r\n";
}
// The shipped edition with one more airport, XNW, and its runway: 13 airports, 19 runways.
std::string NewAirports() {
  return ReadFileBytes(fs::path(TARVEX_SOURCE_DIR) / "data" / kAirportDataFileName) +
         AirportLine("90099.*A", "XNW");
}
std::string NewRunways() {
  return ReadFileBytes(fs::path(TARVEX_SOURCE_DIR) / "data" / kRunwayDataFileName) +
         RunwayLine("90099.*A");
}
// The first `count` lines of a data file, cut at a line end.
std::string FirstLines(const std::string& bytes, int count) {
  std::size_t end = 0;
  for (int i = 0; i < count; ++i) end = bytes.find("\r\n", end) + 2;
  return bytes.substr(0, end);
}
int LineCount(const std::string& bytes) {
  int n = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2))
    ++n;
  return n;
}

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
  void Offer(const QByteArray& stamp) {
    server_.pages["/podatci/DBdatumi.txt"] = stamp;
    server_.pages["/podatci/Osam87.ini"] = QByteArray::fromStdString(NewAirports());
    server_.pages["/podatci/Sesta87.ini"] = QByteArray::fromStdString(NewRunways());
  }
  bool Unloaded() {
    Settle();
    return LoadedDbUpdateWindow() == nullptr;
  }
  void ExpectOldFilesKept() {
    EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), oldAirports_);
    EXPECT_EQ(ReadFileBytes(folder_ / kRunwayDataFileName), oldRunways_);
    EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150301\r\n");
    // Nothing left over: no temporary or set-aside file, no second copy under another case.
    for (const auto& e : fs::directory_iterator(folder_)) {
      const QString name = QString::fromStdString(e.path().filename().string());
      EXPECT_FALSE(name.endsWith(".new") || name.endsWith(".old")) << name.toStdString();
      EXPECT_FALSE(name == "rzqkp1.hlp" || name == "rzqkp2.hlp") << name.toStdString();
    }
  }
  // No ".new", ".old" or ".kept" copy and no install record in the program folder.
  void ExpectNoCopies() {
    for (const auto& e : fs::directory_iterator(folder_)) {
      const QString name = QString::fromStdString(e.path().filename().string());
      EXPECT_FALSE(name.endsWith(".new") || name.endsWith(".old") || name.endsWith(".kept") ||
                   name.startsWith(kInstallJournalFileName))
          << name.toStdString();
    }
  }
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
  const QByteArray dir = qgetenv("TARVEX_SCREENSHOT_DIR");
  if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/db_update.png");
}

TEST_F(DbUpdate, SameEditionOnTheServerClosesTheWindow) {
  Offer("20150301");
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"There are no new updates available"});
  EXPECT_TRUE(Unloaded());
  EXPECT_EQ(server_.requested, QStringList{"/podatci/DBdatumi.txt"});
}

TEST_F(DbUpdate, NewerEditionEnablesUpdateAndTheWindowStays) {
  Offer("20150401");
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"A new database is available for update"});
  EXPECT_TRUE(w->CmndUpdate->isEnabled());
  EXPECT_FALSE(Unloaded());
  EXPECT_EQ(adb.PendingDBdate, "20150401");
}

TEST_F(DbUpdate, UnreachableServerClosesTheWindowWithTheConnectionMessage) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress(QHostAddress::LocalHost), 0));
  const quint16 port = closed.serverPort();
  closed.close();
  adb.UpdateServerHost = "127.0.0.1:" + std::to_string(port);
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"Error! Could not establish Internet connection"});
  EXPECT_TRUE(Unloaded());
}

// A server that takes the connection and the request and never answers is not a missing
// connection: the message says it did not answer.
TEST_F(DbUpdate, AServerThatNeverAnswersIsSaidNotToAnswer) {
  server_.hanging << "/podatci/DBdatumi.txt";
  FrmDbUpdate::SetTransferTimeoutMs(300);
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages,
            QStringList{"The update check failed. The server took the request but sent no answer "
                        "in 0.3 s."});
  EXPECT_TRUE(Unloaded());
}

// "File Not Found!" names what the server does not have.
QString NotOnTheServer(const LocalHttpServer& server, const char* path) {
  return "File Not Found!\r\nThe update server \"" + server.Host() + "\" does not have \"" + path +
         "\".";
}

TEST_F(DbUpdate, AMissingStampOnTheServerIsFileNotFound) {
  w->CmndCheck->click();  // 404
  EXPECT_EQ(dialogs_.messages, QStringList{NotOnTheServer(server_, "/podatci/DBdatumi.txt")});
  EXPECT_TRUE(Unloaded());
}

TEST_F(DbUpdate, APageNotFoundTextAnywhereIsFileNotFound) {
  server_.pages["/podatci/DBdatumi.txt"] = "<p>Sorry: Page Not Found</p>";
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{NotOnTheServer(server_, "/podatci/DBdatumi.txt")});
}

TEST_F(DbUpdate, DownloadReplacesTheDataFilesAndTheStamp) {
  Offer("20150401");
  w->CmndCheck->click();
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_EQ(w->Label1->text(), "");
  // The server's edition is installed now: nothing is left to update.
  EXPECT_FALSE(w->CmndUpdate->isEnabled());
  // The stamp again after the files: they belong to the edition the check found.
  EXPECT_EQ(server_.requested, (QStringList{"/podatci/DBdatumi.txt", "/podatci/Osam87.ini",
                                            "/podatci/Sesta87.ini", "/podatci/DBdatumi.txt"}));
  // The installed files keep their names and hold the server's text followed by CR LF.
  EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), NewAirports() + "\r\n");
  EXPECT_EQ(ReadFileBytes(folder_ / kRunwayDataFileName), NewRunways() + "\r\n");
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150401\r\n");
  EXPECT_FALSE(fs::exists(folder_ / "rzqkp1.hlp") &&
               !fs::equivalent(folder_ / "rzqkp1.hlp", folder_ / kAirportDataFileName));
  ASSERT_TRUE(Finds("XNW"));
  EXPECT_EQ(adb.RwyCount, 1);
  EXPECT_FALSE(Unloaded());
}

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
  if (GetParam().body.isEmpty()) {
    server_.pages.remove(GetParam().path);
  } else {
    server_.pages[GetParam().path] = GetParam().body;
  }
  w->CmndUpdate->click();
  ASSERT_EQ(dialogs_.messages.size(), 2);
  EXPECT_TRUE(dialogs_.messages[1].contains(GetParam().message))
      << dialogs_.messages[1].toStdString();
  EXPECT_TRUE(dialogs_.messages[1].endsWith(" The installed database was kept."))
      << dialogs_.messages[1].toStdString();
  ExpectOldFilesKept();
  EXPECT_EQ(w->Label1->text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, DamagedDownload,
    ::testing::Values(DamageCase{"RunwaysMissing", "/podatci/Sesta87.ini", QByteArray(),
                                 "File Not Found!\r\nThe update server \"127.0.0.1:"},
                      DamageCase{"AirportsMissing", "/podatci/Osam87.ini", QByteArray(),
                                 "\" does not have \"/podatci/Osam87.ini\"."},
                      DamageCase{"RunwaysNotCoded", "/podatci/Sesta87.ini",
                                 "<html>Service Unavailable</html>",
                                 "The downloaded airport database is damaged"},
                      DamageCase{"AirportsCutShort", "/podatci/Osam87.ini",
                                 QByteArray::fromStdString(NewAirports().substr(0, 300)),
                                 "is damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbUpdate, AStampThatIsNoDateIsNeverInstalled) {
  Offer("9x");
  w->CmndCheck->click();
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(dialogs_.messages[0].contains("is not a date")) << dialogs_.messages[0].toStdString();
  EXPECT_FALSE(w->CmndUpdate->isEnabled());
  // Update installs the stamp its check found, whatever PendingDBdate holds since.
  Offer("20150401");
  w = &ShowDbUpdateWindow();
  w->CmndCheck->click();
  adb.PendingDBdate = "9x";
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150401\r\n");
}

// A server that answers the check with something other than an edition's stamp: the check
// fails and says what failed; it never reads as "no new updates" or as no connection.
struct BrokenCheckCase {
  const char* name;
  ServedReply reply;
  const char* message;  // the whole message shown
};
void PrintTo(const BrokenCheckCase& c, std::ostream* os) { *os << c.name; }

class BrokenCheck : public DbUpdate, public ::testing::WithParamInterface<BrokenCheckCase> {};

TEST_P(BrokenCheck, IsAFailedCheckThatSaysWhatFailed) {
  Offer("20150401");
  server_.replies["/podatci/DBdatumi.txt"] = GetParam().reply;
  updateTransfer.ReplyLimitBytes = 64 * 1024;
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{GetParam().message});
  EXPECT_TRUE(Unloaded());
  EXPECT_EQ(server_.requested, QStringList{"/podatci/DBdatumi.txt"});
  EXPECT_EQ(adb.PendingDBdate, "0");
  ExpectOldFilesKept();
}

INSTANTIATE_TEST_SUITE_P(
    Checks, BrokenCheck,
    ::testing::Values(
        BrokenCheckCase{"ErrorPageWithStatus200",
                        {"<html><body>Internal Server Error</body></html>"},
                        "The update check failed. The server's date stamp \"<html><body>Internal "
                        "Server Error</body>...\" is not a date."},
        BrokenCheckCase{"ServerError500",
                        {"<html>oops</html>", 500},
                        "The update check failed. The server answered with the error HTTP 500 "
                        "Internal Server Error."},
        BrokenCheckCase{"ServiceUnavailable503WithADateAsBody",
                        {"20150401", 503},
                        "The update check failed. The server answered with the error HTTP 503 "
                        "Service Unavailable."},
        BrokenCheckCase{
            "EmptyStamp", {"\r\n"}, "The update check failed. The server's date stamp is empty."},
        BrokenCheckCase{"StampCutOff",
                        {"201504"},
                        "The update check failed. The server's date stamp \"201504\" is not a "
                        "date."},
        BrokenCheckCase{"StampOfAnEndlessReply",
                        {QByteArray(8192, '7'), 200, -1, 0, 0, false, true},
                        "The update check failed. The reply is longer than the limit of 65536 "
                        "bytes."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbUpdate, AMissingInstalledStampIsNotAFailedConnection) {
  Offer("20150401");
  fs::remove(folder_ / "DBdatumc.txt");
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"The update check failed. The installed database's date "
                                           "stamp \"DBdatumc.txt\" cannot be read."});
  EXPECT_TRUE(Unloaded());
}

TEST_F(DbUpdate, AServerPageQuotedInAMessageShowsAsPlainText) {
  server_.pages["/podatci/DBdatumi.txt"] =
      "<html><body><h1>Internal Server Error</h1></body></html>";
  // The program's own message box, closed by a timer once it shows.
  SetDialogs(nullptr);
  Qt::TextFormat format = Qt::AutoText;
  QString shown;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (!box || !box->isVisible()) continue;
      format = box->textFormat();
      shown = box->text();
      box->accept();
      closer.stop();
    }
  });
  closer.start(50);
  w->CmndCheck->click();
  SetDialogs(&dialogs_);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_TRUE(shown.startsWith("The update check failed. The server's date stamp \"<html><body>"))
      << shown.toStdString();
}

// A download that is cut off, too long, stalled or slow: only a whole edition is installed.
struct TransferCase {
  const char* name;
  const char* path;  // the resource served as `reply`
  ServedReply reply;
  const char* message;  // part of the last message; empty: the edition is installed
};
void PrintTo(const TransferCase& c, std::ostream* os) { *os << c.name; }

class Transfer : public DbUpdate, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(Transfer, InstallsOnlyAWholeEdition) {
  Offer("20150401");
  w->CmndCheck->click();
  server_.replies[GetParam().path] = GetParam().reply;
  FrmDbUpdate::SetTransferTimeoutMs(400);
  updateTransfer.ReplyLimitBytes = 64 * 1024;
  w->CmndUpdate->click();
  ASSERT_EQ(dialogs_.messages.size(), 2);
  const QString& last = dialogs_.messages[1];
  EXPECT_TRUE(dialogs_.questions.isEmpty());
  if (*GetParam().message == '\0') {
    EXPECT_EQ(last, "Your Database has been updated!");
    EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), NewAirports() + "\r\n");
    EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150401\r\n");
    return;
  }
  EXPECT_TRUE(last.contains(GetParam().message)) << last.toStdString();
  EXPECT_TRUE(last.endsWith("The installed database was kept.")) << last.toStdString();
  ExpectOldFilesKept();
  // The edition is still offered: the pilot can try again.
  EXPECT_TRUE(w->CmndUpdate->isEnabled());
}

const QByteArray kAirportsServed = QByteArray::fromStdString(NewAirports());
const QByteArray kAirportsCut = QByteArray::fromStdString(FirstLines(NewAirports(), 7));
const QByteArray kLong = QByteArray(200 * 1024, 'x');

INSTANTIATE_TEST_SUITE_P(
    Downloads, Transfer,
    ::testing::Values(
        // 7 of 13 airports, cut at a line end, no length announced: the runways of the other
        // six name airports the file does not hold.
        TransferCase{"AirportsCutAtALineEndWithoutLength",
                     "/podatci/Osam87.ini",
                     {kAirportsCut, 200, -1},
                     "The downloaded airport database is damaged: The runway data line"},
        TransferCase{"AirportsShorterThanAnnounced",
                     "/podatci/Osam87.ini",
                     {kAirportsCut, 200, kAirportsServed.size()},
                     "The download of Osam87.ini failed."},
        TransferCase{"RunwaysLongerThanTheLimit",
                     "/podatci/Sesta87.ini",
                     {kLong},
                     "The download of Sesta87.ini failed. The reply is longer than the limit of "
                     "65536 bytes."},
        TransferCase{"RunwaysLongerThanTheLimitWithoutLength",
                     "/podatci/Sesta87.ini",
                     {kLong, 200, -1},
                     "The download of Sesta87.ini failed. The reply is longer than the limit"},
        TransferCase{"RunwaysThatNeverEnd",
                     "/podatci/Sesta87.ini",
                     {QByteArray(4096, 'x'), 200, -1, 0, 0, false, true},
                     "The reply is longer than the limit"},
        TransferCase{"AirportsStalledHalfWay",
                     "/podatci/Osam87.ini",
                     {kAirportsServed.left(1000), 200, kAirportsServed.size(), 0, 0, true},
                     "The download of Osam87.ini failed. The transfer stopped: no data came for "
                     "0.4 s."},
        TransferCase{"AirportsServerError",
                     "/podatci/Osam87.ini",
                     {"<html>busy</html>", 503},
                     "The download of Osam87.ini failed. The server answered with the error HTTP "
                     "503 Service Unavailable."},
        // In eight pieces 150 ms apart: longer than the time limit in all, but always moving.
        TransferCase{
            "AirportsSlowButMoving",
            "/podatci/Osam87.ini",
            {kAirportsServed, 200, -2, static_cast<int>(kAirportsServed.size() / 8 + 1), 150},
            ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbUpdate, AMarkedlySmallerEditionIsInstalledOnlyWhenThePilotConfirms) {
  // 10 of the 19 runways, cut at a line end, no length announced: the files still agree.
  const std::string runways = FirstLines(NewRunways(), 10);
  ASSERT_EQ(LineCount(NewRunways()), 19);
  Offer("20150401");
  server_.replies["/podatci/Sesta87.ini"] = {QByteArray::fromStdString(runways), 200, -1};
  w->CmndCheck->click();
  dialogs_.answerYes = false;
  w->CmndUpdate->click();
  ASSERT_EQ(dialogs_.questions.size(), 1);
  EXPECT_EQ(dialogs_.questions[0],
            "The new database holds 13 airports and 10 runways, markedly fewer than the installed "
            "one (12 airports, 18 runways); 5 airports that have runways in the installed "
            "database have none in the new one (XHL, XIR, XJC, XKM, XLV); it may be "
            "incomplete.\r\nInstall it anyway?");
  EXPECT_EQ(dialogs_.messages.size(), 1);
  ExpectOldFilesKept();
  EXPECT_TRUE(w->CmndUpdate->isEnabled());
  dialogs_.answerYes = true;
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.questions.size(), 2);
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_EQ(ReadFileBytes(folder_ / kRunwayDataFileName), runways + "\r\n");
}

// The runway file of the new edition with the runway of XLV, an airport of the installed
// edition, last; cut at a line end it loses 1 of 19 runways (far less than a tenth) and every
// runway of XLV.
std::string RunwaysEndingWithXlv() {
  std::string lines = NewRunways();
  const std::string xlv = Coded("90012.*A,");
  const std::size_t at = lines.find(xlv);
  const std::size_t end = lines.find("\r\n", at) + 2;
  const std::string line = lines.substr(at, end - at);
  lines.erase(at, end - at);
  return lines + line;
}
const char* const kXlvLost =
    "1 airport that has runways in the installed database has none in the new one (XLV); it "
    "may be incomplete.\r\nInstall it anyway?";

TEST_F(DbUpdate, AnEditionInWhichAnAirportLostItsRunwaysIsInstalledOnlyOnThePilotsYes) {
  const std::string cut = FirstLines(RunwaysEndingWithXlv(), 18);
  Offer("20150401");
  server_.replies["/podatci/Sesta87.ini"] = {QByteArray::fromStdString(cut), 200, -1};
  w->CmndCheck->click();
  dialogs_.answerYes = false;
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.questions, QStringList{kXlvLost});
  EXPECT_EQ(dialogs_.messages.size(), 1);
  ExpectOldFilesKept();
  EXPECT_TRUE(w->CmndUpdate->isEnabled());
  dialogs_.answerYes = true;
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.questions.size(), 2);
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_EQ(ReadFileBytes(folder_ / kRunwayDataFileName), cut + "\r\n");
  // The whole file, with XLV's runway, asks nothing.
  server_.replies["/podatci/Sesta87.ini"] = {QByteArray::fromStdString(RunwaysEndingWithXlv())};
  server_.pages["/podatci/DBdatumi.txt"] = "20150501";
  w->CmndCheck->click();
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.questions.size(), 2);
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  ASSERT_TRUE(Finds("XLV"));
  EXPECT_EQ(adb.RwyCount, 1);
}

// A stamp in quotes, as stamp files may hold it, is the date it quotes.
TEST_F(DbUpdate, AQuotedStampNewerThanTheInstalledOneIsOffered) {
  Offer("\"20990101\",\"Edition of 1 January 2099\"\r\n");
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"A new database is available for update"});
  ASSERT_TRUE(w->CmndUpdate->isEnabled());
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"),
            "\"20990101\",\"Edition of 1 January 2099\"\r\n\r\n");
  EXPECT_TRUE(Finds("XNW"));
  // Installed now: the same stamp is no longer new.
  w->CmndCheck->click();
  EXPECT_EQ(dialogs_.messages.last(), "There are no new updates available");
  EXPECT_TRUE(Unloaded());
}

// Beside the file the lookup reads, the folder holds others whose names differ only in letter
// case: the update replaces the very file the lookup reads and leaves the others alone.
TEST_F(DbUpdate, TheUpdateReplacesTheFileTheLookupReads) {
  struct Case {
    const char* name;
    const char* lookupReads;  // the installed file's name (holding the old data)
    const char* other;        // another file of the same name in another case
  } cases[] = {
      {"the lookup's own spelling beside the update's", "Rzqkp1.hlp", "rzqkp1.hlp"},
      {"capitals beside the update's spelling", "RZQKP1.HLP", "rzqkp1.hlp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(folder_))
      if (QString::fromStdString(e.path().filename().string()).toLower() == "rzqkp1.hlp")
        fs::remove(e.path());
    WriteFileBytes(folder_ / c.lookupReads, oldAirports_);
    WriteFileBytes(folder_ / c.other, "another copy");
    WriteFileBytes(folder_ / "DBdatumc.txt", "20150301\r\n");
    ASSERT_EQ(FindFileNoCase(gs.ProgramFolder, kAirportDataFileName),
              (folder_ / c.lookupReads).string());
    dialogs_.messages.clear();
    Offer("20150401");
    w = &ShowDbUpdateWindow();
    w->CmndCheck->click();
    w->CmndUpdate->click();
    EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
    EXPECT_EQ(ReadFileBytes(folder_ / c.lookupReads), NewAirports() + "\r\n");
    EXPECT_EQ(ReadFileBytes(folder_ / c.other), "another copy");
    EXPECT_TRUE(Finds("XNW"));
  }
}

// The busy cursor stays until the files are in place: at every step of the install, with and
// without a question before it; no cursor is left over afterwards.
TEST_F(DbUpdate, TheHourglassShowsUntilTheInstallEnds) {
  for (const bool withQuestion : {false, true}) {
    SCOPED_TRACE(withQuestion ? "after a question" : "without a question");
    WriteFileBytes(folder_ / "DBdatumc.txt", "20150301\r\n");
    Offer("20150401");
    if (withQuestion)
      server_.replies["/podatci/Sesta87.ini"] = {
          QByteArray::fromStdString(FirstLines(RunwaysEndingWithXlv(), 18))};
    w = &ShowDbUpdateWindow();
    w->CmndCheck->click();
    int steps = 0;
    int stepsWithoutHourglass = 0;
    SetInstallStepHook([&](const std::string&) {
      const QCursor* cursor = QGuiApplication::overrideCursor();
      ++steps;
      if (!cursor || cursor->shape() != Qt::WaitCursor) ++stepsWithoutHourglass;
      return true;
    });
    w->CmndUpdate->click();
    SetInstallStepHook(nullptr);
    EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
    EXPECT_EQ(dialogs_.questions.size(), withQuestion ? 1 : 0);
    EXPECT_GT(steps, 5);
    EXPECT_EQ(stepsWithoutHourglass, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    server_.replies.clear();
    dialogs_.questions.clear();
  }
}

// A record of an install cut short that is damaged is reported at the start; the update that
// the message asks for replaces it with a whole edition.
TEST_F(DbUpdate, AnUpdateReplacesADamagedInstallRecord) {
  WriteFileBytes(folder_ / kInstallJournalFileName,
                 "Tarvex airport database install\nWRITING\n0 Rzqkp1.hlp\n");
  std::string error;
  EXPECT_FALSE(FinishInterruptedInstall(gs.ProgramFolder, &error));
  EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), oldAirports_);
  Offer("20150401");
  w->CmndCheck->click();
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_FALSE(fs::exists(folder_ / kInstallJournalFileName));
  EXPECT_TRUE(FinishInterruptedInstall(gs.ProgramFolder, &error)) << error;
  EXPECT_TRUE(Finds("XNW"));
}

TEST_F(DbUpdate, AnEditionChangedOnTheServerDuringTheDownloadIsNotInstalled) {
  Offer("20150401");
  w->CmndCheck->click();
  // The server moves on to the next edition while the files are coming.
  server_.replies["/podatci/Sesta87.ini"] = {QByteArray::fromStdString(NewRunways()), 200, -2,
                                             1 << 20, 50};
  QTimer::singleShot(20, w, [this] { server_.pages["/podatci/DBdatumi.txt"] = "20150501"; });
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.messages.last(),
            "The database on the server changed during the download; check for updates again. "
            "The installed database was kept.");
  ExpectOldFilesKept();
  EXPECT_FALSE(w->CmndUpdate->isEnabled());
}

TEST_F(DbUpdate, CancelDuringTheDownloadKeepsTheFilesAndClosesTheWindow) {
  Offer("20150401");
  w->CmndCheck->click();
  server_.hanging << "/podatci/Sesta87.ini";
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

// Esc does what Cancel does: it closes the window, with the focus on a button or on none, and
// during a download it ends the transfer first and keeps the installed files.
TEST_F(DbUpdate, EscClosesTheWindowAsCancelDoes) {
  QTest::keyClick(w->CmndCheck, Qt::Key_Escape);
  EXPECT_TRUE(Unloaded());
  w = &ShowDbUpdateWindow();
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_TRUE(Unloaded());
  w = &ShowDbUpdateWindow();
  Offer("20150401");
  w->CmndCheck->click();
  server_.hanging << "/podatci/Sesta87.ini";
  QTimer::singleShot(300, w, [this] { QTest::keyClick(w->CmndUpdate, Qt::Key_Escape); });
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.messages.size(), 1);  // no message for a cancel
  ExpectOldFilesKept();
  EXPECT_TRUE(Unloaded());
}

class CdImport : public DbUpdate {
 protected:
  void SetUp() override {
    DbUpdate::SetUp();
    // Beside the test's own program folder, so that tests running at once never share them.
    cd_ = folder_.string() + "_cd";
    floppy_ = folder_.string() + "_floppy";
    fs::remove_all(cd_);
    fs::remove_all(floppy_);
    fs::create_directories(cd_);
    WriteFileBytes(cd_ / "dbdatumcd.TXT", "\"20150501\",\"May edition\"\r\n");
    WriteFileBytes(cd_ / "OSAM87.INI", NewAirports());
    WriteFileBytes(cd_ / "sesta87.ini", NewRunways());
  }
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
  WriteFileBytes(floppy_ / "DBdatumCD.txt", "20990101\r\n");
  const fs::path empty = folder_.string() + "_empty_drive";
  fs::create_directories(empty);
  drives_.roots = {{"D", QString::fromStdString(empty.string())},  // a drive without a disc
                   {"E", QString::fromStdString(cd_.string())},
                   {"A", QString::fromStdString(floppy_.string())}};
  w->CmndFromCD->click();
  fs::remove_all(empty);
  EXPECT_EQ(dialogs_.messages, (QStringList{"A new database is available for update",
                                            "Your Database has been updated!"}));
  EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), NewAirports());
  EXPECT_EQ(ReadFileBytes(folder_ / kRunwayDataFileName), NewRunways());
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "\"20150501\",\"May edition\"\r\n");
  EXPECT_EQ(drives_.choices, 0);
  EXPECT_TRUE(Finds("XNW"));
  EXPECT_FALSE(Unloaded());
}

TEST_F(CdImport, WithNoDriveTheUserChoosesTheFolder) {
  drives_.chosen = QString::fromStdString(cd_.string());
  w->CmndFromCD->click();
  EXPECT_EQ(drives_.choices, 1);
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
}

// With no drive the folder chooser stands in for the CD drive; cancelling it is no error.
TEST_F(CdImport, ACancelledFolderChoiceSaysNothing) {
  w->CmndFromCD->click();
  EXPECT_EQ(drives_.choices, 1);
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
  EXPECT_EQ(w->Label1->text(), "");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  ExpectOldFilesKept();
  EXPECT_FALSE(Unloaded());
}

// A folder chosen as the CD that lacks the CD's date stamp names it.
TEST_F(CdImport, AChosenFolderWithoutTheStampNamesIt) {
  fs::remove(cd_ / "dbdatumcd.TXT");
  drives_.chosen = QString::fromStdString(cd_.string());
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.messages,
            QStringList{QString::fromStdString("File Not Found!\r\n\"DBdatumCD.txt\" is missing "
                                               "from the CD folder \"" +
                                               cd_.string() + "\".")});
  ExpectOldFilesKept();
}

TEST_F(CdImport, AnEditionInWhichAnAirportLostItsRunwaysIsInstalledOnlyOnThePilotsYes) {
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  const std::string cut = FirstLines(RunwaysEndingWithXlv(), 18);
  WriteFileBytes(cd_ / "sesta87.ini", cut);
  dialogs_.answerYes = false;
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.questions, QStringList{kXlvLost});
  EXPECT_TRUE(dialogs_.messages.isEmpty());
  ExpectOldFilesKept();
  dialogs_.answerYes = true;
  int stepsWithoutHourglass = 0;
  SetInstallStepHook([&](const std::string&) {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor || cursor->shape() != Qt::WaitCursor) ++stepsWithoutHourglass;
    return true;
  });
  w->CmndFromCD->click();
  SetInstallStepHook(nullptr);
  EXPECT_EQ(dialogs_.questions.size(), 2);
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_EQ(ReadFileBytes(folder_ / kRunwayDataFileName), cut);
  EXPECT_EQ(stepsWithoutHourglass, 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CdImport, SameEditionOnTheCdClosesTheWindow) {
  WriteFileBytes(cd_ / "dbdatumcd.TXT", "20150301\r\n");
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.messages, QStringList{"There are no new updates available on this CD"});
  EXPECT_TRUE(Unloaded());
  ExpectOldFilesKept();
}

TEST_F(CdImport, AMissingFileOrDamagedDataKeepsTheInstalledFiles) {
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  fs::remove(cd_ / "sesta87.ini");
  w->CmndFromCD->click();
  EXPECT_EQ(
      dialogs_.messages,
      QStringList{QString::fromStdString("File Not Found!\r\n\"Sesta87.ini\" is missing from "
                                         "the CD folder \"" +
                                         cd_.string() + "\". The installed database was kept.")});
  WriteFileBytes(cd_ / "sesta87.ini", "not coded data\r\n");
  w->CmndFromCD->click();
  ASSERT_EQ(dialogs_.messages.size(), 2);
  EXPECT_TRUE(dialogs_.messages[1].contains("The CD's airport database is damaged"));
  ExpectOldFilesKept();
}

TEST_F(CdImport, AStampThatIsNoDateIsAFailedImport) {
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  for (const char* stamp : {"ERROR 503", "2015", "\"20151301\""}) {
    dialogs_.messages.clear();
    WriteFileBytes(cd_ / "dbdatumcd.TXT", std::string(stamp) + "\r\n");
    w->CmndFromCD->click();
    std::string shown = stamp;
    if (shown[0] == '"') shown = shown.substr(1, shown.size() - 2);
    EXPECT_EQ(dialogs_.messages,
              QStringList{QString::fromStdString("The CD's date stamp \"" + shown +
                                                 "\" is not a date. Nothing was imported.")})
        << stamp;
    EXPECT_FALSE(Unloaded());
    EXPECT_EQ(w->Label1->text(), "");
  }
  ExpectOldFilesKept();
}

TEST_F(CdImport, ACutOffEditionIsRefusedOrLeftToThePilot) {
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  // 4 of 13 airports: the runways of the others name airports the file does not hold.
  WriteFileBytes(cd_ / "OSAM87.INI", FirstLines(NewAirports(), 4));
  w->CmndFromCD->click();
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_TRUE(
      dialogs_.messages[0].startsWith("The CD's airport database is damaged: The runway data line"))
      << dialogs_.messages[0].toStdString();
  EXPECT_TRUE(dialogs_.questions.isEmpty());
  // 10 of 19 runways: the pilot is asked, and No keeps the installed edition.
  WriteFileBytes(cd_ / "OSAM87.INI", NewAirports());
  WriteFileBytes(cd_ / "sesta87.ini", FirstLines(NewRunways(), 10));
  dialogs_.answerYes = false;
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.questions.size(), 1);
  EXPECT_EQ(dialogs_.messages.size(), 1);
  ExpectOldFilesKept();
}

// A check online, then a CD import, then Update: the installed edition and its stamp always
// belong together, and the older edition never replaces the newer one.
TEST_F(CdImport, UpdateAfterANewerCdNeverInstallsTheOlderServerEdition) {
  Offer("20150401");
  w->CmndCheck->click();
  ASSERT_TRUE(w->CmndUpdate->isEnabled());
  // The CD's May edition holds XCD beside XNW.
  const std::string cdAirports = NewAirports() + AirportLine("90100.*A", "XCD");
  const std::string cdRunways = NewRunways() + RunwayLine("90100.*A");
  WriteFileBytes(cd_ / "OSAM87.INI", cdAirports);
  WriteFileBytes(cd_ / "sesta87.ini", cdRunways);
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_FALSE(w->CmndUpdate->isEnabled());
  // Even when Update is reached, it keeps the CD's edition with its own stamp.
  w->CmndUpdate_Click();
  EXPECT_EQ(dialogs_.messages.last(),
            "The installed database (edition 20150501) is as new as the server's (edition "
            "20150401) or newer, and was kept.");
  EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), cdAirports);
  EXPECT_EQ(ReadFileBytes(folder_ / kRunwayDataFileName), cdRunways);
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "\"20150501\",\"May edition\"\r\n");
  EXPECT_TRUE(Finds("XCD"));
  EXPECT_EQ(server_.requested, QStringList{"/podatci/DBdatumi.txt"});
}

TEST_F(CdImport, UpdateAfterAnOlderCdInstallsTheServerEditionUnderItsOwnStamp) {
  Offer("20150401");
  w->CmndCheck->click();
  WriteFileBytes(cd_ / "dbdatumcd.TXT", "20150320\r\n");
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150320\r\n");
  ASSERT_TRUE(w->CmndUpdate->isEnabled());
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), NewAirports() + "\r\n");
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150401\r\n");
}

// A folder, a named pipe, a link to /dev/zero or a file larger than the download takes in
// place of one of the CD's files: the import names it and says what stands there, installs
// nothing and waits on nothing.
TEST_F(CdImport, WhatIsNoFileOnTheCdIsNamedAndNothingIsInstalled) {
  drives_.chosen = QString::fromStdString(cd_.string());
  for (const char* name : {"dbdatumcd.TXT", "OSAM87.INI", "sesta87.ini"}) {
    const std::string bytes = ReadFileBytes(cd_ / name);
    for (const tarvex::testing::StrangeEntry& entry : tarvex::testing::kStrangeEntries) {
      SCOPED_TRACE(std::string(name) + " " + entry.name);
      const fs::path path = cd_ / name;
      fs::remove(path);
      tarvex::testing::MakeStrangeEntry(path, entry.kind, OfferedFileLimit());
      std::optional<tarvex::testing::PipeWatch> watch;
      if (entry.kind == tarvex::testing::EntryKind::NamedPipe) watch.emplace(path);
      dialogs_.messages.clear();
      w->CmndFromCD->click();
      if (watch) {
        EXPECT_FALSE(watch->ReaderWaited()) << "the import waited on the pipe";
      }
      ASSERT_EQ(dialogs_.messages.size(), 1);
      EXPECT_TRUE(dialogs_.messages[0].startsWith(
          QString::fromStdString("The file \"" + path.string() + "\" ")))
          << dialogs_.messages[0].toStdString();
      EXPECT_TRUE(dialogs_.messages[0].contains(entry.inMessage));
      ExpectOldFilesKept();
      EXPECT_FALSE(Unloaded());
      watch.reset();
      fs::remove_all(path);
    }
    WriteFileBytes(cd_ / name, bytes);
  }
  dialogs_.messages.clear();
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
}

// The drives are searched for the CD's date stamp without waiting on what stands at its name:
// a folder, a named pipe or a device there is no stamp, and the drive is passed over (to the
// folder chooser, here cancelled); a stamp larger than the import takes is found, and named.
TEST_F(CdImport, TheDriveSearchPassesOverAStampThatIsNoFile) {
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  const fs::path path = cd_ / "dbdatumcd.TXT";
  for (const tarvex::testing::StrangeEntry& entry : tarvex::testing::kStrangeEntries) {
    SCOPED_TRACE(entry.name);
    fs::remove_all(path);
    tarvex::testing::MakeStrangeEntry(path, entry.kind, OfferedFileLimit());
    std::optional<tarvex::testing::PipeWatch> watch;
    if (entry.kind == tarvex::testing::EntryKind::NamedPipe) watch.emplace(path);
    dialogs_.messages.clear();
    const int choicesBefore = drives_.choices;
    w->CmndFromCD->click();
    if (watch) {
      EXPECT_FALSE(watch->ReaderWaited()) << "the drive search waited on the pipe";
    }
    if (entry.kind == tarvex::testing::EntryKind::OverSize) {
      EXPECT_EQ(drives_.choices, choicesBefore);
      ASSERT_EQ(dialogs_.messages.size(), 1);
      EXPECT_TRUE(dialogs_.messages[0].contains(entry.inMessage))
          << dialogs_.messages[0].toStdString();
    } else {
      EXPECT_EQ(drives_.choices, choicesBefore + 1);
      EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
    }
    ExpectOldFilesKept();
    EXPECT_FALSE(Unloaded());
  }
}

// "File Not Found!" is said of the installed date stamp only when nothing stands at its name, and
// names the file and the folder; anything else there (a folder, a named pipe, a link to a device,
// a file larger than the reader takes, a link that leads nowhere) gets the reader's own message,
// naming the file. Nothing is installed, nothing waited on, and the message says that the
// installed database was kept.
TEST_F(CdImport, TheInstalledStampIsFileNotFoundOnlyWhenItIsMissing) {
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  const fs::path stamp = folder_ / "DBdatumc.txt";
  const QString kept = " The installed database was kept.";
  fs::remove(stamp);
  w->CmndFromCD->click();
  EXPECT_EQ(
      dialogs_.messages,
      QStringList{QString::fromStdString("File Not Found!\r\n\"DBdatumc.txt\" is missing from "
                                         "the program folder \"" +
                                         gs.ProgramFolder + "\".") +
                  kept});
  const std::string path = FindFileNoCase(gs.ProgramFolder, "DBdatumc.txt");
  std::vector<std::pair<std::string, QString>> kinds;
  for (const tarvex::testing::StrangeEntry& entry : tarvex::testing::kStrangeEntries)
    kinds.push_back({entry.name, entry.inMessage});
  kinds.push_back({"DanglingLink", "cannot be read: it is a link to \"" +
                                       QString::fromStdString((folder_ / "nowhere.txt").string()) +
                                       "\", which does not exist."});
  for (const auto& [name, inMessage] : kinds) {
    SCOPED_TRACE(name);
    std::optional<tarvex::testing::PipeWatch> watch;
    if (name == "DanglingLink") {
      fs::create_symlink(folder_ / "nowhere.txt", stamp);
    } else {
      for (const tarvex::testing::StrangeEntry& entry : tarvex::testing::kStrangeEntries)
        if (entry.name == name) {
          tarvex::testing::MakeStrangeEntry(stamp, entry.kind, InstalledFileLimit());
          if (entry.kind == tarvex::testing::EntryKind::NamedPipe) watch.emplace(stamp);
        }
    }
    dialogs_.messages.clear();
    w->CmndFromCD->click();
    if (watch) {
      EXPECT_FALSE(watch->ReaderWaited()) << "the import waited on the pipe";
    }
    ASSERT_EQ(dialogs_.messages.size(), 1);
    const QString& message = dialogs_.messages[0];
    EXPECT_TRUE(message.startsWith(QString::fromStdString("The file \"" + path + "\" ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(inMessage)) << message.toStdString();
    EXPECT_TRUE(message.endsWith(kept)) << message.toStdString();
    EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), oldAirports_);
    EXPECT_FALSE(Unloaded());
    watch.reset();
    fs::remove_all(stamp);
  }
}

// On the CD too, "File Not Found!" is said only of a file that is missing: an empty date stamp
// is said to be empty, and a link that leads nowhere is named as such, as every reader names it.
TEST_F(CdImport, FileNotFoundIsSaidOnlyOfAFileMissingFromTheCd) {
  drives_.chosen = QString::fromStdString(cd_.string());
  for (const char* empty : {"", "\r\n"}) {
    dialogs_.messages.clear();
    WriteFileBytes(cd_ / "dbdatumcd.TXT", empty);
    w->CmndFromCD->click();
    EXPECT_EQ(dialogs_.messages, QStringList{QString::fromStdString(
                                     "The CD's date stamp \"" + (cd_ / "dbdatumcd.TXT").string() +
                                     "\" is empty. Nothing was imported.")});
  }
  WriteFileBytes(cd_ / "dbdatumcd.TXT", "20150501\r\n");
  for (const char* name : {"dbdatumcd.TXT", "OSAM87.INI", "sesta87.ini"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadFileBytes(cd_ / name);
    fs::remove(cd_ / name);
    fs::create_symlink(cd_ / "nowhere.ini", cd_ / name);
    dialogs_.messages.clear();
    w->CmndFromCD->click();
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].startsWith(QString::fromStdString(
        "The file \"" + (cd_ / name).string() + "\" cannot be read: it is a link to \"" +
        (cd_ / "nowhere.ini").string() + "\", which does not exist.")))
        << dialogs_.messages[0].toStdString();
    fs::remove(cd_ / name);
    WriteFileBytes(cd_ / name, bytes);
  }
  ExpectOldFilesKept();
}

// An edition that is damaged or cannot be downloaded leaves the files as they were, and the
// message says what they are: the installed database kept only over a whole one; over files a
// start called mixed, that they may mix two editions and what to do; over a date stamp alone,
// that no database was installed.
TEST_F(CdImport, AnEditionNotInstalledSaysWhatIsOnDisk) {
  std::string airports = NewAirports();
  airports[10] = '\0';
  WriteFileBytes(cd_ / "OSAM87.INI", airports);
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  const std::string copy = (fs::absolute(folder_).lexically_normal() / "Rzqkp1.hlp.old").string();
  const struct {
    const char* name;
    const char* onDisk;
  } cases[] = {
      {"whole", "The installed database was kept."},
      {"mixed", "may still be incomplete or mix two editions"},
      {"stamp alone", "No database was installed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    if (name == "mixed")
      WriteFileBytes(folder_ / "Rzqkp1.hlp.old", "an airport file of some edition");
    if (name == "stamp alone") {
      fs::remove(folder_ / "Rzqkp1.hlp.old");
      fs::remove(folder_ / kAirportDataFileName);
      fs::remove(folder_ / kRunwayDataFileName);
    }
    // From the CD, and online with the airport file missing on the server.
    dialogs_.messages.clear();
    w->CmndFromCD->click();
    ASSERT_EQ(dialogs_.messages.size(), 1);
    EXPECT_TRUE(dialogs_.messages[0].startsWith("The CD's airport database is damaged:"))
        << dialogs_.messages[0].toStdString();
    Offer("20150401");
    server_.pages.remove("/podatci/Osam87.ini");
    w->CmndCheck->click();
    ASSERT_TRUE(w->CmndUpdate->isEnabled());
    w->CmndUpdate->click();
    ASSERT_EQ(dialogs_.messages.size(), 3);
    EXPECT_TRUE(dialogs_.messages[2].startsWith("File Not Found!\r\n"))
        << dialogs_.messages[2].toStdString();
    for (const QString& message : {dialogs_.messages[0], dialogs_.messages[2]}) {
      EXPECT_TRUE(message.contains(c.onDisk)) << message.toStdString();
      EXPECT_EQ(message.contains("was kept"), name == "whole") << message.toStdString();
      if (name == "mixed") {
        EXPECT_TRUE(message.contains(QString::fromStdString("\"" + copy + "\"")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith("Update the airport database again."))
            << message.toStdString();
      }
    }
  }
}

// While a start asks for another update, an edition older than the installed date stamp is
// named as older, from the CD and online, and installed only on the pilot's Yes.
TEST_F(CdImport, AnOlderEditionReplacesMixedFilesOnlyOnThePilotsYes) {
  WriteFileBytes(folder_ / "Rzqkp1.hlp.old", "an airport file of some edition");
  std::string error;
  ASSERT_FALSE(FinishInterruptedInstall(gs.ProgramFolder, &error));
  const QString question =
      "An update of the airport database was cut short and left files that may mix two "
      "editions. The edition %1 (edition 20150201) is older than the installed date stamp "
      "(edition 20150301).\r\nInstall the older edition to replace them?";
  // From the CD.
  WriteFileBytes(cd_ / "dbdatumcd.TXT", "20150201\r\n");
  drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
  dialogs_.answerYes = false;
  w->CmndFromCD->click();
  EXPECT_EQ(dialogs_.questions, QStringList{question.arg("on this CD")});
  EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join("|").toStdString();
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150301\r\n");
  EXPECT_EQ(ReadFileBytes(folder_ / kAirportDataFileName), oldAirports_);
  EXPECT_TRUE(InstallLeftUnresolved(gs.ProgramFolder));
  // Online: the check names it as older, and Update asks.
  Offer("20150201");
  w->CmndCheck->click();
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_EQ(dialogs_.messages[0], question.arg("on the server").section("\r\n", 0, 0) +
                                      " Press Update to be asked whether to install it.");
  ASSERT_TRUE(w->CmndUpdate->isEnabled());
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.questions.size(), 2);
  EXPECT_EQ(dialogs_.questions.last(), question.arg("on the server"));
  EXPECT_EQ(server_.requested, QStringList{"/podatci/DBdatumi.txt"});
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150301\r\n");
  EXPECT_TRUE(w->CmndUpdate->isEnabled());
  // Yes installs it.
  dialogs_.answerYes = true;
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150201\r\n");
  EXPECT_TRUE(FinishInterruptedInstall(gs.ProgramFolder, &error)) << error;
  ExpectNoCopies();
  // And from the CD, once files are mixed again.
  WriteFileBytes(folder_ / "Rzqkp1.hlp.old", "an airport file of some edition");
  WriteFileBytes(cd_ / "dbdatumcd.TXT", "20150101\r\n");
  dialogs_.messages.clear();
  w->CmndFromCD->click();
  EXPECT_EQ(
      dialogs_.questions.last(),
      question.arg("on this CD").replace("20150201", "20150101").replace("20150301", "20150201"));
  EXPECT_EQ(dialogs_.messages, QStringList{"Your Database has been updated!"});
  EXPECT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150101\r\n");
  EXPECT_TRUE(Finds("XNW"));
}

// The disk fails late in the install, online or from the CD: the message says which edition
// is in use, names the file and what could not be done with it, and the lookup finds that
// edition; files left mixed are described with what the next start does.
struct LateFault {
  const char* name;
  bool fromCd;
  std::vector<tarvex::testing::FailingStep> failing;  // steps that fail
  const char* message;                                // "{folder}" stands for the program folder
  const char* edition;  // "new", "old" or "mixed" until the next start, then "new"
};
void PrintTo(const LateFault& c, std::ostream* os) { *os << c.name; }

class LateInstallFault : public CdImport, public ::testing::WithParamInterface<LateFault> {
 protected:
  void TearDown() override {
    SetInstallFaultHook(nullptr);
    CdImport::TearDown();
  }
};

TEST_P(LateInstallFault, TheMessageSaysWhichEditionIsInUse) {
  const LateFault& c = GetParam();
  const std::string folder = fs::absolute(folder_).lexically_normal().string();
  SetInstallFaultHook(tarvex::testing::FailingSteps(c.failing, folder));
  if (c.fromCd) {
    drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
    w->CmndFromCD->click();
  } else {
    Offer("20150401");
    w->CmndCheck->click();
    w->CmndUpdate->click();
  }
  SetInstallFaultHook(nullptr);
  EXPECT_EQ(dialogs_.messages.last(),
            QString::fromUtf8(c.message).replace("{folder}", QString::fromStdString(folder)));
  const std::string edition = c.edition;
  if (edition == "old") ExpectOldFilesKept();
  if (edition != "mixed") {
    EXPECT_EQ(Finds("XNW"), edition == "new");
  } else {
    // The airport file is new, its runways missing until the next start puts them in place.
    EXPECT_TRUE(Finds("XNW"));
    EXPECT_EQ(adb.RwyCount, 0);
    std::string error;
    ASSERT_TRUE(FinishInterruptedInstall(gs.ProgramFolder, &error)) << error;
    ASSERT_TRUE(Finds("XNW"));
    EXPECT_EQ(adb.RwyCount, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LateInstallFault,
    ::testing::Values(
        LateFault{"RunwayFileNotPutInPlace",
                  false,
                  {{"rename", "Rzqkp2.hlp.new to", std::errc::io_error, 1}},
                  "The database could not be updated: The file \"{folder}/Rzqkp2.hlp.new\" "
                  "could not be renamed to \"Rzqkp2.hlp\": Input/output error. The installed "
                  "database was kept.",
                  "old"},
        LateFault{"OldAirportFileNotRemoved",
                  false,
                  {{"remove", "Rzqkp1.hlp.old", std::errc::permission_denied, 1}},
                  "Your Database has been updated!\r\nThe file \"{folder}/Rzqkp1.hlp.old\" "
                  "could not be removed: Permission denied. It was left in the program folder. "
                  "The next start finishes the update.",
                  "new"},
        LateFault{"CdRunwayFileNotPutInPlace",
                  true,
                  {{"rename", "Rzqkp2.hlp.new to", std::errc::io_error, 1}},
                  "Device I/O Error!\r\nThe file \"{folder}/Rzqkp2.hlp.new\" could not be "
                  "renamed to \"Rzqkp2.hlp\": Input/output error. The installed database was "
                  "kept.",
                  "old"},
        LateFault{"CdOldFileNotMovedAside",
                  true,
                  {{"rename", "DBdatumc.txt to", std::errc::read_only_file_system, 1}},
                  "Path or File Access Error!\r\nYour drive may be set to Read Only!\r\nThe "
                  "file \"{folder}/DBdatumc.txt\" could not be renamed to \"DBdatumc.txt.old\": "
                  "Read-only file system. The installed database was kept.",
                  "old"},
        // The renames, then the fourth flush of the folder.
        LateFault{"CdFolderNotFlushedAfterTheRenames",
                  true,
                  {{"flush", "", std::errc::io_error, 4}},
                  "Your Database has been updated!\r\nThe program folder \"{folder}\" could "
                  "not be flushed to disk: Input/output error. The next start finishes the "
                  "update.",
                  "new"},
        // The journal cannot say UNDOING (its third writing), nor the runway file go in place.
        LateFault{"CdRunwayFileNotPutInPlaceNorJournalChanged",
                  true,
                  {{"rename", "Rzqkp2.hlp.new to", std::errc::io_error, 1},
                   {"write", "DBinstall.jnl.tmp", std::errc::no_space_on_device, 3}},
                  "Device I/O Error!\r\nThe file \"{folder}/Rzqkp2.hlp.new\" could not be "
                  "renamed to \"Rzqkp2.hlp\": Input/output error. The file "
                  "\"{folder}/DBinstall.jnl.tmp\" could not be written: No space left on "
                  "device. Until the program is started again, the airport file is new, the "
                  "runway file is missing and the date stamp is old; the next start puts the new "
                  "database in place.",
                  "mixed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes of a database file and of its ".old" and ".kept" copies, in any letter case.
std::multiset<std::string> CopiesOf(const fs::path& folder, const std::string& name) {
  std::multiset<std::string> found;
  const QString lower = QString::fromStdString(name).toLower();
  for (const auto& e : fs::directory_iterator(folder)) {
    const QString n = QString::fromStdString(e.path().filename().string()).toLower();
    if (n == lower || n == lower + ".old" || n == lower + ".kept")
      found.insert(ReadFileBytes(e.path()));
  }
  return found;
}

// An update (online) cut short by a crash before the step `stopBefore`, its record then damaged
// (or removed by hand) so that no start can act on it.
void CutShortWithADamagedRecord(FrmDbUpdate*& w, LocalHttpServer& server, const std::string& folder,
                                const std::string& stopBefore, bool removeRecord = false) {
  server.pages["/podatci/DBdatumi.txt"] = "20150401";
  server.pages["/podatci/Osam87.ini"] = QByteArray::fromStdString(NewAirports());
  server.pages["/podatci/Sesta87.ini"] = QByteArray::fromStdString(NewRunways());
  w = &ShowDbUpdateWindow();
  w->CmndCheck->click();
  const std::string prefix = folder + "/" + stopBefore;
  bool stopped = false;
  SetInstallStepHook([&](const std::string& step) {
    stopped = stopped || step.compare(step.find(' ') + 1, prefix.size(), prefix) == 0;
    return !stopped;
  });
  w->CmndUpdate->click();
  SetInstallStepHook(nullptr);
  ASSERT_TRUE(stopped) << stopBefore;
  const fs::path journal = fs::path(folder) / kInstallJournalFileName;
  ASSERT_TRUE(fs::exists(journal));
  if (removeRecord)
    fs::remove(journal);
  else
    WriteFileBytes(journal, ReadFileBytes(journal) + "a line too many\n");
}

// An update cut short while its files were put in place, its record then damaged or removed by
// hand: the start asks for another update. One that fails at a write (a full disk), online or
// from the CD, loses no copy of the files: a copy whose file is missing is put back, the others
// are kept and named, and so is a damaged record; the message says that the data may mix two
// editions, never that the database was kept. The next start asks again, and the next update
// installs the edition and leaves no copy.
struct CutShortCase {
  const char* name;
  bool fromCd;
  const char* stopBefore;         // the step of the install cut short, after the program folder
  bool recordRemoved;             // false: the record is damaged
  const char* message;            // the last one of the failing update, "{folder}" for the folder
  std::vector<const char*> kept;  // the copies kept
};
void PrintTo(const CutShortCase& c, std::ostream* os) { *os << c.name; }

class UpdateOverACutShortInstall : public CdImport,
                                   public ::testing::WithParamInterface<CutShortCase> {
 protected:
  void TearDown() override {
    SetInstallStepHook(nullptr);
    SetInstallFaultHook(nullptr);
    CdImport::TearDown();
  }
};

TEST_P(UpdateOverACutShortInstall, LosesNoCopyAndSaysTheFilesMayMixTwoEditions) {
  const CutShortCase& c = GetParam();
  const std::string folder = fs::absolute(folder_).lexically_normal().string();
  auto withFolder = [&](const char* text) {
    return QString::fromUtf8(text).replace("{folder}", QString::fromStdString(folder));
  };
  CutShortWithADamagedRecord(w, server_, folder, c.stopBefore, c.recordRemoved);
  std::map<std::string, std::multiset<std::string>> before;
  const char* names[] = {kAirportDataFileName, kRunwayDataFileName, kInstalledStampFileName};
  for (const char* name : names) before[name] = CopiesOf(folder_, name);
  std::string error;
  EXPECT_FALSE(FinishInterruptedInstall(gs.ProgramFolder, &error));
  EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
  // The update it asks for, failing at a write.
  SetInstallFaultHook(tarvex::testing::FailingSteps(
      {{"write", "Rzqkp2.hlp.new", std::errc::no_space_on_device, 1}}, folder));
  dialogs_.messages.clear();
  if (c.fromCd) {
    drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
    w->CmndFromCD->click();
  } else {
    w->CmndCheck->click();
    w->CmndUpdate->click();
  }
  SetInstallFaultHook(nullptr);
  EXPECT_EQ(dialogs_.messages.last(), withFolder(c.message));
  for (const char* name : names) {
    const std::multiset<std::string> after = CopiesOf(folder_, name);
    for (const std::string& bytes : before[name])
      EXPECT_EQ(after.count(bytes), before[name].count(bytes)) << name << ": a copy lost";
  }
  std::set<std::string> kept;
  for (const auto& e : fs::directory_iterator(folder_))
    if (e.path().extension() == ".kept") kept.insert(e.path().filename().string());
  EXPECT_EQ(kept, std::set<std::string>(c.kept.begin(), c.kept.end()));
  // The lookup reads the airport file in place.
  EXPECT_TRUE(Finds("XLV"));
  // The next start asks again; the update then installs the edition.
  EXPECT_FALSE(FinishInterruptedInstall(gs.ProgramFolder, &error));
  EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
  dialogs_.messages.clear();
  if (c.fromCd) {
    w->CmndFromCD->click();
  } else {
    w = &ShowDbUpdateWindow();
    w->CmndCheck->click();
    w->CmndUpdate->click();
  }
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_TRUE(FinishInterruptedInstall(gs.ProgramFolder, &error)) << error;
  ExpectNoCopies();
  EXPECT_TRUE(Finds("XNW"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UpdateOverACutShortInstall,
    ::testing::Values(
        // The airport file moved aside: its copy is the only one, and is put back; the damaged
        // record is kept.
        CutShortCase{"AirportFileMissingOnline",
                     false,
                     "Rzqkp1.hlp.new to",
                     false,
                     "The database could not be updated: The file \"{folder}/Rzqkp2.hlp.new\" "
                     "could not be written: No space left on device. The airport data may still "
                     "be incomplete or mix two editions, as an update cut short earlier left "
                     "them. Its record was kept: \"{folder}/DBinstall.jnl.kept\". Update the "
                     "airport database again.",
                     {"DBinstall.jnl.kept"}},
        CutShortCase{"AirportFileMissingFromTheCd",
                     true,
                     "Rzqkp1.hlp.new to",
                     false,
                     "Device I/O Error!\r\nThe file \"{folder}/Rzqkp2.hlp.new\" could not be "
                     "written: No space left on device. The airport data may still be incomplete "
                     "or mix two editions, as an update cut short earlier left them. Its record "
                     "was kept: \"{folder}/DBinstall.jnl.kept\". Update the airport database "
                     "again.",
                     {"DBinstall.jnl.kept"}},
        // The airport file already the new one: the old one's copy is kept, and the record.
        CutShortCase{"AirportFileNewOnline",
                     false,
                     "Rzqkp2.hlp to",
                     false,
                     "The database could not be updated: The file \"{folder}/Rzqkp2.hlp.new\" "
                     "could not be written: No space left on device. The airport data may still "
                     "be incomplete or mix two editions, as an update cut short earlier left "
                     "them. Copies of its files and its record were kept: "
                     "\"{folder}/DBinstall.jnl.kept\", \"{folder}/Rzqkp1.hlp.kept\". Update the "
                     "airport database again.",
                     {"DBinstall.jnl.kept", "Rzqkp1.hlp.kept"}},
        CutShortCase{"AirportFileNewFromTheCd",
                     true,
                     "Rzqkp2.hlp to",
                     false,
                     "Device I/O Error!\r\nThe file \"{folder}/Rzqkp2.hlp.new\" could not be "
                     "written: No space left on device. The airport data may still be incomplete "
                     "or mix two editions, as an update cut short earlier left them. Copies of "
                     "its files and its record were kept: \"{folder}/DBinstall.jnl.kept\", "
                     "\"{folder}/Rzqkp1.hlp.kept\". Update the airport database again.",
                     {"DBinstall.jnl.kept", "Rzqkp1.hlp.kept"}},
        // The record removed by hand: the old airport file's copy is kept all the same.
        CutShortCase{"RecordRemovedAirportFileNewOnline",
                     false,
                     "Rzqkp2.hlp to",
                     true,
                     "The database could not be updated: The file \"{folder}/Rzqkp2.hlp.new\" "
                     "could not be written: No space left on device. The airport data may still "
                     "be incomplete or mix two editions, as an update cut short earlier left "
                     "them. Copies of its files were kept: \"{folder}/Rzqkp1.hlp.kept\". Update "
                     "the airport database again.",
                     {"Rzqkp1.hlp.kept"}},
        CutShortCase{"RecordRemovedAirportFileNewFromTheCd",
                     true,
                     "Rzqkp2.hlp to",
                     true,
                     "Device I/O Error!\r\nThe file \"{folder}/Rzqkp2.hlp.new\" could not be "
                     "written: No space left on device. The airport data may still be incomplete "
                     "or mix two editions, as an update cut short earlier left them. Copies of "
                     "its files were kept: \"{folder}/Rzqkp1.hlp.kept\". Update the airport "
                     "database again.",
                     {"Rzqkp1.hlp.kept"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An update cut short once every file was in place, the new date stamp too, its record then
// damaged: the start asks for another update, and that update, online or from a CD of the
// same edition, installs it although its stamp is no newer; the next start says nothing, and
// the edition is no longer offered.
class UpdateAskedForByADamagedRecord : public CdImport,
                                       public ::testing::WithParamInterface<bool> {};

TEST_P(UpdateAskedForByADamagedRecord, InstallsAnEditionThatIsNotNewer) {
  const bool fromCd = GetParam();
  const std::string folder = fs::absolute(folder_).lexically_normal().string();
  CutShortWithADamagedRecord(w, server_, folder, "Rzqkp1.hlp.old");
  ASSERT_EQ(ReadFileBytes(folder_ / "DBdatumc.txt"), "20150401\r\n");
  std::string error;
  EXPECT_FALSE(FinishInterruptedInstall(gs.ProgramFolder, &error));
  EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
  dialogs_.messages.clear();
  if (fromCd) {
    WriteFileBytes(cd_ / "dbdatumcd.TXT", "20150401\r\n");
    drives_.roots = {{"E", QString::fromStdString(cd_.string())}};
    w->CmndFromCD->click();
    ASSERT_EQ(dialogs_.messages,
              (QStringList{"An update of the airport database was cut short and left files that "
                           "may mix two editions: the edition on this CD (edition 20150401) "
                           "replaces them.",
                           "Your Database has been updated!"}));
  } else {
    w->CmndCheck->click();
    ASSERT_EQ(dialogs_.messages,
              QStringList{"An update of the airport database was cut short and left files that "
                          "may mix two editions: the edition on the server (edition 20150401) "
                          "replaces them. Press Update to install it."});
    ASSERT_TRUE(w->CmndUpdate->isEnabled());
    w->CmndUpdate->click();
    EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  }
  EXPECT_TRUE(FinishInterruptedInstall(gs.ProgramFolder, &error)) << error;
  ExpectNoCopies();
  EXPECT_TRUE(Finds("XNW"));
  // Followed to its end: the same edition is no longer new.
  dialogs_.messages.clear();
  if (fromCd) {
    w->CmndFromCD->click();
    EXPECT_EQ(dialogs_.messages, QStringList{"There are no new updates available on this CD"});
  } else {
    w->CmndCheck->click();
    EXPECT_EQ(dialogs_.messages, QStringList{"There are no new updates available"});
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, UpdateAskedForByADamagedRecord, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FromTheCd" : "Online"; });

// A folder at the record's name is handled as a damaged record: the update takes its place.
TEST_F(DbUpdate, AnUpdateReplacesAFolderAtTheRecordsName) {
  fs::create_directories(folder_ / kInstallJournalFileName);
  std::string error;
  EXPECT_FALSE(FinishInterruptedInstall(gs.ProgramFolder, &error));
  EXPECT_NE(error.find("Update the airport database again"), std::string::npos) << error;
  Offer("20150401");
  w->CmndCheck->click();
  w->CmndUpdate->click();
  EXPECT_EQ(dialogs_.messages.last(), "Your Database has been updated!");
  EXPECT_FALSE(fs::exists(folder_ / kInstallJournalFileName));
  EXPECT_TRUE(FinishInterruptedInstall(gs.ProgramFolder, &error)) << error;
  EXPECT_TRUE(Finds("XNW"));
}

// Into a program folder that holds none of the database files, an update that fails says that
// no database was installed, not that one was kept.
TEST_F(DbUpdate, AFirstInstallThatFailsSaysNoDatabaseWasInstalled) {
  Offer("20150401");
  w->CmndCheck->click();
  for (const char* name : {kAirportDataFileName, kRunwayDataFileName, kInstalledStampFileName})
    fs::remove(folder_ / name);
  const std::string folder = fs::absolute(folder_).lexically_normal().string();
  SetInstallFaultHook(tarvex::testing::FailingSteps(
      {{"write", "rzqkp2.hlp.new", std::errc::no_space_on_device, 1}}, folder));
  w->CmndUpdate->click();
  SetInstallFaultHook(nullptr);
  EXPECT_EQ(dialogs_.messages.last(),
            QString::fromStdString("The database could not be updated: The file \"" + folder +
                                   "/rzqkp2.hlp.new\" could not be written: No space left on "
                                   "device. No database was installed."));
  for (const char* name : {"rzqkp1.hlp", "rzqkp2.hlp", "DBdatumc.txt"})
    EXPECT_FALSE(fs::exists(folder_ / name)) << name;
}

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
