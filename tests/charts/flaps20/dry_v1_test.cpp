// Dry-runway V1 with flaps 20: the flight manual's worked values, the reference weight compared
// exactly, the tie-breaks at breaks, the anti-ice codes and the shared anti-ice-on lines, the
// corrections given in full, and a replay of the generator's probe points to the bit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/v1_20_probes.h"
#include "charts/flaps20/generated/v1_20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// Inputs to one V1 reading. A negative slope is downhill and a negative wind is a tailwind, as the
// worked cases' names and values show.
struct V1Input {
  double weight;
  int antiIce;
  double pressAlt;
  double oat;
  double slope;
  double wind;
};

// Writes all six inputs into the shared state gs, runs the chart, and reads V1 back from gs. Every
// call rewrites all six inputs, so a test can chain calls without carrying one call's weight or
// wind into the next.
double RunV1(const V1Input& in) {
  gs.CalcWeight = in.weight;
  gs.AntiIce = static_cast<Int16>(in.antiIce);
  gs.PressAlt = in.pressAlt;
  gs.OAT = in.oat;
  gs.RwySlope = in.slope;
  gs.HeadwindKt = in.wind;
  DryV1Flaps20();
  return gs.V1;
}

// PrintTo lets gtest print the case name instead of the raw bytes of the struct.
struct WorkedV1 {
  const char* name;
  V1Input in;
  double v1;  // kt, as printed (four decimals)
  friend void PrintTo(const WorkedV1& c, std::ostream* os) { *os << c.name; }
};

class DryV1Flaps20Worked : public tarvex::testing::SharedStateTestWithParam<WorkedV1> {};

// 5e-5 is half a unit in the fourth printed decimal, so the result must round to the printed
// digits. ChartResult must also hold the same V1.
TEST_P(DryV1Flaps20Worked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  EXPECT_NEAR(RunV1(c.in), c.v1, 5e-5);
  EXPECT_EQ(gs.ChartResult, gs.V1);
}

// The lambda names each instance after its case, so the names must stay unique and be valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    FlightManual, DryV1Flaps20Worked,
    ::testing::Values(
        WorkedV1{"RefWeightSeaLevel", {32000, 0, 0, 15, 0, 0}, 103.7234},
        WorkedV1{"RefWeightAntiIceOn", {32000, 1, 0, 15, 0, 0}, 107.2637},
        WorkedV1{"RefWeightAntiIceCode2", {32000, 2, 0, 15, 0, 0}, 107.2637},
        WorkedV1{"AntiIceOn3000ft", {32000, 1, 3000, 15, 0, 0}, 107.2637},
        WorkedV1{"AntiIceOn6000ft", {32000, 1, 6000, 15, 0, 0}, 107.2637},
        WorkedV1{"SeaLevel38000Lb", {38000, 0, 0, 15, 0, 0}, 118.5713},
        WorkedV1{"Downhill1Percent", {38000, 0, 0, 15, -1, 0}, 116.4209},
        WorkedV1{"DownhillThenTailwind", {38000, 0, 0, 15, -1, -10}, 115.4354},
        WorkedV1{"Tailwind10Kt", {38000, 0, 0, 15, 0, -10}, 117.6146},
        WorkedV1{"Uphill1Percent", {38000, 0, 0, 15, 1, 0}, 122.3696},
        WorkedV1{"Headwind10Kt", {38000, 0, 0, 15, 0, 10}, 118.9023},
        WorkedV1{"JustAboveRefWeight", {32000.001, 0, 0, 15, 0, 0}, 103.6989},
        WorkedV1{"JustBelowRefWeight", {31999.999, 0, 0, 15, 0, 0}, 103.6989},
        WorkedV1{"LowestPieces20000Lb", {20000, 0, 0, 15, 0, 0}, 75.6405},
        WorkedV1{"HighestPieces44000Lb", {44000, 0, 0, 15, 0, 0}, 133.5439},
        WorkedV1{"BelowTheColdBreak", {32000, 0, 0, -40, 0, 0}, 103.809},
        WorkedV1{"OnTheColdBreak", {32000, 0, 0, -31.9508, 0, 0}, 103.8088},
        WorkedV1{"Cold14000ft", {32000, 0, 14000, -10, 0, 0}, 108.1094},
        WorkedV1{"Above14000ftExtrapolates", {32000, 0, 15000, -10, 0, 0}, 109.2345},
        WorkedV1{"Hot14000ft", {32000, 0, 14000, 30, 0, 0}, 125.3557},
        WorkedV1{"AboveTheLastGuideLine", {40000, 0, 14000, 30, 0, 0}, 163.4508}),
    [](const auto& info) { return std::string(info.param.name); });

// At exactly 32000 lb, V1 is the 0 ft anti-ice-off line read at 15 deg C, with nothing added.
// Adding only 0.001 lb changes the result, so every other weight goes through the guide lines.
TEST(DryV1Flaps20, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  ResetSharedState();
  const double at = RunV1({32000, 0, 0, 15, 0, 0});
  EXPECT_EQ(at, EvaluateLine(v1_20::kOff1, 15.0));
  EXPECT_NE(RunV1({32000.001, 0, 0, 15, 0, 0}), at);
  // At the reference weight ChartLine keeps the altitude lines.
  RunV1({32000, 0, 0, 15, 0, 0});
  EXPECT_EQ(gs.ChartLine[8], EvaluateLine(v1_20::kOff8, 15.0));
}

