// The wind correction of the final-segment climb gradient, both flap settings: a headwind raises
// the gradient along the ground, a tailwind (counted twice) lowers it. The wind term is the wind
// times the factor P(Venr); fifteen lines give the corrected gradient of each zero-wind
// gradient over that term, interpolated at the gradient to be corrected.
#include <cstddef>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/windcorr_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/wind_correction_lookup.h"

namespace tarvex {

namespace {

constexpr double kGreatestFinalSegGrad = 19;  // %

}  // namespace

double WindFactor(double speed) { return EvaluatePiece(wind_correction::kWindFactor, speed); }

void ApplyFinalSegWind() {
  VenrChart();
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
