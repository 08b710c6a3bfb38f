/*
 * Turns the landing window's box texts and option choices into the shared state `gs`, and collects
 * each failed check into one message list. After the computation it rounds the results and builds
 * the two result texts and the warning label. The calls run in order: ValidateLandingInputs, then
 * PrepareLandingRun, then ComputeLanding, then LandingResults. LandingResults reads what the
 * earlier steps wrote into `gs`, such as RwyCondition, RwyLength and CalcWeight, and writes
 * LDoutputTextA and LDoutputTextB for the report.
 */
#include "ui/landing/landing_logic.h"

#include <cmath>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "ui/common/input_checks.h"

namespace tarvex {

namespace {

// Uses `twin` instead of `label` once the value reaches the threshold, and each twin is one
// character shorter so the number's extra digit keeps the column aligned. With a threshold of
// 10000, a value of 9999 takes `label` and 10000 takes `twin`. The line then ends with
// `lineBreaks` CR-LF pairs.
std::string Line(const char* label, const char* twin, double threshold, double value,
                 const char* unit, int lineBreaks = 1) {
  std::string s = std::string(value >= threshold ? twin : label) + FormatNumber(value) + unit;
  for (int i = 0; i < lineBreaks; ++i) s += kCrLf;
  return s;
}

// No value reaches this, so Line always takes the first label.
constexpr double kNoThreshold = 1e300;

}  // namespace

std::string ValidateLandingInputs(LandingForm& form, std::vector<std::string>* advisories) {
  std::string list;
  auto& box = form.Text1;

  // Empty boxes read "0".
  for (int i = 1; i <= 9; ++i)
    if (box[i].empty()) box[i] = "0";

  // Elevation, altimeter (given its decimal point) and pressure altitude, not below 0;
  // headings, wind and runway.
  ReadElevationAndAltimeter(box[1], box[5], list);
  // A negative pressure altitude is raised to 0 before the ISA temperature below is derived from
  // it.
  if (gs.PressAlt < 0) gs.PressAlt = 0;
  ReadHeadingsAndWind(box[2], box[7], box[8], list);
  ReadRunway(box[3], box[4], 1500, list);

  // Options.
  if (form.OptionEAI1) gs.AntiIce = gs.LDantiIce = 0;
  if (form.OptionEAI2) gs.AntiIce = gs.LDantiIce = 1;
  if (form.OptionTR1) gs.WithTR = gs.LDwithTR = 1;
  if (form.OptionTR2) gs.WithTR = gs.LDwithTR = 0;
  // The condition comes from the landing copy, LDRwyCondition, and does not come from any box read
  // here.
  gs.RwyCondition = gs.LDRwyCondition;
  // Neither option of a pair would leave an earlier case's value in force: listed instead
  // (the reversers only where their frame shows, on a contaminated runway).
  CheckOptionsChosen(form.OptionEAI1 || form.OptionEAI2, form.OptionTR1 || form.OptionTR2,
                     gs.RwyCondition, list);

  // Temperature.
  gs.TempEntry[1] = Num(box[6]);
  gs.OAT = gs.TempEntry[1];
  // ISA falls 0.00198 degrees per foot from 15, so at 5000 ft it is 15 − 9.9 = 5.1. The too-high
  // check uses the entered OAT, but a lower one is then raised to ISA − 15 and finally to −40. At
  // 0 ft an entry of −20 becomes 0.
  gs.ISATemp = 15 - 0.00198 * gs.PressAlt;
  if (gs.OAT > gs.ISATemp + 40) AddCheckEntry(list, kTemperatureTooHighEntry);
  if (gs.ISATemp - 15 > gs.OAT) gs.OAT = gs.ISATemp - 15;
  if (gs.OAT < -40) gs.OAT = -40;
  // The anti-ice check reads the box text, not the clamped OAT.
  CheckAntiIceTemperature(box[6], gs.AntiIce == 1, list);

  // Contaminant depth.
  const bool deep = gs.RwyCondition >= 2 && gs.RwyCondition <= 5;
  // The depth is read only for conditions 2 to 5; otherwise LDcontamDepth and ContamDepth keep
  // whatever they held before.
  if (deep) {
    gs.LDcontamDepth = Num(form.TextDepth1);
    gs.ContamDepth = gs.LDcontamDepth;
  }
  gs.FieldElevation = gs.FieldElevEntry;
  gs.RwySlope = gs.RwySlopeEntry[1];
  if (deep) {
    // The limit follows the unit system: 12.7 in EU and 0.5 in US. A depth of 0 is listed too, and
    // any other UnitSystem value skips the check.
    if (gs.UnitSystem == "EU") {
      if (gs.ContamDepth <= 0 || gs.ContamDepth > 12.7)
        AddCheckEntry(list, "Equivalent Water Depth Out Of Range! (Max. 12.7mm)");
    } else if (gs.UnitSystem == "US") {
      if (gs.ContamDepth <= 0 || gs.ContamDepth > 0.5)
        AddCheckEntry(list, "Equivalent Water Depth Out Of Range! (Max. 0.5 in)");
    }
  }

  // Advisories.
  if (gs.RwyCondition >= 2 && advisories) {
    // Advisories go out only for conditions of 2 and above and only when a vector was passed.
    if (gs.HeadwindKt < 0)
      advisories->emplace_back(
          "Landing With Tailwind Is Not Recommended With Contaminated Runways!");
    if (gs.RwySlope < 0)
      advisories->emplace_back(
          "Landing With Downhill Slope Is Not Recommended With Contaminated Runways!");
  }

  // Landing weight; an empty box or 0 stands for the maximum landing weight.
  if (Num(box[9]) > 0 && Num(box[9]) < gs.MinLDW) AddCheckEntry(list, kWeightEntry);
  // Weights between MLW and MTOW pass here and only raise the red weight warning in
  // LandingResults.
  if (Num(box[9]) > gs.MTOW) AddCheckEntry(list, kWeightEntry);
  gs.ProposedWeight = Num(box[9]);
  // A 0 entry, which includes an empty box already filled with "0", runs the case at the maximum
  // landing weight.
  if (gs.ProposedWeight == 0) gs.ProposedWeight = gs.MLW;
  return list;
}

void PrepareLandingRun() {
  gs.RwyLength = gs.RwyLengthEntry[1];
  gs.CalcWeight = gs.ProposedWeight;
  // The flag is reset so that LandingResults sees −1 only when this run's computation set it.
  gs.OffChartFlag = 0;
}

LandingDisplay LandingResults() {
  LandingDisplay d;
  const std::string heading = "(" + gs.TailNumber + ") " + kCrLf;
  if (gs.OffChartFlag == -1) {
    const std::string noData = "    No Data!";
    d.LabelWarning = "Off the Landing Chart!";
    d.WarningRed = true;
    d.TextOutputA = heading + kCrLf + noData;
    d.TextOutputB = kCrLf + noData;
    // The report reads these: they say "No Data!" rather than keep the previous case.
    gs.LDoutputTextA = noData;
    gs.LDoutputTextB = d.TextOutputB;
    return d;
  }

  // Warnings, the last that applies shown.
  if (gs.CalcWeight > gs.MLW && gs.CalcWeight <= gs.MTOW) {
    d.LabelWarning = "Weight > " + FormatNumber(gs.MLW) + " lb!";
    d.WarningRed = true;
  }
  gs.LandingDist = RoundHalfUp(gs.LandingDist);
  gs.FactoredLandingDist = RoundHalfUp(gs.FactoredLandingDist);
  // This is derived from the unrounded dry distance before it is rounded. For example, 2999.6 /
  // 0.6 = 4999.33 gives 4999, not 3000 / 0.6 = 5000.
  gs.DryFactoredLandingDist = gs.DryLandingDist / 0.6;
  gs.DryLandingDist = RoundHalfUp(gs.DryLandingDist);
  gs.DryFactoredLandingDist = RoundHalfUp(gs.DryFactoredLandingDist);
  // These compare the rounded distances. When both exceed the runway, the landing distance message
  // is the one left showing.
  if (gs.FactoredLandingDist > gs.RwyLength) {
    d.LabelWarning = "Lnding Field Length > Runway Length!";
    d.WarningRed = true;
  }
  if (gs.LandingDist > gs.RwyLength) {
    d.LabelWarning = "Landing Distance > Runway Length!";
    d.WarningRed = true;
  }

  // Display rounding, written back.
  for (double* v : {&gs.PressAlt, &gs.HeadwindKt, &gs.CalcWeight, &gs.LDdistLimitWeight,
                    &gs.LDfactoredLimitWeight, &gs.LDclimbLimitWeight, &gs.LDbrakeLimitWeight,
                    &gs.LandingDist, &gs.FactoredLandingDist, &gs.DryLandingDist,
                    &gs.DryFactoredLandingDist, &gs.Vref, &gs.Venr})
    *v = RoundHalfUp(*v);
  // The gradients keep one decimal place; all other results are rounded to whole numbers.
  gs.ApprClimbGradient = RoundHalfUpTenth(gs.ApprClimbGradient);
  gs.LDclimbGradient = RoundHalfUpTenth(gs.LDclimbGradient);

  // The texts.
  std::string a;
  a += Line(" Landing Weight ....... ", " Landing Weight ....... ", kNoThreshold, gs.CalcWeight,
            " (lb)", 2);
  a += std::string("Weight Limited By:") + kCrLf;
  a += Line(" By Landing Distance ....... ", " By Landing Distance ...... ", 10000,
            gs.LDdistLimitWeight, " (lb)");
  a += Line(" By Landing Climb Req......  ", " By Landing Climb Req...... ", 10000,
            gs.LDclimbLimitWeight, " (lb)");
  a += Line(" By Brake Energy(Flaps Up).  ", " By Brake Energy(Flaps Up). ", 10000,
            gs.LDbrakeLimitWeight, " (lb)", 2);
  a += Line("Landing Distance .........  ", "Landing Distance ........  ", 10000, gs.LandingDist,
            " (ft)");
  // Dry and wet conditions (0 and 1) show the 60% label, while contaminated ones show a plain
  // label.
  if (gs.RwyCondition <= 1) {
    a += Line("Factored Land. Dist. (60%)  ", "Factored Land. Dist. (60%) ", 10000,
              gs.FactoredLandingDist, " (ft)", 2);
  } else {
    a += Line("Factored Land. Dist.......  ", "Factored Land. Dist....... ", 10000,
              gs.FactoredLandingDist, " (ft)", 2);
  }
  a += Line("Appr. Climb Gradient: ", "", kNoThreshold, gs.ApprClimbGradient, " (%)");
  a += Line("Land. Climb Gradient: ", "", kNoThreshold, gs.LDclimbGradient, " (%)");

  std::string b;
  b += Line(" (Pr. Alt.=  ", "", kNoThreshold, gs.PressAlt, " ft)");
  if (gs.HeadwindKt >= 0) {
    b += Line(" (", "", kNoThreshold, gs.HeadwindKt, " kts, Headwind)");
  } else {
    // A tailwind is stored as a negative headwind and shown as a positive number.
    b += Line(" (", "", kNoThreshold, -gs.HeadwindKt, " kts, Tailwind)");
  }
  b += kCrLf;
  b += Line("Landing Speed Vref....  ", "Landing Speed Vref.... ", 100, gs.Vref, " (Kts)");
  b += Line("   1.345 Vsr - Venr .... ", "   1.345 Vsr - Venr .. ", 100, gs.Venr, " (Kts)");
  b += kCrLf;
  // The dry-runway comparison appears for every condition except dry.
  if (gs.RwyCondition >= 1) {
    b += std::string("--------------------------") + kCrLf;
    b += std::string("Dry Runway Landing") + kCrLf;
    b += Line(" Distance ............ ", " Distance ........... ", 10000, gs.DryLandingDist,
              " (ft)");
    b += Line(" Factored Distance ... ", " Factored Distance .. ", 10000, gs.DryFactoredLandingDist,
              " (ft)");
  }
  // The report copies lack the heading that only the displayed box A receives.
  gs.LDoutputTextA = a;
  gs.LDoutputTextB = b;
  d.TextOutputA = heading + kCrLf + a;
  d.TextOutputB = b;
  return d;
}

std::string LandingStartTextA() { return "LANDING, For  " + gs.TailNumber + kCrLf + kCrLf; }

std::string LandingClearedTextA() { return "LANDING - 1, For  " + gs.TailNumber + kCrLf + kCrLf; }

std::string AltimeterUnit(const std::string& altimeterText) {
  // "101.3" gives "kPa" and "29.92" gives "in-Hg"; exactly 170 counts as in-Hg.
  return LeadingNumber(altimeterText) > 170 ? "kPa" : "in-Hg";
}

}  // namespace tarvex
