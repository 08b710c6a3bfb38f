// Wet-runway V1mini (both flap settings): the flight manual's worked values, the reference
// weight compared exactly, the tie-breaks at breaks, the joins of every line, and the chart's
// shape over the takeoff envelope as its printed lines give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/wet.h"
#include "charts/wet/wet_v1mini_tables.h"
#include "support/alloc_counter.h"

namespace tarvex {
namespace {

double RunWetV1mini(double pressAlt, double oat, double weight) {
  gs.PressAlt = pressAlt;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  WetV1mini();
  return gs.V1mini;
}

struct WorkedV1mini {
  const char* name;
  double pressAlt, oat, weight;
  double v1mini;  // kt, as printed (three decimals)
  friend void PrintTo(const WorkedV1mini& c, std::ostream* os) { *os << c.name; }
};

class WetV1miniWorked : public ::testing::TestWithParam<WorkedV1mini> {
 protected:
  void SetUp() override { ResetSharedState(); }
};

TEST_P(WetV1miniWorked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  EXPECT_NEAR(RunWetV1mini(c.pressAlt, c.oat, c.weight), c.v1mini, 5e-4);
  EXPECT_EQ(gs.ChartResult, gs.V1mini);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, WetV1miniWorked,
    ::testing::Values(WorkedV1mini{"RefWeightSeaLevel", 0, 15, 32000, 102.494},
                      WorkedV1mini{"JustAboveRefWeightNoJump", 0, 15, 32000.5, 102.494},
                      WorkedV1mini{"SeaLevel20000Lb", 0, 15, 20000, 105.214},
                      WorkedV1mini{"SeaLevelMTOW", 0, 15, 42200, 101.334},
                      WorkedV1mini{"MeanOf4000And6000ft", 5000, 30, 32000, 101.073},
                      WorkedV1mini{"At5000ft38000Lb", 5000, 30, 38000, 100.571},
                      WorkedV1mini{"Between99And100KtGuides", 14000, 25, 32000, 99.643},
                      WorkedV1mini{"At14000ft40000Lb", 14000, 25, 40000, 99.368}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WetV1mini, AltitudeLinesOfTheMeanCase) {
  EXPECT_NEAR(EvaluateLine(wet_v1mini::kAltLines[2], 30), 101.289, 5e-4);
  EXPECT_NEAR(EvaluateLine(wet_v1mini::kAltLines[3], 30), 100.857, 5e-4);
}

TEST(WetV1mini, ATemperatureOnABreakTakesThePieceAbove) {
  ResetSharedState();
  const double t = 13.1016;
  EXPECT_EQ(RunWetV1mini(0, t, 32000), 0.00012725 * (t * t) + -0.016508 * t + 102.713);
}

TEST(WetV1mini, GuideLinesPassThroughTheirLabelsAtTheReferenceWeight) {
  for (int k = 0; k < 5; ++k) {
    // The 100, 102 and 103 kt lines change piece at 32000 lb: both pieces meet the label.
    const PiecewiseLine& g = wet_v1mini::kGuides[k];
    EXPECT_NEAR(EvaluateLine(g, 32000), 99.0 + k, 5e-4) << k + 1;
    EXPECT_NEAR(EvaluateLine(g, std::nextafter(32000.0, 0.0)), 99.0 + k, 5e-4) << k + 1;
  }
}

TEST(WetV1mini, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  ResetSharedState();
  const double at = RunWetV1mini(0, 15, 32000);
  EXPECT_EQ(at, gs.ChartResult);
  EXPECT_NE(RunWetV1mini(0, 15, 32000.001), at);
  EXPECT_NEAR(RunWetV1mini(0, 15, 32000.001), at, 5e-4);
  EXPECT_NEAR(RunWetV1mini(0, 15, 31999.999), at, 5e-4);
}

TEST(WetV1mini, FlapsAntiIceSlopeAndWindPlayNoPart) {
  ResetSharedState();
  for (double weight : {32000.0, 38000.0}) {
    const double plain = RunWetV1mini(0, 15, weight);
    gs.AntiIce = 1;
    gs.RwySlope = -2;
    gs.HeadwindKt = -10;
    gs.RwyCondition = 5;
    for (Int16 flaps : {1, 2}) {
      gs.FlapsSel = flaps;
      EXPECT_EQ(RunWetV1mini(0, 15, weight), plain) << weight << " flaps " << flaps;
    }
    ResetSharedState();
  }
}

TEST(WetV1mini, EveryLineIsWellFormedAndItsPiecesMeetWithin0001Kt) {
  auto check = [](const PiecewiseLine& line, const std::string& name) {
    ASSERT_TRUE(IsWellFormed(line)) << name;
    for (std::size_t j = 0; j < line.breaks.size(); ++j) {
      const double b = line.breaks[j];
      EXPECT_NEAR(EvaluatePiece(line.pieces[j], b), EvaluatePiece(line.pieces[j + 1], b), 0.001)
          << name << " at " << b;
      EXPECT_EQ(EvaluateLine(line, b), EvaluatePiece(line.pieces[j + 1], b))
          << name << ": a value on a break takes the piece above";
    }
  };
  for (int k = 0; k < 8; ++k) check(wet_v1mini::kAltLines[k], "altitude line " + std::to_string(k));
  for (int k = 0; k < 5; ++k) check(wet_v1mini::kGuides[k], "guide line " + std::to_string(k));
}

// ---- Shape over the takeoff envelope (PA 0 to 14000 ft; ISA - 15 up to the temperature limit;
// 20000 to 42200 lb), through the real procedure. V1mini, a ground-control limit, falls with
// weight, temperature and altitude as the printed lines give it.

double Isa(double pa) { return 15 - 0.00198 * pa; }
double HottestOat(double pa) { return 54 - 0.0023571 * pa; }

TEST(WetV1miniShape, FallsWithWeight) {
  ResetSharedState();
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double oat = Isa(pa) - 15; oat <= HottestOat(pa); oat += 1.5) {
      double previous = RunWetV1mini(pa, oat, 20000);
      for (double w = 20050; w <= 42200; w += 50) {
        const double v = RunWetV1mini(pa, oat, w);
        EXPECT_LE(v, previous + 1e-9) << "PA " << pa << " OAT " << oat << " W " << w;
        previous = v;
      }
    }
  }
}

TEST(WetV1miniShape, FallsWithTemperature) {
  ResetSharedState();
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double w = 20000; w <= 42200; w += 1100) {
      double previous = RunWetV1mini(pa, Isa(pa) - 15, w);
      for (double oat = Isa(pa) - 14.9; oat <= HottestOat(pa); oat += 0.1) {
        const double v = RunWetV1mini(pa, oat, w);
        EXPECT_LE(v, previous + 1e-9) << "PA " << pa << " OAT " << oat << " W " << w;
        previous = v;
      }
    }
  }
}

