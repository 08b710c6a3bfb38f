// Wet-runway Vmbe (both flap settings): the flight manual's worked values, the reference weight
// compared exactly, the chart's own second-stage lookup, the tie-breaks at breaks in both test
// directions, the joins of every line, and the chart's shape over the takeoff envelope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wet_vmbe_tables.h"
#include "charts/wet/wet.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

double RunWetVmbe(double pressAlt, double oat, double weight, double slope = 0,
                  double headwind = 0) {
  gs.PressAlt = pressAlt;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  gs.RwySlope = slope;
  gs.HeadwindKt = headwind;
  WetVmbe();
  return gs.Vmbe;
}

struct WorkedVmbe {
  const char* name;
  double pressAlt, oat, weight, slope, headwind;
  double vmbe;  // kt, as printed (three decimals)
  friend void PrintTo(const WorkedVmbe& c, std::ostream* os) { *os << c.name; }
};

class WetVmbeWorked : public tarvex::testing::SharedStateTestWithParam<WorkedVmbe> {};

TEST_P(WetVmbeWorked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  EXPECT_NEAR(RunWetVmbe(c.pressAlt, c.oat, c.weight, c.slope, c.headwind), c.vmbe, 5e-4);
  EXPECT_EQ(gs.ChartResult, gs.Vmbe);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, WetVmbeWorked,
    ::testing::Values(WorkedVmbe{"RefWeightSeaLevel", 0, 15, 42000, 0, 0, 173.125},
                      WorkedVmbe{"JustBelowRefWeight", 0, 15, 41999.9, 0, 0, 173.122},
                      WorkedVmbe{"SeaLevel40000LbAboveTheLastLabel", 0, 15, 40000, 0, 0, 182.762},
                      WorkedVmbe{"SeaLevelMTOWAboveTheLastLabel", 0, 15, 42200, 0, 0, 172.675},
                      WorkedVmbe{"At10000ftNoSlopeOrWind", 10000, 20, 42000, 0, 0, 145.322},
                      WorkedVmbe{"At10000ftDownhill1Percent", 10000, 20, 42000, -1, 0, 138.897},
                      WorkedVmbe{"At10000ftUphill1Percent", 10000, 20, 42000, 1, 0, 152.431},
                      WorkedVmbe{"At10000ftTailwind10Kt", 10000, 20, 42000, 0, -10, 125.231},
                      WorkedVmbe{"At10000ftHeadwind10Kt", 10000, 20, 42000, 0, 10, 151.671},
                      WorkedVmbe{"TailwindFactorAtTheSlopeCorrectedValue", 10000, 20, 42000, -1,
                                 -10, 119.963},
                      WorkedVmbe{"At10000ft38000Lb", 10000, 20, 38000, 0, 0, 161.907},
                      WorkedVmbe{"At8000ftRefWeight", 8000, 30, 42000, 0, 0, 151.834},
                      WorkedVmbe{"GuideBreakTakesThePieceBelow", 8000, 30, 43199, 0, 0, 147.264},
                      WorkedVmbe{"JustAboveTheGuideBreak", 8000, 30, 43199.5, 0, 0, 147.262}),
    [](const auto& info) { return std::string(info.param.name); });

class WetVmbeTest : public tarvex::testing::SharedStateTest {};

TEST_F(WetVmbeTest, ATemperatureOnADescendingBreakTakesThePieceBelow) {
  const double t = 7.1511;
  EXPECT_EQ(RunWetVmbe(12000, t, 42000), -0.206772 * t + 140.702);
  EXPECT_EQ(RunWetVmbe(12000, std::nextafter(t, 100.0), 42000),
            -0.206048 * std::nextafter(t, 100.0) + 140.697);
}

TEST_F(WetVmbeTest, ACorrectionFactorOnItsBreakTakesThePieceAbove) {
  // The running value exactly 137.5 kt: the downhill factor reads its quadratic piece.
  EXPECT_EQ(EvaluateLine(wet_vmbe::kDownhillFactor, 137.5),
            -0.000501000000433609 * (137.5 * 137.5) + 0.219800000123598 * 137.5 - 14.93617);
  EXPECT_EQ(EvaluateLine(wet_vmbe::kUphillFactor, 132.5), 0.090669999999991 * 132.5 - 6.06752);
}

