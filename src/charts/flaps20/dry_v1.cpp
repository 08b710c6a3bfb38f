// Dry-runway V1 with flaps 20: a two-stage chart. Stage 1 reads V1 at 32000 lb from eight
// pressure-altitude lines in temperature (anti-ice off or on; with anti-ice on the 0 to 6000 ft
// lines are one line); stage 2 carries it to the weight along eleven guide lines labelled by
// their V1 at 32000 lb (100 to 125 kt); then the slope and the wind correct it, each factor
// read at the running value. Nothing is rounded or limited here: holding V1 between V1mini, VR
// and Vmbe is the takeoff computation's business.
#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/v1_20_tables.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

void DryV1Flaps20() {
  // Anti-ice off is 0; every other code takes the anti-ice-on lines.
  const auto& lines = gs.AntiIce == 0 ? v1_20::kOffLines : v1_20::kOnLines;
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(lines[k - 1], gs.OAT);
  LookupByPA();

  // The reference weight is compared exactly, with no tolerance.
  if (gs.CalcWeight != v1_20::kReferenceWeight) {
    for (int k = 1; k <= 11; ++k)
      gs.ChartLine[k] = EvaluateLine(v1_20::kGuides[k - 1], gs.CalcWeight);
    LookupDryV1ByRefFlaps20();
  }

  // Slope, then wind, each factor read at the value before its step.
  if (gs.RwySlope < 0)
    gs.ChartResult = gs.ChartResult + gs.RwySlope * EvaluateLine(v1_20::kDownhill, gs.ChartResult);
  if (gs.RwySlope > 0)
    gs.ChartResult = gs.ChartResult + gs.RwySlope * EvaluateLine(v1_20::kUphill, gs.ChartResult);
  if (gs.HeadwindKt < 0)
    gs.ChartResult =
        gs.ChartResult + gs.HeadwindKt * EvaluateLine(v1_20::kTailwind, gs.ChartResult);
  if (gs.HeadwindKt > 0)
    gs.ChartResult =
        gs.ChartResult + gs.HeadwindKt * EvaluateLine(v1_20::kHeadwind, gs.ChartResult);

  gs.V1 = gs.ChartResult;
}

}  // namespace tarvex
