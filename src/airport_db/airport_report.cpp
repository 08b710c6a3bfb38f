/*
 * Builds the lookup window's report from the records the last search left in `adb`: an airport
 * block, then a block for each stored runway with a part for each of its two ends. While writing
 * each end, the report stores that end's magnetic heading and slope in `adb.RwyEndMagHdg` and
 * `adb.RwyEndSlope`. `DoThisRunway` later reads those arrays, so the report must be built after a
 * search and before an end is chosen. Ends are numbered e = 2k - 1 for the base end and 2k for the
 * reciprocal end, in both `RunwayEndList` and `DoThisRunway`.
 */
#include "airport_db/airport_report.h"

#include "airport_db/airport_records.h"
#include "airport_db/decoders.h"
#include "app/numbers.h"

namespace tarvex {

namespace {

constexpr const char* kCrLf = "\r\n";

void Line(std::string& text, const std::string& line) {
  text += line;
  text += kCrLf;
}

std::string Repeat(const char* utf8, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += utf8;
  return s;
}

void AirportBlock(std::string& text, int n) {
  const auto& a = adb.AirportRec;
  Line(text, " Airport Location: " + std::string(" (") + a[3] + ") " + "    " + a[8]);
  Line(text, " Effective Date:    " + a[4]);
  Line(text, " City, State:       " + a[7] + ", " + a[5]);
  Line(text, "");
  Line(text, " Airp. Elevation:   " + a[13] + " ft");
  Line(text, " Mag. Variation:    " + a[14] + " (" + a[15] + ")");
  Line(text, " Airp. Latitude, (Lat. sec.):    " + a[9] + ",  (" + a[10] + ")");
  Line(text, " Airp. Longitude, (Long. sec.):  " + a[11] + ", (" + a[12] + ")");
  if (!a[16].empty()) Line(text, " Traffic Pattern Altitude:       " + a[16] + " ft");
  // A single runway is checked first. `NoRunwayFound` or a count of zero gives the "No Runway
  // Information" line instead of a runway header.
  if (n == 1) {
    Line(text, "");
    Line(text, " --1 Runway-- ");
  } else if (adb.NoRunwayFound == kTrue || n == 0) {
    Line(text, " No Runway Information");
  } else {
    Line(text, "");
    Line(text, "   --" + std::to_string(n) + " Runways-- ");
  }
  // The report holds at most ten runways; the pilot is told of the others.
  if (adb.RunwaysLeftOut > 0) {
    const int left = adb.RunwaysLeftOut;
    Line(text, " Not Shown:         " + std::to_string(left) +
                   (left == 1 ? " more runway" : " more runways") + " of this airport (" +
                   std::to_string(kMaxRunways) + " runways at most are listed)");
  }
  Line(text, "");
  std::string fuel = a[19];
  // The decoded fuel text comes back through `adb.FuelAvailText`, not through the copy passed in.
  ReadFuel(fuel);
  Line(text, " Fuel Available:    " + adb.FuelAvailText);
  Line(text, " Bottled Oxygen Type: " + a[20]);
  Line(text, " Bulk Oxygen Type:    " + a[21]);
  Line(text, "");
  if (!a[18].empty()) Line(text, " NOTAM Service:     " + a[18]);
  if (!a[17].empty()) Line(text, " NOTAM Facility ID: " + a[17]);
  // A three-character frequency gets ".00" appended, so "122" prints as "122.00".
  if (!a[22].empty()) Line(text, " UNICOM Frequency:  " + a[22] + (a[22].size() == 3 ? ".00" : ""));
  if (!a[23].empty()) Line(text, " CTAF Frequency:    " + a[23] + (a[23].size() == 3 ? ".00" : ""));
  Line(text, std::string(70, '-'));
}

// `idField` is 5 for the base end and 12 for the reciprocal end. `toraField` is 20 or 24, with
// TODA and ASDA in the two fields after it.
void RunwayEnd(std::string& text, int k, int e, int idField, int selector, int toraField) {
  const auto& r = adb.RwyRec[k];
  Line(text, "     Runway " + r[idField]);
  FindMagHeading(k, selector);
  // With no known heading, no heading line is written, and 9999 is stored for `DoThisRunway`.
  if (adb.MagHeading == -9999) {
    adb.RwyEndMagHdg[e] = 9999;
  } else {
    Line(text, "        Magn./True Heading:  " + std::to_string(adb.MagHeading) + " / " +
                   std::to_string(adb.TrueHeading));
    adb.RwyEndMagHdg[e] = adb.MagHeading;
  }
  ComputeEndSlope(e);
  adb.RwyEndSlope[e] = adb.ThisEndSlope;
  std::string slope = "        Runway Slope: ";
  // A zero slope prints the label alone. A positive slope is marked Up, a negative one Down.
  if (adb.ThisEndSlope != 0)
    slope += FormatNumber(adb.ThisEndSlope) + (adb.ThisEndSlope > 0 ? " % (Up)" : " % (Down)");
  Line(text, slope);
  if (!r[toraField].empty()) Line(text, "            TORA:  " + r[toraField]);
  if (!r[toraField + 1].empty()) Line(text, "            TODA:  " + r[toraField + 1]);
  if (!r[toraField + 2].empty()) {
    Line(text, "            ASDA:  " + r[toraField + 2]);
    // The blank separator follows only when ASDA is present.
    Line(text, "");
  }
}

void RunwayBlock(std::string& text, int k) {
  const auto& r = adb.RwyRec[k];
  // Twelve » and twelve « of the ANSI code page (codes 187 and 171).
  Line(text,
       "Runway " + Repeat("\u00BB", 12) + " " + r[5] + "/" + r[12] + " " + Repeat("\u00AB", 12));
  Line(text, "       Length: " + r[2]);
  Line(text, "       Width:  " + r[3]);
  std::string surface = r[4];
  FindRWYsurface(surface);
  Line(text, "    Surface  Type(Condition): " + adb.SurfaceText);
  Line(text, "");
  // Runway 3, for example, writes ends 5 and 6.
  RunwayEnd(text, k, 2 * k - 1, 5, 1, 20);
  RunwayEnd(text, k, 2 * k, 12, 0, 24);
}

}  // namespace

std::string BuildAirportReport() {
  // Nothing is stored for the runway ends in this case.
  if (adb.AirportNotFound == kTrue) return kAirportNotFoundText;
  const int n = adb.RwyCount;
  std::string text;
  AirportBlock(text, n);
  for (int k = 1; k <= n; ++k) RunwayBlock(text, k);
  return text;
}

std::vector<std::string> RunwayEndList() {
  std::vector<std::string> ends;
  for (int k = 1; k <= adb.RwyCount; ++k) {
    ends.push_back(adb.RwyRec[k][5]);
    ends.push_back(adb.RwyRec[k][12]);
  }
  return ends;
}

RunwayEndHandover DoThisRunway(int I) {
  RunwayEndHandover h;
  // An out-of-range `I` returns empty texts. Integer division maps both ends to their runway: `I`
  // = 4 gives k = (4 + 1) / 2 = 2, the reciprocal end of runway 2.
  if (I < 1 || I > 2 * adb.RwyCount || I > kMaxRunwayEnds) return h;
  const int k = (I + 1) / 2;
  h.FieldElevation = adb.AirportRec[13];
  h.RunwayHeading = FormatNumber(adb.RwyEndMagHdg[I]);
  h.RunwayLength = adb.RwyRec[k][2];
  h.RunwaySlope = FormatNumber(adb.RwyEndSlope[I]);
  h.AirportInfo = adb.AirportRec[3] + " - " + adb.AirportRec[8];
  return h;
}

}  // namespace tarvex
