// Contaminated runways: the wet runway length equivalent to a contaminated runway (read from its
// chart, EquivWetLengthChart), and which limit weight of the deep contaminants applies.
#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {

namespace {

// The equivalent wet length of `length` under the current runway condition and reversers (the
// length itself on a dry or wet runway).
void EquivWetLength(double length) {
  gs.ChartResult = length;
  Charts().EquivWetLengthChart();
  gs.EquivWetRwyLength = gs.ChartResult;
}

}  // namespace

void ComputeEquivWetRwyLength() { EquivWetLength(gs.RwyLength); }

void ComputeEquivWetTrialLength() { EquivWetLength(gs.TrialRwyLength); }

void ComputeContamLimitWeight() {
  gs.TOcontamLimitWeight = gs.TOclimbLimitWeight;
  if (gs.RwyCondition == 7) Charts().ComputeDeepDrySnowLimit();
  if (gs.RwyCondition == 3 || gs.RwyCondition == 5) Charts().ComputeDeepSlushLimit();
}

}  // namespace tarvex
