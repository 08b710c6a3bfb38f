// Dry-runway Vmbe with flaps 20: the flight manual's worked values, the reference weight compared
// exactly, the top-down band tests of the lines against the bottom-up tests of the factors, and
// a replay of the generator's probe points to the bit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/vmbe20_probes.h"
#include "charts/flaps20/generated/vmbe20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// Inputs in the order the probe rows hold them (p[0] to p[4]); a negative slope is downhill and a
// negative wind a tailwind, as the worked cases "Downhill1Percent" (-1) and "Tailwind10Kt" (-10)
// show.
struct VmbeInput {
  double weight;
  double pressAlt;
  double oat;
  double slope;
  double wind;
};

// Writes only these five shared fields before running the chart, so any other field, such as
// AntiIce, keeps whatever an earlier call or test left in it.
double RunVmbe(const VmbeInput& in) {
  gs.CalcWeight = in.weight;
  gs.PressAlt = in.pressAlt;
  gs.OAT = in.oat;
  gs.RwySlope = in.slope;
  gs.HeadwindKt = in.wind;
  DryVmbeFlaps20();
  return gs.Vmbe;
}

struct WorkedVmbe {
  const char* name;
  VmbeInput in;
  double vmbe;  // kt, as printed
  friend void PrintTo(const WorkedVmbe& c, std::ostream* os) { *os << c.name; }
};

class DryVmbeFlaps20Worked : public tarvex::testing::SharedStateTestWithParam<WorkedVmbe> {};

// 5e-5 is half a unit in the printed fourth decimal; the procedure must also leave the same value
// in ChartResult.
TEST_P(DryVmbeFlaps20Worked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  EXPECT_NEAR(RunVmbe(c.in), c.vmbe, 5e-5);
  EXPECT_EQ(gs.ChartResult, gs.Vmbe);
}

// Pairs straddle the rules: 42000 lb skips the guide lines (165.5671) while 42000.001 lb reads
// them (165.5669), and 28.7123 deg C sits on a break while 28.71231 lies just above it.
INSTANTIATE_TEST_SUITE_P(
    FlightManual, DryVmbeFlaps20Worked,
    ::testing::Values(
        WorkedVmbe{"RefWeightSeaLevel", {42000, 0, 15, 0, 0}, 165.5671},
        WorkedVmbe{"JustAboveRefWeight", {42000.001, 0, 15, 0, 0}, 165.5669},
        WorkedVmbe{"MaxTakeoffWeight", {42200, 0, 15, 0, 0}, 165.1595},
        WorkedVmbe{"At38000Lb", {38000, 0, 15, 0, 0}, 173.4812},
        WorkedVmbe{"At32000Lb", {32000, 0, 15, 0, 0}, 185.3525},
        WorkedVmbe{"At20000Lb", {20000, 0, 15, 0, 0}, 209.0949},
        WorkedVmbe{"Downhill1Percent", {42000, 0, 15, -1, 0}, 162.5672},
        WorkedVmbe{"Uphill1Percent", {42000, 0, 15, 1, 0}, 168.3754},
        WorkedVmbe{"Tailwind10Kt", {42000, 0, 15, 0, -10}, 144.8577},
        WorkedVmbe{"Headwind10Kt", {42000, 0, 15, 0, 10}, 172.9755},
        WorkedVmbe{"DownhillThenTailwind", {42000, 0, 15, -1, -10}, 142.4201},
        WorkedVmbe{"OnTheBreakTakesThePieceBelow", {42000, 0, 28.7123, 0, 0}, 161.0998},
        WorkedVmbe{"JustAboveTheBreak", {42000, 0, 28.71231, 0, 0}, 161.1004},
        WorkedVmbe{"RefWeight8000ft", {42000, 8000, 30, 0, 0}, 134.5595},
        WorkedVmbe{"At36000Lb8000ft", {36000, 8000, 30, 0, 0}, 148.2314},
        WorkedVmbe{"BelowTheFirstGuideLine", {42200, 14000, 30, 0, 0}, 116.955},
        WorkedVmbe{"Above14000ftExtrapolates", {42000, 16000, 0, 0, 0}, 114.903}),
    [](const auto& info) { return std::string(info.param.name); });