TEST_F(WetVmbeTest, OwnLookupInterpolatesBetweenItsLabelsAndExtrapolatesTheEndBands) {
  for (int k = 1; k <= 5; ++k) gs.ChartLine[k] = 10.0 * k;  // 10, 20, 30, 40, 50
  auto at = [](double x) {
    gs.ChartResult = x;
    LookupWetVmbeByRef();
    return gs.ChartResult;
  };
  EXPECT_DOUBLE_EQ(at(127.5), 10);
  EXPECT_DOUBLE_EQ(at(135), 20);
  EXPECT_DOUBLE_EQ(at(146.25), 35);
  EXPECT_DOUBLE_EQ(at(151.25), 45);  // the last band is 2.5 kt wide
  EXPECT_DOUBLE_EQ(at(155), 60);     // beyond 152.5 kt along the last band
  EXPECT_DOUBLE_EQ(at(120), 0);      // below 127.5 kt along the first band
  EXPECT_EQ(gs.ChartLine[3], 30.0);  // the lines are left as they were
}

TEST_F(WetVmbeTest, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  const double at = RunWetVmbe(8000, 30, 42000);
  EXPECT_EQ(at, -0.240987 * 30 + 159.064);
  EXPECT_NE(RunWetVmbe(8000, 30, 42000.01), at);
  EXPECT_NEAR(RunWetVmbe(8000, 30, 42000.01), at, 1e-3);
  EXPECT_NEAR(RunWetVmbe(8000, 30, 41999.99), at, 1e-3);
}

TEST_F(WetVmbeTest, ZeroSlopeAndWindApplyNoTermAndFlapsAndAntiIcePlayNoPart) {
  const double plain = RunWetVmbe(10000, 20, 38000);
  EXPECT_EQ(plain, gs.ChartResult);
  gs.AntiIce = 1;
  for (Int16 flaps : {1, 2}) {
    gs.FlapsSel = flaps;
    EXPECT_EQ(RunWetVmbe(10000, 20, 38000, 0.0, 0.0), plain);
  }
}

TEST_F(WetVmbeTest, EveryLineIsWellFormedAndItsPiecesMeetWithin0001Kt) {
  auto check = [](const PiecewiseLine& line, const std::string& name) {
    ASSERT_TRUE(IsWellFormed(line)) << name;
    const bool descending = line.test == BreakTest::Descending;
    for (std::size_t j = 0; j < line.breaks.size(); ++j) {
      const double b = line.breaks[j];
      EXPECT_NEAR(EvaluatePiece(line.pieces[j], b), EvaluatePiece(line.pieces[j + 1], b), 0.001)
          << name << " at " << b;
      EXPECT_EQ(EvaluateLine(line, b), EvaluatePiece(line.pieces[descending ? j : j + 1], b))
          << name << ": the tie-break at " << b;
    }
  };
  for (int k = 0; k < 8; ++k) check(wet_vmbe::kAltLines[k], "altitude line " + std::to_string(k));
  for (int k = 0; k < 5; ++k) check(wet_vmbe::kGuides[k], "guide line " + std::to_string(k));
  check(wet_vmbe::kDownhillFactor, "downhill factor");
  check(wet_vmbe::kUphillFactor, "uphill factor");
  check(wet_vmbe::kTailwindFactor, "tailwind factor");
  check(wet_vmbe::kHeadwindFactor, "headwind factor");
}

TEST_F(WetVmbeTest, GuideLinesPassThroughTheirLabelsAtTheReferenceWeight) {
  for (int k = 0; k < 5; ++k)
    EXPECT_NEAR(EvaluateLine(wet_vmbe::kGuides[k], 42000), wet_vmbe::kGuideLabels[k], 0.001)
        << wet_vmbe::kGuideLabels[k];
}

// ---- Shape over the takeoff envelope (PA 0 to 14000 ft; ISA - 15 up to the temperature limit;
// 20000 to 42200 lb; slopes -2 to 2 %; winds -10 to 50 kt), through the real procedure. Vmbe
// falls with weight, temperature and altitude (the 0 to 6000 ft lines are one printed line, so
// it is level in altitude there); a downhill slope and a tailwind lower it, an uphill slope and
// a headwind raise it.
//
// Below about 32700 lb the printed guide lines are out of label order (the 127.5 kt line above
// the 135 kt line below 29790 lb, the 142.5 kt line above the 150 kt line below 32680 lb), so
// there a hotter or higher case, with a lower stage-1 value, can read a higher Vmbe. Vmbe is
// then above 190 kt, far beyond any V1 it could limit; the flight manual's lines hold there,
// and the temperature and altitude scans start at 33000 lb.

