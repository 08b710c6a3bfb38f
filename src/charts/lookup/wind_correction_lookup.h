// LookupWindCorrByGrad: the lookup of the wind-correction charts of the climb gradients. It
// interpolates ChartLine(1..15), the corrected gradients of its fifteen zero-wind gradients
// (kKnots), at the gradient held in ChartResult and leaves the value in ChartResult. It serves
// the final-segment wind correction of the takeoff computation and the second-segment wind
// correction of both flap settings, so it lives with the other lookups; a header only. Its
// knots, band widths and wind factor are generated from the printed chart files.
#pragma once

#include <array>

#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/generated/wind_correction_tables.h"
#include "charts/lookup/lookups.h"

namespace tarvex {

namespace wind_correction {
inline constexpr KnotTable kTable{kKnots, kWidths};
}  // namespace wind_correction

inline void LookupWindCorrByGrad() {
  gs.ChartResult = InterpolateKnots(wind_correction::kTable, gs.ChartLine.data(), gs.ChartResult);
}

}  // namespace tarvex
