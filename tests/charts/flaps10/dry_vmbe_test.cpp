// Dry-runway Vmbe with flaps 10: the flight manual's worked values, the tie-breaks at breaks and
// labels (lines "T > break", factors "V < break"), and a replay of the generator's probe points
// to the bit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/vmbe10_probes.h"
#include "charts/flaps10/generated/vmbe10_tables.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// Holds the Vmbe inputs without anti-ice, which RunVmbe takes separately with a default of 0. The
// fields are weight in lb, pressure altitude in ft, OAT in deg C, slope in percent and headwind in
// kt, where a negative value is a tailwind.
struct VmbeInput {
  double weight;
  double pressAlt;
  double oat;
  double slope;
  double wind;
};

// Sets all six inputs in gs on each call and returns the gs.Vmbe that DryVmbeFlaps10 leaves.
double RunVmbe(const VmbeInput& in, int antiIce = 0) {
  gs.CalcWeight = in.weight;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.PressAlt = in.pressAlt;
  gs.OAT = in.oat;
  gs.RwySlope = in.slope;
  gs.HeadwindKt = in.wind;
  DryVmbeFlaps10();
  return gs.Vmbe;
}

struct WorkedVmbe {
  const char* name;
  VmbeInput in;
  double stage1;  // Vmbe at 42000 lb, as printed
  double vmbe;    // as printed
  double tolerance;
  friend void PrintTo(const WorkedVmbe& c, std::ostream* os) { *os << c.name; }
};

class DryVmbeWorked : public tarvex::testing::SharedStateTestWithParam<WorkedVmbe> {};

TEST_P(DryVmbeWorked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  // Stage 1 is read at 42000 lb with no slope or wind, always checked to 5e-7. The case's own
  // tolerance applies only to the final value.
  EXPECT_NEAR(RunVmbe({42000, c.in.pressAlt, c.in.oat, 0, 0}), c.stage1, 5e-7) << "stage 1";
  EXPECT_NEAR(RunVmbe(c.in), c.vmbe, c.tolerance);
  EXPECT_EQ(gs.ChartResult, gs.Vmbe);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, DryVmbeWorked,
    ::testing::Values(
        WorkedVmbe{"RefWeightSeaLevel", {42000, 0, 15, 0, 0}, 161.916105, 161.916105, 5e-7},
        WorkedVmbe{"RefWeight5000ft", {42000, 5000, 15, 0, 0}, 143.70726, 143.70726, 5e-6},
        WorkedVmbe{"JustAboveRefWeight", {42000.5, 0, 15, 0, 0}, 161.916105, 161.914792, 5e-7},
        WorkedVmbe{"MaxTakeoffWeight", {42200, 0, 15, 0, 0}, 161.916105, 161.525446, 5e-7},
        WorkedVmbe{"Downhill1Percent", {42200, 0, 15, -1, 0}, 161.916105, 159.297346, 5e-7},
        WorkedVmbe{"Uphill1Percent", {42200, 0, 15, 1, 0}, 161.916105, 163.849125, 5e-7},
        WorkedVmbe{"Tailwind10Kt", {42200, 0, 15, 0, -10}, 161.916105, 144.399782, 5e-7},
        WorkedVmbe{"Headwind10Kt", {42200, 0, 15, 0, 10}, 161.916105, 168.083144, 5e-7},
        WorkedVmbe{"HotAt8000ft", {42200, 8000, 30, 0, 0}, 133.01619, 132.678226, 5e-7},
        WorkedVmbe{
            "HotAt8000ftDownhillTailwind", {42200, 8000, 30, -2, -10}, 133.01619, 114.256597, 5e-7},
        WorkedVmbe{"LightWeight", {32000, 0, 15, 0, 0}, 161.916105, 181.454147, 5e-7}),
    [](const auto& info) { return std::string(info.param.name); });

