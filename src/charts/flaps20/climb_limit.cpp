// Climb-limited takeoff weight with flaps 20, a limit-weight chart
// (charts/kinds/limit_weight_chart.h) held at MTOW, read in the airport temperature OAT (not
// ChartOAT). The anti-ice-off set and the anti-ice-on 0, 2000 and 14000 ft lines are the flight
// manual's fits (generated/climb20_printed_tables.h, from tools/chartgen/printed/climb20.txt);
// the anti-ice-on lines of 4000 to 12000 ft are fitted (generated/climb20_tables.h, which holds
// the chart's tables).
#include "charts/flaps20/climb_limit.h"

#include <span>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/climb20_tables.h"
#include "charts/kinds/limit_weight_chart.h"

namespace tarvex {

// The anti-ice-off and anti-ice-on line tables, for the tests.
std::span<const PiecewiseLine> ClimbLimitLinesFlaps20(bool antiIceOn) {
  return antiIceOn ? climb20::kTables.antiIceOn : climb20::kTables.antiIceOff;
}

void ClimbLimitWeightFlaps20() {
  limit_weight::Read(climb20::kTables, gs.MTOW);
  gs.TOclimbLimitWeight = gs.ChartResult;
}

}  // namespace tarvex
