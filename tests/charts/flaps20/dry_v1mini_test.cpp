// Dry-runway V1mini (both flap settings): the flight manual's worked values, the reference
// weight compared exactly, the tie-breaks at breaks, the joins of every line, and the chart's
// shape over the takeoff envelope as its printed lines give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps20/dry_v1mini_tables.h"
#include "charts/flaps20/flaps20.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

double RunV1mini(double pressAlt, double oat, double weight) {
  gs.PressAlt = pressAlt;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  DryV1mini();
  return gs.V1mini;
}

struct WorkedV1mini {
  const char* name;
  double pressAlt, oat, weight;
  double v1mini;  // kt, as printed (four decimals)
  friend void PrintTo(const WorkedV1mini& c, std::ostream* os) { *os << c.name; }
};

class DryV1miniWorked : public tarvex::testing::SharedStateTestWithParam<WorkedV1mini> {};

TEST_P(DryV1miniWorked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  EXPECT_NEAR(RunV1mini(c.pressAlt, c.oat, c.weight), c.v1mini, 5e-5);
  EXPECT_EQ(gs.ChartResult, gs.V1mini);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, DryV1miniWorked,
    ::testing::Values(WorkedV1mini{"RefWeightSeaLevel", 0, 15, 32000, 102.4714},
                      WorkedV1mini{"SeaLevel38000Lb", 0, 15, 38000, 101.7334},
                      WorkedV1mini{"SeaLevelMTOW", 0, 15, 42200, 101.3358},
                      WorkedV1mini{"SeaLevel22000Lb", 0, 15, 22000, 104.5714},
                      WorkedV1mini{"JustAboveRefWeight", 0, 15, 32000.001, 102.4671},
                      WorkedV1mini{"RefValueBelow100Kt", 14000, 40, 38000, 99.0419},
                      WorkedV1mini{"HotAt14000ft", 14000, 30, 38000, 99.2686},
                      WorkedV1mini{"ColdConstantAt14000ft", 14000, -35, 32000, 100.937},
                      WorkedV1mini{"OnTheColdBreakAt14000ft", 14000, -29.1587, 32000, 100.9366},
                      WorkedV1mini{"Above14000ftExtrapolates", 16000, 0, 32000, 99.999}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DryV1mini, ReferenceValueOfTheHotHighCase) {
  ResetSharedState();
  EXPECT_NEAR(RunV1mini(14000, 40, 32000), 99.2147, 5e-5);
  // The 99 and 100 kt guide lines at 38000 lb, between which that reference value is read.
  EXPECT_NEAR(EvaluateLine(v1mini::kGuide1, 38000), 98.8669, 5e-5);
  EXPECT_NEAR(EvaluateLine(v1mini::kGuide2, 38000), 99.6821, 5e-5);
}

TEST(DryV1mini, GuideLinesPassNearTheirLabelsAtTheReferenceWeight) {
  const double printed[5] = {99.0118, 100.0232, 100.9711, 102.0024, 102.988};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(EvaluateLine(v1mini::kGuides[k], 32000), printed[k], 5e-5) << k + 1;
    EXPECT_NEAR(EvaluateLine(v1mini::kGuides[k], 32000), 99.0 + k, 0.03) << k + 1;
  }
}

TEST(DryV1mini, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  ResetSharedState();
  const double at = RunV1mini(0, 15, 32000);
  EXPECT_NE(RunV1mini(0, 15, 32000.001), at);
  EXPECT_NE(RunV1mini(0, 15, 31999.999), at);
  EXPECT_NEAR(RunV1mini(0, 15, 31999.999), RunV1mini(0, 15, 32000.001), 1e-6);
}

TEST(DryV1mini, FlapsAntiIceSlopeAndWindPlayNoPart) {
  ResetSharedState();
  for (double weight : {32000.0, 38000.0}) {
    const double plain = RunV1mini(0, 15, weight);
    gs.AntiIce = 1;
    gs.RwySlope = -2;
    gs.HeadwindKt = -10;
    for (Int16 flaps : {1, 2}) {
      gs.FlapsSel = flaps;
      EXPECT_EQ(RunV1mini(0, 15, weight), plain) << weight << " flaps " << flaps;
    }
    ResetSharedState();
  }
  EXPECT_NEAR(RunV1mini(0, 15, 32000), 102.4714, 5e-5);
}

