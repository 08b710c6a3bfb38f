/*
 * Builds the weight-and-balance load sheet as CR LF lines from the shared state gs and the
 * window's rows, laying its columns out with ZoneLine. A ZoneLine keeps its text and a count of
 * characters written: Text adds to both, Number wraps a formatted number in blanks, and ZoneStep
 * pads with spaces to the next multiple of 14. WBReportText prints the four weights as they stand
 * in gs. WBReportSheet therefore rounds them, builds the sheet and restores them, while
 * WriteWBReport keeps them rounded before writing the file and reading it back.
 */
#include "reports/wb_report.h"

#include <algorithm>
#include <cstddef>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "app/text_file.h"
#include "reports/report_text.h"

namespace tarvex {

namespace {

constexpr const char* kCrLf = "\r\n";

// Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte character
// counts once and padding follows the characters shown.
int CharacterCount(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// A station row: the weight stands at column 29 after a caption of up to 27 characters.
std::string StationLine(const WBReportRow& row) {
  ZoneLine line;
  line.Text(row.caption);
  // A caption of 6 characters steps to column 14 and then 28; one of 14 or 20 characters steps
  // straight to 28, so every caption under 28 characters puts the weight at the third zone.
  if (CharacterCount(row.caption) < kPrintZoneWidth) line.ZoneStep();
  line.ZoneStep().Text(row.text);
  return line.str();
}

std::string TableRow(const char* label, double weight, double cg, double fwd, double aft) {
  ZoneLine line;
  line.Text(label).ZoneStep().Number(weight).ZoneStep().Number(RoundHalfUpTenth(cg));
  // Two steps after the forward limit leave the aft limit one zone further right than a single
  // step would.
  line.ZoneStep().Number(RoundHalfUpTenth(fwd)).ZoneStep().ZoneStep().Number(RoundHalfUpTenth(aft));
  return line.str();
}

std::string LimitLine(const char* label, double limit) {
  ZoneLine line;
  line.Text(label).ZoneStep().Number(limit).Text("lb");
  return line.str();
}

}  // namespace

ZoneLine& ZoneLine::Text(const std::string& text) {
  line_ += text;
  columns_ += CharacterCount(text);
  return *this;
}

ZoneLine& ZoneLine::Number(double value) {
  // Non-negative values get a leading blank and negative ones none, so figures of either sign
  // start at the same column.
  return Text((value < 0 ? "" : " ") + FormatNumber(value) + " ");
}

ZoneLine& ZoneLine::ZoneStep() {
  // From column 5 the next zone starts at 14; from column 14 exactly it is 28, so a step never
  // stays where it is.
  const int next = (columns_ / kPrintZoneWidth + 1) * kPrintZoneWidth;
  line_.append(static_cast<std::size_t>(next - columns_), ' ');
  columns_ = next;
  return *this;
}

void RoundWBReportWeights() {
  gs.RampW = RoundHalfUp(gs.RampW);
  gs.WBZFW = RoundHalfUp(gs.WBZFW);
  gs.WBTOW = RoundHalfUp(gs.WBTOW);
  gs.WBLDW = RoundHalfUp(gs.WBLDW);
}

std::string WBReportText(const WBReportControls& c, const std::string& date) {
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += kCrLf;
  };
  line("Weight & Balance, For  " + gs.TailNumber + "   " + kReportNotice);
  line("");
  line("Date: " + date);
  for (const char* field : {"Origin: ", "Destination: ", "Date of Flight: ", "PIC: ", "SIC: "}) {
    line("");
    line(field);
  }
  line("");
  line("Signature: ");
  line("          ______________________________");
  line(" ");
  line("");
  if (c.warningVisible) {
    line("- WARNING! MAX. WEIGHT AND/OR CG LIMITS EXCEEDED! -");
    line("");
  }
  // Until a run has computed the weights and CGs, the table would print placeholders, so one line
  // stands in for it.
  if (!c.computed) {
    line(kWBNotComputedLine);
  } else {
    line(ZoneLine()
             .Text(" ")
             .ZoneStep()
             .Text("(Weight)")
             .ZoneStep()
             .Text("(C.G.)")
             .Text("     (Fwd. CG Lim.)")
             .Text("            (Aft CG Lim.)")
             .str());
    line(TableRow("Ramp    ", gs.RampW, gs.RampWcg, gs.RampWfwdLim, gs.RampWaftLim));
    line(TableRow("Takeoff", gs.WBTOW, gs.TOWcg, gs.TOWfwdLim, gs.TOWaftLim));
    line(TableRow("Landing", gs.WBLDW, gs.LDWcg, gs.LDWfwdLim, gs.LDWaftLim));
    line(TableRow("Zero-Fuel", gs.WBZFW, gs.ZFWcg, gs.ZFWfwdLim, gs.ZFWaftLim));
  }
  line(" ");
  line("Seat Stations and Baggage Stations (lbs):");
  line("    ");
  // A negative NumSeats counts as zero, and no more rows are read than the window supplied, so
  // c.seats is never indexed past its end.
  const auto seats = std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(gs.NumSeats, 0)),
                                           c.seats.size());
  for (std::size_t i = 0; i < seats; ++i) line(StationLine(c.seats[i]));
  line("-----------------------------------");
  const auto bags = std::min<std::size_t>(
      static_cast<std::size_t>(std::max<int>(gs.NumBaggAreas, 0)), c.baggage.size());
  for (std::size_t i = 0; i < bags; ++i) line(StationLine(c.baggage[i]));
  line("    ");
  // The first fuel row takes one zone step and the other two take two.
  line(ZoneLine().Text(c.fuel[0].caption).ZoneStep().Text(c.fuel[0].text).Text(" lb").str());
  for (int i = 1; i <= 2; ++i)
    line(ZoneLine()
             .Text(c.fuel[i].caption)
             .ZoneStep()
             .ZoneStep()
             .Text(c.fuel[i].text)
             .Text(" lb")
             .str());
  line("    ");
  line("Structural Limits:    ");
  line(LimitLine("Max. Ramp Weight:", gs.MRW));
  line(LimitLine("Max. Takeoff Weight", gs.MTOW));
  line(LimitLine("Max. Landing Weight:", gs.MLW));
  line(LimitLine("Max. Zero Fuel Weight", gs.MZFW));
  return out;
}

std::string WBReportSheet(const WBReportControls& controls, const std::string& date) {
  // The weights are saved before rounding and restored afterwards, so building a sheet to compare
  // leaves gs as it was.
  const double ramp = gs.RampW, zfw = gs.WBZFW, tow = gs.WBTOW, ldw = gs.WBLDW;
  RoundWBReportWeights();
  std::string sheet = WBReportText(controls, date);
  gs.RampW = ramp;
  gs.WBZFW = zfw;
  gs.WBTOW = tow;
  gs.WBLDW = ldw;
  return sheet;
}

bool WriteWBReport(const WBReportControls& controls, const std::string& date, std::string* text,
                   std::string* error) {
  // Unlike in WBReportSheet, the rounded weights stay in gs.
  RoundWBReportWeights();
  const std::string sheet = WBReportText(controls, date);
  const std::string path = ProgramFile(kWBReportFileName);
  std::string readBack;
  // If writing or reading back fails, the caller still gets the sheet as built, and the message
  // comes from the call that failed.
  if (!WriteTextFileReplacing(path, sheet, error) ||
      !ReadTextFile(path, sheet.size(), &readBack, error)) {
    *text = sheet;
    return false;
  }
  *text = readBack;
  return true;
}

}  // namespace tarvex
