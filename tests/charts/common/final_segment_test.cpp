// Final-segment gradient (both flap settings): the flight manual's worked values, the band
// rules of its two lookups, the anti-ice codes, and a replay of the generator's probe points to
// the bit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/finalseg_probes.h"
#include "charts/common/generated/finalseg_tables.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// FinalSegGradChart takes weight and anti-ice code from shared state and temperature and altitude
// as arguments. The tests read the result back from gs.NetFinalSegGrad and inspect the
// gs.ChartLine entries that the last call left behind.
double RunFinalSeg(double weight, int antiIce, double temperature, double altitude) {
  gs.CalcWeight = weight;
  gs.AntiIce = static_cast<Int16>(antiIce);
  FinalSegGradChart(temperature, altitude);
  return gs.NetFinalSegGrad;
}

class FinalSegGrad : public tarvex::testing::SharedStateTest {};

// At the 32000 lb reference weight, ChartLine[1..5] hold the five altitude lines read at the
// temperature. The 5e-5 tolerance matches the four printed decimals.
TEST_F(FinalSegGrad, AltitudeLinesAt12DegreesGiveThePrintedValues) {
  RunFinalSeg(32000, 0, 12, 1500);
  const double printed[] = {11.3065, 9.9666, 6.5516, 3.6313, 0.7625};
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(gs.ChartLine[k], printed[k - 1], 5e-5) << k;
}

struct WorkedFinalSeg {
  const char* name;
  double weight;
  double temperature;
  double altitude;
  double gradient;  // as printed
  friend void PrintTo(const WorkedFinalSeg& c, std::ostream* os) { *os << c.name; }
};

class FinalSegWorked : public tarvex::testing::SharedStateTestWithParam<WorkedFinalSeg> {};

// Besides the gradient, the chart must leave ChartResult equal to NetFinalSegGrad.
TEST_P(FinalSegWorked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  EXPECT_NEAR(RunFinalSeg(c.weight, 0, c.temperature, c.altitude), c.gradient, 5e-5);
  EXPECT_EQ(gs.ChartResult, gs.NetFinalSegGrad);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, FinalSegWorked,
    ::testing::Values(WorkedFinalSeg{"RefWeightAt1500ft", 32000, 12, 1500, 10.9045},
                      WorkedFinalSeg{"HeavyAt1500ft", 38000, 12, 1500, 7.8627},
                      WorkedFinalSeg{"LightAt1500ft", 25000, 12, 1500, 16.4409},
                      WorkedFinalSeg{"HighAndHotIsNegative", 32000, 40, 20000, -1.6935}),
    [](const auto& info) { return std::string(info.param.name); });

// Away from 32000 lb, the guide stage overwrites ChartLine[1..6] with the six guide lines read at
// the weight.
TEST_F(FinalSegGrad, GuideLinesAt38000LbGiveThePrintedValues) {
  RunFinalSeg(38000, 0, 12, 1500);
  const double printed[] = {0.5107, 2.2238, 3.9177, 5.4927, 7.1198, 8.7624};
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(gs.ChartLine[k], printed[k - 1], 5e-5) << k;
}

// At exactly 32000 lb, ChartLine still holds the altitude lines. Moving 0.0001 lb off shows the
// guide stage joins the reference result to within 0.001 %.
TEST_F(FinalSegGrad, ExactReferenceWeightSkipsTheGuideLines) {
  const double stage1 = RunFinalSeg(32000, 0, 12, 1500);
  EXPECT_NEAR(gs.ChartLine[1], 11.3065, 5e-5) << "ChartLine keeps the altitude lines";
  EXPECT_NEAR(RunFinalSeg(32000.0001, 0, 12, 1500), stage1, 0.001);
}

TEST_F(FinalSegGrad, AnAltitudeOnAKnotGivesThatLine) {
  for (const double alt : {5000.0, 10000.0, 15000.0}) {
    RunFinalSeg(32000, 0, 12, alt);
    const int k = static_cast<int>(alt / 5000) + 1;
    EXPECT_NEAR(gs.NetFinalSegGrad, gs.ChartLine[k], 1e-12) << alt;
  }
}

