// The main windows of the program, each loaded on its first use (its load handler runs
// then) and kept loaded, hidden, while another main window is in use.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace tarvex::ui {

class Form1T;
class Form1L;
class Form1WB;

// The takeoff and landing windows; using one that is not loaded loads it (hidden).
Form1T& TakeoffWindow();
Form1L& LandingWindow();
// The window when it is loaded, else nullptr.
Form1T* LoadedTakeoffWindow();
Form1L* LoadedLandingWindow();

// The weight-and-balance window: loaded anew at each switch to it, unloaded when left.
Form1WB& WeightBalanceWindow();
Form1WB* LoadedWeightBalanceWindow();

bool TakeoffWindowVisible();
bool LandingWindowVisible();
bool WeightBalanceWindowVisible();

// Unloads a main window: its close handler runs (as its Unload), and it is destroyed once
// the handler that asked for it has returned; its next use loads it anew.
void UnloadTakeoffWindow();
void UnloadLandingWindow();
void UnloadWeightBalanceWindow();

// Shows the main window `ActiveScreen` names: "Takeoff" the takeoff window, "Landing" the
// landing window; any other text (compared exactly) the weight-and-balance window.
void ShowMainWindowFor(const std::string& activeScreen);

// Shows a main window at the place the window being left stored in MainFormTop/MainFormLeft,
// so the one main window stays where the pilot last put it, whichever screen it shows.
void ShowAtMainPlace(QWidget& window);

enum class MainScreen { Takeoff, Landing, WeightBalance };

// The switch from the takeoff or landing window `from` to another main window, one piece of
// code for both: the place of `from` (its frame's) is kept for the next window, the settings
// file is written with what was typed, the next window is shown at that place, `from` is hidden (or
// unloaded, for weight and balance), the file is read back into both windows, and `ActiveScreen`
// names the new window. When the settings file cannot be written, or cannot be read back, the
// message names it and why, and the pilot stays in `from` with every input (returns false).
bool SwitchMainWindow(QWidget* from, MainScreen to);

// What a window switch adds to the message naming a file it needs and could not write (or
// read): the pilot stays in the window with every input, and may choose `menuItem` (the menu
// entry of the switch, as the menu bar shows it) again once the file can be written (or read).
enum class SwitchFileStep { Write, Read };
QString SwitchRefusedText(const QString& menuItem, SwitchFileStep step);

// Destroys the main windows (tests start each case with freshly loaded windows).
void UnloadMainWindows();

}  // namespace tarvex::ui
