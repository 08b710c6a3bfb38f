// Climb-limited takeoff weight with flaps 10.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/flaps10/flaps10.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

constexpr double kNoCap = 1e9;  // an MTOW that lets the chart's own values through

double ClimbLimit(int antiIce, double pressAlt, double oat, double mtow = kMTOW) {
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.PressAlt = pressAlt;
  gs.OAT = oat;
  gs.MTOW = mtow;
  ClimbLimitWeightFlaps10();
  return gs.TOclimbLimitWeight;
}

struct ClimbPoint {
  const char* name;
  int antiIce;
  double pressAlt;  // ft
  double oat;       // deg C
  double mtow;      // lb
  double expected;  // lb
  double tolerance;
  friend void PrintTo(const ClimbPoint& c, std::ostream* os) { *os << c.name; }
};

class ClimbLimitReferencePoints : public tarvex::testing::SharedStateTestWithParam<ClimbPoint> {};

TEST_P(ClimbLimitReferencePoints, MatchThePrintedValue) {
  const auto& c = GetParam();
  EXPECT_NEAR(ClimbLimit(c.antiIce, c.pressAlt, c.oat, c.mtow), c.expected, c.tolerance);
  EXPECT_EQ(gs.ChartResult, gs.TOclimbLimitWeight);
}

