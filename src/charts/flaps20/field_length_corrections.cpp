// Corrections of the flaps-20 dry-runway field length at one altitude line, for engine
// anti-ice, runway slope and wind. Each works in place on ChartResult, the distance the line's
// temperature lookup left there, and reads nothing but that distance, AntiIce, RwySlope and
// HeadwindKt. In order:
//   1. anti-ice on (AntiIce exactly 1): the distance becomes the anti-ice term's value;
//   2. downhill (RwySlope < 0) or uphill (RwySlope > 0): distance + RwySlope x factor;
//   3. tailwind (HeadwindKt < 0) or headwind (HeadwindKt > 0): distance + HeadwindKt x factor.
// Each factor is read at the running distance the steps before it left. A slope or wind of
// exactly 0 runs no step. Nothing is rounded or clamped.
#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/fieldlength20_tables.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace {

namespace fl = fieldlength20;

struct CorrectionTerms {
  const PiecewiseLine& antiIce;
  const PiecewiseLine& downhill;
  const PiecewiseLine& uphill;
  const PiecewiseLine& tailwind;
  const PiecewiseLine& headwind;
};

void Correct(const CorrectionTerms& terms) {
  double x = gs.ChartResult;
  if (gs.AntiIce == 1) x = EvaluateLine(terms.antiIce, x);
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

void CorrectDryTOFLFlaps20Alt0to2000() {
  Correct({fl::kAlt0to2000AntiIce, fl::kAlt0to2000Downhill, fl::kAlt0to2000Uphill,
           fl::kAlt0to2000Tailwind, fl::kAlt0to2000Headwind});
}

void CorrectDryTOFLFlaps20Alt3000to4000() {
  Correct({fl::kAlt3000to4000AntiIce, fl::kAlt3000to4000Downhill, fl::kAlt3000to4000Uphill,
           fl::kAlt3000to4000Tailwind, fl::kAlt3000to4000Headwind});
}

void CorrectDryTOFLFlaps20Alt5000() {
  Correct({fl::kAlt5000AntiIce, fl::kAlt5000Downhill, fl::kAlt5000Uphill, fl::kAlt5000Tailwind,
           fl::kAlt5000Headwind});
}

void CorrectDryTOFLFlaps20Alt6000to8000() {
  Correct({fl::kAlt6000to8000AntiIce, fl::kAlt6000to8000Downhill, fl::kAlt6000to8000Uphill,
           fl::kAlt6000to8000Tailwind, fl::kAlt6000to8000Headwind});
}

void CorrectDryTOFLFlaps20Alt10000to12000() {
  Correct({fl::kAlt10000to12000AntiIce, fl::kAlt10000to12000Downhill,
           fl::kAlt10000to12000Uphill, fl::kAlt10000to12000Tailwind,
           fl::kAlt10000to12000Headwind});
}

void CorrectDryTOFLFlaps20Alt14000() {
  Correct({fl::kAlt14000AntiIce, fl::kAlt14000Downhill, fl::kAlt14000Uphill,
           fl::kAlt14000Tailwind, fl::kAlt14000Headwind});
}

}  // namespace tarvex
