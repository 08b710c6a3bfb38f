// Climb-limited takeoff weight of both flap settings: the printed values, the cap at MTOW and
// the allocation-free lookup for each setting from its table; then each setting's own joins of
// its lines and shape over the takeoff envelope (flaps 20 also: the generated anti-ice-on lines
// replayed against the generator's mirror).
#include "charts/flaps20/climb_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/flap_settings.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/climb20_probes.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::EveryCase;
using testing::SettingCase;
using testing::SettingName;

constexpr double kNoCap = 1e9;  // an MTOW that lets the chart's own values through

struct ClimbPoint {
  const char* name;
  int antiIce;
  double pressAlt;  // ft
  double oat;       // deg C
  double mtow;      // lb
  double expected;  // lb
  double tolerance;
};

struct ClimbSetting {
  const char* name;
  void (*chart)();
  std::span<const ClimbPoint> printed;
  friend void PrintTo(const ClimbSetting* s, std::ostream* os) { *os << s->name; }
};

double ClimbLimit(const ClimbSetting& setting, int antiIce, double pressAlt, double oat,
                  double mtow = kMTOW) {
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.PressAlt = pressAlt;
  gs.OAT = oat;
  gs.MTOW = mtow;
  setting.chart();
  return gs.TOclimbLimitWeight;
}

// ---- Printed values ----------------------------------------------------------------------

const ClimbPoint kFlaps10Printed[] = {
    {"Off0ftLine1", 0, 0, 15, kNoCap, 55689.15, 5e-3},
    {"Off0ftCappedAtMTOW", 0, 0, 15, kMTOW, 42200, 0},
    {"Off10000ft20C", 0, 10000, 20, kMTOW, 40394.875, 5e-4},
    {"Off13000ft0CHalfway", 0, 13000, 0, kMTOW, 41936.9165, 5e-5},
    {"Off14000ft30C", 0, 14000, 30, kMTOW, 31049.772, 5e-4},
    {"On14000ft0C", 1, 14000, 0, kMTOW, 34726.75, 5e-3},
    {"On6000ft30C", 1, 6000, 30, kMTOW, 39474.444, 5e-4},
    // Any anti-ice code other than 0 reads the anti-ice-on lines.
    {"AntiIce2ReadsOn", 2, 14000, 0, kMTOW, 34726.75, 5e-3},
    {"AntiIce3ReadsOn", 3, 6000, 30, kMTOW, 39474.444, 5e-4},
    {"AntiIceMinus1ReadsOn", -1, 14000, 0, kMTOW, 34726.75, 5e-3},
    // Anti-ice on: 45000 lb at every temperature up to 4000 ft, so MTOW there.
    {"On4000ftHot", 1, 4000, 45, kNoCap, 45000, 1e-9},
    {"On3000ftCappedAtMTOW", 1, 3000, 30, kMTOW, 42200, 0},
    // A temperature on a break takes the piece above: the quadratic at 10.4 deg C.
    {"Off10000ftOnBreakTakesQuadratic", 0, 10000, 10.4, kNoCap,
     47804.257 - 398.3392743443 * 10.4 + 1.39350845017632 * 10.4 * 10.4, 1e-6},
    // Above 14000 ft the 12000 to 14000 ft band extrapolates.
    {"Off15000ftExtrapolates", 0, 15000, 0, kMTOW, 40122.144 + 0.5 * (40122.144 - 43751.689), 1e-6},
    // A chart value equal to MTOW stays as it is.
    {"ValueEqualToMTOWStays", 1, 0, 0, 45000, 45000, 0}};
const ClimbSetting kFlaps10{"Flaps10", ClimbLimitWeightFlaps10, kFlaps10Printed};

