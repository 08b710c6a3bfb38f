// Wet-runway takeoff distance at the pressure altitude of the computation, for flaps 20 and
// flaps 10: the one-altitude chart of the flap setting read at the two altitude lines, 2000 ft
// apart, around PressAlt and interpolated linearly between them. Each line is corrected for
// anti-ice, slope and wind before the interpolation.
//
// Also the temperature lookup that both flap settings' charts read at their 10000-ft line.
#include <array>
#include <cmath>

#include "app/shared_state.h"
#include "charts/lookup/lookups.h"
#include "charts/wet/wet.h"

namespace tarvex {

namespace {

constexpr std::array<double, 12> kOATWet10000Knots{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35};
constexpr auto kOATWet10000Widths = KnotWidths(kOATWet10000Knots);
constexpr KnotTable kOATWet10000{kOATWet10000Knots, kOATWet10000Widths};

// Lines at 0, 2000 ... 14000 ft. At 14000 ft the line above (16000 ft) is no chart line and
// gives 0, but its weight f is 0 there, so the 14000-ft value stands.
void WetTOFLAtPressAlt(void (*lineChart)(const double&)) {
  double altitudeLine = std::floor(gs.PressAlt / 2000.0) * 2000.0;
  lineChart(altitudeLine);
  const double yLo = gs.ChartResult;
  altitudeLine = altitudeLine + 2000.0;
  lineChart(altitudeLine);
  const double yHi = gs.ChartResult;
  const double f = ((gs.PressAlt - altitudeLine) + 2000.0) / 2000.0;
  gs.ChartResult = yLo + f * (yHi - yLo);
  gs.WetTOFL = gs.ChartResult;
}

}  // namespace

void LookupByOATWet10000() {
  gs.ChartResult = InterpolateKnots(kOATWet10000, gs.ChartLine.data(), gs.OAT);
}

void WetTOFLFlaps20() { WetTOFLAtPressAlt(WetTOFLLineFlaps20); }

void WetTOFLFlaps10() { WetTOFLAtPressAlt(WetTOFLLineFlaps10); }

}  // namespace tarvex
