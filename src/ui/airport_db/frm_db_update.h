// The database update window `FrmDbUpdate`: replaces the airport and runway data files with
// a newer edition, downloaded from the update server (host: the setting UpdateServerHost) or
// copied from a CD. The edition's date stamp guards both ways: only a numerically greater
// stamp than the installed "DBdatumc.txt" is taken, and a stamp that is not a date fails the
// check. An edition is installed only whole: every reply within its size limit and as long as
// announced, both files well-formed and agreeing (every runway names an airport of the
// airport file), and, when it holds markedly fewer airports or runways than the installed
// one or airports that have runways in the installed one have none in it, confirmed by the
// pilot. The files and their stamp are put in place all together, under the hourglass, over
// the very files the lookup reads; on any failure the installed files stay as they were.
// Not modal; the opener stays usable; Esc does what Cancel does. When an update cut short left
// files that no start could set right (InstallLeftUnresolved), the edition offered is taken
// whatever its stamp, to replace them; one older than the installed stamp is named as older and
// taken only on the pilot's Yes. Every outcome that installs nothing says what the files on disk
// are (FilesLeftAsTheyWere), and "File Not Found!" is said only of a file that is missing, with
// its name and folder (or the server's path); anything else at its name gets the reader's own
// message.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "ui/platform/system_info.h"

class QLabel;
class QPushButton;

namespace tarvex::ui {

struct HttpReply;

class FrmDbUpdate : public QWidget {
  Q_OBJECT

 public:
  // Creating the window is loading it: the load handler runs here.
  FrmDbUpdate();

  QPushButton* CmndCheck = nullptr;
  QPushButton* CmndUpdate = nullptr;
  QPushButton* CmndFromCD = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* CmndCancel = nullptr;

  void CmndCheck_Click();
  void CmndUpdate_Click();
  void CmndFromCD_Click();
  // Unloads the window; during a transfer it first ends the transfer.
  void CmndCancel_Click();

  // The drive letter upper-cased when a drive of that letter exists, else "NOT".
  static QString ReportDriveStatus(const QString& drv);
  // `s` := the file's name, " on Drive ", its drive and CR LF when the file can be opened;
  // `errvar` := 1 when it cannot.
  static void ShowFileAccessInfo(const QString& filespec, QString& s, int& errvar);

  // How long a transfer may stand still, with no data coming, before it fails (30 s unless a
  // test sets another); a slow transfer that keeps moving goes on.
  static void SetTransferTimeoutMs(int milliseconds);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc cancels, as the Cancel button does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Fetches one resource of the update server, with the buttons but Cancel disabled.
  HttpReply Fetch(const char* path);
  void SetTransferring(bool on);
  // Asks the pilot `question` (nothing to ask when it is empty) with the normal cursor, then
  // shows the hourglass again for the install; true for Yes.
  bool Accepted(const QString& question, std::optional<HourglassCursor>& hourglass);
  void Unload();

  // The stamp of the server's edition that the check found newer, the one Update installs
  // (never the stamp of a CD read since); empty until a check finds one.
  std::string serverStamp_;
  bool transferring_ = false;
  bool closeRequested_ = false;
  bool unloading_ = false;
};

// The update window when it is loaded, else nullptr.
FrmDbUpdate* LoadedDbUpdateWindow();
// Shows the update window, loading it when it is not loaded (not modal).
FrmDbUpdate& ShowDbUpdateWindow();

}  // namespace tarvex::ui
