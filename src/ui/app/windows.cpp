#include "ui/app/windows.h"

#include <QLabel>
#include <QPointer>
#include <QString>

#include "app/shared_state.h"
#include "app/startup.h"
#include "ui/app/settings_io.h"
#include "ui/landing/form1l.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/twips.h"
#include "ui/takeoff/form1t.h"
#include "ui/weight_balance/form1wb.h"

namespace tarvex::ui {

namespace {
QPointer<Form1T> g_takeoff;
QPointer<Form1L> g_landing;
QPointer<Form1WB> g_weightBalance;

// Every load of the takeoff or landing window, at start-up and after a switch that unloaded it,
// shows the same caption and identification bar.
template <typename W>
W* Loaded(const char* name) {
  W* w = new W();
  w->setWindowTitle(QString::fromStdString(WindowTitle(name)));
  w->LabelIdent1->setText(QString::fromStdString(IdentificationText()));
  return w;
}

template <typename W>
void Unload(QPointer<W>& window) {
  W* w = window.data();
  window = nullptr;
  if (!w) return;
  w->close();
  w->deleteLater();
}
}  // namespace

Form1T& TakeoffWindow() {
  if (!g_takeoff) g_takeoff = Loaded<Form1T>("Takeoff");
  return *g_takeoff;
}

Form1L& LandingWindow() {
  if (!g_landing) g_landing = Loaded<Form1L>("Landing");
  return *g_landing;
}

Form1WB& WeightBalanceWindow() {
  if (!g_weightBalance) g_weightBalance = new Form1WB();
  return *g_weightBalance;
}

Form1T* LoadedTakeoffWindow() { return g_takeoff.data(); }
Form1L* LoadedLandingWindow() { return g_landing.data(); }
Form1WB* LoadedWeightBalanceWindow() { return g_weightBalance.data(); }

bool TakeoffWindowVisible() { return g_takeoff && g_takeoff->isVisible(); }
bool LandingWindowVisible() { return g_landing && g_landing->isVisible(); }
bool WeightBalanceWindowVisible() { return g_weightBalance && g_weightBalance->isVisible(); }

void UnloadTakeoffWindow() { Unload(g_takeoff); }
void UnloadLandingWindow() { Unload(g_landing); }
void UnloadWeightBalanceWindow() { Unload(g_weightBalance); }

void ShowMainWindowFor(const std::string& activeScreen) {
  if (activeScreen == "Takeoff") {
    TakeoffWindow().show();
  } else if (activeScreen == "Landing") {
    LandingWindow().show();
  } else {
    WeightBalanceWindow().show();
  }
}

void ShowAtMainPlace(QWidget& window) {
  MoveWindowTw(&window, gs.MainFormTop, gs.MainFormLeft);
  window.show();
}

QString SwitchRefusedText(const QString& menuItem, SwitchFileStep step) {
  const QString stays = "\n\nThe window stays open with its inputs.";
  if (step == SwitchFileStep::Read)
    return stays + "\n\nOnce the file can be read (put back whole at its name), choose " +
           menuItem + " again.";
  return stays +
         "\n\nOnce the file can be written (anything else standing at its name moved out of the "
         "program folder), choose " +
         menuItem + " again.";
}

bool SwitchMainWindow(QWidget* from, MainScreen to) {
  const QString menuItem = to == MainScreen::Takeoff   ? "Takeoff"
                           : to == MainScreen::Landing ? "Landing"
                                                       : "Weight & Bal.";
  gs.MainFormTop = StoredTwips(from->y());
  gs.MainFormLeft = StoredTwips(from->x());
  // Before every switch, also to weight and balance, which unloads `from`: the settings file
  // carries what was typed to the window loaded again. `ActiveScreen` still names `from`.
  std::string error;
  if (!WriteSettingsFile(&error)) {
    CurrentDialogs().Message(
        from, QString::fromStdString(error) + SwitchRefusedText(menuItem, SwitchFileStep::Write));
    return false;
  }
  // The file read back before `from` goes: one that cannot be read (whatever replaced it since
  // the write) keeps the pilot here, with every input, rather than leaving a window loaded
  // again without them or ending the program.
  SettingsFields fields;
  if (!ReadSettingsFile(&fields, &error)) {
    CurrentDialogs().Message(
        from, QString::fromStdString(error) + SwitchRefusedText(menuItem, SwitchFileStep::Read));
    return false;
  }
  const bool fromTakeoff = from == LoadedTakeoffWindow();
  if (to == MainScreen::WeightBalance) {
    gs.ActiveScreen = "WB";
    Form1WB& weightBalance = WeightBalanceWindow();
    weightBalance.show();
    MoveWindowTw(&weightBalance, gs.MainFormTop, gs.MainFormLeft);
    // The unload handler finds the weight-and-balance window visible: the program goes on.
    if (fromTakeoff) {
      UnloadTakeoffWindow();
    } else {
      UnloadLandingWindow();
    }
  } else {
    QWidget& next = to == MainScreen::Takeoff ? static_cast<QWidget&>(TakeoffWindow())
                                              : static_cast<QWidget&>(LandingWindow());
    ShowAtMainPlace(next);
    from->hide();
  }
  // The file as read into both windows; this loads an unloaded window again, hidden, at
  // MainFormTop/MainFormLeft.
  ApplySettings(fields);
  gs.ActiveScreen = to == MainScreen::Takeoff   ? "Takeoff"
                    : to == MainScreen::Landing ? "Landing"
                                                : "WB";
  return true;
}

void UnloadMainWindows() {
  delete g_takeoff.data();
  delete g_landing.data();
  delete g_weightBalance.data();
}

}  // namespace tarvex::ui
