// V2 and VR with flaps 10.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <span>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// V2At and VRAt set only gs.CalcWeight before calling the procedure, so in these tests each speed
// is a function of weight alone.
double V2At(double weight) {
  gs.CalcWeight = weight;
  V2Flaps10();
  return gs.V2;
}
double VRAt(double weight) {
  gs.CalcWeight = weight;
  VRFlaps10();
  return gs.VR;
}

enum class Speed { V2, VR };

struct SpeedPoint {
  const char* name;
  Speed speed;
  double weight;    // lb
  double expected;  // kt
  double tolerance;
  friend void PrintTo(const SpeedPoint& c, std::ostream* os) { *os << c.name; }
};

class SpeedReferencePoints : public tarvex::testing::SharedStateTestWithParam<SpeedPoint> {};

// The speed field picks which procedure runs; the tolerance is 5e-5 for printed values and 1e-9
// where the expected value is written as the end piece's own formula.
TEST_P(SpeedReferencePoints, MatchThePrintedValue) {
  const auto& c = GetParam();
  const double v = c.speed == Speed::V2 ? V2At(c.weight) : VRAt(c.weight);
  EXPECT_NEAR(v, c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Flaps10, SpeedReferencePoints,
    ::testing::Values(SpeedPoint{"V2At30000", Speed::V2, 30000, 119.2523, 5e-5},
                      SpeedPoint{"VRAt30000", Speed::VR, 30000, 116.7057, 5e-5},
                      SpeedPoint{"V2AtMTOW", Speed::V2, 42200, 141.4053, 5e-5},
                      SpeedPoint{"VRAtMTOW", Speed::VR, 42200, 138.8360, 5e-5},
                      SpeedPoint{"V2At20000", Speed::V2, 20000, 109.3275, 5e-5},
                      SpeedPoint{"VRAt20000", Speed::VR, 20000, 107.0306, 5e-5},
                      // A weight on a break takes the piece above.
                      SpeedPoint{"VROnBreak25323TakesPieceAbove", Speed::VR, 25323, 107.0172, 5e-5},
                      SpeedPoint{"VRJustBelow25323", Speed::VR, 25322.999, 106.9805, 5e-5},
                      SpeedPoint{"V2OnBreak22400TakesPieceAbove", Speed::V2, 22400, 109.5206, 5e-5},
                      // The end pieces run on without limit.
                      SpeedPoint{"V2At50000Extrapolates", Speed::V2, 50000, 154.2536, 5e-5},
                      SpeedPoint{"VRAt50000Extrapolates", Speed::VR, 50000,
                                 0.00165957446808561 * 50000 + 68.802, 1e-9},
                      SpeedPoint{"V2At15000Extrapolates", Speed::V2, 15000,
                                 0.0000804740377919027 * 15000 + 107.718, 1e-9}),
    [](const auto& info) { return std::string(info.param.name); });

// These are the weights where a new fitted piece starts. A weight exactly on one reads the piece
// above, as the 22400 and 25323 cases show.
constexpr std::array<double, 5> kV2Breaks{22400, 25361.54, 27630.77, 35592.31, 42669.23};
constexpr std::array<double, 4> kVRBreaks{25323, 30015, 37400, 41823};

// Within each piece a speed rises with weight; across a break it may step by up to about
// 0.07 kt either way (the fits meet only approximately), never more.
void ExpectRisesWithWeight(double (*speed)(double), std::span<const double> breaks, double from) {
  // The sweep runs in 10 lb steps from `from` to 46000 lb. A step that reaches or passes a break
  // may move either way by up to 0.105 kt; every other step must strictly rise.
  double previous = speed(from);
  for (double w = from + 10; w <= 46000; w += 10) {
    const double v = speed(w);
    bool crossesBreak = false;
    // A break counts for a step when the previous weight is below it and the current one is at or
    // above it. For example, 22400 is flagged on the step from 22390 to 22400, not the one after.
    for (double b : breaks) crossesBreak = crossesBreak || (w - 10 < b && b <= w);
    if (crossesBreak)
      EXPECT_NEAR(v, previous, 0.075 + 0.03) << w << " lb";
    else
      EXPECT_GT(v, previous) << w << " lb";
    previous = v;
  }
}

TEST(SpeedsFlaps10, RiseWithWeight) {
  ResetSharedState();
  // VR starts at its first break, 25323 lb, because below it VR does not rise (see the next test).
  ExpectRisesWithWeight(V2At, kV2Breaks, 18000);
  ExpectRisesWithWeight(VRAt, kVRBreaks, 25323);
}

TEST(SpeedsFlaps10, VRIsNearlyFlatBelowItsFirstBreak) {
  ResetSharedState();
  EXPECT_LT(VRAt(25000), VRAt(20000));
  EXPECT_NEAR(VRAt(20000), VRAt(25322.99), 0.06);
}

// nextafter(b, 0.0) is the largest double below b, so each pair compares the last value of the
// lower piece with the first of the upper.
TEST(SpeedsFlaps10, PiecesMeetWithinATenthOfAKnot) {
  ResetSharedState();
  for (double b : kV2Breaks)
    EXPECT_NEAR(V2At(std::nextafter(b, 0.0)), V2At(b), 0.075) << "V2 at " << b;
  for (double b : kVRBreaks)
    EXPECT_NEAR(VRAt(std::nextafter(b, 0.0)), VRAt(b), 0.075) << "VR at " << b;
}

// Distinctive values in ChartLine and ChartResult must survive both speed procedures untouched.
// The gradient procedures, by contrast, set ChartResult.
TEST(SpeedsFlaps10, LeaveTheChartScratchAlone) {
  ResetSharedState();
  for (int k = 0; k < 18; ++k) gs.ChartLine[k] = 100.0 + k;
  gs.ChartResult = -7.5;
  V2At(33000);
  VRAt(33000);
  EXPECT_EQ(gs.ChartResult, -7.5);
  for (int k = 0; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], 100.0 + k);
}

// Steps of 3 lb from 15000 to 49998 lb reach into both extrapolated end pieces. The volatile sink
// keeps the calls from being optimised away.
TEST(SpeedsFlaps10, AllocateNothing) {
  ResetSharedState();
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (double w = 15000; w < 50000; w += 3) sink = sink + V2At(w) + VRAt(w);
            }),
            0u);
}

}  // namespace
}  // namespace tarvex