constexpr double kGuidesInOrderFrom = 33000;  // lb

double Isa(double pa) { return 15 - 0.00198 * pa; }
double HottestOat(double pa) { return 54 - 0.0023571 * pa; }

class WetVmbeShape : public tarvex::testing::SharedStateTest {};

TEST_F(WetVmbeShape, FallsWithWeight) {
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double oat = Isa(pa) - 15; oat <= HottestOat(pa); oat += 1.5) {
      double previous = RunWetVmbe(pa, oat, 20000);
      for (double w = 20050; w <= 42200; w += 50) {
        const double v = RunWetVmbe(pa, oat, w);
        EXPECT_LT(v, previous) << "PA " << pa << " OAT " << oat << " W " << w;
        previous = v;
      }
    }
  }
}

TEST_F(WetVmbeShape, FallsWithTemperature) {
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double w = kGuidesInOrderFrom; w <= 42200; w += 300) {
      double previous = RunWetVmbe(pa, Isa(pa) - 15, w);
      for (double oat = Isa(pa) - 14.9; oat <= HottestOat(pa); oat += 0.1) {
        const double v = RunWetVmbe(pa, oat, w);
        EXPECT_LT(v, previous) << "PA " << pa << " OAT " << oat << " W " << w;
        previous = v;
      }
    }
  }
}

TEST_F(WetVmbeShape, DoesNotRiseWithAltitude) {
  for (double oat = -43; oat <= 54; oat += 0.5) {
    for (double w = kGuidesInOrderFrom; w <= 42200; w += 300) {
      double previous = NAN;
      for (double pa = 0; pa <= 14000; pa += 50) {
        if (oat < Isa(pa) - 15 || oat > HottestOat(pa)) {
          previous = NAN;
          continue;
        }
        const double v = RunWetVmbe(pa, oat, w);
        if (!std::isnan(previous)) {
          EXPECT_LE(v, previous + 1e-9) << "PA " << pa << " OAT " << oat << " W " << w;
        }
        previous = v;
      }
    }
  }
}

TEST_F(WetVmbeShape, SlopeAndWindCorrectTheDocumentedWay) {
  for (double pa = 0; pa <= 14000; pa += 1000)
    for (double oat = Isa(pa) - 15; oat <= HottestOat(pa); oat += 3)
      for (double w = 20000; w <= 42200; w += 2220) {
        const double v = RunWetVmbe(pa, oat, w);
        EXPECT_LT(RunWetVmbe(pa, oat, w, -2, 0), RunWetVmbe(pa, oat, w, -1, 0));
        EXPECT_LT(RunWetVmbe(pa, oat, w, -1, 0), v);
        EXPECT_GT(RunWetVmbe(pa, oat, w, 1, 0), v);
        EXPECT_GT(RunWetVmbe(pa, oat, w, 2, 0), RunWetVmbe(pa, oat, w, 1, 0));
        EXPECT_LT(RunWetVmbe(pa, oat, w, 0, -10), RunWetVmbe(pa, oat, w, 0, -5));
        EXPECT_LT(RunWetVmbe(pa, oat, w, 0, -5), v);
        EXPECT_GT(RunWetVmbe(pa, oat, w, 0, 10), v);
        EXPECT_GT(RunWetVmbe(pa, oat, w, 0, 50), RunWetVmbe(pa, oat, w, 0, 10));
      }
}

TEST_F(WetVmbeShape, NeighbouringGuideLinesKeepApartWhereTheyAreInOrder) {
  EXPECT_LT(EvaluateLine(wet_vmbe::kGuides[1], 29780), EvaluateLine(wet_vmbe::kGuides[0], 29780));
  EXPECT_LT(EvaluateLine(wet_vmbe::kGuides[3], 32670), EvaluateLine(wet_vmbe::kGuides[2], 32670));
  for (double w = 32690; w <= 42200; w += 10)
    for (int k = 0; k < 4; ++k)
      EXPECT_GT(EvaluateLine(wet_vmbe::kGuides[k + 1], w), EvaluateLine(wet_vmbe::kGuides[k], w))
          << "W " << w << " guide " << k;
}

TEST_F(WetVmbeTest, AllocatesNothing) {
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i)
      RunWetVmbe(70.0 * i, -20 + 0.3 * i, 20000.0 + 111 * i, -2 + 0.02 * i, -10 + 0.3 * i);
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
