// Corrections of the flaps-20 wet-runway takeoff distance at one altitude line, for engine
// anti-ice, runway slope and wind. Each works in place on ChartResult, the distance the line's
// temperature lookup left there, and reads nothing but that distance, AntiIce, RwySlope and
// HeadwindKt. In order:
//   1. anti-ice on (AntiIce exactly 1; not at 0 and 2000 ft): the distance becomes the
//      anti-ice term's value;
//   2. downhill (RwySlope < 0) or uphill (RwySlope > 0): distance + RwySlope x factor;
//   3. tailwind (HeadwindKt < 0) or headwind (HeadwindKt > 0): distance + HeadwindKt x factor.
// Each factor is read at the running distance the steps before it left. A slope or wind of
// exactly 0 runs no step. Nothing is rounded or clamped.
#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetdist20_tables.h"
#include "charts/wet/wet.h"

namespace tarvex {

namespace {

namespace wd = wetdist20;

struct CorrectionTerms {
  const PiecewiseLine* antiIce;  // null: anti-ice changes nothing on this line
  const PiecewiseLine& downhill;
  const PiecewiseLine& uphill;
  const PiecewiseLine& tailwind;
  const PiecewiseLine& headwind;
};

void Correct(const CorrectionTerms& terms) {
  double x = gs.ChartResult;
  if (terms.antiIce != nullptr && gs.AntiIce == 1) x = EvaluateLine(*terms.antiIce, x);
  if (gs.RwySlope < 0) {
    x = x + gs.RwySlope * EvaluateLine(terms.downhill, x);
  } else if (gs.RwySlope > 0) {
    x = x + gs.RwySlope * EvaluateLine(terms.uphill, x);
  }
  if (gs.HeadwindKt < 0) {
    x = x + gs.HeadwindKt * EvaluateLine(terms.tailwind, x);
  } else if (gs.HeadwindKt > 0) {
    x = x + gs.HeadwindKt * EvaluateLine(terms.headwind, x);
  }
  gs.ChartResult = x;
}

}  // namespace

void CorrectWetTOFLFlaps20Alt0() {
  Correct({nullptr, wd::kAlt0Downhill, wd::kAlt0Uphill, wd::kAlt0Tailwind, wd::kAlt0Headwind});
}

void CorrectWetTOFLFlaps20Alt2000() {
  Correct({nullptr, wd::kAlt2000Downhill, wd::kAlt2000Uphill, wd::kAlt2000Tailwind,
           wd::kAlt2000Headwind});
}

void CorrectWetTOFLFlaps20Alt4000() {
  Correct({&wd::kAlt4000AntiIce, wd::kAlt4000Downhill, wd::kAlt4000Uphill, wd::kAlt4000Tailwind,
           wd::kAlt4000Headwind});
}

void CorrectWetTOFLFlaps20Alt6000() {
  Correct({&wd::kAlt6000AntiIce, wd::kAlt6000Downhill, wd::kAlt6000Uphill, wd::kAlt6000Tailwind,
           wd::kAlt6000Headwind});
}

void CorrectWetTOFLFlaps20Alt8000() {
  Correct({&wd::kAlt8000AntiIce, wd::kAlt8000Downhill, wd::kAlt8000Uphill, wd::kAlt8000Tailwind,
           wd::kAlt8000Headwind});
}

void CorrectWetTOFLFlaps20Alt10000() {
  Correct({&wd::kAlt10000AntiIce, wd::kAlt10000Downhill, wd::kAlt10000Uphill, wd::kAlt10000Tailwind,
           wd::kAlt10000Headwind});
}

void CorrectWetTOFLFlaps20Alt12000() {
  Correct({&wd::kAlt12000AntiIce, wd::kAlt12000Downhill, wd::kAlt12000Uphill, wd::kAlt12000Tailwind,
           wd::kAlt12000Headwind});
}

void CorrectWetTOFLFlaps20Alt14000() {
  Correct({&wd::kAlt14000AntiIce, wd::kAlt14000Downhill, wd::kAlt14000Uphill, wd::kAlt14000Tailwind,
           wd::kAlt14000Headwind});
}

}  // namespace tarvex