// Same inputs with anti-ice off, then on; the results must match exactly at both weights.
TEST(DryVmbeFlaps20, AntiIcePlaysNoPart) {
  ResetSharedState();
  for (const double w : {42000.0, 36000.0}) {
    gs.AntiIce = 0;
    const double off = RunVmbe({w, 5000, 10, 0.5, -4});
    gs.AntiIce = 1;
    EXPECT_EQ(RunVmbe({w, 5000, 10, 0.5, -4}), off);
  }
}

// A weight 0.001 lb below the reference one goes through the guide lines, so it must not return
// the altitude line's value bit for bit.
TEST(DryVmbeFlaps20, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  ResetSharedState();
  const double at = RunVmbe({42000, 8000, 30, 0, 0});
  EXPECT_NEAR(at, 134.5595, 5e-5);
  EXPECT_EQ(gs.ChartLine[5], at);  // the 8000 ft line, left in ChartLine
  EXPECT_NE(RunVmbe({41999.999, 8000, 30, 0, 0}), at);
}

TEST(DryVmbeFlaps20, ReferenceValueOfTheHotHighRow) {
  ResetSharedState();
  EXPECT_NEAR(RunVmbe({42000, 14000, 30, 0, 0}), 117.2571, 5e-5);
}

// Exact equality checks which piece EvaluateLine picks on a break, not merely that its
// neighbouring pieces agree within the join tolerance.
TEST(DryVmbeFlaps20, LinesTestTheirBreaksFromTheTopAndFactorsFromTheBottom) {
  // Lines: a weight on a break takes the piece below it.
  EXPECT_EQ(EvaluateLine(vmbe20::kGuide1, 32842.0),
            EvaluatePiece(vmbe20::kGuide1Pieces[0], 32842.0));
  EXPECT_EQ(EvaluateLine(vmbe20::kGuide1, 43078.0),
            EvaluatePiece(vmbe20::kGuide1Pieces[4], 43078.0));
  // Factors: a speed on a break takes the piece above it.
  EXPECT_EQ(EvaluateLine(vmbe20::kTailwind, 155.0),
            EvaluatePiece(vmbe20::kTailwindPieces[3], 155.0));
  EXPECT_EQ(EvaluateLine(vmbe20::kHeadwind, 120.0),
            EvaluatePiece(vmbe20::kHeadwindPieces[1], 120.0));
}

// Guide k's label is 117.5 + 7.5 x (k - 1): 117.5 kt for guide 1 up to 162.5 kt for guide 7.
TEST(DryVmbeFlaps20, GuideLinesGiveTheirLabelsAt42000Lb) {
  for (int k = 1; k <= 7; ++k)
    EXPECT_NEAR(EvaluateLine(vmbe20::kGuides[k - 1], 42000.0), 117.5 + 7.5 * (k - 1), 0.001)
        << "guide line " << k;
}

// Each probe row holds five inputs and the expected Vmbe in p[5]; shared state is reset once, so
// anti-ice stays at its reset value for every row.
TEST(DryVmbeFlaps20, ReplaysTheGeneratorsProbePointsToTheBit) {
  ResetSharedState();
  for (const auto& p : vmbe20::kProbes) {
    const double v = RunVmbe({p[0], p[1], p[2], p[3], p[4]});
    EXPECT_EQ(v, p[5]) << "W " << p[0] << " PA " << p[1] << " OAT " << p[2] << " slope " << p[3]
                       << " wind " << p[4];
  }
}

// The sweep covers 20000 to 42089 lb, 0 to 13930 ft and -20 to 39.7 deg C, with a 1 % slope and a
// 5 kt headwind; no call may touch the heap.
TEST(DryVmbeFlaps20, AllocatesNothing) {
  ResetSharedState();
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i) RunVmbe({20000.0 + 111 * i, 70.0 * i, -20 + 0.3 * i, 1, 5});
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
