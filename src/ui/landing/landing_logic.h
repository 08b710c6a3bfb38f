// The landing window's Go handler without widgets: reading the boxes and options into the
// shared state with their conversions and clamps, validation into one message list, the
// contaminated-runway advisories, and the rounded result texts with the warning label.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tarvex {

// What the Go handler reads from the landing window; box texts are changed in place where
// the handler changes the boxes (empty boxes filled with "0", the altimeter's point).
struct LandingForm {
  std::array<std::string, 10> Text1;  // boxes 1 to 9 (index 0 unused)
  std::string TextDepth1;
  bool OptionEAI1 = false;
  bool OptionEAI2 = false;
  bool OptionTR1 = false;
  bool OptionTR2 = false;
};

// The checks and conversions of the Go handler: converts the boxes and options into the
// shared state and returns the message list (see ui/common/input_checks.h; empty when the
// inputs pass). The contaminated-runway advisories, shown whether or not the list is empty,
// are put into `advisories` in the order they are shown.
std::string ValidateLandingInputs(LandingForm& form, std::vector<std::string>* advisories);

// Before the computation: runway length, starting weight and the off-chart flag.
void PrepareLandingRun();

struct LandingDisplay {
  std::string LabelWarning;
  bool WarningRed = false;
  std::string TextOutputA;
  std::string TextOutputB;
};

// The result half of the Go handler, run after ComputeLanding with OAT put back: the warning
// label, the display rounding written back into the shared state, LDoutputTextA and
// LDoutputTextB. After an off-chart result both output texts hold the "No Data!" texts shown
// in the boxes, so that the report never shows an earlier case's results.
LandingDisplay LandingResults();

// Result box A when the window is loaded, and after Clear Form.
std::string LandingStartTextA();
std::string LandingClearedTextA();

// The unit label of the altimeter box: "kPa" above 170, else "in-Hg".
std::string AltimeterUnit(const std::string& altimeterText);

}  // namespace tarvex
