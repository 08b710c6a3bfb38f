// The text reports of the takeoff and landing windows: the inputs of the last computation as
// typed, the aircraft configuration and runway condition, the limit label and the two result
// texts, one line a CR LF, as the report window shows, saves and prints them. The builders
// read the shared state and the few controls of the main window handed in by the caller.
#pragma once

#include <string>

#include "app/shared_state.h"

namespace tarvex {

// The notice that follows the header line of every report.
inline constexpr const char* kReportNotice = "Illustrative chart data - not for flight planning.";

// The eight typed values as the Go that just ran left them in the shared state. Each window
// keeps a copy of its own Go's (TOreportEntries, LDreportEntries) for its report, since the
// shared values are written by whichever window ran Go last.
ReportEntries EntriesOfLastGo();

// The report the report window builds for the main window in use.
enum class ReportScreen { None, Takeoff, Landing, WeightBalance };

// From `ActiveScreen` (compared exactly): "Takeoff" the takeoff report, "Landing" the landing
// report once `DataReady` is 1, "WB" the weight-and-balance report; anything else none.
ReportScreen ReportScreenInUse();

// What the takeoff report reads of the takeoff window: its option buttons as selected at the
// moment and the caption of its limit label.
struct TakeoffReportControls {
  bool flaps10 = false;      // OptionFlaps1
  bool flaps20 = false;      // OptionFlaps2
  bool antiIceOff = false;   // OptionEAI1
  bool antiIceOn = false;    // OptionEAI2
  bool withTR = false;       // OptionTR1
  bool noTR = false;         // OptionTR2
  std::string labelWarning;  // LabelWarning's caption
};

// What the landing report reads of the landing window.
struct LandingReportControls {
  bool antiIceOff = false;   // OptionEAI1
  bool antiIceOn = false;    // OptionEAI2
  bool withTR = false;       // OptionTR1
  bool noTR = false;         // OptionTR2
  std::string labelWarning;  // LabelWarning's caption
};

// The takeoff report: header, notice, the input block (its typed entries from
// TOreportEntries), the limit label between dashes, and TOoutputTextA and TOoutputTextB (no
// line break after the last).
std::string TakeoffReportText(const TakeoffReportControls& controls);

// The landing report, built the same way from the landing inputs (LDreportEntries) and
// LDoutputTextA/B.
std::string LandingReportText(const LandingReportControls& controls);

// The runway-condition lines of the two reports; empty for an index outside the list.
std::string TakeoffRunwayConditionLine(int condition);
std::string LandingRunwayConditionLine(int condition);

}  // namespace tarvex
