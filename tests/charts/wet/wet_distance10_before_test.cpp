// The flaps-10 wet distance grows with altitude as the flaps-20 wet lines do, which makes its
// altitude lines longer than lines fitted without that growth; corrected, no distance may come
// out shorter than theirs. Lengthened, a distance entering the printed 4000-ft anti-ice term
// across its 5500-ft break would come out up to 0.12 ft shorter once corrected (the term steps
// down there by that much): the lines there are lengthened past it. On a 2.5 % downhill slope
// the printed 4000-ft downhill factor makes the corrected distance fall by up to 5 ft while the
// distance entering it rises from about 6360 to 6500 ft; a distance of the lines without the
// growth entering that stretch could only leave it on the far side by lengthening the 4000-ft
// lines about 220 ft more, so there the fall is the printed factor's and is held to what it
// measures (5.12 ft; the generator's check report lists every altitude line). The floors are
// the distances of the lines without the growth.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "app/shared_state.h"
#include "charts/wet/wet.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

struct Before {
  double pa, oat, weight;
  int antiIce;
  double slope, headwind;
  double before;   // ft, the floor: the distance without the growth, rounded down to 0.0001 ft
  double allowed;  // ft it may lie below: only where the printed downhill factor falls
};

std::ostream& operator<<(std::ostream& os, const Before& c) {
  return os << c.pa << " ft, " << c.oat << " C, " << c.weight << " lb, anti-ice " << c.antiIce
            << ", slope " << c.slope << " %, headwind " << c.headwind << " kt";
}

// The worst places found on the screen's grid (every 250 ft, 0.5 deg C and 100 lb, anti-ice off
// and on, slopes -2.5 to 2.5 %, winds -10 to 50 kt).
constexpr Before kCases[] = {
    // Across the anti-ice term's 5500-ft break: 0.12 ft shorter unless the lines are lengthened.
    {4000, 25.5, 31100, 1, 2.5, 0, 6261.6581, 0},
    {4000, 25.5, 31100, 1, 1.0, 0, 5820.9378, 0},
    {4000, 25.5, 31100, 1, 0.0, -10, 7233.4283, 0},
    {4000, 25.5, 31100, 1, -1.0, 0, 5681.7814, 0},
    {3750, 25.5, 31100, 1, 2.5, 0, 6195.6676, 0},
    // The printed downhill factor's fall (6106.32 -> 6101.20 ft; 6106.09 -> 6101.7 ft).
    {4000, -2.5, 40900, 1, -2.5, 0, 6106.3225, 5.2},
    {4000, -10.5, 41700, 0, -2.5, 0, 6106.2731, 5.2},
    {4000, 9.58, 40000, 0, -2.5, 0, 6106.0886, 5.2},
};

class WetDistance10Before : public tarvex::testing::SharedStateTestWithParam<Before> {};

TEST_P(WetDistance10Before, CorrectedDistanceIsNoShorterThanBefore) {
  const Before& c = GetParam();
  gs.PressAlt = c.pa;
  gs.ChartPA = std::floor(c.pa);
  gs.OAT = c.oat;
  gs.CalcWeight = c.weight;
  gs.AntiIce = static_cast<Int16>(c.antiIce);
  gs.RwySlope = c.slope;
  gs.HeadwindKt = c.headwind;
  WetTOFLFlaps10();
  EXPECT_GE(gs.WetTOFL, c.before - c.allowed);
}

INSTANTIATE_TEST_SUITE_P(WorstPlaces, WetDistance10Before, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace tarvex
