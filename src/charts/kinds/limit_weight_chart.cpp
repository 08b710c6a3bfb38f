/*
 * Chooses the anti-ice-off lines only when AntiIce is exactly 0, evaluates the eight lines at OAT
 * into ChartLine(1..8) and lets LookupByPA interpolate them. It then lowers ChartResult to the
 * limit.
 */
#include "charts/kinds/limit_weight_chart.h"

#include <cstddef>

#include "app/shared_state.h"
#include "charts/lookup/lookups.h"

namespace tarvex::limit_weight {

void ReadLines(AltitudeLines lines) {
  for (std::size_t k = 0; k < lines.size(); ++k)
    gs.ChartLine[k + 1] = EvaluateLine(lines[k], gs.OAT);
  LookupByPA();
}

void Read(const Tables& tables, double limit) {
  ReadLines(gs.AntiIce == 0 ? tables.antiIceOff : tables.antiIceOn);
  if (gs.ChartResult > limit) gs.ChartResult = limit;
}

}  // namespace tarvex::limit_weight