// The printed 2000 ft line lies above the sea-level line by up to 0.0015 kt at 32000 lb near 16
// deg C (102.4830 against 102.4815 kt), which the guide lines carry to about 0.002 kt; the
// flight manual's lines hold there. Everywhere else V1mini does not rise with altitude.
TEST(WetV1miniShape, FallsWithAltitudeExceptATouchBelow2000ft) {
  ResetSharedState();
  double worstLowRise = 0;
  for (double oat = -43; oat <= 54; oat += 0.5) {
    for (double w = 20000; w <= 42200; w += 1100) {
      double previous = NAN;
      for (double pa = 0; pa <= 14000; pa += 50) {
        if (oat < Isa(pa) - 15 || oat > HottestOat(pa)) {
          previous = NAN;
          continue;
        }
        const double v = RunWetV1mini(pa, oat, w);
        if (!std::isnan(previous)) {
          if (pa <= 2000) {
            worstLowRise = std::max(worstLowRise, v - RunWetV1mini(0, oat, w));
          } else {
            EXPECT_LE(v, previous + 1e-9) << "PA " << pa << " OAT " << oat << " W " << w;
          }
        }
        previous = v;
      }
    }
  }
  EXPECT_GT(worstLowRise, 0.0);
  EXPECT_LT(worstLowRise, 0.003);
}

TEST(WetV1miniShape, NeighbouringGuideLinesKeepApart) {
  for (double w = 20000; w <= 42200; w += 50)
    for (int k = 0; k < 4; ++k)
      EXPECT_GT(EvaluateLine(wet_v1mini::kGuides[k + 1], w),
                EvaluateLine(wet_v1mini::kGuides[k], w))
          << "W " << w << " guide " << k;
}

TEST(WetV1mini, AllocatesNothing) {
  ResetSharedState();
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i) RunWetV1mini(70.0 * i, -20 + 0.3 * i, 20000.0 + 111 * i);
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
