// The line tables of the flaps-20 climb-limited weight chart (ClimbLimitWeightFlaps20), for
// tests that check them line by line.
#pragma once

#include <span>

#include "charts/lookup/fitted_line.h"

namespace tarvex {

// The eight pressure-altitude lines (0 to 14000 ft by 2000) of one anti-ice set.
std::span<const PiecewiseLine> ClimbLimitLinesFlaps20(bool antiIceOn);

}  // namespace tarvex
