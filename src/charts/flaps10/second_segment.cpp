// Initial second-segment climb gradient with flaps 10: a two-stage chart read at ChartOAT and
// ChartPA. Stage 1 reads the gradient at 32000 lb from eight altitude lines in temperature
// (anti-ice off or on); stage 2 carries it to the weight along six guide lines labelled by
// their gradient at 32000 lb. No corrections of its own; the wind and bank-angle correction and
// every floor or limit belong to the takeoff computation. Negative gradients are valid results.
#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/secondseg10_tables.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

void SecondSegGradFlaps10() {
  // Anti-ice off is 0; every other code takes the anti-ice-on lines.
  const auto& lines = gs.AntiIce == 0 ? secondseg10::kOffLines : secondseg10::kOnLines;
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(lines[k - 1], gs.ChartOAT);
  LookupByChartPA();

  // The reference weight is compared exactly.
  if (gs.CalcWeight != secondseg10::kReferenceWeight) {
    for (int k = 1; k <= 6; ++k)
      gs.ChartLine[k] = EvaluateLine(secondseg10::kGuides[k - 1], gs.CalcWeight);
    LookupSecondSegByGradFlaps10();
  }

  gs.SecondSegGrad = gs.ChartResult;
}

}  // namespace tarvex
