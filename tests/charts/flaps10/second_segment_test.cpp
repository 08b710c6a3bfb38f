// Second-segment gradient with flaps 10: the flight manual's worked values, the tie-breaks at
// breaks, the anti-ice codes, the chart's reading point, and a replay of the generator's probe
// points to the bit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/secondseg10_probes.h"
#include "charts/flaps10/generated/secondseg10_tables.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// RunGrad writes only the four inputs SecondSegGradFlaps10 reads into the shared gs and returns
// gs.SecondSegGrad. Any other field keeps whatever an earlier call or test left in it.
double RunGrad(double weight, int antiIce, double chartPA, double chartOAT) {
  gs.CalcWeight = weight;
  // The anti-ice code is narrowed to Int16 for gs.AntiIce; the cases here pass codes 0 to 3.
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.ChartPA = chartPA;
  gs.ChartOAT = chartOAT;
  SecondSegGradFlaps10();
  return gs.SecondSegGrad;
}

// stage1 is checked at 32000 lb and gradient at the case's own weight, so a case at 32000 lb
// carries the same number in both fields.
struct WorkedGrad {
  const char* name;
  double weight;
  int antiIce;
  double chartPA;
  double chartOAT;
  double stage1;    // gradient at 32000 lb, as printed
  double gradient;  // as printed
  double tolerance;
  friend void PrintTo(const WorkedGrad& c, std::ostream* os) { *os << c.name; }
};

class SecondSegWorked : public tarvex::testing::SharedStateTestWithParam<WorkedGrad> {};

