// `Main`, the start-up sequence: fixed values, the two main windows loaded with their
// captions, the settings file, and the splash window that opens the main window.
#pragma once

#include <string>

namespace tarvex::ui {

// Runs the start-up steps for a program in `programFolder`. Returns false when the program
// has ended during start-up (a missing or damaged settings file, a missing splash picture),
// after the message that says why.
bool Main(const std::string& programFolder);

}  // namespace tarvex::ui
