// The wind correction of the final-segment climb gradient: a headwind raises the gradient
// along the ground, a tailwind (counted twice) lowers it.
#include <cstddef>

#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "takeoff/chart_table.h"
#include "takeoff/final_seg_wind_lines.h"
#include "takeoff/takeoff_steps.h"
#include "takeoff/wind_correction_lookup.h"

namespace tarvex {

namespace {

// P(V): 1 at 125 kt, falling with speed.
constexpr Piece kWindFactor = Quartic(0.00000000173333333396417, -0.00000132133333371265,
                                      0.000397916666750455, -0.0591291666747138, 4.33125);

constexpr double kGreatestFinalSegGrad = 19;  // %

}  // namespace

double WindFactor(double speed) { return EvaluatePiece(kWindFactor, speed); }

void CorrectFinalSegGrad() { ApplyFinalSegWind(); }

void ApplyFinalSegWind() {
  TakeoffCharts().VenrChart();
  const double factor = WindFactor(gs.Venr);
  gs.ChartLine[1] = gs.HeadwindKt > 0 ? gs.HeadwindKt : 2 * gs.HeadwindKt;
  const double wind = gs.ChartLine[1] * factor;
  gs.ChartResult = gs.NetFinalSegGrad;
  if (wind != 0) {
    for (std::size_t k = 0; k < final_seg_wind::kLines.size(); ++k) {
      gs.ChartLine[k + 1] = EvaluateLine(final_seg_wind::kLines[k], wind);
    }
    LookupWindCorrByGrad();
  }
  if (gs.ChartResult > kGreatestFinalSegGrad) gs.ChartResult = kGreatestFinalSegGrad;
  gs.NetFinalSegGrad = gs.ChartResult;
}

}  // namespace tarvex
