#include "ui/app/windows.h"

#include <QPointer>

#include "app/shared_state.h"

#include "ui/landing/form1l.h"
#include "ui/takeoff/form1t.h"
#include "ui/weight_balance/form1wb.h"

namespace tarvex::ui {

namespace {
QPointer<Form1T> g_takeoff;
QPointer<Form1L> g_landing;
QPointer<Form1WB> g_weightBalance;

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
  if (!g_takeoff) g_takeoff = new Form1T();
  return *g_takeoff;
}

Form1L& LandingWindow() {
  if (!g_landing) g_landing = new Form1L();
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

void UnloadMainWindows() {
  delete g_takeoff.data();
  delete g_landing.data();
  delete g_weightBalance.data();
}

}  // namespace tarvex::ui
