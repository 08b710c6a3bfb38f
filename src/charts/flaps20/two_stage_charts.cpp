// The flaps-20 two-stage charts, each an instance of the two-stage chart
// (charts/kinds/two_stage_chart.h): its generated tables and the knots of its two lookups.
#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/secondseg20_tables.h"
#include "charts/flaps20/generated/v1_20_tables.h"
#include "charts/flaps20/generated/vmbe20_tables.h"
#include "charts/kinds/two_stage_chart.h"

namespace tarvex {

// V1: eight pressure-altitude lines of V1 at 32000 lb (anti-ice off or on; with anti-ice on the
// 0 to 6000 ft lines are one line), eleven guide lines labelled by it (100 to 125 kt), then the
// slope and the wind. Nothing is rounded or limited here: holding V1 between V1mini, VR and Vmbe
// is the takeoff computation's business.
void DryV1Flaps20() {
  two_stage::Read({v1_20::kTables, knots::kPA, knots::kDryV1RefFlaps20}, gs.OAT, gs.PressAlt);
  gs.V1 = gs.ChartResult;
}

// Vmbe: eight pressure-altitude lines of Vmbe at 42000 lb (anti-ice plays no part), seven guide
// lines labelled by it (117.5 to 162.5 kt), then the slope and the wind. The lines choose their
// pieces by "x > break" from the top (a break belongs to the piece below), the factors by
// "V < break" from the bottom (a break belongs to the piece above). Lowering V1 to Vmbe is the
// takeoff computation's business.
void DryVmbeFlaps20() {
  two_stage::Read({vmbe20::kTables, knots::kPA, knots::kDryVmbeRef}, gs.OAT, gs.PressAlt);
  gs.Vmbe = gs.ChartResult;
}

// Initial second-segment gradient: eight altitude lines of the gradient at 32000 lb (anti-ice
// off or on; with anti-ice on the 0 and 2000 ft lines are one line) and six guide lines labelled
// by it (0 to 10 %). No corrections. The gradient is read at ChartOAT and ChartPA. The wind and
// bank-angle correction and every floor or limit belong to the takeoff computation; zero and
// negative gradients are valid results.
void SecondSegGradFlaps20() {
  two_stage::Read({secondseg20::kTables, knots::kChartPA, knots::kSecondSegGradFlaps20},
                  gs.ChartOAT, gs.ChartPA);
  gs.SecondSegGrad = gs.ChartResult;
}

}  // namespace tarvex