const ClimbPoint kFlaps20Printed[] = {
    {"Off0ft15CLine", 0, 0, 15, kNoCap, 55587.28, 5e-3},
    {"Off0ft15CCappedAtMTOW", 0, 0, 15, kMTOW, 42200, 0},
    {"Off14000ft0C", 0, 14000, 0, kMTOW, 36581.611, 5e-4},
    {"On14000ft0C", 1, 14000, 0, kMTOW, 31832.602, 5e-4},
    {"Off8000ft30C", 0, 8000, 30, kMTOW, 36841.79, 5e-3},
    {"Off6000ft35C", 0, 6000, 35, kMTOW, 38193.12, 5e-3},
    {"Off8000ft35C", 0, 8000, 35, kMTOW, 35258.63, 5e-3},
    {"Off7000ft35CMeanOfTheLines", 0, 7000, 35, kMTOW, 36725.87, 5e-3},
    // A temperature on a break takes the piece above.
    {"Off14000ftOnBreakTakesQuadratic", 0, 14000, -2.9902, kMTOW, 37467.16, 5e-3},
    {"Off14000ftBelowBreakTakesLinear", 0, 14000, std::nextafter(-2.9902, -100.0), kMTOW, 37465.55,
     5e-3},
    {"Off2000ftOnBreak40CEitherPiece", 0, 2000, 40, kNoCap, 42680, 1e-9},
    // Anti-ice on up to 2000 ft: 45000 lb whatever the temperature, so MTOW.
    {"On0ftCold", 1, 0, -40, kNoCap, 45000, 0},
    {"On2000ftHot", 1, 2000, 50, kNoCap, 45000, 0},
    {"On1000ftCappedAtMTOW", 1, 1000, 30, kMTOW, 42200, 0},
    // Any anti-ice code other than 0 reads the anti-ice-on lines.
    {"AntiIce2ReadsOn", 2, 14000, 0, kMTOW, 31832.602, 5e-4},
    {"AntiIceMinus1ReadsOn", -1, 14000, 0, kMTOW, 31832.602, 5e-4},
    // Above 14000 ft the 12000 to 14000 ft band extrapolates.
    {"Off15000ftExtrapolates", 0, 15000, 0, kMTOW, 36581.611 + 0.5 * (36581.611 - 39813.702), 1e-6},
    // A chart value equal to MTOW stays as it is.
    {"ValueEqualToMTOWStays", 1, 0, 0, 45000, 45000, 0}};
const ClimbSetting kFlaps20{"Flaps20", ClimbLimitWeightFlaps20, kFlaps20Printed};

const ClimbSetting* const kSettings[] = {&kFlaps10, &kFlaps20};

// ---- Both settings -------------------------------------------------------------------------

class ClimbLimitPrinted
    : public tarvex::testing::SharedStateTestWithParam<SettingCase<ClimbSetting, ClimbPoint>> {};

TEST_P(ClimbLimitPrinted, MatchThePrintedValue) {
  const auto& [s, c] = GetParam();
  EXPECT_NEAR(ClimbLimit(*s, c.antiIce, c.pressAlt, c.oat, c.mtow), c.expected, c.tolerance);
  EXPECT_EQ(gs.ChartResult, gs.TOclimbLimitWeight);
}

INSTANTIATE_TEST_SUITE_P(
    FlapSettings, ClimbLimitPrinted,
    ::testing::ValuesIn(EveryCase<ClimbSetting, ClimbPoint>(kSettings, &ClimbSetting::printed)),
    SettingName{});

class ClimbLimitWeight : public tarvex::testing::SharedStateTestWithParam<const ClimbSetting*> {};

TEST_P(ClimbLimitWeight, CapLeavesExactlyMTOW) {
  ClimbLimit(*GetParam(), 0, 0, -20);
  EXPECT_EQ(gs.ChartResult, kMTOW);
  EXPECT_EQ(gs.TOclimbLimitWeight, kMTOW);
}

TEST_P(ClimbLimitWeight, AllocatesNothing) {
  const ClimbSetting& s = *GetParam();
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (double t = -40; t < 50; t += 0.5)
                for (double pa = 0; pa <= 14000; pa += 1000)
                  sink = sink + ClimbLimit(s, 0, pa, t) + ClimbLimit(s, 1, pa, t);
            }),
            0u);
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, ClimbLimitWeight, ::testing::ValuesIn(kSettings),
                         SettingName{});

// ---- Flaps 10 only -------------------------------------------------------------------------

// Temperature limit of the takeoff screen at a pressure altitude.
double TempLimit(double pressAlt) { return 54 - 0.0023571 * pressAlt; }

class ClimbLimitWeightFlaps10Test : public tarvex::testing::SharedStateTest {};

TEST_F(ClimbLimitWeightFlaps10Test, AntiIceOffIsTheSameFrom0To2000ft) {
  for (double t : {-30.0, 0.0, 25.0, 50.0}) {
    const double at0 = ClimbLimit(kFlaps10, 0, 0, t, kNoCap);
    EXPECT_NEAR(ClimbLimit(kFlaps10, 0, 1000, t, kNoCap), at0, 1e-9) << t;
    EXPECT_NEAR(ClimbLimit(kFlaps10, 0, 2000, t, kNoCap), at0, 1e-9) << t;
  }
}

