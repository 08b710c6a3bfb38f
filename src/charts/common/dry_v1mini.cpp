// Dry-runway minimum V1 (V1mini), one chart for both flap settings: a two-stage chart
// (charts/kinds/two_stage_chart.h). Stage 1 reads V1mini at 32000 lb from eight
// pressure-altitude lines in temperature; stage 2 carries it to the weight along five guide lines
// labelled by their V1mini at 32000 lb (99 to 103 kt). Flap setting, anti-ice, slope and wind
// play no part, and there are no corrections. At any weight but exactly the reference weight the
// guide lines carry it (they pass only near their labels there). Raising V1 to V1mini, and
// judging VR against it, is the takeoff computation's business.
#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/dry_v1mini_tables.h"
#include "charts/kinds/two_stage_chart.h"

namespace tarvex {

void DryV1mini() {
  two_stage::Read({v1mini::kTables, knots::kPA, knots::kV1miniRef}, gs.OAT, gs.PressAlt);
  gs.V1mini = gs.ChartResult;
}

}  // namespace tarvex
