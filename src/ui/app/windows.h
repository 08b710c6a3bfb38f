// The main windows of the program, each loaded on its first use (its load handler runs
// then) and kept loaded, hidden, while another main window is in use.
#pragma once

#include <string>

namespace tarvex::ui {

class Form1T;
class Form1L;

// The takeoff and landing windows; using one that is not loaded loads it (hidden).
Form1T& TakeoffWindow();
Form1L& LandingWindow();
// The window when it is loaded, else nullptr.
Form1T* LoadedTakeoffWindow();
Form1L* LoadedLandingWindow();

bool TakeoffWindowVisible();
bool LandingWindowVisible();
// The weight-and-balance window is not part of this build yet: never visible.
bool WeightBalanceWindowVisible();

// Shows the main window `ActiveScreen` names: "Takeoff" the takeoff window, "Landing" the
// landing window; any other text names the weight-and-balance window, for which the takeoff
// window stands in until that window is built (and ActiveScreen becomes "Takeoff").
void ShowMainWindowFor(const std::string& activeScreen);

// Destroys both main windows (tests start each case with freshly loaded windows).
void UnloadMainWindows();

}  // namespace tarvex::ui
