// Initial second-segment climb gradient with flaps 20: a two-stage chart read at ChartOAT and
// ChartPA. Stage 1 reads the gradient at 32000 lb from eight altitude lines in temperature
// (anti-ice off or on; with anti-ice on the 0 and 2000 ft lines are one line); stage 2 carries
// it to the weight along six guide lines labelled by their gradient at 32000 lb (0 to 10 %).
// No corrections of its own; the wind and bank-angle correction and every floor or limit belong
// to the takeoff computation. Zero and negative gradients are valid results.
#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/secondseg20_tables.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

void SecondSegGradFlaps20() {
  // Anti-ice off is 0; every other code takes the anti-ice-on lines.
  const auto& lines = gs.AntiIce == 0 ? secondseg20::kOffLines : secondseg20::kOnLines;
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(lines[k - 1], gs.ChartOAT);
  LookupByChartPA();

  // The reference weight is compared exactly.
  if (gs.CalcWeight != secondseg20::kReferenceWeight) {
    for (int k = 1; k <= 6; ++k)
      gs.ChartLine[k] = EvaluateLine(secondseg20::kGuides[k - 1], gs.CalcWeight);
    LookupSecondSegByGradFlaps20();
  }

  gs.SecondSegGrad = gs.ChartResult;
}

}  // namespace tarvex