// Over the takeoff envelope the limit weight never rises with altitude. (Below the cap, that
// is: at cold temperatures with anti-ice on the 6000 ft line lies above the 45000 lb of
// 4000 ft, but both are far above MTOW.)
TEST_F(ClimbLimitWeightFlaps10Test, FallsWithAltitude) {
  for (int antiIce : {0, 1}) {
    for (double t = -40; t <= 54; t += 1) {
      double previous = ClimbLimit(kFlaps10, antiIce, 0, t);
      for (double pa = 100; pa <= 14000 && t <= TempLimit(pa); pa += 100) {
        const double w = ClimbLimit(kFlaps10, antiIce, pa, t);
        EXPECT_LE(w, previous + 1e-6) << "anti-ice " << antiIce << ", " << pa << " ft, " << t;
        previous = w;
      }
    }
  }
}

// ... and never rises with temperature, except across the one break where a line of the
// chart steps up (anti-ice on, 10000 ft line at -4.87 deg C, by about 1.4 lb). With anti-ice
// off the 14000 ft line rises gently below -19.9 deg C, so that corner is left out.
TEST_F(ClimbLimitWeightFlaps10Test, FallsWithTemperature) {
  const double dt = 0.05;
  for (int antiIce : {0, 1}) {
    for (double pa = 0; pa <= 14000; pa += 500) {
      const double from = (antiIce == 0 && pa > 12000) ? -19.9 : -40;
      double previous = ClimbLimit(kFlaps10, antiIce, pa, from);
      for (double t = from + dt; t <= TempLimit(pa); t += dt) {
        const double w = ClimbLimit(kFlaps10, antiIce, pa, t);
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
TEST_F(ClimbLimitWeightFlaps10Test, LinePiecesMeetAtTheirBreaks) {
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
          ClimbLimit(kFlaps10, line.antiIce, line.pressAlt, std::nextafter(b, -100.0), kNoCap);
      const double above = ClimbLimit(kFlaps10, line.antiIce, line.pressAlt, b, kNoCap);
      EXPECT_NEAR(below, above, 2.0)
          << "anti-ice " << line.antiIce << ", " << line.pressAlt << " ft at " << b;
    }
  }
  const double step = ClimbLimit(kFlaps10, 1, 14000, std::nextafter(-2.57, -100.0), kNoCap) -
                      ClimbLimit(kFlaps10, 1, 14000, -2.57, kNoCap);
  EXPECT_NEAR(step, 41.3, 0.1);
}

// ---- Flaps 20 only -------------------------------------------------------------------------

class ClimbLimitWeightFlaps20Test : public tarvex::testing::SharedStateTest {};

// The generator's mirror computed these through the same arithmetic: equal to the bit.
TEST_F(ClimbLimitWeightFlaps20Test, ReplaysTheGeneratorsProbesExactly) {
  for (const auto& p : climb20::kProbes) {
    EXPECT_EQ(ClimbLimit(kFlaps20, static_cast<int>(p[0]), p[1], p[2]), p[3])
        << "anti-ice " << p[0] << ", " << p[1] << " ft, " << p[2] << " deg C";
  }
}

TEST_F(ClimbLimitWeightFlaps20Test, NoLowerBound) {
  // Far beyond the chart a weight below MinTOW, even below zero, is stored as computed.
  EXPECT_LT(ClimbLimit(kFlaps20, 0, 60000, 50), 0);
}

double Isa(double pa) { return 15 - 0.00198 * pa; }
double HottestOat(double pa) { return 54 - 0.0023571 * pa; }

// Every line: well formed, a temperature on a break takes the piece above it, and the pieces
// meet within a few pounds as printed (the flight manual's fits) or to rounding (generated).
TEST_F(ClimbLimitWeightFlaps20Test, LinePiecesMeetAtTheirBreaks) {
  double worstPrinted = 0;
  for (bool on : {false, true}) {
    const auto lines = ClimbLimitLinesFlaps20(on);
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const PiecewiseLine& line = lines[k];
      ASSERT_TRUE(IsWellFormed(line));
      const bool generated = on && k >= 2 && k <= 6;
      for (std::size_t j = 0; j < line.breaks.size(); ++j) {
        const double b = line.breaks[j];
        const double gap =
            std::abs(EvaluatePiece(line.pieces[j], b) - EvaluatePiece(line.pieces[j + 1], b));
        EXPECT_EQ(EvaluateLine(line, b), EvaluatePiece(line.pieces[j + 1], b));
        if (generated) {
          EXPECT_LT(gap, 1e-6) << "anti-ice on, line " << k << " at " << b;
        } else {
          worstPrinted = std::max(worstPrinted, gap);
        }
      }
    }
  }
  EXPECT_LT(worstPrinted, 5.0);  // the 14000 ft anti-ice-off line at -2.9902 deg C: 1.6 lb
}

class ClimbLimitWeightFlaps20Shape : public tarvex::testing::SharedStateTest {};

// Over the takeoff envelope the limit weight never rises with altitude or temperature, except
// where the printed anti-ice-off data rise: the 12000 and 14000 ft lines climb gently (28 and
// 26 lb per deg C) below -18.9 and -19.4 deg C, which shows between 12000 and 14000 ft below
// the cap (about 1.4 lb per 0.05 deg C); the flight manual's lines hold there.
TEST_F(ClimbLimitWeightFlaps20Shape, FallsWithAltitude) {
  for (int antiIce : {0, 1}) {
    for (double t = -43; t <= 54; t += 0.5) {
      double previous = NAN;
      for (double pa = 0; pa <= 14000; pa += 50) {
        if (t < Isa(pa) - 15 || t > HottestOat(pa)) {
          previous = NAN;
          continue;
        }
        const double w = ClimbLimit(kFlaps20, antiIce, pa, t);
        if (!std::isnan(previous)) {
          EXPECT_LE(w, previous + 1e-6) << "anti-ice " << antiIce << ", " << pa << " ft, " << t;
        }
        previous = w;
      }
    }
  }
}

TEST_F(ClimbLimitWeightFlaps20Shape, FallsWithTemperature) {
  for (int antiIce : {0, 1}) {
    for (double pa = 0; pa <= 14000; pa += 250) {
      double previous = ClimbLimit(kFlaps20, antiIce, pa, Isa(pa) - 15);
      for (double t = Isa(pa) - 15 + 0.05; t <= HottestOat(pa); t += 0.05) {
        const double w = ClimbLimit(kFlaps20, antiIce, pa, t);
        const bool printedRise = antiIce == 0 && pa > 12000 && t < -18.9;
        if (printedRise)
          EXPECT_LE(w, previous + 1.5) << pa << " ft, " << t;
        else
          EXPECT_LE(w, previous + 1e-6) << "anti-ice " << antiIce << ", " << pa << " ft, " << t;
        previous = w;
      }
    }
  }
}

// Anti-ice costs climb: each generated anti-ice-on line lies under the anti-ice-off line of
// its altitude wherever it is a weight below the chart's 45000 lb top. (The printed 0 and
// 2000 ft anti-ice-on lines are 45000 lb at every temperature, above the anti-ice-off lines
// in the heat; the flight manual's lines hold there, and the result is MTOW or the
// interpolation with them.)
TEST_F(ClimbLimitWeightFlaps20Shape, AntiIceOnLinesUnderAntiIceOff) {
  const auto on = ClimbLimitLinesFlaps20(true);
  const auto off = ClimbLimitLinesFlaps20(false);
  for (std::size_t k = 2; k <= 6; ++k) {
    const double pa = 2000.0 * static_cast<double>(k);
    for (double t = Isa(pa + 2000) - 15; t <= HottestOat(pa - 2000); t += 0.1) {
      const double w = EvaluateLine(on[k], t);
      if (w < 44000) {
        EXPECT_LT(w, EvaluateLine(off[k], t)) << pa << " ft line at " << t;
      }
    }
  }
}

// The generated anti-ice-on lines stay at or under the chart's 45000 lb top, each under the
// line below it, where the takeoff screen reads them (the printed 0 and 2000 ft lines are
// both 45000 lb).
TEST_F(ClimbLimitWeightFlaps20Shape, AntiIceOnLinesKeepTheirAltitudeOrder) {
  const auto lines = ClimbLimitLinesFlaps20(true);
  for (std::size_t k = 2; k < lines.size(); ++k) {
    const double pa = 2000.0 * static_cast<double>(k);
    for (double t = Isa(pa) - 15; t <= HottestOat(pa - 2000); t += 0.1)
      EXPECT_LT(EvaluateLine(lines[k], t), EvaluateLine(lines[k - 1], t))
          << pa << " ft line at " << t;
  }
}

}  // namespace
}  // namespace tarvex