// At this one point, codes 1, 2 and 3 each give Vmbe bit-identical to code 0.
TEST(DryVmbe, AntiIceMakesNoDifference) {
  ResetSharedState();
  const VmbeInput in{38000, 6500, 22, -0.7, 4};
  const double off = RunVmbe(in, 0);
  for (int code : {1, 2, 3}) EXPECT_EQ(RunVmbe(in, code), off);
}

// Unlike V1, a temperature on a break takes the piece below. At exactly 20.7879 deg C the chart
// reads 160.0975873, not the 160.0982819 of piece 1.
TEST(DryVmbe, TemperatureOnABreakTakesThePieceBelow) {
  ResetSharedState();
  EXPECT_NEAR(RunVmbe({42000, 0, 20.7879, 0, 0}), 160.0975873, 5e-8);
  EXPECT_NEAR(EvaluatePiece(vmbe10::kLine1Pieces[1], 20.7879), 160.0982819, 5e-8);
}

// Weights work the same way: at 37421 lb guide 1 reads 124.8093358, not the 124.8087462 of piece
// 2.
TEST(DryVmbe, WeightOnAGuideBreakTakesThePieceBelow) {
  EXPECT_NEAR(EvaluateLine(vmbe10::kGuide1, 37421), 124.8093358, 5e-8);
  EXPECT_NEAR(EvaluatePiece(vmbe10::kGuide1Pieces[2], 37421), 124.8087462, 5e-8);
}

// Guide k is labelled 110 + 7.5k kt, so guides 1 to 7 run from 117.5 to 162.5 kt, and each reads
// its label to within 0.0005 at 42000 lb.
TEST(DryVmbe, GuideLinesPassThroughTheirLabelsAt42000Lb) {
  for (int k = 1; k <= 7; ++k)
    EXPECT_NEAR(EvaluateLine(vmbe10::kGuides[k - 1], 42000.0), 110.0 + 7.5 * k, 0.0005) << k;
}

// Factors tie the other way from lines: the downhill factor is exactly 2.2281 at the 160 kt break
// and at 200 kt.
TEST(DryVmbe, FactorBreakTakesThePieceAbove) {
  EXPECT_EQ(EvaluateLine(vmbe10::kDownhill, 160.0), 2.2281);
  EXPECT_EQ(EvaluateLine(vmbe10::kDownhill, 200.0), 2.2281);
}

// From a plain reading of 161.525446, a 10 kt tailwind costs 17.125664 kt, while a 10 kt headwind
// adds only 6.557698 kt.
TEST(DryVmbe, ATailwindCostsMoreThanTheSameHeadwindGains) {
  ResetSharedState();
  const double plain = RunVmbe({42200, 0, 15, 0, 0});
  EXPECT_NEAR(plain - RunVmbe({42200, 0, 15, 0, -10}), 17.13, 0.005);
  EXPECT_NEAR(RunVmbe({42200, 0, 15, 0, 10}) - plain, 6.56, 0.005);
}

// Each probe row holds weight, altitude, OAT, slope, wind and the expected Vmbe at indices 0 to 5.
// The rows are compared bit for bit, with anti-ice left at 0.
TEST(DryVmbe, ReplaysTheGeneratorsProbePointsToTheBit) {
  ResetSharedState();
  for (const auto& p : vmbe10::kProbes) {
    EXPECT_EQ(RunVmbe({p[0], p[1], p[2], p[3], p[4]}), p[5])
        << "W " << p[0] << " PA " << p[1] << " OAT " << p[2] << " slope " << p[3] << " wind "
        << p[4];
  }
}

// Readings spanning 20000 to 42089 lb, 0 to 13930 ft and -20 to 39.7 deg C, with slope 1 and a 5
// kt headwind, must make no heap allocation.
TEST(DryVmbe, AllocatesNothing) {
  ResetSharedState();
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i) RunVmbe({20000.0 + 111 * i, 70.0 * i, -20 + 0.3 * i, 1, 5});
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
