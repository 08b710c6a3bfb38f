#include "ui/app/windows.h"

#include <QPointer>

#include "app/shared_state.h"

#include "ui/landing/form1l.h"
#include "ui/takeoff/form1t.h"

namespace tarvex::ui {

namespace {
QPointer<Form1T> g_takeoff;
QPointer<Form1L> g_landing;
}  // namespace

Form1T& TakeoffWindow() {
  if (!g_takeoff) g_takeoff = new Form1T();
  return *g_takeoff;
}

Form1L& LandingWindow() {
  if (!g_landing) g_landing = new Form1L();
  return *g_landing;
}

Form1T* LoadedTakeoffWindow() { return g_takeoff.data(); }
Form1L* LoadedLandingWindow() { return g_landing.data(); }

bool TakeoffWindowVisible() { return g_takeoff && g_takeoff->isVisible(); }
bool LandingWindowVisible() { return g_landing && g_landing->isVisible(); }
bool WeightBalanceWindowVisible() { return false; }

void ShowMainWindowFor(const std::string& activeScreen) {
  if (activeScreen == "Landing") {
    LandingWindow().show();
  } else {
    // The takeoff window, also in place of the weight-and-balance window, which this build
    // does not have yet; ActiveScreen then names the window really in use.
    if (activeScreen != "Takeoff") gs.ActiveScreen = "Takeoff";
    TakeoffWindow().show();
  }
}

void UnloadMainWindows() {
  delete g_takeoff.data();
  delete g_landing.data();
}

}  // namespace tarvex::ui
