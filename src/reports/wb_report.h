// The weight-and-balance report: a load sheet of the last weight-and-balance computation with
// the flight fields to fill in, the weights and CGs against their limits, the loaded stations
// and fuel as typed, and the structural limits. It is written to "TempoText.txt" in the
// program folder and read back into the report window.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

inline constexpr const char* kWBReportFileName = "TempoText.txt";

// The line that stands in place of the weight and CG table when no run has computed them.
inline constexpr const char* kWBNotComputedLine =
    "No weights or CGs computed: press Go in the Weight & Balance window first.";

// Print zones of the load sheet: 14 columns wide, starting at columns 1, 15, 29, 43 ...
inline constexpr int kPrintZoneWidth = 14;

// One line of the load sheet laid out in print zones.
class ZoneLine {
 public:
  // The text as it stands, joined to what is there.
  ZoneLine& Text(const std::string& text);
  // A number with one blank before it (a minus sign in its place when negative) and one
  // after it.
  ZoneLine& Number(double value);
  // Moves to the start of the next print zone; from the start of a zone, to the next one.
  ZoneLine& ZoneStep();
  const std::string& str() const { return line_; }

 private:
  std::string line_;
  int columns_ = 0;  // characters written so far (a UTF-8 character counts once)
};

// A station or fuel row of the weight-and-balance window: its label's caption and the text
// of its box, as they stand.
struct WBReportRow {
  std::string caption;
  std::string text;
};

// What the report reads of the weight-and-balance window.
struct WBReportControls {
  bool warningVisible = false;  // LabelWarning shown: a limit is exceeded
  // The result boxes hold the weights of a run. Before the first Go, and after Clear or a
  // change of configuration, the shared weights and CGs are only placeholders: the sheet
  // then says that nothing has been computed instead of printing them.
  bool computed = true;
  std::vector<WBReportRow> seats;    // LabelSeat1/TextSeat1 (1) to (NumSeats)
  std::vector<WBReportRow> baggage;  // LabelBagg1/TextBagg1 (1) to (NumBaggAreas)
  WBReportRow fuel[3];               // LabelFuel1/TextFuel1 to LabelFuel3/TextFuel3
};

// Rounds RampW, WBZFW, WBTOW and WBLDW to whole pounds, half up, in place.
void RoundWBReportWeights();

// The lines of the load sheet, each ended by CR LF, from the shared state and the window's
// rows; `date` is the day's date in the system's short date format.
std::string WBReportText(const WBReportControls& controls, const std::string& date);

// The load sheet WriteWBReport would write now, its weights rounded as it rounds them, while
// the shared weights stay as they are: what the report window compares with the sheet it
// shows to know whether the figures changed.
std::string WBReportSheet(const WBReportControls& controls, const std::string& date);

// WBspecialPrint without the report box: rounds the weights, writes the load sheet to
// "TempoText.txt" in the program folder and reads it back into `text`. When the file cannot
// be written or read back, `text` still receives the load sheet, and the result is false with
// a message naming the file and the problem in `error`.
bool WriteWBReport(const WBReportControls& controls, const std::string& date, std::string* text,
                   std::string* error);

}  // namespace tarvex
