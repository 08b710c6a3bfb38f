/*
 * Works on a local copy of ChartResult and stores it once at the end. Example: 40000 lb with
 * RwySlope -1 and a downhill factor of 600 leaves 39400, and the wind factor is then read at
 * 39400.
 */
#include "charts/kinds/correction_step.h"

#include "app/shared_state.h"

namespace tarvex {

void ApplyCorrections(const CorrectionTerms& terms) {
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

}  // namespace tarvex
