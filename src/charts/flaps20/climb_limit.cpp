// Climb-limited takeoff weight with flaps 20: eight pressure-altitude lines (0 to 14000 ft by
// 2000), each piecewise in the airport temperature OAT (not ChartOAT), one set with engine
// anti-ice off and one with it on, interpolated in pressure altitude and held at MTOW. The
// anti-ice-off set and the anti-ice-on 0, 2000 and 14000 ft lines are the flight manual's
// fits (generated/climb20_printed_tables.h, from tools/chartgen/printed/climb20.txt); the
// anti-ice-on lines of 4000 to 12000 ft are fitted (generated/climb20_tables.h).
#include "charts/flaps20/climb_limit.h"

#include <array>
#include <cstddef>
#include <span>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/climb20_printed_tables.h"
#include "charts/flaps20/generated/climb20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex {

namespace {

// The lines in ChartLine order: 0, 2000, 4000 ... 14000 ft.
constexpr std::array<PiecewiseLine, 8> kAntiIceOnLines{climb20::kOn0,       // 0 ft
                                                       climb20::kOn0,       // 2000 ft
                                                       climb20::kOn4000,    // 4000 ft (fitted)
                                                       climb20::kOn6000,    // 6000 ft (fitted)
                                                       climb20::kOn8000,    // 8000 ft (fitted)
                                                       climb20::kOn10000,   // 10000 ft (fitted)
                                                       climb20::kOn12000,   // 12000 ft (fitted)
                                                       climb20::kOn14000};  // 14000 ft

}  // namespace

// The anti-ice-off and anti-ice-on line tables, for the tests.
std::span<const PiecewiseLine> ClimbLimitLinesFlaps20(bool antiIceOn) {
  return antiIceOn ? std::span<const PiecewiseLine>(kAntiIceOnLines)
                   : std::span<const PiecewiseLine>(climb20::kAntiIceOffLines);
}

void ClimbLimitWeightFlaps20() {
  // Any anti-ice code other than 0 reads the anti-ice-on lines.
  const auto& lines = gs.AntiIce == 0 ? climb20::kAntiIceOffLines : kAntiIceOnLines;
  for (std::size_t k = 0; k < lines.size(); ++k)
    gs.ChartLine[k + 1] = EvaluateLine(lines[k], gs.OAT);
  LookupByPA();
  if (gs.ChartResult > gs.MTOW) gs.ChartResult = gs.MTOW;
  gs.TOclimbLimitWeight = gs.ChartResult;
}

}  // namespace tarvex
