// V2 and VR of both flap settings: the printed values, the tie-break at the breaks, the joins
// and the rise with weight over and beyond the takeoff weights. Each flap setting is one row of
// the table below; what only one setting shows is tested after it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <span>
#include <string>

#include "app/shared_state.h"
#include "charts/flap_settings.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::EveryCase;
using testing::SettingCase;
using testing::SettingName;

enum class Speed { V2, VR };

struct SpeedPoint {
  const char* name;
  Speed speed;
  double weight;    // lb
  double expected;  // kt
  double tolerance;
};

// How a speed rises with weight over a setting's pieces.
struct Rise {
  double fromV2, fromVR;  // lb, the lightest weight the rise is checked from
  // Across a break a speed may step by this much (kt): either way, or only down.
  double stepAtBreak;
  bool onlyDownAtBreak;
  // Below its first break a speed stays constant (else it is checked to rise there too).
  bool constantBelowFirstBreak;
};

struct SpeedChart {
  const char* name;
  void (*v2)();
  void (*vr)();
  std::span<const SpeedPoint> printed;
  std::span<const double> v2Breaks;  // lb
  std::span<const double> vrBreaks;  // lb
  double join;                       // kt, how near the pieces meet at a break
  Rise rise;
  friend void PrintTo(const SpeedChart* s, std::ostream* os) { *os << s->name; }
};

double V2At(const SpeedChart& chart, double weight) {
  gs.CalcWeight = weight;
  chart.v2();
  return gs.V2;
}
double VRAt(const SpeedChart& chart, double weight) {
  gs.CalcWeight = weight;
  chart.vr();
  return gs.VR;
}

// ---- Flaps 10 ------------------------------------------------------------------------------

constexpr SpeedPoint kFlaps10Printed[] = {
    {"V2At30000", Speed::V2, 30000, 119.2523, 5e-5},
    {"VRAt30000", Speed::VR, 30000, 116.7057, 5e-5},
    {"V2AtMTOW", Speed::V2, 42200, 141.4053, 5e-5},
    {"VRAtMTOW", Speed::VR, 42200, 138.8360, 5e-5},
    {"V2At20000", Speed::V2, 20000, 109.3275, 5e-5},
    {"VRAt20000", Speed::VR, 20000, 107.0306, 5e-5},
    // A weight on a break takes the piece above.
    {"VROnBreak25323TakesPieceAbove", Speed::VR, 25323, 107.0172, 5e-5},
    {"VRJustBelow25323", Speed::VR, 25322.999, 106.9805, 5e-5},
    {"V2OnBreak22400TakesPieceAbove", Speed::V2, 22400, 109.5206, 5e-5},
    // The end pieces run on without limit.
    {"V2At50000Extrapolates", Speed::V2, 50000, 154.2536, 5e-5},
    {"VRAt50000Extrapolates", Speed::VR, 50000, 0.00165957446808561 * 50000 + 68.802, 1e-9},
    {"V2At15000Extrapolates", Speed::V2, 15000, 0.0000804740377919027 * 15000 + 107.718, 1e-9},
};
constexpr double kFlaps10V2Breaks[] = {22400, 25361.54, 27630.77, 35592.31, 42669.23};
constexpr double kFlaps10VRBreaks[] = {25323, 30015, 37400, 41823};

// The fits meet only approximately: within each piece a speed rises with weight; across a
// break it may step by up to about 0.07 kt either way, never more.
const SpeedChart kFlaps10{
    "Flaps10",        V2Flaps10,        VRFlaps10, kFlaps10Printed,
    kFlaps10V2Breaks, kFlaps10VRBreaks, 0.075,     {18000, 25323, 0.075 + 0.03, false, false}};

// ---- Flaps 20 ------------------------------------------------------------------------------

constexpr SpeedPoint kFlaps20Printed[] = {
    {"V2At20000", Speed::V2, 20000, 109.251, 0},
    {"VRAt20000", Speed::VR, 20000, 106.95, 0},
    {"V2At32000", Speed::V2, 32000, 118.49, 5e-3},
    {"VRAt32000", Speed::VR, 32000, 115.87, 5e-3},
    {"V2AtMTOW", Speed::V2, 42200, 135.87, 5e-3},
    {"VRAtMTOW", Speed::VR, 42200, 133.32, 5e-3},
    // A weight on a break takes the piece above.
    {"V2OnBreak23520TakesLinear", Speed::V2, 23520.84, 109.2509, 5e-5},
    {"VROnBreak27335TakesLinear", Speed::VR, 27335, 106.9491, 5e-5},
    {"VROnBreak42785TakesLinear", Speed::VR, 42785, 134.2600, 5e-5},
    // The top pieces run on without limit.
    {"V2At44000Extrapolates", Speed::V2, 44000, 138.75, 5e-3},
    {"VRAt44000Extrapolates", Speed::VR, 44000, 136.23, 5e-3},
};
constexpr double kFlaps20V2Breaks[] = {23520.84, 27373.73, 33076.01, 40126.8, 42785.29};
constexpr double kFlaps20VRBreaks[] = {27335, 30456, 36043, 42785};

// Never falling with weight; strictly rising above the constant lowest piece, except across a
// break, where the fits may step down by up to 0.002 kt.
const SpeedChart kFlaps20{
    "Flaps20",        V2Flaps20,        VRFlaps20, kFlaps20Printed,
    kFlaps20V2Breaks, kFlaps20VRBreaks, 0.002,     {18000, 18000, 0.002, true, true}};

