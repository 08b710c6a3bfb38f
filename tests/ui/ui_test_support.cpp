#include "ui_test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "app/settings_file.h"
#include "app/shared_state.h"
#include "support/temp_folder.h"
#include "ui/app/program.h"
#include "ui/app/splash.h"
#include "ui/app/windows.h"

namespace tarvex::ui::testing {

namespace fs = std::filesystem;

void WindowTest::SetUp() {
  ResetSharedState();
  SetProgramEnding(false);
  SetDialogs(&dialogs_);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("tarvex_ui_") + info->test_suite_name() + "_" + info->name();
  for (char& c : name)
    if (c == '/' || c == '<' || c == '>') c = '_';
  folder_ = tarvex::testing::TestFolder(name);
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  const fs::path data = fs::path(TARVEX_SOURCE_DIR) / "data";
  fs::copy_file(data / kSettingsFileName, folder_ / kSettingsFileName);
  fs::copy_file(data / kSplashPictureName, folder_ / kSplashPictureName);
  // The weight-and-balance configuration files, which the program needs as delivered.
  for (const char* name : {"WBconfigNum.txt", "WBconfig.txt", "WBconfig01.txt", "WBconfig02.txt"})
    fs::copy_file(data / name, folder_ / name);
}

void WindowTest::TearDown() {
  UnloadMainWindows();
  // Delete only windows without a parent: popups and menus are top-level children of
  // other windows and go with them. A guarded pointer skips any already gone.
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->parentWidget() == nullptr) windows.append(w);
  for (const QPointer<QWidget>& w : windows) delete w.data();
  Settle();
  SetDialogs(nullptr);
  SetProgramEnding(false);
  fs::remove_all(folder_);
}

bool WindowTest::StartProgram() { return Main(folder_.string()); }

void WindowTest::Settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  } while (timer.elapsed() < milliseconds);
  QApplication::processEvents();
}

bool WindowTest::WaitForMainWindow(int timeoutMs) {
  const auto shown = [] {
    return TakeoffWindowVisible() || LandingWindowVisible() || WeightBalanceWindowVisible();
  };
  QElapsedTimer timer;
  timer.start();
  while (!shown() && timer.elapsed() < timeoutMs) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QTest::qSleep(5);
  }
  // The splash closes in the tick that shows the main window; let it go.
  Settle();
  return shown();
}

}  // namespace tarvex::ui::testing
