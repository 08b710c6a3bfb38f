// Wet-runway V1 with flaps 10: the flight manual's worked values and corner temperatures, the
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
#include "charts/flaps10/flaps10.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetv1_10_probes.h"
#include "charts/wet/generated/wetv1_10_tables.h"
#include "charts/wet/wet.h"
#include "support/alloc_counter.h"

namespace tarvex {
namespace {

// Checks the flaps-10 wet-runway V1 chart by writing each case into the shared state gs, running
// WetV1Flaps10 and reading gs.V1, with ChartBoundary and ChartLine read afterwards for the corner
// temperature and the altitude lines. Worked values and corners are compared with printed numbers,
// and the tie-breaks with the value at or just past each edge. The generated tables in wetv1_10
// are also checked directly for joins, order and sign. Sweeps over the envelope check
// monotonicity, the step at the corner and that wet V1 stays below dry V1. The probe replay
// demands bit-equal results, so any change to the evaluation order or the tables shows up there.
struct V1Input {
  double weight;
  int antiIce;
  double pressAlt;
  double oat;
  // Slope and wind default to zero, so four-value initializers describe a level runway in calm
  // air.
  double slope = 0;
  double wind = 0;
};

// Every run writes all six inputs, so a slope or wind from the previous case never carries into
// the next one.
void SetInputs(const V1Input& in) {
  gs.CalcWeight = in.weight;
  gs.AntiIce = static_cast<Int16>(in.antiIce);
  gs.PressAlt = in.pressAlt;
  gs.OAT = in.oat;
  gs.RwySlope = in.slope;
  gs.HeadwindKt = in.wind;
}

// The chart also leaves its result in ChartResult, which the worked-value test checks against V1.
double RunWetV1(const V1Input& in) {
  SetInputs(in);
  WetV1Flaps10();
  return gs.V1;
}

// The dry flaps-10 V1 for the same inputs, used only as the ceiling in the last shape test.
double RunDryV1(const V1Input& in) {
  SetInputs(in);
  DryV1Flaps10();
  return gs.V1;
}

// ISA - 15: 15 - 0.00198 PA - 15. At 14000 ft the envelope runs from -27.72 C up to HotLimit's 54
// - 32.9994 = 21.0006 C.
double ColdLimit(double pa) { return -0.00198 * pa; }
double HotLimit(double pa) { return 54 - 0.0023571 * pa; }

// ---- Worked values ---------------------------------------------------------------------------

struct WorkedV1 {
  const char* name;
  V1Input in;
  double v1;  // kt, as printed (three decimals)
  friend void PrintTo(const WorkedV1& c, std::ostream* os) { *os << c.name; }
};

// Resetting before each parameter keeps values from an earlier case out of gs.
class WetV1Flaps10Worked : public ::testing::TestWithParam<WorkedV1> {
 protected:
  void SetUp() override { ResetSharedState(); }
};

TEST_P(WetV1Flaps10Worked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  // 5e-4 is half a unit in the third printed decimal, so the result must round to the printed
  // digits.
  EXPECT_NEAR(RunWetV1(c.in), c.v1, 5e-4);
  EXPECT_EQ(gs.ChartResult, gs.V1);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, WetV1Flaps10Worked,
    ::testing::Values(
        WorkedV1{"SeaLevel15C", {32000, 0, 0, 15}, 96.373},
        WorkedV1{"Downhill1Percent", {32000, 0, 0, 15, -1, 0}, 93.820},
        WorkedV1{"Tailwind10Kt", {32000, 0, 0, 15, 0, -10}, 91.909},
        WorkedV1{"DownhillThenTailwindAtTheCorrectedValue", {32000, 0, 0, 15, -1, -10}, 89.210},
        WorkedV1{"JustBelowTheSeaLevelCorner", {32000, 0, 0, 33.29}, 96.291},
        WorkedV1{"AtTheSeaLevelCornerTakesTheSetAbove", {32000, 0, 0, 33.3}, 96.308},
        WorkedV1{"MeanOf4000And6000FtBelowTheCorner", {32000, 0, 5000, 5}, 93.020},
        WorkedV1{"AntiIceOnSeaLevel0C", {32000, 1, 0, 0}, 95.851},
        WorkedV1{"AntiIceOn1000Ft3C", {32000, 1, 1000, 3}, 95.851},
        WorkedV1{"AntiIceOn2000FtAtTheConstantPiecesEnd", {32000, 1, 2000, 5.1613}, 95.851},
        WorkedV1{"AntiIceCode2", {32000, 2, 1500, 2}, 95.851}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Corner temperature ----------------------------------------------------------------------

struct CornerCase {
  const char* name;
  int antiIce;
  double pressAlt;
  double corner;  // deg C
  friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }
};

class WetV1Flaps10Corner : public ::testing::TestWithParam<CornerCase> {};

// The corner depends here only on anti-ice and altitude; weight and OAT are fixed at 36000 lb and
// 10 C for every case.
TEST_P(WetV1Flaps10Corner, IsLeftInChartBoundary) {
  const auto& c = GetParam();
  ResetSharedState();
  RunWetV1({36000, c.antiIce, c.pressAlt, 10});
  EXPECT_NEAR(gs.ChartBoundary, c.corner, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, WetV1Flaps10Corner,
    ::testing::Values(CornerCase{"Off0Ft", 0, 0, 33.3}, CornerCase{"Off5000Ft", 0, 5000, 8.25},
                      CornerCase{"Off14000Ft", 0, 14000, -18}, CornerCase{"On0Ft", 1, 0, 10},
                      CornerCase{"On3000Ft", 1, 3000, 3}, CornerCase{"On5000Ft", 1, 5000, -4},
                      CornerCase{"On14000Ft", 1, 14000, -20},
                      // On a break the band above applies; the functions are continuous.
                      CornerCase{"Off2000FtOnTheBreak", 0, 2000, 24},
                      CornerCase{"Off10000FtOnTheBreak", 0, 10000, -17.5},
                      CornerCase{"On8000FtOnTheBreak", 1, 8000, -16},
                      CornerCase{"On12000FtOnTheBreak", 1, 12000, -20}),
    [](const auto& info) { return std::string(info.param.name); });

// Piece j covers temperatures up to break j and piece j+1 starts there, so both are evaluated at
// the break itself.
TEST(WetV1Flaps10, CornerFunctionsAreContinuousAtTheirBreaks) {
  for (const auto* line : {&wetv1_10::kCornerOff, &wetv1_10::kCornerOn})
    for (std::size_t j = 0; j < line->breaks.size(); ++j)
      EXPECT_NEAR(EvaluatePiece(line->pieces[j], line->breaks[j]),
                  EvaluatePiece(line->pieces[j + 1], line->breaks[j]), 1e-9);
}

// ---- Selection, reference weight, anti-ice codes ----------------------------------------------

TEST(WetV1Flaps10, AtTheReferenceWeightStageOneStandsAndTheAltitudeLinesStayInChartLine) {
  ResetSharedState();
  RunWetV1({32000, 0, 7000, -20});
  for (int k = 1; k <= 8; ++k)
    EXPECT_EQ(gs.ChartLine[k], EvaluateLine(wetv1_10::kOffBelowLines[k - 1], -20.0));
  const double atRef = gs.V1;
  // 32000.5 lb runs the second stage; the guide lines meet their labels only to about 0.12 kt.
  EXPECT_NE(RunWetV1({32000.5, 0, 7000, -20}), atRef);
  EXPECT_NEAR(RunWetV1({32000.5, 0, 7000, -20}), atRef, 0.12);
  EXPECT_NEAR(RunWetV1({32000.5, 0, 0, 15}), 96.373, 0.1);
}

// Codes 1, 2 and 3 must give identical bits at 9000 ft over two weights and three temperatures,
// with slope and wind applied.
TEST(WetV1Flaps10, AntiIceCodesAboveZeroTakeTheAntiIceOnSets) {
  ResetSharedState();
  for (const double w : {32000.0, 38000.0})
    for (const double oat : {-25.0, 0.0, 20.0}) {
      const double on = RunWetV1({w, 1, 9000, oat, 0.5, -3});
      EXPECT_EQ(RunWetV1({w, 2, 9000, oat, 0.5, -3}), on);
      EXPECT_EQ(RunWetV1({w, 3, 9000, oat, 0.5, -3}), on);
      // No screen gives a negative code; it reads as anti-ice on rather than leaving a stale value.
      EXPECT_EQ(RunWetV1({w, -1, 9000, oat, 0.5, -3}), on);
      // Code 0 must differ, or the comparisons above would prove nothing.
      EXPECT_NE(RunWetV1({w, 0, 9000, oat, 0.5, -3}), on);
    }
}

TEST(WetV1Flaps10, AntiIceOnLinesFor0And2000FtAnd4000And6000FtAreOneLineInBothSets) {
  for (int k : {0, 1, 2, 3}) {
    const int first = k < 2 ? 0 : 2;
    for (double t = -45; t <= 55; t += 0.5) {
      EXPECT_EQ(EvaluateLine(wetv1_10::kOnBelowLines[k], t),
                EvaluateLine(wetv1_10::kOnBelowLines[first], t));
      EXPECT_EQ(EvaluateLine(wetv1_10::kOnAboveLines[k], t),
                EvaluateLine(wetv1_10::kOnBelowLines[k], t));
    }
  }
}

// Negative slope is downhill and negative wind is a tailwind; both lower V1, while uphill and
// headwind raise it.
TEST(WetV1Flaps10, ZeroSlopeAndWindApplyNoTermAndEachTermActsItsWay) {
  ResetSharedState();
  const double plain = RunWetV1({36000, 0, 4000, 20});
  EXPECT_EQ(RunWetV1({36000, 0, 4000, 20, 0.0, 0.0}), plain);
  EXPECT_LT(RunWetV1({36000, 0, 4000, 20, -0.5, 0}), plain);
  EXPECT_GT(RunWetV1({36000, 0, 4000, 20, 0.5, 0}), plain);
  EXPECT_LT(RunWetV1({36000, 0, 4000, 20, 0, -5}), plain);
  EXPECT_GT(RunWetV1({36000, 0, 4000, 20, 0, 5}), plain);
}

// 125 kt and 160 kt give the same factor. The last piece's slope coefficient is pinned exactly as
// generated.
TEST(WetV1Flaps10, HeadwindFactorHoldsItsTopValueFrom125Kt) {
  EXPECT_NEAR(EvaluateLine(wetv1_10::kHeadwind, 125.0), 0.09883, 1e-12);
  EXPECT_NEAR(EvaluateLine(wetv1_10::kHeadwind, 160.0), 0.09883, 1e-12);
  EXPECT_EQ(wetv1_10::kHeadwindPieces.back().c[1], -1.13686837721616e-15);
}

// Each probe row holds weight, anti-ice code, altitude, OAT, slope, wind and the expected V1;
// EXPECT_EQ allows no rounding difference.
TEST(WetV1Flaps10, ReplaysTheGeneratorsProbePointsToTheBit) {
  ResetSharedState();
  for (const auto& p : wetv1_10::kProbes) {
    const double v = RunWetV1({p[0], static_cast<int>(p[1]), p[2], p[3], p[4], p[5]});
    EXPECT_EQ(v, p[6]) << "W " << p[0] << " AI " << p[1] << " PA " << p[2] << " OAT " << p[3]
                       << " slope " << p[4] << " wind " << p[5];
  }
}

// The 200 runs sweep weight from 20000 to 42089 lb, altitude from 0 to 13930 ft and OAT from -20
// to 39.7 C, with anti-ice alternating and downhill and tailwind terms active.
TEST(WetV1Flaps10, AllocatesNothing) {
  ResetSharedState();
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i)
      RunWetV1({20000.0 + 111 * i, i % 2, 70.0 * i, -20 + 0.3 * i, -1, -5});
  });
  EXPECT_EQ(count, 0u);
}

// ---- Joins ---------------------------------------------------------------------------------

TEST(WetV1Flaps10, PiecesMeetWithin001KtAtEveryBreak) {
  // Pointers to every altitude, above and guide line, plus the four slope and wind factors, are
  // checked the same way.
  std::vector<const PiecewiseLine*> lines;
  for (const auto* set : {&wetv1_10::kOffBelowLines, &wetv1_10::kOffAboveLines,
                          &wetv1_10::kOnBelowLines, &wetv1_10::kOnAboveLines, &wetv1_10::kGuides})
    for (const auto& line : *set) lines.push_back(&line);
  for (const auto* f : {&wetv1_10::kDownhill, &wetv1_10::kUphill, &wetv1_10::kTailwind,
                        &wetv1_10::kHeadwind})
    lines.push_back(f);
  for (const auto* line : lines) {
    // ASSERT stops here on a malformed line, before pieces[j + 1] is indexed.
    ASSERT_TRUE(IsWellFormed(*line));
    for (std::size_t j = 0; j < line->breaks.size(); ++j)
      EXPECT_NEAR(EvaluatePiece(line->pieces[j], line->breaks[j]),
                  EvaluatePiece(line->pieces[j + 1], line->breaks[j]), 0.01)
          << "break " << line->breaks[j];
  }
}

// ---- Shape over the envelope -------------------------------------------------------------------

TEST(WetV1Flaps10Shape, RisesWithWeightEverywhere) {
  // Two anti-ice settings by 29 altitudes by 21 temperatures, each swept from 20000 to 42200 lb in
  // 100-lb steps. Only a drop counts; a flat step passes.
  ResetSharedState();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 500)
      for (int i = 0; i <= 20; ++i) {
        const double oat = ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 20;
        double prev = RunWetV1({20000, ai, pa, oat});
        for (double w = 20100; w <= 42200; w += 100) {
          const double v = RunWetV1({w, ai, pa, oat});
          violations += v < prev;
          prev = v;
        }
      }
  EXPECT_EQ(violations, 0);
}

