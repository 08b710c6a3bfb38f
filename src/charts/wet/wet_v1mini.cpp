// Wet-runway minimum V1 (V1mini), one chart for both flap settings, read for a wet runway and
// for every contaminant: a two-stage chart. Stage 1 reads V1mini at 32000 lb from eight
// pressure-altitude lines in temperature; stage 2 carries it to the weight along five guide
// lines labelled by their V1mini at 32000 lb (99 to 103 kt). Flap setting, anti-ice, slope and
// wind play no part, and there are no corrections or clamps.
#include "app/shared_state.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/wet.h"
#include "charts/wet/generated/wet_v1mini_tables.h"

namespace tarvex {

void WetV1mini() {
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(wet_v1mini::kAltLines[k - 1], gs.OAT);
  LookupByPA();

  // At exactly the reference weight the altitude lookup is the answer; at any other weight,
  // however close, the guide lines carry it (they pass within 0.0005 kt of their labels
  // there, so the result does not jump).
  if (gs.CalcWeight != wet_v1mini::kReferenceWeight) {
    for (int k = 1; k <= 5; ++k)
      gs.ChartLine[k] = EvaluateLine(wet_v1mini::kGuides[k - 1], gs.CalcWeight);
    LookupV1miniByRef();
  }

  gs.V1mini = gs.ChartResult;
}

}  // namespace tarvex
