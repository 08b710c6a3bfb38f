#include "ui/airport_db/frm_db_update.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "airport_db/airport_records.h"
#include "airport_db/data_files.h"
#include "app/shared_state.h"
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
// is replaced under its own name, whatever its letter case.
constexpr const char* kUpdatedAirportFileName = "rzqkp1.hlp";
constexpr const char* kUpdatedRunwayFileName = "rzqkp2.hlp";

constexpr const char* kUpdating = "Updating, please wait...";
constexpr const char* kFileNotFound = "File Not Found!";
constexpr const char* kNoNewUpdates = "There are no new updates available";
constexpr const char* kNewAvailable = "A new database is available for update";
constexpr const char* kUpdated = "Your Database has been updated!";
constexpr const char* kKept = " The installed database was kept.";

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Bytes(const QByteArray& a) {
  return std::string(a.constData(), static_cast<std::size_t>(a.size()));
}

bool HoldsPageNotFound(const QByteArray& body) { return body.contains("Page Not Found"); }

// The installed edition's stamp: false when "DBdatumc.txt" cannot be read.
bool InstalledStamp(double* number) {
  std::string bytes;
  if (!ReadBinaryFile(FindFileNoCase(gs.ProgramFolder, kInstalledStampFileName), &bytes, nullptr))
    return false;
  *number = StampNumber(StampFirstValue(bytes));
  return true;
}

// Checks the new edition's files; false with the message to show when one is not usable.
bool CheckEdition(const std::string& airports, const std::string& runways, const std::string& stamp,
                  const QString& where, QString* message) {
  std::string problem;
  if (!StampParses(stamp)) {
    *message = where + " date stamp \"" + Q(StampFirstValue(stamp)) + "\" is not a date." + kKept;
    return false;
  }
  if (!CheckCodedData(airports, adb.DataCodeOffset, DataKind::Airports, &problem) ||
      !CheckCodedData(runways, adb.DataCodeOffset, DataKind::Runways, &problem)) {
    *message = where + " airport database is damaged: " + Q(problem) + kKept;
    return false;
  }
  return true;
}

std::vector<FileReplacement> Edition(const std::string& airports, const std::string& runways,
                                     const std::string& stamp) {
  const std::string& folder = gs.ProgramFolder;
  return {{FindFileNoCase(folder, kUpdatedAirportFileName), airports},
          {FindFileNoCase(folder, kUpdatedRunwayFileName), runways},
          {FindFileNoCase(folder, kInstalledStampFileName), stamp}};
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
  QFile file(filespec);
  if (!QFileInfo(filespec).isFile() || !file.open(QIODevice::ReadOnly)) {
    errvar = 1;
    return;
  }
  const QFileInfo info(filespec);
  const QString drive = filespec.size() > 1 && filespec.at(1) == QLatin1Char(':')
                            ? filespec.left(1).toUpper()
                            : info.absoluteDir().rootPath();
  s = info.fileName() + " on Drive " + drive + "\r\n";
}

HttpReply FrmDbUpdate::Fetch(const char* path) {
  SetTransferring(true);
  const QString url = "http://" + Q(adb.UpdateServerHost) + path;
  HttpReply reply = CurrentHttp().Get(url, g_timeoutMs);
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
  if (reply.status == HttpReply::Status::Cancelled) {
    hourglass.Restore();
    if (closeRequested_) Unload();
    return;
  }
  if (reply.status == HttpReply::Status::NotFound || HoldsPageNotFound(reply.body)) {
    hourglass.Restore();
    CurrentDialogs().Message(this, kFileNotFound);
    Unload();
    return;
  }
  if (reply.status == HttpReply::Status::Ok && !reply.body.isEmpty()) {
    adb.PendingDBdate = Bytes(reply.body);
    double installed = 0;
    if (InstalledStamp(&installed)) {
      hourglass.Restore();
      if (installed >= StampNumber(adb.PendingDBdate)) {
        CurrentDialogs().Message(this, kNoNewUpdates);
        Unload();
      } else {
        CmndUpdate->setEnabled(true);
        CurrentDialogs().Message(this, kNewAvailable);
      }
      return;
    }
  }
  hourglass.Restore();
  CurrentDialogs().Message(this, "Error! Could not establish Internet connection");
  Unload();
}