TEST(WetV1Flaps10Shape, SwitchingSetsAtTheCornerStepsByHundredthsOfAKnotAtMost) {
  // Each line above the corner runs straight through the corners of the neighbouring
  // altitudes, so the switch is nearly smooth at every altitude, not only at the lines.
  ResetSharedState();
  // The first run at 0 C only fetches the corner. V1 at the corner uses the set above, and V1 at
  // the next double below it uses the set below.
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 25) {
      RunWetV1({32000, ai, pa, 0});
      const double corner = gs.ChartBoundary;
      const double above = RunWetV1({32000, ai, pa, corner});
      const double below = RunWetV1({32000, ai, pa, std::nextafter(corner, -100.0)});
      EXPECT_NEAR(above, below, 0.035) << "AI " << ai << " PA " << pa;
    }
}

TEST(WetV1Flaps10Shape, AntiIceOffRisesWithTemperatureAboveTheCorner) {
  ResetSharedState();
  int violations = 0;
  for (double pa = 0; pa <= 14000; pa += 250) {
    // The corner is read first, then each 0.25-degree step above it up to the hot limit is
    // compared with the one before.
    RunWetV1({32000, 0, pa, 0});
    double prev = RunWetV1({32000, 0, pa, gs.ChartBoundary});
    for (double t = gs.ChartBoundary + 0.25; t <= HotLimit(pa); t += 0.25) {
      const double v = RunWetV1({32000, 0, pa, t});
      violations += v < prev - 1e-9;  // a flat stretch may differ in the last bits
      prev = v;
    }
  }
  EXPECT_EQ(violations, 0);
}

