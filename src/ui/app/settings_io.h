// The settings file with the windows: `WriteSettingsFile` collects the takeoff and landing
// windows' controls and the persisted shared values into the file, `ReadSettingsFile` puts
// them back (running the controls' change and click handlers as a user's action would), and
// `SaveSettingsAndQuit` writes it and ends the program (also when the write fails).
#pragma once

#include <string>

#include "app/settings_file.h"

namespace tarvex::ui {

// What a message ends with when the program closes after it (a settings file or a splash
// picture that cannot be read, a settings file that cannot be written at the end).
inline constexpr const char* kProgramWillClose = "\n\nThe program will close.";

// The record as the windows and the shared state stand (sets DataReady to 1 first).
SettingsFields CollectSettings();
// Applies a record to the shared state and the two windows, loading a window that is not.
void ApplySettings(const SettingsFields& fields);

// Returns false after a failure, reported in a message naming the file and the problem; the
// program goes on (a window switch then stays in the window with its inputs).
bool WriteSettingsFile();
// The same without a message: the problem, naming the file, goes to `error`.
bool WriteSettingsFile(std::string* error);
// Returns false after a failure, which has been reported in a message naming the file and
// the problem and has ended the program (at start-up, which has no window to go on with).
bool ReadSettingsFile();
// Reads the file into `fields` without applying it, so that a window switch can find out
// whether the file can be read before it leaves its window. False, with the problem naming the
// file in `error`, when it cannot.
bool ReadSettingsFile(SettingsFields* fields, std::string* error);

void SaveSettingsAndQuit();

}  // namespace tarvex::ui
