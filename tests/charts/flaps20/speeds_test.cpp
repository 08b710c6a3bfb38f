// V2 and VR with flaps 20: the printed values, the tie-break at the breaks, the joins and the
// rise with weight over and beyond the takeoff weights.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <span>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// Only gs.CalcWeight is set; the speed is read back from the field the procedure writes.
double V2At(double weight) {
  gs.CalcWeight = weight;
  V2Flaps20();
  return gs.V2;
}
double VRAt(double weight) {
  gs.CalcWeight = weight;
  VRFlaps20();
  return gs.VR;
}

enum class Speed { V2, VR };

// A tolerance of 0 demands exact equality, used where the lowest piece is a constant.
struct SpeedPoint {
  const char* name;
  Speed speed;
  double weight;    // lb
  double expected;  // kt
  double tolerance;
  friend void PrintTo(const SpeedPoint& c, std::ostream* os) { *os << c.name; }
};

class SpeedsFlaps20Printed : public tarvex::testing::SharedStateTestWithParam<SpeedPoint> {};

TEST_P(SpeedsFlaps20Printed, MatchThePrintedValue) {
  const auto& c = GetParam();
  const double v = c.speed == Speed::V2 ? V2At(c.weight) : VRAt(c.weight);
  EXPECT_NEAR(v, c.expected, c.tolerance);
}

// Zero tolerance on the constant lowest pieces, 5e-3 for two printed decimals, 5e-5 on the breaks.
INSTANTIATE_TEST_SUITE_P(
    Flaps20, SpeedsFlaps20Printed,
    ::testing::Values(SpeedPoint{"V2At20000", Speed::V2, 20000, 109.251, 0},
                      SpeedPoint{"VRAt20000", Speed::VR, 20000, 106.95, 0},
                      SpeedPoint{"V2At32000", Speed::V2, 32000, 118.49, 5e-3},
                      SpeedPoint{"VRAt32000", Speed::VR, 32000, 115.87, 5e-3},
                      SpeedPoint{"V2AtMTOW", Speed::V2, 42200, 135.87, 5e-3},
                      SpeedPoint{"VRAtMTOW", Speed::VR, 42200, 133.32, 5e-3},
                      // A weight on a break takes the piece above.
                      SpeedPoint{"V2OnBreak23520TakesLinear", Speed::V2, 23520.84, 109.2509, 5e-5},
                      SpeedPoint{"VROnBreak27335TakesLinear", Speed::VR, 27335, 106.9491, 5e-5},
                      SpeedPoint{"VROnBreak42785TakesLinear", Speed::VR, 42785, 134.2600, 5e-5},
                      // The top pieces run on without limit.
                      SpeedPoint{"V2At44000Extrapolates", Speed::V2, 44000, 138.75, 5e-3},
                      SpeedPoint{"VRAt44000Extrapolates", Speed::VR, 44000, 136.23, 5e-3}),
    [](const auto& info) { return std::string(info.param.name); });

// std::nextafter(b, 0.0) is the largest double below the break, so equal values from 15000 lb up
// to it show the lowest piece is flat.
TEST(SpeedsFlaps20, ConstantBelowTheirFirstBreak) {
  ResetSharedState();
  EXPECT_EQ(V2At(15000), V2At(std::nextafter(23520.84, 0.0)));
  EXPECT_EQ(VRAt(15000), VRAt(std::nextafter(27335.0, 0.0)));
  EXPECT_EQ(V2At(21000), 109.251);
  EXPECT_EQ(VRAt(27000), 106.95);
}

// Break weights of each fit; element 0 is where the flat lowest piece ends, which
// ExpectRisesWithWeight relies on.
constexpr std::array<double, 5> kV2Breaks{23520.84, 27373.73, 33076.01, 40126.8, 42785.29};
constexpr std::array<double, 4> kVRBreaks{27335, 30456, 36043, 42785};

// Largest double below the break reads the lower piece, the break itself reads the upper one;
// their gap must stay within 0.002 kt.
TEST(SpeedsFlaps20, PiecesMeetWithinTwoThousandthsOfAKnot) {
  ResetSharedState();
  for (double b : kV2Breaks)
    EXPECT_NEAR(V2At(std::nextafter(b, 0.0)), V2At(b), 0.002) << "V2 at " << b;
  for (double b : kVRBreaks)
    EXPECT_NEAR(VRAt(std::nextafter(b, 0.0)), VRAt(b), 0.002) << "VR at " << b;
}

// Never falling with weight; strictly rising above the constant lowest piece, except across
// a break, where the fits may step down by up to 0.002 kt.
void ExpectRisesWithWeight(double (*speed)(double), std::span<const double> breaks) {
  // Steps of 10 lb from 18000 to 46000; a step crosses a break when b lies in (w - 10, w], e.g.
  // the step to 23530 crosses 23520.84 and may fall by up to 0.002 kt.
  double previous = speed(18000);
  for (double w = 18010; w <= 46000; w += 10) {
    const double v = speed(w);
    bool crossesBreak = false;
    for (double b : breaks) crossesBreak = crossesBreak || (w - 10 < b && b <= w);
    if (crossesBreak)
      EXPECT_GT(v, previous - 0.002) << w << " lb";
    else if (w > breaks[0])
      EXPECT_GT(v, previous) << w << " lb";
    else
      EXPECT_EQ(v, previous) << w << " lb";
    previous = v;
  }
}

TEST(SpeedsFlaps20, RiseWithWeight) {
  ResetSharedState();
  ExpectRisesWithWeight(V2At, kV2Breaks);
  ExpectRisesWithWeight(VRAt, kVRBreaks);
}

// Checked every 50 lb across the takeoff weights, 20000 to 42200 lb.
TEST(SpeedsFlaps20, V2StaysAboveVR) {
  ResetSharedState();
  for (double w = 20000; w <= 42200; w += 50) EXPECT_GT(V2At(w), VRAt(w)) << w << " lb";
}

// Markers in ChartLine[0..17] and ChartResult must survive both speed procedures, and altitude,
// temperature, anti-ice, slope and wind must not change the speeds.
TEST(SpeedsFlaps20, ReadOnlyTheWeightAndLeaveTheChartScratchAlone) {
  ResetSharedState();
  for (int k = 0; k < 18; ++k) gs.ChartLine[k] = 100.0 + k;
  gs.ChartResult = -7.5;
  const double v2 = V2At(33000);
  const double vr = VRAt(33000);
  gs.PressAlt = 14000;
  gs.OAT = 40;
  gs.AntiIce = 1;
  gs.RwySlope = 2;
  gs.HeadwindKt = -10;
  EXPECT_EQ(V2At(33000), v2);
  EXPECT_EQ(VRAt(33000), vr);
  EXPECT_EQ(gs.ChartResult, -7.5);
  for (int k = 0; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], 100.0 + k);
}

TEST(SpeedsFlaps20, AllocateNothing) {
  ResetSharedState();
  // The volatile sink keeps the roughly 11700 pairs of calls from being optimised away.
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (double w = 15000; w < 50000; w += 3) sink = sink + V2At(w) + VRAt(w);
            }),
            0u);
}

}  // namespace
}  // namespace tarvex
