// Climb-limited takeoff weight with flaps 10, a limit-weight chart
// (charts/kinds/limit_weight_chart.h) held at MTOW: its lines are the flight manual's, written
// from tools/chartgen/printed/climb10.txt into climb10_tables.h.
#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/climb10_tables.h"
#include "charts/kinds/limit_weight_chart.h"

namespace tarvex {

void ClimbLimitWeightFlaps10() {
  limit_weight::Read(climb10::kTables, gs.MTOW);
  gs.TOclimbLimitWeight = gs.ChartResult;
}

}  // namespace tarvex
