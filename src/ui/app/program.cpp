#include "ui/app/program.h"

#include <QLabel>

#include "airport_db/data_files.h"
#include "airport_db/edition_check.h"
#include "app/settings_file.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "app/text_file.h"
#include "reports/wb_report.h"
#include "ui/app/settings_io.h"
#include "ui/app/splash.h"
#include "ui/app/windows.h"
#include "ui/landing/form1l.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialogs.h"
#include "ui/takeoff/form1t.h"
#include "weight_balance/wb_config_files.h"

namespace tarvex::ui {

bool Main(const std::string& programFolder) {
  // Enter presses the focused button in every window.
  InstallButtonKeys();
  // Program folder, window position, identification texts, title suffix.
  SetIdentification(programFolder);
  // An airport database update cut short by a crash is finished or undone before any data
  // file is read, so that the lookup finds one whole edition.
  std::string installProblem;
  if (!FinishInterruptedInstall(programFolder, &installProblem))
    CurrentDialogs().Message(nullptr, QString::fromStdString(installProblem));
  // Temporary files of the program's own files that a save cut short by a crash left behind.
  RemoveStaleTemporaryFiles(programFolder,
                            {kSettingsFileName, kWBconfigNumFileName, kWBconfigUserDefinedFileName,
                             kWBconfigOriginalFileName, kWBReportFileName});
  // The deployment settings of the airport database (Tarvex.cfg; defaults when it is absent).
  // A file that cannot be read at all is named once, not once for each reader.
  std::string settingsProblem;
  if (!LoadDeploymentSettings(programFolder, &settingsProblem))
    CurrentDialogs().Message(nullptr, QString::fromStdString(settingsProblem));
  std::string transferProblem;
  if (!LoadUpdateTransferSettings(programFolder, &transferProblem) &&
      transferProblem != settingsProblem)
    CurrentDialogs().Message(nullptr, QString::fromStdString(transferProblem));
  // The first use of the takeoff window loads it (its load handler runs first).
  Form1T& takeoff = TakeoffWindow();
  takeoff.setWindowTitle(QString::fromStdString(WindowTitle("Takeoff")));
  takeoff.LabelIdent1->setText(QString::fromStdString(IdentificationText()));
  // The same for the landing window, whose load handler set "LANDING" first.
  Form1L& landing = LandingWindow();
  landing.setWindowTitle(QString::fromStdString(WindowTitle("Landing")));
  landing.LabelIdent1->setText(QString::fromStdString(IdentificationText()));
  // Counts, display state, hand-over weight and weight limits.
  SetCountsAndLimits();
  // The settings file fills both windows.
  if (!ReadSettingsFile()) return false;
  // The splash window opens the main window.
  return ShowSplashWindow() != nullptr;
}

}  // namespace tarvex::ui
