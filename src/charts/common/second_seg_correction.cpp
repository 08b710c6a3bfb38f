// The wind and turn bank-angle correction of the initial second-segment climb gradient, both
// flap settings. A headwind steepens the gradient over the ground and a tailwind (counted twice)
// flattens it: the wind term X = P(V2) x wind reads fifteen lines of the corrected gradient, one
// for each still-air gradient, interpolated at the uncorrected gradient by the climb gradients'
// wind-correction lookup. A turn then costs a fixed decrement by bank angle and flap setting.
// The result is neither floored nor capped here; the takeoff computation floors it afterwards.
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/secondsegwind_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/wind_correction_lookup.h"

namespace tarvex {

void CorrectSecondSegGrad() {
  const double factor = EvaluatePiece(wind_correction::kWindFactor, gs.V2);
  const double wind = gs.HeadwindKt > 0 ? gs.HeadwindKt : 2 * gs.HeadwindKt;
  const double x = factor * wind;

  gs.ChartResult = gs.SecondSegGrad;
  if (x != 0) {
    for (std::size_t k = 0; k < second_seg_wind::kLines.size(); ++k)
      gs.ChartLine[k + 1] = EvaluateLine(second_seg_wind::kLines[k], x);
    LookupWindCorrByGrad();
  }

  // Gradient lost in a turn, by bank angle and flap setting; any other bank angle (level
  // flight) costs nothing.
  for (std::size_t i = 0; i < second_seg_wind::kBankAngles.size(); ++i) {
    if (gs.TurnBankAngle == second_seg_wind::kBankAngles[i]) {
      const double lost = gs.FlapsSel == 1 ? second_seg_wind::kBankDecrementFlaps10[i]
                                           : second_seg_wind::kBankDecrementFlaps20[i];
      gs.ChartResult = gs.ChartResult - lost;
    }
  }

  gs.SecondSegGrad = gs.ChartResult;
}

}  // namespace tarvex
