#include "ui/airport_db/frm_db_update.h"

#include <unistd.h>

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "app/shared_state.h"
#include "app/text_file.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/drives.h"
#include "ui/platform/http.h"
#include "ui/platform/system_info.h"
#include "ui/platform/twips.h"

namespace tarvex::ui {

namespace {

QPointer<FrmDbUpdate> g_window;
int g_timeoutMs = 30000;

constexpr const char* kServerStampPath = "/podatci/DBdatumi.txt";
constexpr const char* kServerAirportPath = "/podatci/Osam87.ini";
constexpr const char* kServerRunwayPath = "/podatci/Sesta87.ini";
// The names the update gives the installed files when none is there yet; an existing file
// is replaced under its own name, whatever its letter case: the very file the lookup reads
// (FindFileNoCase with the lookup's own name, which takes one file the same way every time).
constexpr const char* kUpdatedAirportFileName = "rzqkp1.hlp";
constexpr const char* kUpdatedRunwayFileName = "rzqkp2.hlp";

constexpr const char* kUpdating = "Updating, please wait...";
constexpr const char* kFileNotFound = "File Not Found!";
constexpr const char* kNoNewUpdates = "There are no new updates available";
constexpr const char* kNewAvailable = "A new database is available for update";
constexpr const char* kUpdated = "Your Database has been updated!";
constexpr const char* kCheckFailed = "The update check failed. ";

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool HoldsPageNotFound(const std::string& body) {
  return body.find("Page Not Found") != std::string::npos;
}

// What the database files on disk are after an update that changed none of them.
QString OnDisk() { return Q(FilesLeftAsTheyWere(gs.ProgramFolder)); }

// Why a file could not be read: "File Not Found!" and `missing` only where nothing stands at its
// name; a read error under "Device I/O Error!"; anything else (a folder, a named pipe, a device,
// a link that leads nowhere or into a loop of links, a file too large, one not to be opened) by
// the reader's message.
QString ReadProblemMessage(ReadFailure failure, const std::string& problem,
                           const QString& missing) {
  if (failure == ReadFailure::Missing) return QString(kFileNotFound) + "\r\n" + missing;
  if (failure == ReadFailure::ReadError) return "Device I/O Error!\r\n" + Q(problem);
  return Q(problem);
}

// The installed edition's stamp, its number and (when `text` is given) the file's text: false
// when "DBdatumc.txt" cannot be read, with why in `problem` when it is given.
bool InstalledStamp(double* number, std::string* text = nullptr, QString* problem = nullptr) {
  std::string bytes;
  std::string why;
  ReadFailure failure = ReadFailure::None;
  const std::string path = FindFileNoCase(gs.ProgramFolder, kInstalledStampFileName);
  if (!ReadBinaryFile(path, InstalledFileLimit(), &bytes, &why, &failure)) {
    if (problem)
      *problem = ReadProblemMessage(failure, why,
                                    QString("\"%1\" is missing from the program folder \"%2\".")
                                        .arg(kInstalledStampFileName, Q(gs.ProgramFolder)));
    return false;
  }
  *number = StampNumber(StampFirstValue(bytes));
  if (text) *text = std::move(bytes);
  return true;
}

// The number of an offered stamp: that of its first value, the value checked to be a date (a
// quoted "20990101" is 20990101, not the 0 of the whole text's start).
double OfferedStampNumber(const std::string& stamp) { return StampNumber(StampFirstValue(stamp)); }

// `where` ("The update server's", "The CD's") date stamp quoted in a message.
QString StampNotADate(const QString& where, const std::string& stamp) {
  if (StampFirstValue(stamp).empty() && stamp.find_first_not_of("\r\n ") == std::string::npos)
    return where + " date stamp is empty.";
  return where + " date stamp \"" + Q(StampForMessage(stamp)) + "\" is not a date.";
}

// Checks the new edition's files; false with the message to show when one is not usable.
bool CheckEdition(const std::string& airports, const std::string& runways, const QString& where,
                  EditionSize* size, QString* message) {
  std::string problem;
  if (!CheckEditionFiles(airports, runways, adb.DataCodeOffset, size, &problem)) {
    *message = where + " airport database is damaged: " + Q(problem) + " " + OnDisk();
    return false;
  }
  return true;
}

// What to ask the pilot before installing an edition that may be cut off: one markedly
// smaller than the installed one, or one in which airports that have runways in the installed
// edition have none. Empty when there is nothing to ask.
QString EditionQuestion(const EditionSize& offered, const std::string& airports,
                        const std::string& runways) {
  EditionComparison compared;
  if (!CompareWithInstalledEdition(gs.ProgramFolder, airports, runways, adb.DataCodeOffset,
                                   &compared))
    return QString();
  QStringList findings;
  if (MarkedlySmaller(offered, compared.installed))
    findings << QString(
                    "The new database holds %1 airports and %2 runways, markedly fewer than "
                    "the installed one (%3 airports, %4 runways)")
                    .arg(offered.airports)
                    .arg(offered.runways)
                    .arg(compared.installed.airports)
                    .arg(compared.installed.runways);
  const long long lost = compared.airportsThatLostEveryRunway;
  if (lost > 0) {
    QStringList names;
    for (const std::string& ident : compared.lostExamples) names << Q(ident);
    QString list = names.join(", ");
    if (lost > static_cast<long long>(names.size()))
      list += QString(" and %1 more").arg(lost - names.size());
    findings << (lost == 1 ? QString("1 airport that has runways in the installed database has "
                                     "none in the new one (%1)")
                                 .arg(list)
                           : QString("%1 airports that have runways in the installed database "
                                     "have none in the new one (%2)")
                                 .arg(lost)
                                 .arg(list));
  }
  if (findings.isEmpty()) return QString();
  return findings.join("; ") + "; it may be incomplete.\r\nInstall it anyway?";
}

// The path of an installed database file: the one the lookup reads (`lookupName` matched
// without regard to case), or `newName` in the program folder when there is none.
std::string InstalledFile(const char* lookupName, const char* newName) {
  const std::string found = FindFileNoCase(gs.ProgramFolder, lookupName);
  if (QFileInfo::exists(Q(found))) return found;
  return FindFileNoCase(gs.ProgramFolder, newName);
}

std::vector<FileReplacement> Edition(std::string airports, std::string runways, std::string stamp) {
  std::vector<FileReplacement> files(3);
  files[0] = {InstalledFile(kAirportDataFileName, kUpdatedAirportFileName), std::move(airports)};
  files[1] = {InstalledFile(kRunwayDataFileName, kUpdatedRunwayFileName), std::move(runways)};
  files[2] = {InstalledFile(kInstalledStampFileName, kInstalledStampFileName), std::move(stamp)};
  return files;
}

// What the pilot reads when an edition that is not newer than the installed one is offered
// because an update cut short left files no start could set right (InstallLeftUnresolved).
QString RepairOffer(const QString& where, const std::string& stamp) {
  return "An update of the airport database was cut short and left files that may mix two "
         "editions: the edition " +
         where + " (edition " + Q(StampForMessage(stamp)) + ") replaces them.";
}

// The question before such an edition is installed when it is older than the installed date
// stamp `installedStamp`.
QString OlderRepairQuestion(const QString& where, const std::string& stamp,
                            const std::string& installedStamp) {
  return "An update of the airport database was cut short and left files that may mix two "
         "editions. The edition " +
         where + " (edition " + Q(StampForMessage(stamp)) +
         ") is older than the installed date stamp (edition " + Q(StampForMessage(installedStamp)) +
         ").\r\nInstall the older edition to replace them?";
}

// What the pilot reads of `name` missing from the CD folder `root`, after "File Not Found!".
QString MissingFromTheCd(const char* name, const std::string& root) {
  return QString("\"%1\" is missing from the CD folder \"%2\".").arg(name, Q(root));
}

// Reads the file `name` of the CD folder `root` into `bytes`; false with the message to show.
bool ReadCdFile(const std::string& root, const char* name, std::string* bytes, QString* message) {
  const std::string path = FindFileNoCase(root, name);
  std::string problem;
  ReadFailure failure = ReadFailure::None;
  if (ReadBinaryFile(path, OfferedFileLimit(), bytes, &problem, &failure)) return true;
  *message = ReadProblemMessage(failure, problem, MissingFromTheCd(name, root));
  return false;
}

// A resource the update server does not have, after the message the file layer gives.
QString NotOnTheServer(const char* path) {
  return QString(kFileNotFound) + "\r\n" +
         QString("The update server \"%1\" does not have \"%2\".")
             .arg(Q(adb.UpdateServerHost), path);
}

// The message of an installed edition, with the note of a clean-up that failed.
QString Updated(const std::string& note) {
  return note.empty() ? QString(kUpdated) : kUpdated + QString("\r\n") + Q(note);
}

}  // namespace

FrmDbUpdate::FrmDbUpdate() : QWidget(nullptr, Qt::Window) {
  setObjectName("FrmDbUpdate");
  setWindowTitle("Database Update");
  resize(Px(6300), Px(3045));

  CmndCheck = new QPushButton("Check for available updates online", this);
  CmndCheck->setObjectName("CmndCheck");
  CmndCheck->setFont(UiFont(9.75, false));
  PlaceTw(CmndCheck, 1163, 120, 3975, 435);
  connect(CmndCheck, &QPushButton::clicked, this, [this] { CmndCheck_Click(); });

  CmndUpdate = new QPushButton("Update", this);
  CmndUpdate->setObjectName("CmndUpdate");
  CmndUpdate->setFont(UiFont(9.75, true));
  PlaceTw(CmndUpdate, 1793, 650, 2715, 435);
  connect(CmndUpdate, &QPushButton::clicked, this, [this] { CmndUpdate_Click(); });

  CmndFromCD = new QPushButton("Import files from a CD", this);
  CmndFromCD->setObjectName("CmndFromCD");
  CmndFromCD->setFont(UiFont(9.75, false));
  PlaceTw(CmndFromCD, 1950, 1500, 2400, 350);
  connect(CmndFromCD, &QPushButton::clicked, this, [this] { CmndFromCD_Click(); });

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setFont(UiFont(9.75, true));
  SetTextColor(Label1, QColor(128, 0, 0));
  Label1->setAlignment(Qt::AlignCenter);
  PlaceTw(Label1, 1853, 2220, 2595, 255);

  CmndCancel = new QPushButton("Cancel", this);
  CmndCancel->setObjectName("CmndCancel");
  PlaceTw(CmndCancel, 4800, 2520, 1275, 375);
  connect(CmndCancel, &QPushButton::clicked, this, [this] { CmndCancel_Click(); });

  // Load.
  CmndUpdate->setEnabled(false);
  Label1->setText(QString());
}

FrmDbUpdate* LoadedDbUpdateWindow() { return g_window.data(); }

FrmDbUpdate& ShowDbUpdateWindow() {
  if (!g_window) g_window = new FrmDbUpdate();
  g_window->show();
  g_window->raise();
  g_window->activateWindow();
  return *g_window;
}

void FrmDbUpdate::SetTransferTimeoutMs(int milliseconds) { g_timeoutMs = milliseconds; }

QString FrmDbUpdate::ReportDriveStatus(const QString& drv) {
  return CurrentDrives().DriveExists(drv) ? drv.toUpper() : QStringLiteral("NOT");
}

void FrmDbUpdate::ShowFileAccessInfo(const QString& filespec, QString& s, int& errvar) {
  // Opened as the readers open a file: a regular file only, without waiting should a named
  // pipe take its name meanwhile. The file is not read, so its size does not count here.
  std::size_t size = 0;
  const int fd = OpenFileForReading(filespec.toStdString(), std::numeric_limits<std::size_t>::max(),
                                    &size, nullptr);
  if (fd < 0) {
    errvar = 1;
    return;
  }
  ::close(fd);
  const QFileInfo info(filespec);
  const QString drive = filespec.size() > 1 && filespec.at(1) == QLatin1Char(':')
                            ? filespec.left(1).toUpper()
                            : info.absoluteDir().rootPath();
  s = info.fileName() + " on Drive " + drive + "\r\n";
}

HttpReply FrmDbUpdate::Fetch(const char* path) {
  SetTransferring(true);
  const QString url = "http://" + Q(adb.UpdateServerHost) + path;
  HttpReply reply = CurrentHttp().Get(url, g_timeoutMs, updateTransfer.ReplyLimitBytes);
  SetTransferring(false);
  return reply;
}

void FrmDbUpdate::SetTransferring(bool on) {
  transferring_ = on;
  CmndCheck->setEnabled(!on);
  CmndFromCD->setEnabled(!on);
  if (on) CmndUpdate->setEnabled(false);
}

void FrmDbUpdate::CmndCheck_Click() {
  HourglassCursor hourglass;
  adb.PendingDBdate.assign(1, '0');
  const bool updateWasEnabled = CmndUpdate->isEnabled();
  const HttpReply reply = Fetch(kServerStampPath);
  CmndUpdate->setEnabled(updateWasEnabled);
  auto fail = [&](const QString& message) {
    hourglass.Restore();
    CurrentDialogs().Message(this, message);
    Unload();
  };
  if (reply.status == HttpReply::Status::Cancelled) {
    hourglass.Restore();
    if (closeRequested_) Unload();
    return;
  }
  if (reply.status == HttpReply::Status::NotFound || HoldsPageNotFound(reply.body))
    return fail(NotOnTheServer(kServerStampPath));
  // No connection at all; a server that took the request and never answered says so below.
  if (reply.status == HttpReply::Status::Failed)
    return fail("Error! Could not establish Internet connection");
  // The server answered, but not with an edition's stamp: a failed check, never "no updates".
  if (reply.status != HttpReply::Status::Ok) return fail(kCheckFailed + reply.error);
  const std::string& stamp = reply.body;
  if (!StampIsDate(stamp)) return fail(kCheckFailed + StampNotADate("The server's", stamp));
  adb.PendingDBdate = stamp;
  double installed = 0;
  std::string installedStamp;
  const bool readable = InstalledStamp(&installed, &installedStamp);
  const bool newer = readable && installed < OfferedStampNumber(stamp);
  // Files an update cut short left that no start could set right take any edition.
  const bool repair = !newer && InstallLeftUnresolved(gs.ProgramFolder);
  // A stamp file of our own that cannot be read is not a failed connection.
  if (!readable && !repair)
    return fail(kCheckFailed + QString("The installed database's date stamp \"%1\" cannot be read.")
                                   .arg(kInstalledStampFileName));
  if (!newer && !repair) return fail(kNoNewUpdates);
  hourglass.Restore();
  serverStamp_ = stamp;
  CmndUpdate->setEnabled(true);
  // An older edition is named as older; Update asks before it installs it.
  const bool older = repair && readable && installed > OfferedStampNumber(stamp);
  CurrentDialogs().Message(
      this,
      !repair ? QString(kNewAvailable)
      : older ? OlderRepairQuestion("on the server", stamp, installedStamp).section("\r\n", 0, 0) +
                    " Press Update to be asked whether to install it."
              : RepairOffer("on the server", stamp) + " Press Update to install it.");
}

void FrmDbUpdate::CmndUpdate_Click() {
  std::optional<HourglassCursor> hourglass(std::in_place);
  Label1->setText(kUpdating);
  // Update stays enabled for another try unless the offer no longer stands.
  bool offerStands = true;
  auto finish = [&](const QString& message) {
    hourglass.reset();
    Label1->setText(QString());
    CmndUpdate->setEnabled(offerStands);
    if (!message.isEmpty()) CurrentDialogs().Message(this, message);
    if (closeRequested_) Unload();
  };
  // The edition the check found; the stamp of a CD read since never goes with the server's files.
  const std::string stamp = serverStamp_;
  if (stamp.empty()) {
    offerStands = false;
    return finish(
        "No edition of the update server is waiting to be installed; check for "
        "available updates online first.");
  }
  double installed = 0;
  std::string installedStamp;
  const bool readable = InstalledStamp(&installed, &installedStamp);
  const bool repair = InstallLeftUnresolved(gs.ProgramFolder);
  if (readable && installed >= OfferedStampNumber(stamp) && !repair) {
    offerStands = false;
    const QString onDisk = OnDisk();
    if (onDisk == kDatabaseKeptText)
      return finish("The installed database (edition " + Q(StampForMessage(installedStamp)) +
                    ") is as new as the server's (edition " + Q(StampForMessage(stamp)) +
                    ") or newer, and was kept.");
    return finish("The installed date stamp (edition " + Q(StampForMessage(installedStamp)) +
                  ") is as new as the server's (edition " + Q(StampForMessage(stamp)) +
                  ") or newer; nothing was installed. " + onDisk);
  }
  // An edition older than the installed stamp replaces files that may mix two editions only on
  // the pilot's Yes.
  if (repair && readable && installed > OfferedStampNumber(stamp) &&
      !Accepted(OlderRepairQuestion("on the server", stamp, installedStamp), hourglass))
    return finish(QString());
  const QString connectionError = "Error! Could not establish internet connection";
  auto problemOf = [&](const HttpReply& reply, const char* path, const char* name) -> QString {
    if (reply.status == HttpReply::Status::NotFound || HoldsPageNotFound(reply.body))
      return NotOnTheServer(path) + " " + OnDisk();
    if (reply.status == HttpReply::Status::Failed) return connectionError + "\r\n" + OnDisk();
    if (reply.status != HttpReply::Status::Ok)
      return QString("The download of %1 failed. ").arg(name) + reply.error + " " + OnDisk();
    if (reply.body.empty())
      return QString("The download of %1 failed. The server sent it empty. ").arg(name) + OnDisk();
    return QString();
  };
  std::string parts[2];
  const char* paths[2] = {kServerAirportPath, kServerRunwayPath};
  const char* names[2] = {kCdAirportFileName, kCdRunwayFileName};
  for (int i = 0; i < 2; ++i) {
    HttpReply reply = Fetch(paths[i]);
    if (reply.status == HttpReply::Status::Cancelled) return finish(QString());
    const QString problem = problemOf(reply, paths[i], names[i]);
    if (!problem.isEmpty()) return finish(problem);
    // Stored as the server sent it, followed by CR LF.
    parts[i] = std::move(reply.body);
    parts[i] += "\r\n";
  }
  // The files belong to the edition of the check only when the server still offers it.
  {
    const HttpReply reply = Fetch(kServerStampPath);
    if (reply.status == HttpReply::Status::Cancelled) return finish(QString());
    const QString problem = problemOf(reply, kServerStampPath, "DBdatumi.txt");
    if (!problem.isEmpty()) return finish(problem);
    if (StampFirstValue(reply.body) != StampFirstValue(stamp)) {
      offerStands = false;
      return finish(
          "The database on the server changed during the download; check for updates "
          "again. " +
          OnDisk());
    }
  }
  QString problem;
  EditionSize size;
  if (!CheckEdition(parts[0], parts[1], "The downloaded", &size, &problem)) return finish(problem);
  if (!Accepted(EditionQuestion(size, parts[0], parts[1]), hourglass)) return finish(QString());
  adb.PendingDBdate = stamp;
  FileFailure failure = FileFailure::None;
  std::string message;
  const InstallOutcome outcome = ReplaceFilesTogether(
      Edition(std::move(parts[0]), std::move(parts[1]), stamp + "\r\n"), &failure, &message);
  // The install's message names the failed step and says what is in place: the installed
  // database kept, none, the files an update cut short left, or which file of which edition
  // until the next start and what that start does.
  if (outcome != InstallOutcome::Installed)
    return finish("The database could not be updated: " + Q(message));
  offerStands = false;
  finish(Updated(message));
}

void FrmDbUpdate::CmndFromCD_Click() {
  std::optional<HourglassCursor> hourglass(std::in_place);
  Label1->setText(kUpdating);
  auto finish = [&](const QString& message) {
    hourglass.reset();
    Label1->setText(QString());
    if (!message.isEmpty()) CurrentDialogs().Message(this, message);
  };
  // The first drive, in this order, whose root holds the CD's date stamp.
  const char* letters[] = {"D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "B", "A"};
  QString statuses[12];
  for (int i = 0; i < 12; ++i) statuses[i] = ReportDriveStatus(letters[i]);
  QString cdRoot;
  for (int i = 0; i < 12 && cdRoot.isEmpty(); ++i) {
    if (statuses[i] == "NOT") continue;
    const QString root = CurrentDrives().DriveRoot(letters[i]);
    int errvar = 0;
    QString s;
    ShowFileAccessInfo(Q(FindFileNoCase(root.toStdString(), kCdStampFileName)), s, errvar);
    if (errvar == 0) cdRoot = root;
  }
  if (cdRoot.isEmpty()) {
    // No drive letter leads to it (or the machine has none): the user shows the CD's folder.
    // A cancelled choice ends the import without a word.
    hourglass.reset();
    cdRoot = CurrentDrives().ChooseFolder(this, "Choose the root folder of the database CD");
    if (cdRoot.isEmpty()) return finish(QString());
    hourglass.emplace();
  }
  const std::string root = cdRoot.toStdString();
  QString problem;
  std::string cdStamp;
  if (!ReadCdFile(root, kCdStampFileName, &cdStamp, &problem)) return finish(problem);
  // A stamp that is not a date is a failed import, never "no new updates"; an empty one is no
  // missing file.
  if (cdStamp.find_first_not_of("\r\n \t") == std::string::npos)
    return finish(Q("The CD's date stamp \"" + FindFileNoCase(root, kCdStampFileName) +
                    "\" is empty. Nothing was imported."));
  if (!StampIsDate(cdStamp))
    return finish(StampNotADate("The CD's", cdStamp) + " Nothing was imported.");
  adb.PendingDBdate = StampFirstValue(cdStamp);
  double installed = 0;
  std::string installedStamp;
  const bool readable = InstalledStamp(&installed, &installedStamp, &problem);
  const bool newer = readable && installed < StampNumber(adb.PendingDBdate);
  // Files an update cut short left that no start could set right take any edition.
  const bool repair = !newer && InstallLeftUnresolved(gs.ProgramFolder);
  if (!readable && !repair) return finish(problem + " " + OnDisk());
  if (!newer && !repair) {
    finish("There are no new updates available on this CD");
    Unload();
    return;
  }
  std::string airports;
  std::string runways;
  if (!ReadCdFile(root, kCdAirportFileName, &airports, &problem) ||
      !ReadCdFile(root, kCdRunwayFileName, &runways, &problem))
    return finish(problem + " " + OnDisk());
  EditionSize size;
  if (!CheckEdition(airports, runways, "The CD's", &size, &problem)) return finish(problem);
  if (!Accepted(EditionQuestion(size, airports, runways), hourglass)) return finish(QString());
  hourglass.reset();
  // An edition older than the installed stamp replaces files that may mix two editions only on
  // the pilot's Yes.
  if (repair && readable && installed > StampNumber(adb.PendingDBdate)) {
    if (!CurrentDialogs().Ask(this, OlderRepairQuestion("on this CD", cdStamp, installedStamp)))
      return finish(QString());
  } else {
    CurrentDialogs().Message(this,
                             repair ? RepairOffer("on this CD", cdStamp) : QString(kNewAvailable));
  }
  // The hourglass again until the files are in place.
  hourglass.emplace();
  repaint();
  FileFailure failure = FileFailure::None;
  std::string message;
  const double cdNumber = StampNumber(adb.PendingDBdate);
  const InstallOutcome outcome = ReplaceFilesTogether(
      Edition(std::move(airports), std::move(runways), cdStamp), &failure, &message);
  if (outcome != InstallOutcome::Installed) {
    // The file layer's error first, then which file failed and which edition is in place.
    const QString problem = Q(message);
    switch (failure) {
      case FileFailure::NotFound:
        return finish(QString(kFileNotFound) + "\r\n" + problem);
      case FileFailure::DeviceIO:
        return finish("Device I/O Error!\r\n" + problem);
      case FileFailure::Access:
        return finish("Path or File Access Error!\r\nYour drive may be set to Read Only!\r\n" +
                      problem);
      default:
        return finish("The database could not be updated: " + problem);
    }
  }
  // An edition the check found on the server is offered only while it is newer than this one.
  if (OfferedStampNumber(serverStamp_) <= cdNumber) CmndUpdate->setEnabled(false);
  finish(Updated(message));
}

bool FrmDbUpdate::Accepted(const QString& question, std::optional<HourglassCursor>& hourglass) {
  if (question.isEmpty()) return true;
  hourglass.reset();
  const bool yes = CurrentDialogs().Ask(this, question);
  // The install that follows keeps the hourglass until the files are in place.
  hourglass.emplace();
  repaint();
  return yes;
}

void FrmDbUpdate::CmndCancel_Click() {
  if (transferring_) {
    // The handler waiting for the transfer unloads the window once the transfer has ended.
    closeRequested_ = true;
    CurrentHttp().Cancel();
    return;
  }
  Unload();
}

void FrmDbUpdate::Unload() {
  unloading_ = true;
  if (g_window == this) g_window = nullptr;
  hide();
  deleteLater();
}

void FrmDbUpdate::keyPressEvent(QKeyEvent* event) {
  // Esc does what Cancel does, wherever the focus is in the window.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    CmndCancel_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FrmDbUpdate::closeEvent(QCloseEvent* event) {
  if (unloading_) {
    event->accept();
    return;
  }
  // The close box does what Cancel does.
  event->ignore();
  CmndCancel_Click();
}

}  // namespace tarvex::ui
