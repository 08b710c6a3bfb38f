// Wet-runway V1 with flaps 20 (also the base V1 of a contaminated runway): the flight manual's worked values and corner temperatures, the
// tie-breaks at the corner and at the reference weight, the anti-ice codes, the joins of every
// line, the chart's shape over the takeoff envelope, and a replay of the generator's probe
// points to the bit.
//
// Envelope: pressure altitude 0 to 14000 ft; temperature from ISA - 15 (ISA = 15 - 0.00198 PA)
// up to 54 - 0.0023571 PA; weight 20000 to 42200 lb.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetv1_20_probes.h"
#include "charts/wet/generated/wetv1_20_tables.h"
#include "charts/wet/wet.h"
#include "support/alloc_counter.h"

namespace tarvex {
namespace {

struct V1Input {
  double weight;
  int antiIce;
  double pressAlt;
  double oat;
  double slope = 0;
  double wind = 0;
};

// Writes all six shared-state inputs on every call, so a case never inherits slope, wind or
// anti-ice from the run before it.
void SetInputs(const V1Input& in) {
  gs.CalcWeight = in.weight;
  gs.AntiIce = static_cast<Int16>(in.antiIce);
  gs.PressAlt = in.pressAlt;
  gs.OAT = in.oat;
  gs.RwySlope = in.slope;
  gs.HeadwindKt = in.wind;
}

// The chart reads its inputs from gs and leaves V1 there. ChartBoundary, ChartLine and ChartResult
// from the same run stay readable after the return, and later tests rely on that.
double RunWetV1(const V1Input& in) {
  SetInputs(in);
  WetV1Flaps20();
  return gs.V1;
}

// Same inputs fed to the dry chart of this flap setting, so the wet and dry results can be
// compared case by case.
double RunDryV1(const V1Input& in) {
  SetInputs(in);
  DryV1Flaps20();
  return gs.V1;
}

// ISA - 15 from the header: (15 - 0.00198 PA) - 15. At 10000 ft this gives -19.8 C, and HotLimit
// gives 54 - 23.571 = 30.429 C.
double ColdLimit(double pa) { return -0.00198 * pa; }
double HotLimit(double pa) { return 54 - 0.0023571 * pa; }

// ---- Worked values ---------------------------------------------------------------------------

struct WorkedV1 {
  const char* name;
  V1Input in;
  double v1;  // kt, as printed (three decimals)
  // Names a failing case by its label instead of gtest's byte dump of the struct.
  friend void PrintTo(const WorkedV1& c, std::ostream* os) { *os << c.name; }
};

class WetV1Flaps20Worked : public ::testing::TestWithParam<WorkedV1> {
 protected:
  // Clears gs before each worked case so nothing left by an earlier test reaches the chart.
  void SetUp() override { ResetSharedState(); }
};

TEST_P(WetV1Flaps20Worked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  // 5e-4 is half the last printed decimal, so 91.548 passes for any result that rounds to it.
  EXPECT_NEAR(RunWetV1(c.in), c.v1, 5e-4);
  EXPECT_EQ(gs.ChartResult, gs.V1);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, WetV1Flaps20Worked,
    ::testing::Values(
        WorkedV1{"SeaLevel15C", {32000, 0, 0, 15}, 91.548},
        WorkedV1{"Downhill1Percent", {32000, 0, 0, 15, -1, 0}, 89.068},
        WorkedV1{"Tailwind10Kt", {32000, 0, 0, 15, 0, -10}, 87.153},
        WorkedV1{"DownhillThenTailwindAtTheCorrectedValue", {32000, 0, 0, 15, -1, -10}, 84.371},
        WorkedV1{"JustBelowTheSeaLevelCorner", {32000, 0, 0, 34.49}, 91.547},
        WorkedV1{"AtTheSeaLevelCornerTakesTheSetAbove", {32000, 0, 0, 34.5}, 91.585},
        WorkedV1{"Halfway2000And4000FtBelowTheCorner", {32000, 0, 3000, 15}, 89.103},
        WorkedV1{"AntiIceOnBelowTheCorner", {32000, 1, 1000, 5}, 90.959},
        WorkedV1{"AntiIceOnAboveTheCorner", {32000, 1, 1000, 15}, 90.847},
        WorkedV1{"AntiIceCode3", {32000, 3, 1000, 15}, 90.847},
        WorkedV1{"JustAboveTheReferenceWeightRunsStageTwo", {32000.5, 0, 0, 15}, 91.553}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Corner temperature ----------------------------------------------------------------------

struct CornerCase {
  const char* name;
  int antiIce;
  double pressAlt;
  double corner;  // deg C
  friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }
};

class WetV1Flaps20Corner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(WetV1Flaps20Corner, IsLeftInChartBoundary) {
  const auto& c = GetParam();
  ResetSharedState();
  // Only anti-ice and altitude vary. Weight and temperature are fixed, and the corner is read back
  // from ChartBoundary.
  RunWetV1({36000, c.antiIce, c.pressAlt, 10});
  EXPECT_NEAR(gs.ChartBoundary, c.corner, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, WetV1Flaps20Corner,
    ::testing::Values(CornerCase{"Off0Ft", 0, 0, 34.5}, CornerCase{"Off3000Ft", 0, 3000, 17.875},
                      CornerCase{"Off5000Ft", 0, 5000, 8.5}, CornerCase{"On0Ft", 1, 0, 10},
                      CornerCase{"On4000Ft", 1, 4000, 0}, CornerCase{"On5000Ft", 1, 5000, 0},
                      CornerCase{"On6000Ft", 1, 6000, 0}, CornerCase{"On7000Ft", 1, 7000, -9.25},
                      CornerCase{"On12000Ft", 1, 12000, -20}, CornerCase{"On14000Ft", 1, 14000, -20},
                      // On a break the band above applies; the functions are continuous.
                      CornerCase{"Off2000FtOnTheBreak", 0, 2000, 22.75},
                      CornerCase{"Off10000FtOnTheBreak", 0, 10000, -17.5},
                      CornerCase{"On8000FtOnTheBreak", 1, 8000, -18.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Indexing pieces[j + 1] relies on a line having one more piece than breaks. The two pieces on
// either side of each break must agree there within 1e-9.
TEST(WetV1Flaps20, CornerFunctionsAreContinuousAtTheirBreaks) {
  for (const auto* line : {&wetv1_20::kCornerOff, &wetv1_20::kCornerOn})
    for (std::size_t j = 0; j < line->breaks.size(); ++j)
      EXPECT_NEAR(EvaluatePiece(line->pieces[j], line->breaks[j]),
                  EvaluatePiece(line->pieces[j + 1], line->breaks[j]), 1e-9);
}

// ---- Selection, reference weight, anti-ice codes ----------------------------------------------

TEST(WetV1Flaps20, AtTheReferenceWeightStageOneStandsAndTheAltitudeLinesStayInChartLine) {
  ResetSharedState();
  // ChartLine[1..8] must hold the eight anti-ice-off lines below the corner at -20 C. ChartLine[0]
  // is not checked.
  RunWetV1({32000, 0, 7000, -20});
  for (int k = 1; k <= 8; ++k)
    EXPECT_EQ(gs.ChartLine[k], EvaluateLine(wetv1_20::kOffBelowLines[k - 1], -20.0));
  const double atRef = gs.V1;
  // 32000.5 lb runs the second stage; the guide lines meet their labels only to about 0.09 kt.
  EXPECT_NE(RunWetV1({32000.5, 0, 7000, -20}), atRef);
  EXPECT_NEAR(RunWetV1({32000.5, 0, 7000, -20}), atRef, 0.09);
}

TEST(WetV1Flaps20, AntiIceCodesAboveZeroTakeTheAntiIceOnSets) {
  ResetSharedState();
  for (const double w : {32000.0, 38000.0})
    for (const double oat : {-25.0, 0.0, 20.0}) {
      // Slope 0.5 and wind -3 make both corrections take part in the comparison.
      const double on = RunWetV1({w, 1, 9000, oat, 0.5, -3});
      EXPECT_EQ(RunWetV1({w, 2, 9000, oat, 0.5, -3}), on);
      EXPECT_EQ(RunWetV1({w, 3, 9000, oat, 0.5, -3}), on);
      // No screen gives a negative code; it reads as anti-ice on rather than leaving a stale value.
      EXPECT_EQ(RunWetV1({w, -1, 9000, oat, 0.5, -3}), on);
      // Code 0 has to differ, which shows the other codes really switched to the anti-ice-on sets.
      EXPECT_NE(RunWetV1({w, 0, 9000, oat, 0.5, -3}), on);
    }
}

TEST(WetV1Flaps20, AntiIceOnLinesFor0And2000FtAreOneLineInBothSetsAnd4000And6000FtOneLineInEach) {
  // EXPECT_EQ asks for bit-equal values, so lines that are one line must evaluate identically, not
  // just closely, at each 0.5 C step.
  for (double t = -45; t <= 55; t += 0.5) {
    EXPECT_EQ(EvaluateLine(wetv1_20::kOnBelowLines[1], t),
              EvaluateLine(wetv1_20::kOnBelowLines[0], t));
    EXPECT_EQ(EvaluateLine(wetv1_20::kOnAboveLines[0], t),
              EvaluateLine(wetv1_20::kOnBelowLines[0], t));
    EXPECT_EQ(EvaluateLine(wetv1_20::kOnAboveLines[1], t),
              EvaluateLine(wetv1_20::kOnBelowLines[0], t));
    EXPECT_EQ(EvaluateLine(wetv1_20::kOnBelowLines[3], t),
              EvaluateLine(wetv1_20::kOnBelowLines[2], t));
    EXPECT_EQ(EvaluateLine(wetv1_20::kOnAboveLines[3], t),
              EvaluateLine(wetv1_20::kOnAboveLines[2], t));
  }
}

TEST(WetV1Flaps20, ZeroSlopeAndWindApplyNoTermAndEachTermActsItsWay) {
  ResetSharedState();
  const double plain = RunWetV1({36000, 0, 4000, 20});
  EXPECT_EQ(RunWetV1({36000, 0, 4000, 20, 0.0, 0.0}), plain);
  // Negative slope is downhill and lowers V1; negative wind is tailwind and also lowers it. The
  // opposite signs raise it.
  EXPECT_LT(RunWetV1({36000, 0, 4000, 20, -0.5, 0}), plain);
  EXPECT_GT(RunWetV1({36000, 0, 4000, 20, 0.5, 0}), plain);
  EXPECT_LT(RunWetV1({36000, 0, 4000, 20, 0, -5}), plain);
  EXPECT_GT(RunWetV1({36000, 0, 4000, 20, 0, 5}), plain);
}

TEST(WetV1Flaps20, TopFactorPiecesHoldTheirConstants) {
  // Equal exact values at 117.5 and 150 kt show the uphill factor's top piece is a constant.
  EXPECT_EQ(EvaluateLine(wetv1_20::kUphill, 117.5), 4.8083);
  EXPECT_EQ(EvaluateLine(wetv1_20::kUphill, 150.0), 4.8083);
  EXPECT_NEAR(EvaluateLine(wetv1_20::kDownhill, 140.0), 3.31155, 1e-11);
  EXPECT_NEAR(EvaluateLine(wetv1_20::kTailwind, 140.0), 0.32002, 1e-12);
}

TEST(WetV1Flaps20, ReplaysTheGeneratorsProbePointsToTheBit) {
  ResetSharedState();
  for (const auto& p : wetv1_20::kProbes) {
    // Each probe row holds weight, anti-ice code (stored as double, hence the cast), altitude,
    // OAT, slope, wind, then the expected V1, which must match exactly.
    const double v = RunWetV1({p[0], static_cast<int>(p[1]), p[2], p[3], p[4], p[5]});
    EXPECT_EQ(v, p[6]) << "W " << p[0] << " AI " << p[1] << " PA " << p[2] << " OAT " << p[3]
                       << " slope " << p[4] << " wind " << p[5];
  }
}

TEST(WetV1Flaps20, AllocatesNothing) {
  ResetSharedState();
  // Counts allocations made inside the lambda. The 200 runs sweep weight from 20000 to 42089 lb
  // and altitude from 0 to 13930 ft, and alternate anti-ice off and on.
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i)
      RunWetV1({20000.0 + 111 * i, i % 2, 70.0 * i, -20 + 0.3 * i, -1, -5});
  });
  EXPECT_EQ(count, 0u);
}

// ---- Joins ---------------------------------------------------------------------------------

TEST(WetV1Flaps20, PiecesMeetAtEveryBreak) {
  // Lines within 0.01 kt; the correction factors within 0.05 kt.
  std::vector<std::pair<const PiecewiseLine*, double>> lines;
  for (const auto* set : {&wetv1_20::kOffBelowLines, &wetv1_20::kOffAboveLines,
                          &wetv1_20::kOnBelowLines, &wetv1_20::kOnAboveLines, &wetv1_20::kGuides})
    for (const auto& line : *set) lines.emplace_back(&line, 0.01);
  for (const auto* f : {&wetv1_20::kDownhill, &wetv1_20::kUphill, &wetv1_20::kTailwind,
                        &wetv1_20::kHeadwind})
    lines.emplace_back(f, 0.05);
  for (const auto& [line, tolerance] : lines) {
    // Stops before the break loop indexes a line whose pieces and breaks don't fit together.
    ASSERT_TRUE(IsWellFormed(*line));
    for (std::size_t j = 0; j < line->breaks.size(); ++j)
      EXPECT_NEAR(EvaluatePiece(line->pieces[j], line->breaks[j]),
                  EvaluatePiece(line->pieces[j + 1], line->breaks[j]), tolerance)
          << "break " << line->breaks[j];
  }
}

// ---- Shape over the envelope -------------------------------------------------------------------

TEST(WetV1Flaps20Shape, RisesWithWeightEverywhere) {
  ResetSharedState();
  // Violations are tallied so that one expectation reports the whole sweep.
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 500)
      for (int i = 0; i <= 20; ++i) {
        // Twenty-one temperatures from the cold limit to the hot limit. At 0 ft they run from 0 to
        // 54 C in 2.7 C steps.
        const double oat = ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 20;
        double prev = RunWetV1({20000, ai, pa, oat});
        for (double w = 20100; w <= 42200; w += 100) {
          const double v = RunWetV1({w, ai, pa, oat});
          // Only a strict drop counts, so a flat stretch between weights passes.
          violations += v < prev;
          prev = v;
        }
      }
  EXPECT_EQ(violations, 0);
}

TEST(WetV1Flaps20Shape, SwitchingSetsAtTheCornerStepsByHundredthsOfAKnotAtMost) {
  // Each line above the corner runs straight through the corners of the neighbouring
  // altitudes, so the switch is nearly smooth at every altitude, not only at the lines.
  ResetSharedState();
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 25) {
      // This first run only finds the corner for this altitude and anti-ice setting.
      RunWetV1({32000, ai, pa, 0});
      const double corner = gs.ChartBoundary;
      const double above = RunWetV1({32000, ai, pa, corner});
      // nextafter gives the largest double below the corner, the nearest input that still takes
      // the set below.
      const double below = RunWetV1({32000, ai, pa, std::nextafter(corner, -100.0)});
      EXPECT_NEAR(above, below, 0.07) << "AI " << ai << " PA " << pa;
    }
}

TEST(WetV1Flaps20Shape, AntiIceOffRisesWithTemperatureAboveTheCorner) {
  ResetSharedState();
  int violations = 0;
  for (double pa = 0; pa <= 14000; pa += 250) {
    RunWetV1({32000, 0, pa, 0});
    // Starts at the corner itself, where the set above applies, and then climbs in 0.25 C steps to
    // the hot limit.
    double prev = RunWetV1({32000, 0, pa, gs.ChartBoundary});
    for (double t = gs.ChartBoundary + 0.25; t <= HotLimit(pa); t += 0.25) {
      const double v = RunWetV1({32000, 0, pa, t});
      violations += v < prev - 1e-9;  // a flat stretch may differ in the last bits
      prev = v;
    }
  }
  EXPECT_EQ(violations, 0);
}

TEST(WetV1Flaps20Shape, GuideLinesKeepTheirOrder) {
  // Guide k must lie strictly above guide k - 1 at each 25 lb step, so the eight guides never
  // touch or cross.
  for (int k = 1; k < 8; ++k)
    for (double w = 20000; w <= 42200; w += 25)
      EXPECT_GT(EvaluateLine(wetv1_20::kGuides[k], w), EvaluateLine(wetv1_20::kGuides[k - 1], w))
          << k << " " << w;
}

TEST(WetV1Flaps20Shape, FactorsArePositiveWhereWetV1IsRead) {
  // Covers 60 to 160 kt in 0.25 kt steps; a factor at zero or below fails.
  for (const auto* f : {&wetv1_20::kDownhill, &wetv1_20::kUphill, &wetv1_20::kTailwind,
                        &wetv1_20::kHeadwind})
    for (double v = 60; v <= 160; v += 0.25) EXPECT_GT(EvaluateLine(*f, v), 0.0) << v;
}

TEST(WetV1Flaps20Shape, SitsBelowTheDryV1OfTheSameCase) {
  ResetSharedState();
  int above = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 1000)
      for (int i = 0; i <= 10; ++i) {
        const double oat = ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 10;
        // Weights step by 1850 lb from 20000, giving thirteen values that end exactly at 42200.
        for (double w = 20000; w <= 42200; w += 1850)
          for (const auto& [s, wd] : {std::pair{0.0, 0.0}, {-2.0, -10.0}, {2.0, 20.0},
                                      {2.0, -10.0}, {-2.0, 20.0}}) {
            const V1Input in{w, ai, pa, oat, s, wd};
            // Each call sets all inputs, so the dry run sees the same case as the wet run.
            // Equality counts as a failure too.
            above += RunWetV1(in) >= RunDryV1(in);
          }
      }
  EXPECT_EQ(above, 0);
}

}  // namespace
}  // namespace tarvex