INSTANTIATE_TEST_SUITE_P(
    Flaps10, ClimbLimitReferencePoints,
    ::testing::Values(
        ClimbPoint{"Off0ftLine1", 0, 0, 15, kNoCap, 55689.15, 5e-3},
        ClimbPoint{"Off0ftCappedAtMTOW", 0, 0, 15, kMTOW, 42200, 0},
        ClimbPoint{"Off10000ft20C", 0, 10000, 20, kMTOW, 40394.875, 5e-4},
        ClimbPoint{"Off13000ft0CHalfway", 0, 13000, 0, kMTOW, 41936.9165, 5e-5},
        ClimbPoint{"Off14000ft30C", 0, 14000, 30, kMTOW, 31049.772, 5e-4},
        ClimbPoint{"On14000ft0C", 1, 14000, 0, kMTOW, 34726.75, 5e-3},
        ClimbPoint{"On6000ft30C", 1, 6000, 30, kMTOW, 39474.444, 5e-4},
        // Any anti-ice code other than 0 reads the anti-ice-on lines.
        ClimbPoint{"AntiIce2ReadsOn", 2, 14000, 0, kMTOW, 34726.75, 5e-3},
        ClimbPoint{"AntiIce3ReadsOn", 3, 6000, 30, kMTOW, 39474.444, 5e-4},
        ClimbPoint{"AntiIceMinus1ReadsOn", -1, 14000, 0, kMTOW, 34726.75, 5e-3},
        // Anti-ice on: 45000 lb at every temperature up to 4000 ft, so MTOW there.
        ClimbPoint{"On4000ftHot", 1, 4000, 45, kNoCap, 45000, 1e-9},
        ClimbPoint{"On3000ftCappedAtMTOW", 1, 3000, 30, kMTOW, 42200, 0},
        // A temperature on a break takes the piece above: the quadratic at 10.4 deg C.
        ClimbPoint{"Off10000ftOnBreakTakesQuadratic", 0, 10000, 10.4, kNoCap,
                   47804.257 - 398.3392743443 * 10.4 + 1.39350845017632 * 10.4 * 10.4, 1e-6},
        // Above 14000 ft the 12000 to 14000 ft band extrapolates.
        ClimbPoint{"Off15000ftExtrapolates", 0, 15000, 0, kMTOW,
                   40122.144 + 0.5 * (40122.144 - 43751.689), 1e-6},
        // A chart value equal to MTOW stays as it is.
        ClimbPoint{"ValueEqualToMTOWStays", 1, 0, 0, 45000, 45000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClimbLimitWeightFlaps10, AntiIceOffIsTheSameFrom0To2000ft) {
  ResetSharedState();
  for (double t : {-30.0, 0.0, 25.0, 50.0}) {
    const double at0 = ClimbLimit(0, 0, t, kNoCap);
    EXPECT_NEAR(ClimbLimit(0, 1000, t, kNoCap), at0, 1e-9) << t;
    EXPECT_NEAR(ClimbLimit(0, 2000, t, kNoCap), at0, 1e-9) << t;
  }
}

TEST(ClimbLimitWeightFlaps10, CapLeavesExactlyMTOW) {
  ResetSharedState();
  ClimbLimit(0, 0, -20);
  EXPECT_EQ(gs.ChartResult, kMTOW);
  EXPECT_EQ(gs.TOclimbLimitWeight, kMTOW);
}

// Temperature limit of the takeoff screen at a pressure altitude.
double TempLimit(double pressAlt) { return 54 - 0.0023571 * pressAlt; }

// Over the takeoff envelope the limit weight never rises with altitude. (Below the cap, that
// is: at cold temperatures with anti-ice on the 6000 ft line lies above the 45000 lb of
// 4000 ft, but both are far above MTOW.)
TEST(ClimbLimitWeightFlaps10, FallsWithAltitude) {
  ResetSharedState();
  for (int antiIce : {0, 1}) {
    for (double t = -40; t <= 54; t += 1) {
      double previous = ClimbLimit(antiIce, 0, t);
      for (double pa = 100; pa <= 14000 && t <= TempLimit(pa); pa += 100) {
        const double w = ClimbLimit(antiIce, pa, t);
        EXPECT_LE(w, previous + 1e-6) << "anti-ice " << antiIce << ", " << pa << " ft, " << t;
        previous = w;
      }
    }
  }
}

// ... and never rises with temperature, except across the one break where a line of the
// chart steps up (anti-ice on, 10000 ft line at -4.87 deg C, by about 1.4 lb). With anti-ice
// off the 14000 ft line rises gently below -19.9 deg C, so that corner is left out.
TEST(ClimbLimitWeightFlaps10, FallsWithTemperature) {
  ResetSharedState();
  const double dt = 0.05;
  for (int antiIce : {0, 1}) {
    for (double pa = 0; pa <= 14000; pa += 500) {
      const double from = (antiIce == 0 && pa > 12000) ? -19.9 : -40;
      double previous = ClimbLimit(antiIce, pa, from);
      for (double t = from + dt; t <= TempLimit(pa); t += dt) {
        const double w = ClimbLimit(antiIce, pa, t);
        const bool stepUp = antiIce == 1 && t - dt < -4.87 && -4.87 <= t;
        EXPECT_LE(w, previous + (stepUp ? 1.5 : 1e-6))
            << "anti-ice " << antiIce << ", " << pa << " ft, " << t << " deg C";
        previous = w;
      }
    }
  }
}

// The pieces of each line meet at their breaks to within a few pounds, except the 41 lb step
// of the anti-ice-on 14000 ft line at -2.57 deg C. Read at the line's own altitude.
TEST(ClimbLimitWeightFlaps10, LinePiecesMeetAtTheirBreaks) {
  ResetSharedState();
  struct Line {
    int antiIce;
    double pressAlt;
    std::vector<double> breaks;
  };
  const Line lines[] = {
      {0, 10000, {10.4, 29.7}},
      {0, 12000, {4.3, 23.3}},
      {0, 14000, {-19.9, -12.8, -5.4, -2.6, 11.1, 19.4}},
      {1, 6000, {6.82, 8.06}},
      {1, 8000, {-0.09, 2.57, 4.52}},
      {1, 10000, {-9.83, -7.35, -4.87, -0.97, 0.98, 3.99, 6.65}},
      {1, 12000, {-24, -18.16, -13.73, -8.94, -3.98, -1.15, 0.27, 4.7, 6.29}},
      {1, 14000, {-37.82, -33.04, -24.71, -20.11, -13.73, 1.86, 5.23}},
  };
  for (const Line& line : lines) {
    for (double b : line.breaks) {
      const double below =
          ClimbLimit(line.antiIce, line.pressAlt, std::nextafter(b, -100.0), kNoCap);
      const double above = ClimbLimit(line.antiIce, line.pressAlt, b, kNoCap);
      EXPECT_NEAR(below, above, 2.0)
          << "anti-ice " << line.antiIce << ", " << line.pressAlt << " ft at " << b;
    }
  }
  const double step = ClimbLimit(1, 14000, std::nextafter(-2.57, -100.0), kNoCap) -
                      ClimbLimit(1, 14000, -2.57, kNoCap);
  EXPECT_NEAR(step, 41.3, 0.1);
}

TEST(ClimbLimitWeightFlaps10, AllocatesNothing) {
  ResetSharedState();
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (double t = -40; t < 50; t += 0.5)
                for (double pa = 0; pa <= 14000; pa += 1000)
                  sink = sink + ClimbLimit(0, pa, t) + ClimbLimit(1, pa, t);
            }),
            0u);
}

}  // namespace
}  // namespace tarvex
