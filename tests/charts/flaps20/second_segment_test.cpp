// Second-segment climb gradient with flaps 20: the flight manual's worked values, the chart
// read at ChartOAT and ChartPA only, the reference weight compared exactly, the shared anti-ice-on
// lines and the constant stretch of the 4000 ft line, and a replay of the generator's probe
// points to the bit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/secondseg20_probes.h"
#include "charts/flaps20/generated/secondseg20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// Sets the four shared-state inputs the procedure is given here (weight, anti-ice code, chart
// altitude, chart temperature), runs it and returns gs.SecondSegGrad; every other gs field keeps
// whatever the fixture or the test left there.
double RunSecondSeg(double weight, int antiIce, double chartPA, double chartOAT) {
  gs.CalcWeight = weight;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.ChartPA = chartPA;
  gs.ChartOAT = chartOAT;
  SecondSegGradFlaps20();
  return gs.SecondSegGrad;
}

// One printed case; the name is used both as the gtest parameter name and by PrintTo, so a failure
// names the case instead of dumping the struct's bytes.
struct WorkedGradient {
  const char* name;
  double weight;
  int antiIce;
  double chartPA, chartOAT;
  double gradient;  // %, as printed
  friend void PrintTo(const WorkedGradient& c, std::ostream* os) { *os << c.name; }
};

class SecondSegFlaps20Worked : public tarvex::testing::SharedStateTestWithParam<WorkedGradient> {};

TEST_P(SecondSegFlaps20Worked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  // 5e-5 allows half a unit in the fourth printed decimal; the procedure must also leave the same
  // value in gs.ChartResult.
  EXPECT_NEAR(RunSecondSeg(c.weight, c.antiIce, c.chartPA, c.chartOAT), c.gradient, 5e-5);
  EXPECT_EQ(gs.ChartResult, gs.SecondSegGrad);
}

// Anti-ice code 3 must give the same 7.5103 as code 1, and 32000.001 lb must still round to the
// reference-weight digits.
INSTANTIATE_TEST_SUITE_P(
    FlightManual, SecondSegFlaps20Worked,
    ::testing::Values(
        WorkedGradient{"RefWeightSeaLevel", 32000, 0, 0, 15, 9.0578},
        WorkedGradient{"RefWeightAntiIceOn", 32000, 1, 0, 15, 7.5103},
        WorkedGradient{"RefWeightAntiIceCode3", 32000, 3, 0, 15, 7.5103},
        WorkedGradient{"At38000Lb", 38000, 0, 0, 15, 5.9697},
        WorkedGradient{"MaxTakeoffWeight", 42200, 0, 0, 15, 4.3099},
        WorkedGradient{"At24000Lb", 24000, 0, 0, 15, 15.813},
        WorkedGradient{"JustAboveRefWeight", 32000.001, 0, 0, 15, 9.0578},
        WorkedGradient{"HotAt5000ft", 40000, 0, 5000, 30, 2.9315},
        WorkedGradient{"RefWeight14000ft", 32000, 0, 14000, 20, 2.002},
        WorkedGradient{"NegativeAt14000ft", 42200, 0, 14000, 20, -1.1414},
        WorkedGradient{"BelowTheZeroGuideLine", 42200, 0, 14000, 40, -4.0227},
        WorkedGradient{"AntiIceOnSeaLevelCold", 32000, 1, 0, 0, 8.834},
        WorkedGradient{"AntiIceOn1000ftCold", 32000, 1, 1000, 0, 8.834},
        WorkedGradient{"AntiIceOn2000ftCold", 32000, 1, 2000, 0, 8.834},
        WorkedGradient{"ConstantStretchAt4000ft", 32000, 0, 4000, 0, 9.334},
        WorkedGradient{"Above14000ftExtrapolates", 32000, 0, 16000, -20, 4.2767}),
    [](const auto& info) { return std::string(info.param.name); });