void FrmDbUpdate::CmndUpdate_Click() {
  HourglassCursor hourglass;
  Label1->setText(kUpdating);
  auto finish = [&](const QString& message) {
    hourglass.Restore();
    Label1->setText(QString());
    CmndUpdate->setEnabled(true);
    if (!message.isEmpty()) CurrentDialogs().Message(this, message);
    if (closeRequested_) Unload();
  };
  const QString connectionError = "Error! Could not establish internet connection";
  std::string parts[2];
  const char* paths[2] = {kServerAirportPath, kServerRunwayPath};
  for (int i = 0; i < 2; ++i) {
    const HttpReply reply = Fetch(paths[i]);
    if (reply.status == HttpReply::Status::Cancelled) return finish(QString());
    if (reply.status == HttpReply::Status::NotFound || HoldsPageNotFound(reply.body))
      return finish(kFileNotFound);
    if (reply.status != HttpReply::Status::Ok || reply.body.isEmpty())
      return finish(connectionError);
    // Stored as the server sent it, followed by CR LF.
    parts[i] = Bytes(reply.body) + "\r\n";
  }
  QString problem;
  if (!CheckEdition(parts[0], parts[1], adb.PendingDBdate, "The downloaded", &problem))
    return finish(problem);
  FileFailure failure = FileFailure::None;
  std::string error;
  if (!ReplaceFilesTogether(Edition(parts[0], parts[1], adb.PendingDBdate + "\r\n"), &failure,
                            &error))
    return finish("The database could not be updated: " + Q(error) + kKept);
  finish(kUpdated);
}

void FrmDbUpdate::CmndFromCD_Click() {
  HourglassCursor hourglass;
  Label1->setText(kUpdating);
  auto finish = [&](const QString& message) {
    hourglass.Restore();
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
    hourglass.Restore();
    cdRoot = CurrentDrives().ChooseFolder(this, "Choose the root folder of the database CD");
    if (cdRoot.isEmpty()) return finish("CD Not Found!");
  }
  const std::string root = cdRoot.toStdString();

  std::string cdStamp;
  if (!ReadBinaryFile(FindFileNoCase(root, kCdStampFileName), &cdStamp, nullptr) ||
      StampFirstValue(cdStamp).empty())
    return finish(kFileNotFound);
  adb.PendingDBdate = StampFirstValue(cdStamp);
  double installed = 0;
  if (!InstalledStamp(&installed)) return finish(kFileNotFound);
  if (installed >= StampNumber(adb.PendingDBdate)) {
    finish("There are no new updates available on this CD");
    Unload();
    return;
  }

  std::string airports;
  std::string runways;
  for (auto [name, bytes] :
       {std::pair{kCdAirportFileName, &airports}, std::pair{kCdRunwayFileName, &runways}}) {
    const std::string path = FindFileNoCase(root, name);
    if (!QFileInfo::exists(Q(path))) return finish(kFileNotFound);
    if (!ReadBinaryFile(path, bytes, nullptr)) return finish("Device I/O Error!");
  }
  QString problem;
  if (!CheckEdition(airports, runways, cdStamp, "The CD's", &problem)) return finish(problem);
  hourglass.Restore();
  CurrentDialogs().Message(this, kNewAvailable);
  FileFailure failure = FileFailure::None;
  std::string error;
  if (!ReplaceFilesTogether(Edition(airports, runways, cdStamp), &failure, &error)) {
    switch (failure) {
      case FileFailure::NotFound:
        return finish(kFileNotFound);
      case FileFailure::DeviceIO:
        return finish("Device I/O Error!");
      case FileFailure::Access:
        return finish("Path or File Access Error!\r\nYour drive may be set to Read Only!");
      default:
        return finish("The database could not be updated: " + Q(error) + kKept);
    }
  }
  finish(kUpdated);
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
