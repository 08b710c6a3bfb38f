// Dry-runway maximum brake-energy speed Vmbe with flaps 20: a two-stage chart. Stage 1 reads
// Vmbe at 42000 lb from eight pressure-altitude lines in temperature; stage 2 carries it to the
// weight along seven guide lines labelled by their Vmbe at 42000 lb (117.5 to 162.5 kt); then
// the slope and the wind correct it, each factor read at the running value. Engine anti-ice
// plays no part. The lines choose their pieces by "x > break" from the top (a break belongs to
// the piece below), the factors by "V < break" from the bottom (a break belongs to the piece
// above). Lowering V1 to Vmbe is the takeoff computation's business.
#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/vmbe20_tables.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

void DryVmbeFlaps20() {
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(vmbe20::kLines[k - 1], gs.OAT);
  LookupByPA();

  // The reference weight is compared exactly, with no tolerance.
  if (gs.CalcWeight != vmbe20::kReferenceWeight) {
    for (int k = 1; k <= 7; ++k)
      gs.ChartLine[k] = EvaluateLine(vmbe20::kGuides[k - 1], gs.CalcWeight);
    LookupDryVmbeByRef();
  }

  // Slope, then wind, each factor read at the value before its step.
  if (gs.RwySlope < 0)
    gs.ChartResult = gs.ChartResult + gs.RwySlope * EvaluateLine(vmbe20::kDownhill, gs.ChartResult);
  if (gs.RwySlope > 0)
    gs.ChartResult = gs.ChartResult + gs.RwySlope * EvaluateLine(vmbe20::kUphill, gs.ChartResult);
  if (gs.HeadwindKt < 0)
    gs.ChartResult =
        gs.ChartResult + gs.HeadwindKt * EvaluateLine(vmbe20::kTailwind, gs.ChartResult);
  if (gs.HeadwindKt > 0)
    gs.ChartResult =
        gs.ChartResult + gs.HeadwindKt * EvaluateLine(vmbe20::kHeadwind, gs.ChartResult);

  gs.Vmbe = gs.ChartResult;
}

}  // namespace tarvex
