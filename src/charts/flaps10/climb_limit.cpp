// Climb-limited takeoff weight with flaps 10: eight pressure-altitude lines (0 to 14000 ft by
// 2000), each piecewise in the outside air temperature, one set with engine anti-ice off and
// one with it on, interpolated in pressure altitude and held at MTOW. The lines are the
// flight manual's, written from tools/chartgen/printed/climb10.txt into climb10_tables.h.
#include <cstddef>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/climb10_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex {

void ClimbLimitWeightFlaps10() {
  // Any anti-ice code other than 0 reads the anti-ice-on lines.
  const auto& lines = gs.AntiIce == 0 ? climb10::kAntiIceOffLines : climb10::kAntiIceOnLines;
  for (std::size_t k = 0; k < lines.size(); ++k)
    gs.ChartLine[k + 1] = EvaluateLine(lines[k], gs.OAT);
  LookupByPA();
  if (gs.ChartResult > gs.MTOW) gs.ChartResult = gs.MTOW;
  gs.TOclimbLimitWeight = gs.ChartResult;
}

}  // namespace tarvex
