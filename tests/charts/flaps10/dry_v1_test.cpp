// Dry-runway V1 with flaps 10: the flight manual's worked values, the tie-breaks at breaks and
// labels, the anti-ice codes, and a replay of the generator's probe points to the bit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/v1_10_probes.h"
#include "charts/flaps10/generated/v1_10_tables.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

struct V1Input {
  double weight;
  int antiIce;
  double pressAlt;
  double oat;
  double slope;
  double wind;
};

// Sets all six V1 inputs in the shared state gs on each call, so a reading in a loop never keeps
// an input from the previous reading. Other fields of gs stay as they are, and the function
// returns the gs.V1 that DryV1Flaps10 leaves.
double RunV1(const V1Input& in) {
  gs.CalcWeight = in.weight;
  gs.AntiIce = static_cast<Int16>(in.antiIce);
  gs.PressAlt = in.pressAlt;
  gs.OAT = in.oat;
  gs.RwySlope = in.slope;
  gs.HeadwindKt = in.wind;
  DryV1Flaps10();
  return gs.V1;
}

// The stage-1 value is read on a copy of the inputs with the weight set to 32000 lb and the slope
// and wind set to zero, keeping the anti-ice code, altitude and OAT. Every anti-ice-off case at
// sea level and 15 deg C therefore shares 109.52879825.
struct WorkedV1 {
  const char* name;
  V1Input in;
  double stage1;     // V1 at 32000 lb, as printed
  double v1;         // as printed
  double tolerance;  // half a unit of the last printed digit
  friend void PrintTo(const WorkedV1& c, std::ostream* os) { *os << c.name; }
};

class DryV1Worked : public tarvex::testing::SharedStateTestWithParam<WorkedV1> {};

// Runs the chart twice, first at the reference point (checked to 5e-9) and then with the case's
// own inputs. The check on gs.ChartResult applies to the second run.
TEST_P(DryV1Worked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  V1Input ref = c.in;
  ref.weight = 32000;
  ref.slope = 0;
  ref.wind = 0;
  EXPECT_NEAR(RunV1(ref), c.stage1, 5e-9) << "stage 1";
  EXPECT_NEAR(RunV1(c.in), c.v1, c.tolerance);
  EXPECT_EQ(gs.ChartResult, gs.V1);
}

// In the RefWeight cases stage1 equals v1, since with 32000 lb and no slope or wind both runs read
// the same point. DownhillThenTailwind combines a slope of -2 with a wind of -10.
INSTANTIATE_TEST_SUITE_P(
    FlightManual, DryV1Worked,
    ::testing::Values(
        WorkedV1{"RefWeightSeaLevel", {32000, 0, 0, 15, 0, 0}, 109.52879825, 109.52879825, 5e-9},
        WorkedV1{"RefWeightAntiIceOn", {32000, 1, 0, 15, 0, 0}, 111.898145, 111.898145, 5e-7},
        WorkedV1{"RefWeight3000ft", {32000, 0, 3000, 15, 0, 0}, 108.5714075, 108.5714075, 5e-8},
        WorkedV1{"JustAboveRefWeight", {32000.5, 0, 0, 15, 0, 0}, 109.52879825, 109.530008, 5e-7},
        WorkedV1{"MaxTakeoffWeight", {42200, 0, 0, 15, 0, 0}, 109.52879825, 133.019629, 5e-7},
        WorkedV1{"Downhill1Percent", {42200, 0, 0, 15, -1, 0}, 109.52879825, 130.724171, 5e-7},
        WorkedV1{"Uphill1Percent", {42200, 0, 0, 15, 1, 0}, 109.52879825, 137.676105, 5e-7},
        WorkedV1{"Tailwind10Kt", {42200, 0, 0, 15, 0, -10}, 109.52879825, 132.271129, 5e-7},
        WorkedV1{"Headwind10Kt", {42200, 0, 0, 15, 0, 10}, 109.52879825, 133.299401, 5e-7},
        WorkedV1{
            "DownhillThenTailwind", {42200, 0, 0, 15, -2, -10}, 109.52879825, 127.593990, 5e-7},
        WorkedV1{"LightWeight", {25000, 0, 0, 15, 0, 0}, 109.52879825, 89.918615, 5e-7}),
    [](const auto& info) { return std::string(info.param.name); });

