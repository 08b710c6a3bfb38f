// The takeoff window's Go handler without widgets: reading the boxes and options into the
// shared state with their conversions and clamps, validation into one message list, the
// contaminated-runway advisories, and the rounded result texts with the limit label.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tarvex {

// What the Go handler reads from the takeoff window. The box texts are changed in place
// where the handler changes the boxes (empty boxes filled with "0", the altimeter's decimal
// point, the hidden boxes 11 and 12), and the window writes them back.
struct TakeoffForm {
  std::array<std::string, 14> Text1;  // boxes 1 to 13 (index 0 unused)
  bool OptionFlaps1 = false;
  bool OptionFlaps2 = false;
  bool OptionEAI1 = false;
  bool OptionEAI2 = false;
  bool OptionTR1 = false;
  bool OptionTR2 = false;
  bool CheckWeight = false;  // "Use Proposed Weight"
};

// The checks and conversions of the Go handler: fills empty boxes 1 to 11 with "0", converts
// the boxes and options into the shared state (pressure altitude, headwind, ISA temperature,
// temperature raise, SID to equivalent obstacle, flaps, anti-ice, reversers, runway
// condition, proposed weight) and returns the message list (see ui/common/input_checks.h);
// an empty list means the inputs pass. A window with neither flap option selected is listed
// ("Flaps"), since the charts read a flap setting of 0 in different ways; so are neither
// anti-ice option ("Anti-Ice") and, on a contaminated runway, neither reverser option
// ("Thrust Reversers").
std::string ValidateTakeoffInputs(TakeoffForm& form);

// Before the computation: the whole-foot pressure altitude and chart altitude, runway length
// and slope, and the starting weight.
void PrepareTakeoffRun();

// The advisory messages for a contaminated runway, in the order they are shown.
std::vector<std::string> TakeoffAdvisories();

// What the window shows after the computation.
struct TakeoffDisplay {
  std::string LabelWarning;
  bool WarningRed = false;
  std::string Label2;  // the hidden obstacle-height label
  std::string TextOutputA;
  std::string TextOutputB;
};

// The result half of the Go handler, run after ComputeTakeoff with OAT put back: rounds the
// results in the shared state, chooses the limit label and builds TOoutputTextA and
// TOoutputTextB. After an off-chart result both output texts hold the "No Data!" texts
// shown in the boxes, so that the report never shows an earlier case's results.
TakeoffDisplay TakeoffResults();

// The text of result box A when the window is loaded, and after Clear Form.
std::string TakeoffStartTextA();
std::string TakeoffClearedTextA();

}  // namespace tarvex