// Codes 2 and 3 must match code 1 exactly. Code 0 must differ, so the anti-ice-off path really is
// separate.
TEST(DryV1Flaps20, AntiIceCodesOtherThanZeroTakeTheAntiIceOnLines) {
  ResetSharedState();
  for (const double w : {32000.0, 38000.0}) {
    const double on = RunV1({w, 1, 9000, 5, 0.5, -3});
    EXPECT_EQ(RunV1({w, 2, 9000, 5, 0.5, -3}), on);
    EXPECT_EQ(RunV1({w, 3, 9000, 5, 0.5, -3}), on);
    EXPECT_NE(RunV1({w, 0, 9000, 5, 0.5, -3}), on);
  }
}

// The comparison is exact, at four temperatures from -35 to 40 deg C, and includes altitudes
// between the 2000 ft steps.
TEST(DryV1Flaps20, AntiIceOnReferenceValueIsTheSameFrom0To6000Ft) {
  ResetSharedState();
  for (const double oat : {-35.0, -10.0, 15.0, 40.0}) {
    const double at0 = RunV1({32000, 1, 0, oat, 0, 0});
    for (const double pa : {1000.0, 2000.0, 3500.0, 6000.0})
      EXPECT_EQ(RunV1({32000, 1, pa, oat, 0, 0}), at0) << pa << " ft " << oat << " deg C";
  }
}

// kOff1Pieces[0] alone gives the constant 103.809. The line gives 103.8088, which shows that it
// took the piece above the break.
TEST(DryV1Flaps20, ValuesOnABreakTakeThePieceAbove) {
  // Altitude line: -31.9508 deg C takes the quadratic, not the constant 103.809.
  EXPECT_NEAR(EvaluateLine(v1_20::kOff1, -31.9508), 103.8088, 5e-5);
  EXPECT_EQ(EvaluatePiece(v1_20::kOff1Pieces[0], -31.9508), 103.809);
  // Guide line 1 at 35034.85 lb takes its first linear piece.
  EXPECT_EQ(EvaluateLine(v1_20::kGuide1, 35034.85),
            EvaluatePiece(v1_20::kGuide1Pieces[3], 35034.85));
  // Correction factors: 135 kt takes the constant end pieces.
  EXPECT_EQ(EvaluateLine(v1_20::kDownhill, 135.0), 2.7002);
  EXPECT_EQ(EvaluateLine(v1_20::kHeadwind, 132.5), 0.02594);
}

// Guide k is labelled 100 + 2.5(k-1) kt, from 100 kt for k=1 to 125 kt for k=11. Guide 10,
// labelled 122.5 kt, reads 122.3066 at 32000 lb. That is 0.19 kt off, outside the 0.08 allowance,
// so it is held to its own value.
TEST(DryV1Flaps20, GuideLinesPassNearTheirLabelsAt32000Lb) {
  for (int k = 1; k <= 11; ++k) {
    const double at = EvaluateLine(v1_20::kGuides[k - 1], 32000.0);
    const double label = 100.0 + 2.5 * (k - 1);
    if (k == 10)
      EXPECT_NEAR(at, 122.3066, 5e-5);
    else
      EXPECT_NEAR(at, label, 0.08) << "guide line " << k;
  }
}

// Starting from zero slope and zero wind, downhill and tailwind must lower V1, and uphill and
// headwind must raise it.
TEST(DryV1Flaps20, ZeroSlopeAndWindLeaveTheStageTwoValueAndEachTermActsItsWay) {
  ResetSharedState();
  const double plain = RunV1({36000, 0, 4000, 20, 0, 0});
  EXPECT_LT(RunV1({36000, 0, 4000, 20, -0.5, 0}), plain);
  EXPECT_GT(RunV1({36000, 0, 4000, 20, 0.5, 0}), plain);
  EXPECT_LT(RunV1({36000, 0, 4000, 20, 0, -5}), plain);
  EXPECT_GT(RunV1({36000, 0, 4000, 20, 0, 5}), plain);
}

// Each probe row holds weight, anti-ice, PA, OAT, slope, wind and the expected V1. EXPECT_EQ
// demands equality to the bit.
TEST(DryV1Flaps20, ReplaysTheGeneratorsProbePointsToTheBit) {
  ResetSharedState();
  for (const auto& p : v1_20::kProbes) {
    const double v = RunV1({p[0], static_cast<int>(p[1]), p[2], p[3], p[4], p[5]});
    EXPECT_EQ(v, p[6]) << "W " << p[0] << " AI " << p[1] << " PA " << p[2] << " OAT " << p[3]
                       << " slope " << p[4] << " wind " << p[5];
  }
}

// The 200 calls sweep weight from 20000 to 42089 lb, PA from 0 to 13930 ft and OAT from -20 to
// 39.7 deg C, alternating anti-ice 0 and 1. None of them may allocate.
TEST(DryV1Flaps20, AllocatesNothing) {
  ResetSharedState();
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i)
      RunV1({20000.0 + 111 * i, i % 2, 70.0 * i, -20 + 0.3 * i, -1, -5});
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
