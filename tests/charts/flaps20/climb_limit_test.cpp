// Climb-limited takeoff weight with flaps 20: the printed values, the generated anti-ice-on
// lines replayed against the generator's mirror, the joins of every line, and the shape over
// the takeoff envelope.
#include "charts/flaps20/climb_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/climb20_probes.h"
#include "charts/lookup/fitted_line.h"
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
  ClimbLimitWeightFlaps20();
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

class ClimbLimitFlaps20Printed : public tarvex::testing::SharedStateTestWithParam<ClimbPoint> {};

TEST_P(ClimbLimitFlaps20Printed, MatchThePrintedValue) {
  const auto& c = GetParam();
  EXPECT_NEAR(ClimbLimit(c.antiIce, c.pressAlt, c.oat, c.mtow), c.expected, c.tolerance);
  EXPECT_EQ(gs.ChartResult, gs.TOclimbLimitWeight);
}

INSTANTIATE_TEST_SUITE_P(
    Flaps20, ClimbLimitFlaps20Printed,
    ::testing::Values(
        ClimbPoint{"Off0ft15CLine", 0, 0, 15, kNoCap, 55587.28, 5e-3},
        ClimbPoint{"Off0ft15CCappedAtMTOW", 0, 0, 15, kMTOW, 42200, 0},
        ClimbPoint{"Off14000ft0C", 0, 14000, 0, kMTOW, 36581.611, 5e-4},
        ClimbPoint{"On14000ft0C", 1, 14000, 0, kMTOW, 31832.602, 5e-4},
        ClimbPoint{"Off8000ft30C", 0, 8000, 30, kMTOW, 36841.79, 5e-3},
        ClimbPoint{"Off6000ft35C", 0, 6000, 35, kMTOW, 38193.12, 5e-3},
        ClimbPoint{"Off8000ft35C", 0, 8000, 35, kMTOW, 35258.63, 5e-3},
        ClimbPoint{"Off7000ft35CMeanOfTheLines", 0, 7000, 35, kMTOW, 36725.87, 5e-3},
        // A temperature on a break takes the piece above.
        ClimbPoint{"Off14000ftOnBreakTakesQuadratic", 0, 14000, -2.9902, kMTOW, 37467.16, 5e-3},
        ClimbPoint{"Off14000ftBelowBreakTakesLinear", 0, 14000, std::nextafter(-2.9902, -100.0),
                   kMTOW, 37465.55, 5e-3},
        ClimbPoint{"Off2000ftOnBreak40CEitherPiece", 0, 2000, 40, kNoCap, 42680, 1e-9},
        // Anti-ice on up to 2000 ft: 45000 lb whatever the temperature, so MTOW.
        ClimbPoint{"On0ftCold", 1, 0, -40, kNoCap, 45000, 0},
        ClimbPoint{"On2000ftHot", 1, 2000, 50, kNoCap, 45000, 0},
        ClimbPoint{"On1000ftCappedAtMTOW", 1, 1000, 30, kMTOW, 42200, 0},
        // Any anti-ice code other than 0 reads the anti-ice-on lines.
        ClimbPoint{"AntiIce2ReadsOn", 2, 14000, 0, kMTOW, 31832.602, 5e-4},
        ClimbPoint{"AntiIceMinus1ReadsOn", -1, 14000, 0, kMTOW, 31832.602, 5e-4},
        // Above 14000 ft the 12000 to 14000 ft band extrapolates.
        ClimbPoint{"Off15000ftExtrapolates", 0, 15000, 0, kMTOW,
                   36581.611 + 0.5 * (36581.611 - 39813.702), 1e-6},
        // A chart value equal to MTOW stays as it is.
        ClimbPoint{"ValueEqualToMTOWStays", 1, 0, 0, 45000, 45000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The generator's mirror computed these through the same arithmetic: equal to the bit.
TEST(ClimbLimitWeightFlaps20, ReplaysTheGeneratorsProbesExactly) {
  ResetSharedState();
  for (const auto& p : climb20::kProbes) {
    EXPECT_EQ(ClimbLimit(static_cast<int>(p[0]), p[1], p[2]), p[3])
        << "anti-ice " << p[0] << ", " << p[1] << " ft, " << p[2] << " deg C";
  }
}

TEST(ClimbLimitWeightFlaps20, CapLeavesExactlyMTOWAndNoLowerBound) {
  ResetSharedState();
  ClimbLimit(0, 0, -20);
  EXPECT_EQ(gs.ChartResult, kMTOW);
  EXPECT_EQ(gs.TOclimbLimitWeight, kMTOW);
  // Far beyond the chart a weight below MinTOW, even below zero, is stored as computed.
  EXPECT_LT(ClimbLimit(0, 60000, 50), 0);
}

// Every line: well formed, a temperature on a break takes the piece above it, and the pieces
// meet within a few pounds as printed (the flight manual's fits) or to rounding (generated).
TEST(ClimbLimitWeightFlaps20, LinePiecesMeetAtTheirBreaks) {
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

double Isa(double pa) { return 15 - 0.00198 * pa; }
double HottestOat(double pa) { return 54 - 0.0023571 * pa; }

// Over the takeoff envelope the limit weight never rises with altitude or temperature, except
// where the printed anti-ice-off data rise: the 12000 and 14000 ft lines climb gently (28 and
// 26 lb per deg C) below -18.9 and -19.4 deg C, which shows between 12000 and 14000 ft below
// the cap (about 1.4 lb per 0.05 deg C); the flight manual's lines hold there.
TEST(ClimbLimitWeightFlaps20Shape, FallsWithAltitude) {
  ResetSharedState();
  for (int antiIce : {0, 1}) {
    for (double t = -43; t <= 54; t += 0.5) {
      double previous = NAN;
      for (double pa = 0; pa <= 14000; pa += 50) {
        if (t < Isa(pa) - 15 || t > HottestOat(pa)) {
          previous = NAN;
          continue;
        }
        const double w = ClimbLimit(antiIce, pa, t);
        if (!std::isnan(previous)) {
          EXPECT_LE(w, previous + 1e-6) << "anti-ice " << antiIce << ", " << pa << " ft, " << t;
        }
        previous = w;
      }
    }
  }
}

TEST(ClimbLimitWeightFlaps20Shape, FallsWithTemperature) {
  ResetSharedState();
  for (int antiIce : {0, 1}) {
    for (double pa = 0; pa <= 14000; pa += 250) {
      double previous = ClimbLimit(antiIce, pa, Isa(pa) - 15);
      for (double t = Isa(pa) - 15 + 0.05; t <= HottestOat(pa); t += 0.05) {
        const double w = ClimbLimit(antiIce, pa, t);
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
TEST(ClimbLimitWeightFlaps20Shape, AntiIceOnLinesUnderAntiIceOff) {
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
TEST(ClimbLimitWeightFlaps20Shape, AntiIceOnLinesKeepTheirAltitudeOrder) {
  const auto lines = ClimbLimitLinesFlaps20(true);
  for (std::size_t k = 2; k < lines.size(); ++k) {
    const double pa = 2000.0 * static_cast<double>(k);
    for (double t = Isa(pa) - 15; t <= HottestOat(pa - 2000); t += 0.1)
      EXPECT_LT(EvaluateLine(lines[k], t), EvaluateLine(lines[k - 1], t))
          << pa << " ft line at " << t;
  }
}

TEST(ClimbLimitWeightFlaps20, AllocatesNothing) {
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
