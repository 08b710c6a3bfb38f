/*
 * Matches altitude lines by exact equality, so only altitudes on the spacing grid find a line. The
 * boundary weight picks the light or heavy set before ChartLine is filled, and ReadAtPressAlt
 * blends the two corrected lines around PressAlt linearly.
 */
#include "charts/kinds/distance_chart.h"

#include <cmath>
#include <cstddef>

#include "app/shared_state.h"

namespace tarvex::distance_chart {

void ReadAltitudeLine(const Chart& chart, double altitude) {
  gs.ChartResult = 0;
  const AltitudeLine* line = nullptr;
  for (const AltitudeLine& candidate : chart.lines) {
    if (altitude == candidate.altitude) {
      line = &candidate;
      break;
    }
  }
  if (line == nullptr) return;  // not a tabulated altitude line: 0, nothing else touched

  std::span<const PiecewiseLine> set = line->light;
  if (line->boundary != nullptr) {
    const double boundaryWeight = EvaluateLine(*line->boundary, gs.OAT);
    if (chart.boundaryKept != nullptr) *chart.boundaryKept = boundaryWeight;
    // A weight equal to the boundary weight takes the heavy set.
    if (!(gs.CalcWeight < boundaryWeight)) set = line->heavy;
  }
  for (std::size_t k = 0; k < set.size(); ++k)
    gs.ChartLine[k + 1] = EvaluateLine(set[k], gs.CalcWeight);
  line->lookup();
  ApplyCorrections(line->corrections);
}

void ReadAtPressAlt(const Chart& chart) {
  const AltitudeSpacing& s = chart.spacing;
  const double step = gs.PressAlt < s.fineBelow ? s.fineStep : s.coarseStep;
  const double lo = std::floor(gs.PressAlt / step) * step;
  ReadAltitudeLine(chart, lo);
  const double yLo = gs.ChartResult;
  const double hi = lo + step;
  ReadAltitudeLine(chart, hi);
  const double yHi = gs.ChartResult;
  // Example with fineStep 1000: PressAlt 3400 reads the 3000 and 4000 ft lines, and f = (3400 -
  // 4000 + 1000) / 1000 = 0.4, so the result is yLo + 0.4 (yHi - yLo).
  const double f = ((gs.PressAlt - hi) + step) / step;
  gs.ChartResult = yLo + f * (yHi - yLo);
}

}  // namespace tarvex::distance_chart
