// The flaps-10 two-stage charts, each an instance of the two-stage chart
// (charts/kinds/two_stage_chart.h): its generated tables and the knots of its two lookups.
#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/secondseg10_tables.h"
#include "charts/flaps10/generated/v1_10_tables.h"
#include "charts/flaps10/generated/vmbe10_tables.h"
#include "charts/kinds/two_stage_chart.h"

namespace tarvex {

// V1: eight pressure-altitude lines of V1 at 32000 lb (anti-ice off or on), eight guide lines
// labelled by it (107.5 to 125 kt), then the slope and the wind. Nothing is rounded or limited
// here: holding V1 between V1mini, VR and Vmbe is the takeoff computation's business.
void DryV1Flaps10() {
  two_stage::Read({v1_10::kTables, knots::kPA, knots::kDryV1RefFlaps10}, gs.OAT, gs.PressAlt);
  gs.V1 = gs.ChartResult;
}

// Vmbe: eight pressure-altitude lines of Vmbe at 42000 lb (anti-ice plays no part), seven guide
// lines labelled by it (117.5 to 162.5 kt), then the slope and the wind. The lines choose their
// pieces by "T > break" from the top (a break belongs to the piece below), the factors by
// "V < break" from the bottom (a break belongs to the piece above).
void DryVmbeFlaps10() {
  two_stage::Read({vmbe10::kTables, knots::kPA, knots::kDryVmbeRef}, gs.OAT, gs.PressAlt);
  gs.Vmbe = gs.ChartResult;
}

// Initial second-segment gradient: eight altitude lines of the gradient at 32000 lb (anti-ice
// off or on) and six guide lines labelled by it (2 to 10 %, then 11 %). No corrections. The
// gradient is read at ChartOAT and ChartPA. The wind and bank-angle correction and every floor
// or limit belong to the takeoff computation; negative gradients are valid results.
void SecondSegGradFlaps10() {
  two_stage::Read({secondseg10::kTables, knots::kChartPA, knots::kSecondSegGradFlaps10},
                  gs.ChartOAT, gs.ChartPA);
  gs.SecondSegGrad = gs.ChartResult;
}

}  // namespace tarvex
