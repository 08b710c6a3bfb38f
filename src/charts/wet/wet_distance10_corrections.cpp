// Corrections of the flaps-10 wet-runway takeoff distance at one altitude line, for engine
// anti-ice, runway slope and wind. Each works in place on ChartResult, the distance the line's
// temperature lookup left there, and reads nothing but that distance, AntiIce, RwySlope and
// HeadwindKt. In order:
//   1. anti-ice on (AntiIce exactly 1; from 4000 ft up): the distance becomes the anti-ice
//      term's value;
//   2. downhill (RwySlope < 0) or uphill (RwySlope > 0): distance + RwySlope x factor;
//   3. tailwind (HeadwindKt < 0) or headwind (HeadwindKt > 0): distance + HeadwindKt x factor.
// Each term is read at the running distance the terms before it left. A slope or wind of
// exactly 0 runs no term. Nothing is rounded or clamped.
#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetdist10_tables.h"
#include "charts/wet/wet.h"

namespace tarvex {

namespace {

namespace wd = wetdist10;

struct CorrectionTerms {
  const PiecewiseLine* antiIce;  // null at 0 and 2000 ft: anti-ice changes nothing there
  const PiecewiseLine& downhill;
  const PiecewiseLine& uphill;
  const PiecewiseLine& tailwind;
  const PiecewiseLine& headwind;
};

void Correct(const CorrectionTerms& terms) {
  double d = gs.ChartResult;
  if (terms.antiIce != nullptr && gs.AntiIce == 1) d = EvaluateLine(*terms.antiIce, d);
  if (gs.RwySlope < 0) {
    d = d + gs.RwySlope * EvaluateLine(terms.downhill, d);
  } else if (gs.RwySlope > 0) {
    d = d + gs.RwySlope * EvaluateLine(terms.uphill, d);
  }
  if (gs.HeadwindKt < 0) {
    d = d + gs.HeadwindKt * EvaluateLine(terms.tailwind, d);
  } else if (gs.HeadwindKt > 0) {
    d = d + gs.HeadwindKt * EvaluateLine(terms.headwind, d);
  }
  gs.ChartResult = d;
}

}  // namespace

void CorrectWetTOFLFlaps10Alt0() {
  Correct({nullptr, wd::kAlt0Downhill, wd::kAlt0Uphill, wd::kAlt0Tailwind, wd::kAlt0Headwind});
}

void CorrectWetTOFLFlaps10Alt2000() {
  Correct({nullptr, wd::kAlt2000Downhill, wd::kAlt2000Uphill, wd::kAlt2000Tailwind,
           wd::kAlt2000Headwind});
}

void CorrectWetTOFLFlaps10Alt4000() {
  Correct({&wd::kAlt4000AntiIce, wd::kAlt4000Downhill, wd::kAlt4000Uphill, wd::kAlt4000Tailwind,
           wd::kAlt4000Headwind});
}

void CorrectWetTOFLFlaps10Alt6000() {
  Correct({&wd::kAlt6000AntiIce, wd::kAlt6000Downhill, wd::kAlt6000Uphill, wd::kAlt6000Tailwind,
           wd::kAlt6000Headwind});
}

void CorrectWetTOFLFlaps10Alt8000() {
  Correct({&wd::kAlt8000AntiIce, wd::kAlt8000Downhill, wd::kAlt8000Uphill, wd::kAlt8000Tailwind,
           wd::kAlt8000Headwind});
}

void CorrectWetTOFLFlaps10Alt10000() {
  Correct({&wd::kAlt10000AntiIce, wd::kAlt10000Downhill, wd::kAlt10000Uphill, wd::kAlt10000Tailwind,
           wd::kAlt10000Headwind});
}

void CorrectWetTOFLFlaps10Alt12000() {
  Correct({&wd::kAlt12000AntiIce, wd::kAlt12000Downhill, wd::kAlt12000Uphill, wd::kAlt12000Tailwind,
           wd::kAlt12000Headwind});
}

void CorrectWetTOFLFlaps10Alt14000() {
  Correct({&wd::kAlt14000AntiIce, wd::kAlt14000Downhill, wd::kAlt14000Uphill, wd::kAlt14000Tailwind,
           wd::kAlt14000Headwind});
}

}  // namespace tarvex