// At two weights, codes 2 and 3 give V1 bit-identical to code 1 and code 0 gives a different
// value, so only zero versus non-zero matters at these points.
TEST(DryV1, AntiIceCodesOtherThanZeroTakeTheAntiIceOnLines) {
  ResetSharedState();
  for (const double w : {32000.0, 38000.0}) {
    const double on = RunV1({w, 1, 7000, 5, 0.5, -3});
    EXPECT_EQ(RunV1({w, 2, 7000, 5, 0.5, -3}), on);
    EXPECT_EQ(RunV1({w, 3, 7000, 5, 0.5, -3}), on);
    EXPECT_NE(RunV1({w, 0, 7000, 5, 0.5, -3}), on);
  }
}

// At 32000 lb with no slope or wind, anti-ice-on V1 is exactly equal at 0, 1000, 2000, 3500 and
// 6000 ft for each of the three temperatures.
TEST(DryV1, AntiIceOnStageOneIsTheSameFrom0To6000Ft) {
  ResetSharedState();
  for (const double oat : {-10.0, 15.0, 40.0}) {
    const double at0 = RunV1({32000, 1, 0, oat, 0, 0});
    for (const double pa : {1000.0, 2000.0, 3500.0, 6000.0})
      EXPECT_EQ(RunV1({32000, 1, pa, oat, 0, 0}), at0);
  }
}

// At exactly -32.2572 deg C the chart reads 109.57326072, not the 109.5739257 of the first
// anti-ice-off piece.
TEST(DryV1, TemperatureOnABreakTakesThePieceAbove) {
  ResetSharedState();
  EXPECT_NEAR(RunV1({32000, 0, 0, -32.2572, 0, 0}), 109.57326072, 5e-9);
  EXPECT_NEAR(EvaluatePiece(v1_10::kOff1Pieces[0], -32.2572), 109.5739257, 5e-8);
}

// This test and the table checks after it call no ResetSharedState, because they evaluate the
// generated tables directly rather than through gs. At 27841.44 lb, guide 1 reads 0.0002348 kt
// above its piece 0.
TEST(DryV1, WeightOnAGuideBreakTakesThePieceAbove) {
  EXPECT_NEAR(EvaluateLine(v1_10::kGuide1, 27841.44), 96.0441673, 5e-8);
  EXPECT_NEAR(EvaluatePiece(v1_10::kGuide1Pieces[0], 27841.44), 96.0439325, 5e-8);
}

// Guide k is labelled 105 + 2.5k kt, so guides 1 to 8 run from 107.5 to 125 kt. Each reads its
// label to within 0.0005 at 32000 lb, except guide 3.
TEST(DryV1, GuideLinesPassThroughTheirLabelsAt32000Lb) {
  for (int k = 1; k <= 8; ++k) {
    const double label = 105.0 + 2.5 * k;
    const double at = EvaluateLine(v1_10::kGuides[k - 1], 32000.0);
    if (k == 3) {
      EXPECT_NEAR(at, 112.5124719, 5e-8) << "the 112.5 kt line starts its upper piece high";
      EXPECT_NEAR(at - EvaluatePiece(v1_10::kGuide3Pieces[1], 32000.0), 0.0126, 1e-9);
    } else {
      EXPECT_NEAR(at, label, 0.0005) << "guide line " << k;
    }
  }
  // Guide 5 also reads 0.0105 kt above its third piece at 32000 lb, although the whole line still
  // meets its label.
  EXPECT_NEAR(
      EvaluateLine(v1_10::kGuide5, 32000.0) - EvaluatePiece(v1_10::kGuide5Pieces[2], 32000.0),
      0.0105, 1e-9);
}