const SpeedChart* const kSettings[] = {&kFlaps10, &kFlaps20};

// ---- Both settings -------------------------------------------------------------------------

using SpeedCase = SettingCase<SpeedChart, SpeedPoint>;

class SpeedsPrinted : public tarvex::testing::SharedStateTestWithParam<SpeedCase> {};

TEST_P(SpeedsPrinted, MatchThePrintedValue) {
  const auto& [chart, c] = GetParam();
  const double v = c.speed == Speed::V2 ? V2At(*chart, c.weight) : VRAt(*chart, c.weight);
  EXPECT_NEAR(v, c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    FlapSettings, SpeedsPrinted,
    ::testing::ValuesIn(EveryCase<SpeedChart, SpeedPoint>(kSettings, &SpeedChart::printed)),
    SettingName{});

class Speeds : public tarvex::testing::SharedStateTestWithParam<const SpeedChart*> {};

void ExpectRisesWithWeight(const SpeedChart& chart, double (*speed)(const SpeedChart&, double),
                           std::span<const double> breaks, double from) {
  const Rise& rise = chart.rise;
  double previous = speed(chart, from);
  for (double w = from + 10; w <= 46000; w += 10) {
    const double v = speed(chart, w);
    bool crossesBreak = false;
    for (double b : breaks) crossesBreak = crossesBreak || (w - 10 < b && b <= w);
    if (crossesBreak) {
      if (rise.onlyDownAtBreak)
        EXPECT_GT(v, previous - rise.stepAtBreak) << w << " lb";
      else
        EXPECT_NEAR(v, previous, rise.stepAtBreak) << w << " lb";
    } else if (!rise.constantBelowFirstBreak || w > breaks[0]) {
      EXPECT_GT(v, previous) << w << " lb";
    } else {
      EXPECT_EQ(v, previous) << w << " lb";
    }
    previous = v;
  }
}

TEST_P(Speeds, RiseWithWeight) {
  const SpeedChart& chart = *GetParam();
  ExpectRisesWithWeight(chart, V2At, chart.v2Breaks, chart.rise.fromV2);
  ExpectRisesWithWeight(chart, VRAt, chart.vrBreaks, chart.rise.fromVR);
}

TEST_P(Speeds, PiecesMeetAtTheirBreaks) {
  const SpeedChart& chart = *GetParam();
  for (double b : chart.v2Breaks)
    EXPECT_NEAR(V2At(chart, std::nextafter(b, 0.0)), V2At(chart, b), chart.join) << "V2 at " << b;
  for (double b : chart.vrBreaks)
    EXPECT_NEAR(VRAt(chart, std::nextafter(b, 0.0)), VRAt(chart, b), chart.join) << "VR at " << b;
}

TEST_P(Speeds, ReadOnlyTheWeightAndLeaveTheChartScratchAlone) {
  const SpeedChart& chart = *GetParam();
  for (int k = 0; k < 18; ++k) gs.ChartLine[k] = 100.0 + k;
  gs.ChartResult = -7.5;
  const double v2 = V2At(chart, 33000);
  const double vr = VRAt(chart, 33000);
  gs.PressAlt = 14000;
  gs.OAT = 40;
  gs.AntiIce = 1;
  gs.RwySlope = 2;
  gs.HeadwindKt = -10;
  EXPECT_EQ(V2At(chart, 33000), v2);
  EXPECT_EQ(VRAt(chart, 33000), vr);
  EXPECT_EQ(gs.ChartResult, -7.5);
  for (int k = 0; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], 100.0 + k);
}

TEST_P(Speeds, AllocateNothing) {
  const SpeedChart& chart = *GetParam();
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (double w = 15000; w < 50000; w += 3)
                sink = sink + V2At(chart, w) + VRAt(chart, w);
            }),
            0u);
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, Speeds, ::testing::ValuesIn(kSettings), SettingName{});

// ---- One setting only ----------------------------------------------------------------------

class SpeedsFlaps10 : public tarvex::testing::SharedStateTest {};

TEST_F(SpeedsFlaps10, VRIsNearlyFlatBelowItsFirstBreak) {
  EXPECT_LT(VRAt(kFlaps10, 25000), VRAt(kFlaps10, 20000));
  EXPECT_NEAR(VRAt(kFlaps10, 20000), VRAt(kFlaps10, 25322.99), 0.06);
}

class SpeedsFlaps20 : public tarvex::testing::SharedStateTest {};

TEST_F(SpeedsFlaps20, ConstantBelowTheirFirstBreak) {
  EXPECT_EQ(V2At(kFlaps20, 15000), V2At(kFlaps20, std::nextafter(23520.84, 0.0)));
  EXPECT_EQ(VRAt(kFlaps20, 15000), VRAt(kFlaps20, std::nextafter(27335.0, 0.0)));
  EXPECT_EQ(V2At(kFlaps20, 21000), 109.251);
  EXPECT_EQ(VRAt(kFlaps20, 27000), 106.95);
}

TEST_F(SpeedsFlaps20, V2StaysAboveVR) {
  for (double w = 20000; w <= 42200; w += 50)
    EXPECT_GT(V2At(kFlaps20, w), VRAt(kFlaps20, w)) << w << " lb";
}

}  // namespace
}  // namespace tarvex
