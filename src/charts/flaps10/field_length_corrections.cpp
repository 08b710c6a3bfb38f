// Corrections of the flaps-10 dry-runway field length at one altitude line, for engine
// anti-ice, runway slope and wind. Each works in place on ChartResult, the distance the line's
// temperature lookup left there, and reads nothing but that distance, AntiIce, RwySlope and
// HeadwindKt. In order:
//   1. anti-ice on (AntiIce exactly 1): the distance becomes the anti-ice term's value;
//   2. downhill (RwySlope < 0) or uphill (RwySlope > 0): distance + RwySlope x factor;
//   3. tailwind (HeadwindKt < 0) or headwind (HeadwindKt > 0): distance + HeadwindKt x factor.
// Each factor is read at the running distance the steps before it left. A slope or wind of
// exactly 0 runs no step. Nothing is rounded or clamped.
//
// The 0-2000 ft member has no anti-ice term; its slope and wind terms are the 3000-ft ones.
#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/fieldlength10_tables.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace {

namespace fl = fieldlength10;

struct CorrectionTerms {
  const PiecewiseLine* antiIce;  // null: anti-ice changes nothing on these lines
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

void CorrectDryTOFLFlaps10Alt0to2000() {
  Correct({nullptr, fl::kAlt0to2000Downhill, fl::kAlt0to2000Uphill, fl::kAlt0to2000Tailwind,
           fl::kAlt0to2000Headwind});
}

void CorrectDryTOFLFlaps10Alt3000() {
  Correct({&fl::kAlt3000AntiIce, fl::kAlt3000Downhill, fl::kAlt3000Uphill,
           fl::kAlt3000Tailwind, fl::kAlt3000Headwind});
}

void CorrectDryTOFLFlaps10Alt4000() {
  Correct({&fl::kAlt4000AntiIce, fl::kAlt4000Downhill, fl::kAlt4000Uphill,
           fl::kAlt4000Tailwind, fl::kAlt4000Headwind});
}

void CorrectDryTOFLFlaps10Alt5000() {
  Correct({&fl::kAlt5000AntiIce, fl::kAlt5000Downhill, fl::kAlt5000Uphill,
           fl::kAlt5000Tailwind, fl::kAlt5000Headwind});
}

void CorrectDryTOFLFlaps10Alt6000() {
  Correct({&fl::kAlt6000AntiIce, fl::kAlt6000Downhill, fl::kAlt6000Uphill,
           fl::kAlt6000Tailwind, fl::kAlt6000Headwind});
}

void CorrectDryTOFLFlaps10Alt8000() {
  Correct({&fl::kAlt8000AntiIce, fl::kAlt8000Downhill, fl::kAlt8000Uphill,
           fl::kAlt8000Tailwind, fl::kAlt8000Headwind});
}

void CorrectDryTOFLFlaps10Alt10000to12000() {
  Correct({&fl::kAlt10000to12000AntiIce, fl::kAlt10000to12000Downhill,
           fl::kAlt10000to12000Uphill, fl::kAlt10000to12000Tailwind,
           fl::kAlt10000to12000Headwind});
}

void CorrectDryTOFLFlaps10Alt14000() {
  Correct({&fl::kAlt14000AntiIce, fl::kAlt14000Downhill, fl::kAlt14000Uphill,
           fl::kAlt14000Tailwind, fl::kAlt14000Headwind});
}

}  // namespace tarvex