// Guides 6 and 7 (120 and 122.5 kt) are bit-equal at every sampled weight below 29436 lb and above
// 35920.72 lb. At the breaks both read 112.0 kt and 134.674 kt.
TEST(DryV1, The120And1225KtGuideLinesShareTheirOuterPieces) {
  for (const double w : {20000.0, 24000.0, 27000.0, 29436.0, 35920.72, 38000.0, 44000.0})
    EXPECT_EQ(EvaluateLine(v1_10::kGuide6, w), EvaluateLine(v1_10::kGuide7, w)) << w;
  EXPECT_NEAR(EvaluateLine(v1_10::kGuide6, 29436.04), 112.0, 1e-9);
  EXPECT_NEAR(EvaluateLine(v1_10::kGuide7, 29436.04), 112.0, 1e-9);
  EXPECT_NEAR(EvaluateLine(v1_10::kGuide6, 35920.72), 134.674, 1e-9);
  EXPECT_NEAR(EvaluateLine(v1_10::kGuide7, 35920.72), 134.674, 1e-9);
}

// The headwind readings are compared for exact equality, but the tailwind ones only to 1e-12. The
// tailwind end piece holds the tiny c[1] checked below bit for bit.
TEST(DryV1, FactorBreaksTakeThePieceAboveAndEndPiecesHoldTheirConstants) {
  EXPECT_EQ(EvaluateLine(v1_10::kHeadwind, 135.0), 0.02559);
  EXPECT_EQ(EvaluateLine(v1_10::kHeadwind, 180.0), 0.02559);
  EXPECT_NEAR(EvaluateLine(v1_10::kTailwind, 132.5), 0.07485, 1e-12);
  EXPECT_NEAR(EvaluateLine(v1_10::kTailwind, 150.0), 0.07485, 1e-12);
  EXPECT_EQ(v1_10::kTailwindPieces.back().c[1], -1.13686837721616e-15);
}

TEST(DryV1, ConstantPiecesAreThePrintedOnes) {
  EXPECT_EQ(EvaluateLine(v1_10::kOff4, -35.0), 108.074);
  EXPECT_EQ(EvaluateLine(v1_10::kOff4, 0.0), 107.941);
  EXPECT_EQ(EvaluateLine(v1_10::kOff5, -20.0), 107.809);
}

// At 36000 lb, 4000 ft and 20 deg C, downhill and tailwind each lower V1 below the zero-slope,
// zero-wind reading, and uphill and headwind each raise it.
TEST(DryV1, ZeroSlopeAndWindLeaveTheStageTwoValue) {
  ResetSharedState();
  const double plain = RunV1({36000, 0, 4000, 20, 0, 0});
  EXPECT_LT(RunV1({36000, 0, 4000, 20, -0.5, 0}), plain);
  EXPECT_GT(RunV1({36000, 0, 4000, 20, 0.5, 0}), plain);
  EXPECT_LT(RunV1({36000, 0, 4000, 20, 0, -5}), plain);
  EXPECT_GT(RunV1({36000, 0, 4000, 20, 0, 5}), plain);
}

// Each probe row holds weight, anti-ice code, altitude, OAT, slope, wind and the expected V1 at
// indices 0 to 6. The comparison is exact, so any change to the arithmetic that moves a single bit
// fails here.
TEST(DryV1, ReplaysTheGeneratorsProbePointsToTheBit) {
  ResetSharedState();
  for (const auto& p : v1_10::kProbes) {
    const double v = RunV1({p[0], static_cast<int>(p[1]), p[2], p[3], p[4], p[5]});
    EXPECT_EQ(v, p[6]) << "W " << p[0] << " AI " << p[1] << " PA " << p[2] << " OAT " << p[3]
                       << " slope " << p[4] << " wind " << p[5];
  }
}

TEST(DryV1, AllocatesNothing) {
  ResetSharedState();
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i)
      RunV1({20000.0 + 111 * i, i % 2, 70.0 * i, -20 + 0.3 * i, -1, -5});
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
