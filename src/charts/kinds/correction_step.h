// The correction step of the corrected charts (the dry field length and the wet distance at
// each altitude line, dry and wet V1 and Vmbe, the brake-energy landing weight): engine
// anti-ice, runway slope and wind, in place on the value the chart's lookup left in
// ChartResult, reading nothing but that value, AntiIce, RwySlope and HeadwindKt. In order:
//   1. anti-ice on (AntiIce exactly 1), where the chart has an anti-ice term: the value becomes
//      the anti-ice term's value at it;
//   2. downhill (RwySlope < 0) or uphill (RwySlope > 0): value + RwySlope x factor;
//   3. tailwind (HeadwindKt < 0) or headwind (HeadwindKt > 0): value + HeadwindKt x factor.
// Each term is read at the running value the steps before it left. A slope or wind of exactly 0
// runs no step. Nothing is rounded or clamped.
#pragma once

#include "charts/lookup/fitted_line.h"

namespace tarvex {

// One chart's (or one altitude line's) correction terms. The generators write them beside the
// lines they correct.
struct CorrectionTerms {
  const PiecewiseLine* antiIce;   // the value with anti-ice on; null: anti-ice changes nothing
  const PiecewiseLine& downhill;  // factors over the running value
  const PiecewiseLine& uphill;
  const PiecewiseLine& tailwind;
  const PiecewiseLine& headwind;
};

// Corrects ChartResult in place.
void ApplyCorrections(const CorrectionTerms& terms);

}  // namespace tarvex