TEST(DryV1mini, EveryLineIsWellFormedAndItsPiecesMeetWithin0001Kt) {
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
  for (int k = 0; k < 8; ++k) check(v1mini::kAltLines[k], "altitude line " + std::to_string(k));
  for (int k = 0; k < 5; ++k) check(v1mini::kGuides[k], "guide line " + std::to_string(k + 1));
}

// ---- Shape over the takeoff envelope (PA 0 to 14000 ft; ISA - 15 up to the temperature limit;
// 20000 to 42200 lb), through the real procedure. The printed lines set the shape: V1mini falls
// with weight, temperature and altitude (the minimum control speed on the ground falls as the
// thrust does, and the guide lines all fall with weight), with one exception of the printed
// data, noted below.

double Isa(double pa) { return 15 - 0.00198 * pa; }
double HottestOat(double pa) { return 54 - 0.0023571 * pa; }

TEST(DryV1miniShape, FallsWithWeightApartFromTheStepAtTheReferenceWeight) {
  ResetSharedState();
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double oat = Isa(pa) - 15; oat <= HottestOat(pa); oat += 1.5) {
      double previous = RunV1mini(pa, oat, 20000);
      for (double w = 20100; w <= 42200; w += 100) {
        const double v = RunV1mini(pa, oat, w);
        // Exactly 32000 lb reads the altitude lines without the guide lines, which pass only
        // near their labels there (a step of up to 0.03 kt each way); compare across it.
        if (w != v1mini::kReferenceWeight) {
          EXPECT_LE(v, previous) << "PA " << pa << " OAT " << oat << " W " << w;
          previous = v;
        }
      }
    }
  }
}

TEST(DryV1miniShape, FallsWithTemperature) {
  ResetSharedState();
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double w = 20000; w <= 42200; w += 1100) {
      double previous = RunV1mini(pa, Isa(pa) - 15, w);
      for (double oat = Isa(pa) - 14.75; oat <= HottestOat(pa); oat += 0.25) {
        const double v = RunV1mini(pa, oat, w);
        EXPECT_LE(v, previous) << "PA " << pa << " OAT " << oat << " W " << w;
        previous = v;
      }
    }
  }
}

TEST(DryV1miniShape, FallsWithAltitudeExceptALittleBetweenSeaLevelAnd2000ft) {
  // The printed 2000 ft line lies above the sea-level line between about -10 and 29 deg C, by
  // at most 0.022 kt at 32000 lb, which the guide lines (up to 1.6 kt apart per kt of reference
  // value at light weights) carry to at most 0.035 kt; the flight manual's data hold there.
  // Everywhere else V1mini does not rise with altitude.
  ResetSharedState();
  double worstLowRise = 0;
  for (double oat = -45; oat <= 54; oat += 0.5) {
    for (double w = 20000; w <= 42200; w += 1100) {
      double previous = NAN;
      for (double pa = 0; pa <= 14000; pa += 50) {
        if (oat < Isa(pa) - 15 || oat > HottestOat(pa)) {
          previous = NAN;
          continue;
        }
        const double v = RunV1mini(pa, oat, w);
        if (!std::isnan(previous)) {
          if (pa <= 2000) {
            worstLowRise = std::max(worstLowRise, v - RunV1mini(0, oat, w));
          } else {
            EXPECT_LE(v, previous) << "PA " << pa << " OAT " << oat << " W " << w;
          }
        }
        previous = v;
      }
    }
  }
  EXPECT_LT(worstLowRise, 0.036);
}

TEST(DryV1miniShape, NeighbouringGuideLinesKeepApartAndTheChartStaysNear100Kt) {
  for (double w = 20000; w <= 42200; w += 50)
    for (int k = 0; k < 4; ++k)
      EXPECT_GT(EvaluateLine(v1mini::kGuides[k + 1], w), EvaluateLine(v1mini::kGuides[k], w) + 0.6)
          << "W " << w << " guide " << k + 1;
  ResetSharedState();
  for (double pa = 0; pa <= 14000; pa += 1000)
    for (double oat = Isa(pa) - 15; oat <= HottestOat(pa); oat += 3)
      for (double w = 20000; w <= 42200; w += 2220) {
        const double v = RunV1mini(pa, oat, w);
        EXPECT_GT(v, 99) << pa << " " << oat << " " << w;
        EXPECT_LT(v, 106) << pa << " " << oat << " " << w;
      }
}

TEST(DryV1mini, AllocatesNothing) {
  ResetSharedState();
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i) RunV1mini(70.0 * i, -20 + 0.3 * i, 20000.0 + 111 * i);
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