// Two very different OAT/PressAlt pairs give the same 8.286 at ChartPA 0 and ChartOAT 40, so the
// procedure reads the chart fields only.
TEST(SecondSegFlaps20, ReadsChartOATAndChartPAOnly) {
  ResetSharedState();
  gs.OAT = -40;
  gs.PressAlt = 9000;
  EXPECT_NEAR(RunSecondSeg(32000, 0, 0, 40), 8.286, 5e-5);
  gs.OAT = 30;
  gs.PressAlt = 0;
  EXPECT_NEAR(RunSecondSeg(32000, 0, 0, 40), 8.286, 5e-5);
}

// Values at 32000 lb in the hot, high rows, held to the looser 5e-4.
TEST(SecondSegFlaps20, ReferenceValueOfTheHotHighRows) {
  ResetSharedState();
  EXPECT_NEAR(RunSecondSeg(32000, 0, 5000, 30), 6.312, 5e-4);
  EXPECT_NEAR(RunSecondSeg(32000, 0, 14000, 40), -0.296, 5e-4);
}

// At exactly 32000 lb the result is the altitude line's value, 9.334 on the 4000 ft line (index 3,
// that is 2000 x 3 ft); 32000.5 lb already goes through the guide lines and gives something else.
TEST(SecondSegFlaps20, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  ResetSharedState();
  const double at = RunSecondSeg(32000, 0, 4000, 0);
  EXPECT_EQ(at, 9.334);
  EXPECT_EQ(gs.ChartLine[3], 9.334);  // the altitude lines stay in ChartLine
  EXPECT_NE(RunSecondSeg(32000.5, 0, 4000, 0), at);
}

// Exact equality over -10.4517 to 15.68 deg C: the plateau is stored as a constant piece, not a
// fit that merely comes close.
TEST(SecondSegFlaps20, The4000FtLineIsConstantOverItsPrintedStretch) {
  for (const double t : {-10.4517, -5.0, 0.0, 10.0, 15.68})
    EXPECT_EQ(EvaluateLine(secondseg20::kOff3, t), 9.334) << t;
  EXPECT_NE(EvaluateLine(secondseg20::kOff3, 15.6838), 9.334);  // the break takes the piece above
}

// With anti-ice on, 0, 1500 and 2000 ft must agree to the bit, so reading between the two
// identical lines may not add rounding.
TEST(SecondSegFlaps20, AntiIceOnSeaLevelAnd2000FtLinesAreOneLine) {
  ResetSharedState();
  for (const double t : {-30.0, -21.58, 0.0, 7.21, 25.0}) {
    const double at0 = RunSecondSeg(32000, 1, 0, t);
    EXPECT_EQ(RunSecondSeg(32000, 1, 1500, t), at0) << t;
    EXPECT_EQ(RunSecondSeg(32000, 1, 2000, t), at0) << t;
  }
}

// Guide line k passes 2(k - 1) % at the reference weight: guide 1 at 0 %, guide 6 at 10 %.
TEST(SecondSegFlaps20, GuideLinesPassThroughTheirLabelsAt32000Lb) {
  for (int k = 1; k <= 6; ++k)
    EXPECT_NEAR(EvaluateLine(secondseg20::kGuides[k - 1], 32000.0), 2.0 * (k - 1), 0.0001)
        << "guide line " << k;
}

// Each probe row is weight, anti-ice code, pressure altitude, OAT and expected gradient; EXPECT_EQ
// fails on any change in the order or kind of arithmetic.
TEST(SecondSegFlaps20, ReplaysTheGeneratorsProbePointsToTheBit) {
  ResetSharedState();
  for (const auto& p : secondseg20::kProbes) {
    const double g = RunSecondSeg(p[0], static_cast<int>(p[1]), p[2], p[3]);
    EXPECT_EQ(g, p[4]) << "W " << p[0] << " AI " << p[1] << " PA " << p[2] << " OAT " << p[3];
  }
}

// 200 calls sweep 20000 to 42089 lb, anti-ice alternating off and on, 0 to 13930 ft and -20 to
// 39.7 deg C; none may touch the heap.
TEST(SecondSegFlaps20, AllocatesNothing) {
  ResetSharedState();
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i) RunSecondSeg(20000.0 + 111 * i, i % 2, 70.0 * i, -20 + 0.3 * i);
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
