// LookupWindCorrByGrad: the lookup of the wind-correction charts of the climb gradients. It
// interpolates ChartLine(1..15), the corrected gradients of the fifteen zero-wind gradients
// below, at the gradient held in ChartResult and leaves the value in ChartResult. It serves
// the final-segment wind correction of the takeoff computation and the second-segment wind
// correction of both flap settings, so it lives with the other lookups; a header only.
#pragma once

#include <array>

#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex {

namespace wind_correction {
// Zero-wind gradients (%) of the fifteen lines, line k at knot k.
inline constexpr std::array<double, 15> kKnots{0.9785, 1.9657, 2.9618, 3.9403, 4.9363,
                                               5.9236, 6.9197, 7.907,  8.9119, 9.8991,
                                               10.904, 11.9089, 12.9226, 13.9363, 14.9589};
// Band widths as the chart holds them (index k-1 for band k; index 0 unused).
inline constexpr std::array<double, 15> kWidths{0,      0.9872, 0.9961, 0.9785, 0.996,
                                                0.9873, 0.9961, 0.9873, 1.0049, 0.9872,
                                                1.0049, 1.0049, 1.0137, 1.0137, 1.0226};
inline constexpr KnotTable kTable{kKnots, kWidths};
// P(V), the wind factor of both corrections (X = P x wind): 1 at 125 kt, about 1.25 at
// 100 kt and 0.89 at 140 kt.
inline constexpr Piece kWindFactor = Quartic(1.73333333396417e-09, -1.32133333371265e-06,
                                             0.000397916666750455, -0.0591291666747138, 4.33125);
}  // namespace wind_correction

inline void LookupWindCorrByGrad() {
  gs.ChartResult = InterpolateKnots(wind_correction::kTable, gs.ChartLine.data(), gs.ChartResult);
}

}  // namespace tarvex