TEST_F(FinalSegGrad, GuideLookupExtrapolatesItsEndBands) {
  for (int k = 1; k <= 6; ++k) gs.ChartLine[k] = 3.0 * k + 0.1 * k * k;
  const auto line = [](int k) { return 3.0 * k + 0.1 * k * k; };
  // Guide knots are at 2 k %. At 1 %, half a band below the 2 % knot, the first band extends
  // linearly: line(1) - 0.5 (line(2) - line(1)).
  gs.ChartResult = 1.0;  // 2 % band below its first knot
  LookupFinalSegByGrad();
  EXPECT_NEAR(gs.ChartResult, line(1) - 0.5 * (line(2) - line(1)), 1e-12);
  gs.ChartResult = 13.0;  // past the 12 % knot
  LookupFinalSegByGrad();
  EXPECT_NEAR(gs.ChartResult, line(6) + 0.5 * (line(6) - line(5)), 1e-12);
  gs.ChartResult = 8.0;  // an inner knot takes the band above and gives its line
  LookupFinalSegByGrad();
  EXPECT_NEAR(gs.ChartResult, line(4), 1e-12);
}

TEST_F(FinalSegGrad, AltitudeLookupExtrapolatesBelow0AndAbove20000Ft) {
  for (int k = 1; k <= 5; ++k) gs.ChartLine[k] = 12.0 - 2.5 * k - 0.05 * k * k;
  const auto line = [](int k) { return 12.0 - 2.5 * k - 0.05 * k * k; };
  LookupFinalSegByAltitude(-2500);
  EXPECT_NEAR(gs.ChartResult, line(1) - 0.5 * (line(2) - line(1)), 1e-12);
  LookupFinalSegByAltitude(22500);
  EXPECT_NEAR(gs.ChartResult, line(5) + 0.5 * (line(5) - line(4)), 1e-12);
  LookupFinalSegByAltitude(7500);
  EXPECT_NEAR(gs.ChartResult, (line(2) + line(3)) / 2, 1e-12);
}

TEST_F(FinalSegGrad, AntiIceOnReadsTheAntiIceOnLines) {
  RunFinalSeg(32000, 1, 5, 1500);
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(gs.ChartLine[k], EvaluateLine(finalseg::kOnLines[k - 1], 5.0));
  EXPECT_LT(RunFinalSeg(36000, 1, 5, 1500), RunFinalSeg(36000, 0, 5, 1500));
}

TEST_F(FinalSegGrad, OtherAntiIceCodesTakeTheAntiIceOnLines) {
  // Only 0 and 1 come from the takeoff screen; any other code reads the anti-ice-on lines
  // instead of carrying a stale ChartResult into the guide lines.
  const double on = RunFinalSeg(36000, 1, 5, 4000);
  // A stale ChartResult is planted so that a code of 2 reaching the guide lines with it would
  // change the result.
  gs.ChartResult = 123.0;
  EXPECT_EQ(RunFinalSeg(36000, 2, 5, 4000), on);
}

TEST_F(FinalSegGrad, GuideLinesPassThroughTheirLabelsAt32000Lb) {
  // Each guide line reads its 2 k % label at the reference weight, to within 0.0005 %.
  for (int k = 1; k <= 6; ++k)
    EXPECT_NEAR(EvaluateLine(finalseg::kGuides[k - 1], 32000.0), 2.0 * k, 0.0005) << k;
}

TEST_F(FinalSegGrad, ReplaysTheGeneratorsProbePointsToTheBit) {
  // Each probe row holds weight, anti-ice code, temperature, altitude and the expected gradient,
  // compared with exact equality.
  for (const auto& p : finalseg::kProbes)
    EXPECT_EQ(RunFinalSeg(p[0], static_cast<int>(p[1]), p[2], p[3]), p[4])
        << "W " << p[0] << " AI " << p[1] << " T " << p[2] << " altitude " << p[3];
}

TEST_F(FinalSegGrad, AllocatesNothing) {
  const auto count = testing::CountAllocations([] {
    // The loop sweeps 20000 to 42089 lb, alternates anti-ice 0 and 1, and runs -30 to 49.6 deg C
    // and 0 to 19900 ft.
    for (int i = 0; i < 200; ++i) RunFinalSeg(20000.0 + 111 * i, i % 2, -30 + 0.4 * i, 100.0 * i);
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