// The ChartResult check reads gs after the second call, so it covers the reading at the case
// weight, not the 32000 lb stage.
TEST_P(SecondSegWorked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  EXPECT_NEAR(RunGrad(32000, c.antiIce, c.chartPA, c.chartOAT), c.stage1, 5e-7) << "stage 1";
  EXPECT_NEAR(RunGrad(c.weight, c.antiIce, c.chartPA, c.chartOAT), c.gradient, c.tolerance);
  EXPECT_EQ(gs.ChartResult, gs.SecondSegGrad);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, SecondSegWorked,
    ::testing::Values(
        WorkedGrad{"RefWeightSeaLevel", 32000, 0, 0, 15, 10.219576, 10.219576, 5e-7},
        WorkedGrad{"RefWeightAntiIceOn", 32000, 1, 0, 15, 8.480225, 8.480225, 5e-7},
        WorkedGrad{"RefWeightAntiIceOn1000ft", 32000, 1, 1000, 15, 8.480225, 8.480225, 5e-7},
        WorkedGrad{"RefWeight5000ftHot", 32000, 0, 5000, 30, 7.440975, 7.440975, 5e-7},
        WorkedGrad{"JustAboveRefWeight", 32000.5, 0, 0, 15, 10.219576, 10.2192964, 5e-8},
        WorkedGrad{"MaxTakeoffWeight", 42200, 0, 0, 15, 10.219576, 5.4085076, 5e-8},
        WorkedGrad{"MaxTakeoffWeightAntiIceOn", 42200, 1, 0, 15, 8.480225, 4.1173919, 5e-8},
        WorkedGrad{"MaxTakeoffWeight5000ftHot", 42200, 0, 5000, 30, 7.440975, 3.3437118, 5e-8},
        WorkedGrad{"MaxTakeoffWeight10000ft", 42200, 0, 10000, 25, 4.8724, 1.4224780, 5e-8},
        WorkedGrad{"NegativeGradientAntiIceCode2", 42200, 2, 10000, 25, 2.297725, -0.5816628, 5e-8},
        WorkedGrad{"LightWeight", 25000, 0, 0, 15, 10.219576, 15.8041037, 5e-8}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes 2 and 3 must match code 1 bit for bit (EXPECT_EQ, not NEAR), and code 0 must differ. This
// is checked at 32000 and 39000 lb, 7000 ft, 12 deg C.
TEST(SecondSegGrad, AntiIceCodesOtherThanZeroTakeTheAntiIceOnLines) {
  ResetSharedState();
  for (const double w : {32000.0, 39000.0}) {
    const double on = RunGrad(w, 1, 7000, 12);
    EXPECT_EQ(RunGrad(w, 2, 7000, 12), on);
    EXPECT_EQ(RunGrad(w, 3, 7000, 12), on);
    EXPECT_NE(RunGrad(w, 0, 7000, 12), on);
  }
}

// With anti-ice on, the 32000 lb reading at 500, 1000 and 2000 ft must equal the sea-level reading
// exactly at each of the three temperatures.
TEST(SecondSegGrad, AntiIceOnStageOneIsTheSameFrom0To2000Ft) {
  ResetSharedState();
  for (const double oat : {-20.0, 5.0, 30.0}) {
    const double at0 = RunGrad(32000, 1, 0, oat);
    for (const double pa : {500.0, 1000.0, 2000.0}) EXPECT_EQ(RunGrad(32000, 1, pa, oat), at0);
  }
}

// The full reading at -32.5257 deg C (10.0361545) differs from the first piece of the first
// anti-ice-off line evaluated there (10.0360477). So the value on the break comes from the piece
// above.
TEST(SecondSegGrad, TemperatureOnABreakTakesThePieceAbove) {
  ResetSharedState();
  EXPECT_NEAR(RunGrad(32000, 0, 0, -32.5257), 10.0361545, 5e-8);
  EXPECT_NEAR(EvaluatePiece(secondseg10::kOff1Pieces[0], -32.5257), 10.0360477, 5e-8);
}

// The same rule holds for a guide line: EvaluateLine at 20612.84 lb gives 8.5581930, while the
// first piece alone gives 8.5581591.
TEST(SecondSegGrad, WeightOnAGuideBreakTakesThePieceAbove) {
  EXPECT_NEAR(EvaluateLine(secondseg10::kGuide1, 20612.84), 8.5581930, 5e-8);
  EXPECT_NEAR(EvaluatePiece(secondseg10::kGuide1Pieces[0], 20612.84), 8.5581591, 5e-8);
}

// Each of the six guides must read its label (2, 4, 6, 8, 10, 11) at 32000 lb within 0.00005.
// Failures are numbered from 1.
TEST(SecondSegGrad, GuideLinesPassThroughTheirLabelsAt32000Lb) {
  const double labels[] = {2, 4, 6, 8, 10, 11};
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(EvaluateLine(secondseg10::kGuides[k], 32000.0), labels[k], 0.00005) << k + 1;
}

// OAT and PressAlt are set far from the chart inputs and the procedure is rerun directly. An
// unchanged result shows neither field enters the reading.
TEST(SecondSegGrad, ReadsChartOATAndChartPAOnly) {
  ResetSharedState();
  const double g = RunGrad(37000, 0, 4500, 21);
  gs.OAT = -30;
  gs.PressAlt = 12000;
  SecondSegGradFlaps10();
  EXPECT_EQ(gs.SecondSegGrad, g);
}

// Each probe row holds weight, anti-ice code, chart PA, chart OAT and the expected gradient. Exact
// equality means any change in arithmetic order that moves the last bit fails here.
TEST(SecondSegGrad, ReplaysTheGeneratorsProbePointsToTheBit) {
  ResetSharedState();
  for (const auto& p : secondseg10::kProbes)
    EXPECT_EQ(RunGrad(p[0], static_cast<int>(p[1]), p[2], p[3]), p[4])
        << "W " << p[0] << " AI " << p[1] << " PA " << p[2] << " OAT " << p[3];
}

// The 200 readings sweep weight 20000 to 42089 lb, anti-ice 0 and 1 alternately, 0 to 13930 ft and
// -20 to 39.7 deg C, and none may allocate.
TEST(SecondSegGrad, AllocatesNothing) {
  ResetSharedState();
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i) RunGrad(20000.0 + 111 * i, i % 2, 70.0 * i, -20 + 0.3 * i);
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
