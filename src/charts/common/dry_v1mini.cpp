// Dry-runway minimum V1 (V1mini), one chart for both flap settings: a two-stage chart. Stage 1
// reads V1mini at 32000 lb from eight pressure-altitude lines in temperature; stage 2 carries it
// to the weight along five guide lines labelled by their V1mini at 32000 lb (99 to 103 kt).
// Flap setting, anti-ice, slope and wind play no part, and there are no corrections. Raising V1
// to V1mini, and judging VR against it, is the takeoff computation's business.
#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/dry_v1mini_tables.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

void DryV1mini() {
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(v1mini::kAltLines[k - 1], gs.OAT);
  LookupByPA();

  // At exactly the reference weight the altitude lookup is the answer; at any other weight,
  // however close, the guide lines carry it (they pass only near their labels there).
  if (gs.CalcWeight != v1mini::kReferenceWeight) {
    for (int k = 1; k <= 5; ++k)
      gs.ChartLine[k] = EvaluateLine(v1mini::kGuides[k - 1], gs.CalcWeight);
    LookupV1miniByRef();
  }

  gs.V1mini = gs.ChartResult;
}

}  // namespace tarvex
