/*
 * Turns the takeoff window's boxes and options into the shared state gs, and turns the computed
 * results in gs back into display texts, without touching any widget. ValidateTakeoffInputs runs
 * first: it writes entries, derived values and clamps into gs and gathers every failed check into
 * one message list. PrepareTakeoffRun then sets the chart altitude, runway figures and starting
 * weight. After ComputeTakeoff, TakeoffAdvisories and TakeoffResults read gs; TakeoffResults
 * rounds the results in place and stores the output texts in gs for the report. These functions
 * share state only through gs, so they must run in this order.
 */
#include "ui/takeoff/takeoff_logic.h"

#include <cmath>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "ui/common/input_checks.h"

namespace tarvex {

namespace {

// An entry of the three runway-condition rules: two lines, never a heading.
void AddRunwayRule(std::string& list, const char* first, const char* second) {
  // Both parts end with kCrLf, so successive rules stack as line pairs in the same list the check
  // entries go into.
  list += std::string(first) + kCrLf + second + kCrLf;
}

// A result line: the label, or its one-character-shorter twin once the value has reached the
// threshold, so that the values stay in one column.
std::string Line(const char* label, const char* twin, double threshold, double value,
                 const char* unit) {
  // The test is >=, so the value at the threshold itself takes the twin. With threshold 10000, a
  // weight of 9500 gets the label and 12000 gets the twin, whose one missing character offsets the
  // extra digit.
  return std::string(value >= threshold ? twin : label) + FormatNumber(value) + unit + kCrLf;
}

}  // namespace

// No check returns early, so the list names every failure at once. gs is written even when checks
// fail.
std::string ValidateTakeoffInputs(TakeoffForm& form) {
  std::string list;
  // A reference, so the "0" fills and the texts of boxes 11 and 12 reach the form that the window
  // writes back.
  auto& box = form.Text1;

  // Empty boxes 1 to 11 read "0" (the proposed weight is not filled).
  for (int i = 1; i <= 11; ++i)
    if (box[i].empty()) box[i] = "0";

  // Elevation, altimeter (given its decimal point) and pressure altitude; headings, wind and
  // runway.
  ReadElevationAndAltimeter(box[1], box[5], list);
  // The obstacle height of a SID below is measured from this copy of the entered elevation.
  gs.FieldElevation = gs.FieldElevEntry;
  ReadHeadingsAndWind(box[2], box[7], box[8], list);
  ReadRunway(box[3], box[4], 1800, list);

  // Temperature against its range and the limit line, then the silent clamps.
  if (Num(box[6]) < -45 || Num(box[6]) > 55) AddCheckEntry(list, "Temperature");
  gs.TempEntry[1] = Num(box[6]);
  gs.OAT = gs.TempEntry[1];
  // At a pressure altitude of 5000 ft, ISA is 15 - 9.9 = 5.1 °C.
  gs.ISATemp = 15 - 0.00198 * gs.PressAlt;
  // The limit falls with altitude: 54 °C at 0 ft, and 54 - 11.79 = 42.2 °C at 5000 ft.
  if (gs.OAT > 54 - 0.0023571 * gs.PressAlt) AddCheckEntry(list, kTemperatureTooHighEntry);
  // A temperature colder than ISA-15 is raised to it. At 5000 ft, -20 becomes -9.9. TempEntry[1]
  // keeps the value as entered.
  if (gs.ISATemp - 15 > gs.OAT) gs.OAT = gs.ISATemp - 15;
  // This runs after ISATemp is computed, so a negative altitude still warms the ISA value (-500 ft
  // gives 15.99) but is then treated as 0.
  if (gs.PressAlt < 0) gs.PressAlt = 0;

  // SID or obstacle entries; the hidden boxes.
  if (gs.ObstacleSIDMode == 1) {
    // Boxes 9 and 10 mean different things in each mode; mode 0 reads neither.
    gs.SIDGradient = Num(box[9]);
    gs.SIDAltitude = Num(box[10]);
  } else if (gs.ObstacleSIDMode == 2) {
    // In obstacle mode the height and distance come straight from the boxes; the SID conversion
    // below is skipped.
    gs.ObstacleHeight = Num(box[9]);
    gs.ObstacleDist = Num(box[10]);
  }
  box[11] = "txt11";
  box[12] = "txt12";

  // SID checks, and the SID as an equivalent obstacle.
  if (gs.ObstacleSIDMode == 1) {
    // Together with the next check, the gradient must lie in (0, 1094]. In percent it is further
    // limited to 19 below.
    if (gs.SIDGradient > 1094) AddCheckEntry(list, "SID Gradient");
    if (gs.SIDGradient <= 0) AddCheckEntry(list, "SID Gradient");
    if (gs.SIDAltitude < gs.FieldElevEntry) AddCheckEntry(list, "SID Altitude");
    if (gs.SIDAltitude > 18000) AddCheckEntry(list, "SID Altitude");
    // The SID altitude is turned into an equivalent obstacle height above the field: 3000 ft over
    // a 1000 ft field gives 2000.
    gs.ObstacleHeight = gs.SIDAltitude - gs.FieldElevation;
    if (gs.SIDGradient != 0) {
      // In percent, 2000 * 100 / 5 = 40000 ft. Otherwise the gradient is taken per nautical mile:
      // 2000 * 6076.115 / 300 ≈ 40507 ft. A zero gradient leaves the distance as it was, but it is
      // already listed.
      gs.ObstacleDist = gs.SIDgradUnit == 1 ? gs.ObstacleHeight * 100 / gs.SIDGradient
                                            : gs.ObstacleHeight * 6076.115 / gs.SIDGradient;
    }
  }

  // Gradient in %, obstacle.
  if (gs.ObstacleSIDMode == 1 && gs.SIDgradUnit == 1 && gs.SIDGradient > 19)
    AddCheckEntry(list, "SID Gradient");
  if (gs.ObstacleSIDMode == 2) {
    // Height must lie in (0, 18000] and distance must be positive; both boxes read 0 when they
    // were left empty.
    if (gs.ObstacleHeight <= 0 || gs.ObstacleHeight > 18000) AddCheckEntry(list, "Obstacle Height");
    if (gs.ObstacleDist <= 0) AddCheckEntry(list, "Obstacle Distance");
  }

  // Options; a pair with neither selected keeps its value.
  if (form.OptionFlaps1) gs.FlapsSel = 1;
  // When both options of a pair are set, the second one wins: Flaps2, EAI2 and TR2 in turn.
  if (form.OptionFlaps2) gs.FlapsSel = 2;
  if (form.OptionEAI1) gs.AntiIce = 0;
  if (form.OptionEAI2) gs.AntiIce = 1;
  if (form.OptionTR1) gs.WithTR = 1;
  if (form.OptionTR2) gs.WithTR = 0;
  // The flap setting, the anti-ice and (on a contaminated runway, where its frame shows) the
  // reversers are not left to an earlier case's value: without a selected option the case is
  // listed.
  const bool flapsChosen = form.OptionFlaps1 || form.OptionFlaps2;
  // flapsChosen also guards the contaminated-runway flap rule, so an unselected flap setting is
  // listed only once.
  if (!flapsChosen) AddCheckEntry(list, "Flaps");
  CheckOptionsChosen(form.OptionEAI1 || form.OptionEAI2, form.OptionTR1 || form.OptionTR2,
                     gs.TORwyCondition, list);

  // Anti-ice on a warm day; the options and runway condition as the computation reads them.
  CheckAntiIceTemperature(box[6], gs.AntiIce > 0, list);
  // The computation reads these copies, made only after all options have been read.
  gs.TOantiIce = gs.AntiIce;
  gs.TOwithTR = gs.WithTR;
  gs.RwyCondition = gs.TORwyCondition;

  // Runway-condition rules: two lines each, no heading.
  if (gs.RwyCondition > 1 && flapsChosen && gs.FlapsSel < 2)
    AddRunwayRule(list, "Contaminated Runway", "Must Use 20 deg. Flaps");
  // This reads OAT after the raise to ISA-15, not the entered value.
  if (gs.RwyCondition > 5 && gs.OAT > 10)
    AddRunwayRule(list,
                  "Ice, Dry Snow or Compacted Snow:", "Temperature Must Not Exceed 10 deg. C");
  // WithTR can still hold an earlier case's value when neither reverser option is selected.
  if (gs.RwyCondition == 9 && gs.WithTR == 0)
    AddRunwayRule(
        list, "Takeoff On Runway Contaminated WIth Ice:", "Not Peritted Without Thrust Reverse!");

  // Proposed weight.
  gs.UseProposedWeight = form.CheckWeight ? 1 : 0;
  // Together with the next check, a used proposed weight must lie within [MinTOW, MTOW]. Either
  // failure adds the same entry.
  if (gs.UseProposedWeight == 1 && Num(box[13]) < gs.MinTOW) AddCheckEntry(list, kWeightEntry);
  if (gs.UseProposedWeight == 1 && Num(box[13]) > gs.MTOW) AddCheckEntry(list, kWeightEntry);
  gs.ProposedWeight = Num(box[13]);
  // An unused weight becomes 0, and PrepareTakeoffRun then raises it to MinTOW.
  if (gs.UseProposedWeight == 0) gs.ProposedWeight = 0;
  return list;
}

void PrepareTakeoffRun() {
  // The altitude is already clamped to at least 0, so rounding gives a whole, non-negative chart
  // altitude.
  gs.PressAlt = RoundHalfUp(gs.PressAlt);
  gs.ChartPA = gs.PressAlt;
  gs.RwyLength = gs.RwyLengthEntry[1];
  gs.RwySlope = gs.RwySlopeEntry[1];
  // With no proposed weight (0), the run starts from MinTOW.
  gs.CalcWeight = gs.ProposedWeight < gs.MinTOW ? gs.MinTOW : gs.ProposedWeight;
}

std::vector<std::string> TakeoffAdvisories() {
  std::vector<std::string> messages;
  // Only on a contaminated runway (condition above 1). The tailwind message comes before the slope
  // message.
  if (gs.RwyCondition > 1) {
    if (gs.HeadwindKt < 0)
      messages.emplace_back("Takeoff With Tailwind Is Not Recommended With Contaminated Runways!");
    if (gs.RwySlope < 0)
      messages.emplace_back(
          "Takeoff With Downhill Slope Is Not Recommended With Contaminated Runways!");
  }
  return messages;
}

TakeoffDisplay TakeoffResults() {
  TakeoffDisplay d;
  // Defaults that remain unless the chart is left or a limit matches below.
  d.LabelWarning = "Weight Not Limited!";
  d.WarningRed = false;
  // This is set before the off-chart test, so it also shows with "No Data!".
  if (gs.ObstacleHeight > 1500) d.Label2 = "Obstacle Height Is Greater Than 1500 ft";

  // The early return skips all rounding: the results in gs keep their raw values.
  if (gs.OffChartFlag == -1) {
    d.LabelWarning = "Off the Takeoff Chart!";
    d.WarningRed = true;
    const std::string noData = "    No Data!";
    d.TextOutputA = "TAKEOFF, For  " + gs.TailNumber + "   " + kCrLf + kCrLf + kCrLf + noData;
    d.TextOutputB = kCrLf + noData;
    // The report reads these: they say "No Data!" rather than keep the previous case.
    gs.TOoutputTextA = std::string(kCrLf) + kCrLf + noData;
    gs.TOoutputTextB = d.TextOutputB;
    return d;
  }

  const std::string title = "TAKEOFF,  " + gs.TailNumber + " " + kCrLf + kCrLf;

  // Below MTOW: the limit label, on the weights rounded to tenths.
  if (gs.CalcWeight != gs.MTOW) {
    gs.TOFL = RoundHalfUp(gs.TOFL);
    // The weights are rounded to tenths before the equality tests, so values that differ only
    // beyond a tenth still match.
    for (double* w : {&gs.CalcWeight, &gs.TOfieldLimitWeight, &gs.TOclimbLimitWeight,
                      &gs.TObrakeLimitWeight, &gs.TOobstacleLimitWeight})
      *w = RoundHalfUpTenth(*w);
    if (gs.CalcWeight < gs.MTOW) {
      const double w = gs.CalcWeight;
      const double mode = gs.ObstacleSIDMode;
      const bool rwyShort = gs.TOFL < gs.RwyLength;
      std::string message;
      // Later matches override earlier ones. A weight equal to both the field and the climb limit
      // shows "Climb Limited!". A field-limited weight with TOFL shorter than the runway ends as
      // the Rwy/SID, Rwy/Obstacle or runway-condition text, chosen by mode.
      if (w == gs.TOfieldLimitWeight) message = "Field Length Limited!";
      if (w == gs.TOclimbLimitWeight) message = "Climb Limited!";
      if (w == gs.TObrakeLimitWeight) message = "Brake Energy Limited!";
      if (mode == 1 && w == gs.TOobstacleLimitWeight) message = "SID Limited!";
      if (mode == 2 && w == gs.TOobstacleLimitWeight) message = "Obstacle Limited!";
      if (mode == 1 && w == gs.TOfieldLimitWeight && rwyShort) message = "Rwy/SID Limited!";
      if (mode == 2 && w == gs.TOfieldLimitWeight && rwyShort) message = "Rwy/Obstacle Limited!";
      if (mode == 0 && w == gs.TOfieldLimitWeight && rwyShort)
        message = "Limited by Runway Condition!";
      // With no match, the label stays "Weight Not Limited!" and not red.
      if (!message.empty()) {
        d.LabelWarning = message;
        d.WarningRed = true;
      }
    }
  }

  // Display rounding, written back.
  for (double* v : {&gs.TOfieldLimitWeight, &gs.TOclimbLimitWeight, &gs.TObrakeLimitWeight,
                    &gs.TOobstacleLimitWeight, &gs.PressAlt, &gs.CalcWeight, &gs.V1, &gs.VR, &gs.V2,
                    &gs.Venr, &gs.V1mini, &gs.Vmbe, &gs.Vfr, &gs.Vref, &gs.TOFL})
    *v = RoundHalfUp(*v);
  // Both rounding loops write back into gs, so the report and later reads see exactly the shown
  // figures.
  for (double* v : {&gs.RecommendedAttitude, &gs.SecondSegGrad, &gs.NetFinalSegGrad, &gs.TakeoffN1,
                    &gs.TakeoffN1APR, &gs.MCTN1})
    *v = RoundHalfUpTenth(*v);
  // The displayed gradient never goes below 1.6 %; the floor is written back into gs.
  if (gs.SecondSegGrad < 1.6) gs.SecondSegGrad = 1.6;

  // Text A.
  std::string a;
  // "Max TOW Allowed" appears only when the weight was cut below both MTOW and the proposed
  // weight; otherwise the line is "Takeoff Weight".
  if (gs.CalcWeight != gs.MTOW && gs.CalcWeight != gs.ProposedWeight) {
    a += Line("Max TOW Allowed ............. ", "Max TOW Allowed ............ ", 10000,
              gs.CalcWeight, " (lb)");
  } else {
    a += Line("Takeoff Weight ............. ", "Takeoff Weight ............ ", 10000, gs.CalcWeight,
              " (lb)");
  }
  a += Line("Takeoff Field Length ....... ", "Takeoff Field Length ...... ", 10000, gs.TOFL,
            " (ft)");
  a += Line("Initial 2nd. Seg. Gradient.. ", "Initial 2nd. Seg. Gradient. ", 10, gs.SecondSegGrad,
            " (%)");
  a += kCrLf;
  a += Line(" Takeoff Thrust ............ ", " Takeoff Thrust ........... ", 100, gs.TakeoffN1,
            " (%)");
  a += Line(" Takeoff Thrust-APR ........ ", " Takeoff Thrust-APR ....... ", 100, gs.TakeoffN1APR,
            " (%)");
  a += Line("Recommended Attitude ........ ", "Recommended Attitude ....... ", 10,
            gs.RecommendedAttitude, " (deg)");
  a += kCrLf;
  a += Line("Net Final Seg. Gradient .... ", "Net Final Seg. Gradient ....", 10, gs.NetFinalSegGrad,
            " (%)");
  a += kCrLf;
  a += Line(" Max. Continuous Thrust .... ", " Max. Continuous Thrust ... ", 100, gs.MCTN1, " (%)");
  gs.TOoutputTextA = a;

  // Text B.
  gs.HeadwindKt = RoundHalfUp(gs.HeadwindKt);
  d.TextOutputA = title + a;
  std::string b;
  b += "Pressure Altitude = " + FormatNumber(RoundHalfUp(gs.PressAlt)) + " ft" + kCrLf;
  // Zero wind reads "0 Kts Headwind". A negative value is shown as positive tailwind: -7 gives "7
  // Kts Tailwind".
  if (gs.HeadwindKt >= 0) {
    b += FormatNumber(gs.HeadwindKt) + " Kts Headwind" + kCrLf;
  } else {
    b += FormatNumber(-gs.HeadwindKt) + " Kts Tailwind" + kCrLf;
  }
  b += kCrLf;
  b += Line(" V1 ........... ", " V1 .......... ", 100, gs.V1, " (Kts)");
  b += Line(" VR ........... ", " VR .......... ", 100, gs.VR, " (Kts)");
  b += Line(" V2 ........... ", " V2 .......... ", 100, gs.V2, " (Kts)");
  b += kCrLf;
  b += std::string(" Flaps Retraction:") + kCrLf;
  b += "           Vfr... " + FormatNumber(gs.Vfr) + " (Kts)" + kCrLf;
  b += "(1.345 Vsr) Venr.." + FormatNumber(gs.Venr) + " (Kts)" + kCrLf;
  b += " V1mini ...... " + FormatNumber(gs.V1mini) + " (Kts)" + kCrLf;
  // The Vmbe line appears only for a positive value; zero leaves it out.
  if (gs.Vmbe > 0) b += " Vmbe......... " + FormatNumber(gs.Vmbe) + " (Kts)" + kCrLf;
  b += kCrLf;
  b += " Return Vref.. " + FormatNumber(gs.Vref) + " (Kts)" + kCrLf;
  gs.TOoutputTextB = b;
  d.TextOutputB = b;
  return d;
}

std::string TakeoffStartTextA() { return "TAKEOFF, For  " + gs.TailNumber + kCrLf + kCrLf; }

// This differs from the start text only by " - 1".
std::string TakeoffClearedTextA() { return "TAKEOFF - 1, For  " + gs.TailNumber + kCrLf + kCrLf; }

}  // namespace tarvex