TEST(WetV1Flaps10Shape, GuideLinesKeepTheirOrder) {
  // At every 25 lb, guide k must lie strictly above guide k - 1, so the guides never cross.
  for (int k = 1; k < 8; ++k)
    for (double w = 20000; w <= 42200; w += 25)
      EXPECT_GT(EvaluateLine(wetv1_10::kGuides[k], w), EvaluateLine(wetv1_10::kGuides[k - 1], w))
          << k << " " << w;
}

TEST(WetV1Flaps10Shape, FactorsArePositiveWhereWetV1IsRead) {
  // The given tailwind factor's top piece reaches zero at 162.6 kt, far above any wet V1.
  for (const auto* f : {&wetv1_10::kDownhill, &wetv1_10::kUphill, &wetv1_10::kTailwind,
                        &wetv1_10::kHeadwind})
    for (double v = 60; v <= 160; v += 0.25) EXPECT_GT(EvaluateLine(*f, v), 0.0) << v;
}

// The 13 weights reach 42200 exactly (20000 + 12 x 1850). Each of the five slope and wind pairs is
// tried, and any wet V1 at or above the dry one counts.
TEST(WetV1Flaps10Shape, SitsBelowTheDryV1OfTheSameCase) {
  ResetSharedState();
  int above = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 1000)
      for (int i = 0; i <= 10; ++i) {
        const double oat = ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 10;
        for (double w = 20000; w <= 42200; w += 1850)
          for (const auto& [s, wd] : {std::pair{0.0, 0.0}, {-2.0, -10.0}, {2.0, 20.0},
                                      {2.0, -10.0}, {-2.0, 20.0}}) {
            const V1Input in{w, ai, pa, oat, s, wd};
            above += RunWetV1(in) >= RunDryV1(in);
          }
      }
  EXPECT_EQ(above, 0);
}

}  // namespace
}  // namespace tarvex
