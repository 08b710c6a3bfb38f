/*
 * Builds the takeoff and landing report texts as one string, each line closed by CR LF through
 * Line. Each builder writes a header and notice, then the window's saved typed entries through
 * TypedEntries, then optional lines chosen from shared-state values and the caller's control
 * flags, then the limit label and the two output texts. EntriesOfLastGo snapshots the shared typed
 * values so a window can keep its own copy. ReportScreenInUse maps the active screen name to the
 * report to build.
 */
#include "reports/report_text.h"

#include <iterator>

#include "app/numbers.h"
#include "app/shared_state.h"

namespace tarvex {

namespace {

constexpr const char* kCrLf = "\r\n";
// The masculine ordinal indicator (Windows-1252 code 186) the temperature unit and the bank
// angle are written with.
constexpr const char* kOrdinal = "\xC2\xBA";

// Every call ends with CR LF, so Line(out, "") writes an empty line.
void Line(std::string& out, const std::string& text) {
  out += text;
  out += kCrLf;
}

// The eight typed values a report opens with, those of its own window's last Go. The labels
// of the heading, temperature and wind lines are one blank longer, as the load sheet has them.
void TypedEntries(std::string& out, const ReportEntries& e) {
  Line(out, "Field Elevation...... " + FormatNumber(e.FieldElevEntry) + " ft");
  Line(out, "Runway Heading.......  " + FormatNumber(e.RwyHeadingEntry) + " Deg");
  Line(out, "Runway Length........ " + FormatNumber(e.RwyLengthEntry) + " ft");
  Line(out, "Runway Slope......... " + FormatNumber(e.RwySlopeEntry) + " %");
  Line(out, "Altimeter Setting.... " + FormatNumber(e.Altimeter));
  Line(out, "Temperature..........  " + FormatNumber(e.TempEntry) + " " + kOrdinal + "C");
  Line(out, "Wind Direction.......  " + FormatNumber(e.WindDirEntry) + " Deg");
  Line(out, "Wind Speed...........  " + FormatNumber(e.WindSpeedEntry) + " Kts");
}

}  // namespace

// Field elevation and altimeter are single values; the other six are read from element 1 of their
// arrays.
ReportEntries EntriesOfLastGo() {
  ReportEntries e;
  e.FieldElevEntry = gs.FieldElevEntry;
  e.Altimeter = gs.Altimeter;
  e.RwyHeadingEntry = gs.RwyHeadingEntry[1];
  e.RwyLengthEntry = gs.RwyLengthEntry[1];
  e.RwySlopeEntry = gs.RwySlopeEntry[1];
  e.TempEntry = gs.TempEntry[1];
  e.WindDirEntry = gs.WindDirEntry[1];
  e.WindSpeedEntry = gs.WindSpeedEntry[1];
  return e;
}

// A landing screen with DataReady other than 1 (for example 0) gives None, so no landing report is
// built before its data are ready.
ReportScreen ReportScreenInUse() {
  if (gs.ActiveScreen == "Takeoff") return ReportScreen::Takeoff;
  if (gs.ActiveScreen == "Landing")
    return gs.DataReady == 1 ? ReportScreen::Landing : ReportScreen::None;
  if (gs.ActiveScreen == "WB") return ReportScreen::WeightBalance;
  return ReportScreen::None;
}

std::string TakeoffRunwayConditionLine(int condition) {
  static const char* const kLines[] = {
      "Runway Condition: Dry",
      "Runway Condition: Wet",
      "Runway Condition: Standing Water Or Slush (2.5-6.3 mm),(0.1-0.25 in)",
      "Runway Condition: Standing Water Or Slush (6.3-9.5 mm),(0.25-0.35 in)",
      "Runway Condition: Wet Snow (2.5-6.3 mm),(0.1-0.25 in)",
      "Runway Condition: Wet Snow (6.3-9.5 mm),(0.25-0.35 in)",
      "Runway Condition: Dry Snow (4-6.3 mm),(0.15-0.25 in)",
      "Runway Condition: Dry Snow (6.3-12.7 mm),(0.25-0.5 in)",
      "Runway Condition: Compacted Snow",
      "Runway Condition: Ice"};
  // Indices run 0 to 9 here; -1 or 10 gives an empty string, which the report treats as no
  // condition line.
  if (condition < 0 || condition >= static_cast<int>(std::size(kLines))) return {};
  return kLines[condition];
}

std::string LandingRunwayConditionLine(int condition) {
  static const char* const kLines[] = {"Runway Condition: Dry",
                                       "Runway Condition: Wet",
                                       "Runway Condition: Standing Water",
                                       "Runway Condition: Slush",
                                       "Runway Condition: Wet Snow",
                                       "Runway Condition: Dry Snow",
                                       "Runway Condition: Compacted Snow",
                                       "Runway Condition: Ice"};
  // Eight entries, so the landing list accepts 0 to 7.
  if (condition < 0 || condition >= static_cast<int>(std::size(kLines))) return {};
  return kLines[condition];
}

std::string TakeoffReportText(const TakeoffReportControls& c) {
  std::string out;
  Line(out, "TAKEOFF, For  " + gs.TailNumber + "   " + gs.AircraftType);
  Line(out, kReportNotice);
  Line(out, "");
  TypedEntries(out, gs.TOreportEntries);
  // Mode 1 writes the SID lines, mode 2 the obstacle lines, and any other mode neither; a
  // SIDgradUnit other than 0 is shown as percent.
  if (gs.ObstacleSIDMode == 1) {
    Line(out, "Required SID Grd..... " + FormatNumber(gs.SIDGradient) +
                  (gs.SIDgradUnit == 0 ? " ft/Nm" : " %"));
    Line(out, "SID Altitude......... " + FormatNumber(gs.SIDAltitude) + " ft");
  }
  if (gs.ObstacleSIDMode == 2) {
    Line(out, "Obstacle True Height. " + FormatNumber(gs.ObstacleHeight) + " ft");
    Line(out, "Obstacle Distance.... " + FormatNumber(gs.ObstacleDist) + " ft");
  }
  // Each flag is written on its own, so two set flags of one pair give two lines.
  if (c.flaps10) Line(out, "Flaps 10 Deg.");
  if (c.flaps20) Line(out, "Flaps 20 Deg.");
  if (c.antiIceOff) Line(out, "Anti-Ice Off");
  if (c.antiIceOn) Line(out, "Anti-Ice On");
  if (c.withTR) Line(out, "With TR");
  if (c.noTR) Line(out, "NO TR");
  const std::string condition = TakeoffRunwayConditionLine(gs.TORwyCondition);
  if (!condition.empty()) Line(out, condition);
  // Only 5, 10 or 15 degrees write this line; 0 or any other angle writes nothing.
  if (gs.TurnBankAngle == 5 || gs.TurnBankAngle == 10 || gs.TurnBankAngle == 15)
    Line(out, "Account For Gradient Loss In Turn, Bank Angle: " + std::to_string(gs.TurnBankAngle) +
                  kOrdinal);
  Line(out, "");
  Line(out, "--- " + c.labelWarning + " ----");
  Line(out, "");
  Line(out, "Output:");
  Line(out, gs.TOoutputTextA);
  // Appended without CR LF, so the report ends exactly where TOoutputTextB ends.
  out += gs.TOoutputTextB;
  return out;
}

std::string LandingReportText(const LandingReportControls& c) {
  std::string out;
  Line(out, "Landing - 1, For  " + gs.TailNumber + "   " + gs.AircraftType);
  Line(out, kReportNotice);
  Line(out, "");
  TypedEntries(out, gs.LDreportEntries);
  if (c.antiIceOff) Line(out, "Anti-Ice Off");
  if (c.antiIceOn) Line(out, "Anti-Ice On");
  if (c.withTR) Line(out, "With TR");
  if (c.noTR) Line(out, "No TR");
  // The landing's own condition: `RwyCondition` is also the takeoff list's, and the settings
  // reader leaves the takeoff's there after every switch.
  const std::string condition = LandingRunwayConditionLine(gs.LDRwyCondition);
  if (!condition.empty()) Line(out, condition);
  // Compacted snow and ice have no depth: the landing distance does not use it.
  if (gs.LDRwyCondition >= 2 && gs.LDRwyCondition <= 5)
    Line(out, "Contaminant Depth: " + FormatNumber(gs.LDcontamDepth) +
                  (gs.UnitSystem == "EU" ? " mm" : " inches"));
  // Only these four increments write the line; 0 or any other value leaves it out.
  if (gs.VrefIncrement == 5 || gs.VrefIncrement == 10 || gs.VrefIncrement == 15 ||
      gs.VrefIncrement == 20)
    Line(out, "Vref Increment Used: Vref + " + std::to_string(gs.VrefIncrement) + " kt");
  Line(out, "");
  Line(out, "--- " + c.labelWarning + " ----");
  // Unlike the takeoff report, no blank line separates the label from "Output:".
  Line(out, "Output:");
  Line(out, gs.LDoutputTextA);
  out += gs.LDoutputTextB;
  return out;
}

}  // namespace tarvex
