// Dry-runway V1 of both flap settings: the flight manual's worked values, the anti-ice codes and
// the anti-ice-on lines shared from 0 to 6000 ft, the slope and wind terms, and a replay of the
// generators' probe points to the bit; then each setting's own tie-breaks at breaks and labels
// (flaps 20 also: the reference weight compared exactly, the corrections given in full).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <span>
#include <string>

#include "app/shared_state.h"
#include "charts/flap_settings.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/v1_10_probes.h"
#include "charts/flaps10/generated/v1_10_tables.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/v1_20_probes.h"
#include "charts/flaps20/generated/v1_20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/v1_chart_run.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::EveryCase;
using testing::ExpectProbesReplayed;
using testing::RunV1Chart;
using testing::SettingCase;
using testing::SettingName;
using testing::V1Input;

// V1Input fields are, in order: weight (lb), anti-ice code, pressure altitude (ft), OAT (deg C),
// slope (%) and wind (kt, negative for tailwind). stage1 is checked by rerunning the same case at
// 32000 lb, level and calm.
struct WorkedV1 {
  const char* name;
  V1Input in;
  double v1;         // kt, as printed
  double tolerance;  // half a unit of the last printed digit
  double stage1;     // V1 at 32000 lb (level, calm), where printed (else NaN)
};

// One entry per flap setting. It holds the chart entry point, plus spans over that setting's
// worked rows, anti-ice temperatures and generated probe rows of seven doubles. PrintTo takes a
// pointer because the parameterised tests below are given pointers to these entries.
struct V1Setting {
  const char* name;
  void (*chart)();
  std::span<const WorkedV1> worked;
  double antiIceCodesAt;              // ft, where the anti-ice codes are compared
  std::span<const double> antiIceOn;  // deg C, where the anti-ice-on lines are compared
  std::span<const std::array<double, 7>> probes;
  friend void PrintTo(const V1Setting* s, std::ostream* os) { *os << s->name; }
};

// Both settings run through the same harness and differ only in the chart function pointer.
double RunV1(const V1Setting& setting, const V1Input& in) { return RunV1Chart(setting.chart, in); }

// A NaN never compares equal, so GivesThePrintedDigits tests it with std::isnan to skip the
// stage-1 check.
constexpr double kNotPrinted = std::numeric_limits<double>::quiet_NaN();

// ---- Worked values ---------------------------------------------------------------------

constexpr WorkedV1 kFlaps10Worked[] = {
    {"RefWeightSeaLevel", {32000, 0, 0, 15, 0, 0}, 109.52879825, 5e-9, 109.52879825},
    {"RefWeightAntiIceOn", {32000, 1, 0, 15, 0, 0}, 111.898145, 5e-7, 111.898145},
    {"RefWeight3000ft", {32000, 0, 3000, 15, 0, 0}, 108.5714075, 5e-8, 108.5714075},
    {"JustAboveRefWeight", {32000.5, 0, 0, 15, 0, 0}, 109.530008, 5e-7, 109.52879825},
    {"MaxTakeoffWeight", {42200, 0, 0, 15, 0, 0}, 133.019629, 5e-7, 109.52879825},
    {"Downhill1Percent", {42200, 0, 0, 15, -1, 0}, 130.724171, 5e-7, 109.52879825},
    {"Uphill1Percent", {42200, 0, 0, 15, 1, 0}, 137.676105, 5e-7, 109.52879825},
    {"Tailwind10Kt", {42200, 0, 0, 15, 0, -10}, 132.271129, 5e-7, 109.52879825},
    {"Headwind10Kt", {42200, 0, 0, 15, 0, 10}, 133.299401, 5e-7, 109.52879825},
    {"DownhillThenTailwind", {42200, 0, 0, 15, -2, -10}, 127.593990, 5e-7, 109.52879825},
    {"LightWeight", {25000, 0, 0, 15, 0, 0}, 89.918615, 5e-7, 109.52879825},
};
// No flaps-20 row has a stage-1 value, so only the final V1 is checked. Reading 32000.001 and
// 31999.999 lb both give 103.6989, while exactly 32000 gives 103.7234. Anti-ice codes 1 and 2, and
// altitudes 0 to 6000 ft with anti-ice on, all give 107.2637.
constexpr WorkedV1 kFlaps20Worked[] = {
    {"RefWeightSeaLevel", {32000, 0, 0, 15, 0, 0}, 103.7234, 5e-5, kNotPrinted},
    {"RefWeightAntiIceOn", {32000, 1, 0, 15, 0, 0}, 107.2637, 5e-5, kNotPrinted},
    {"RefWeightAntiIceCode2", {32000, 2, 0, 15, 0, 0}, 107.2637, 5e-5, kNotPrinted},
    {"AntiIceOn3000ft", {32000, 1, 3000, 15, 0, 0}, 107.2637, 5e-5, kNotPrinted},
    {"AntiIceOn6000ft", {32000, 1, 6000, 15, 0, 0}, 107.2637, 5e-5, kNotPrinted},
    {"SeaLevel38000Lb", {38000, 0, 0, 15, 0, 0}, 118.5713, 5e-5, kNotPrinted},
    {"Downhill1Percent", {38000, 0, 0, 15, -1, 0}, 116.4209, 5e-5, kNotPrinted},
    {"DownhillThenTailwind", {38000, 0, 0, 15, -1, -10}, 115.4354, 5e-5, kNotPrinted},
    {"Tailwind10Kt", {38000, 0, 0, 15, 0, -10}, 117.6146, 5e-5, kNotPrinted},
    {"Uphill1Percent", {38000, 0, 0, 15, 1, 0}, 122.3696, 5e-5, kNotPrinted},
    {"Headwind10Kt", {38000, 0, 0, 15, 0, 10}, 118.9023, 5e-5, kNotPrinted},
    {"JustAboveRefWeight", {32000.001, 0, 0, 15, 0, 0}, 103.6989, 5e-5, kNotPrinted},
    {"JustBelowRefWeight", {31999.999, 0, 0, 15, 0, 0}, 103.6989, 5e-5, kNotPrinted},
    {"LowestPieces20000Lb", {20000, 0, 0, 15, 0, 0}, 75.6405, 5e-5, kNotPrinted},
    {"HighestPieces44000Lb", {44000, 0, 0, 15, 0, 0}, 133.5439, 5e-5, kNotPrinted},
    {"BelowTheColdBreak", {32000, 0, 0, -40, 0, 0}, 103.809, 5e-5, kNotPrinted},
    {"OnTheColdBreak", {32000, 0, 0, -31.9508, 0, 0}, 103.8088, 5e-5, kNotPrinted},
    {"Cold14000ft", {32000, 0, 14000, -10, 0, 0}, 108.1094, 5e-5, kNotPrinted},
    {"Above14000ftExtrapolates", {32000, 0, 15000, -10, 0, 0}, 109.2345, 5e-5, kNotPrinted},
    {"Hot14000ft", {32000, 0, 14000, 30, 0, 0}, 125.3557, 5e-5, kNotPrinted},
    {"AboveTheLastGuideLine", {40000, 0, 14000, 30, 0, 0}, 163.4508, 5e-5, kNotPrinted},
};

// Anti-ice-on temperatures checked for flaps 10. Flaps 20 adds -35 deg C.
constexpr double kFlaps10AntiIceOn[] = {-10.0, 15.0, 40.0};
// The anti-ice codes are compared at 7000 ft for flaps 10 and at 9000 ft for flaps 20.
const V1Setting kFlaps10{"Flaps10", DryV1Flaps10,      kFlaps10Worked,
                         7000,      kFlaps10AntiIceOn, v1_10::kProbes};

constexpr double kFlaps20AntiIceOn[] = {-35.0, -10.0, 15.0, 40.0};
const V1Setting kFlaps20{"Flaps20", DryV1Flaps20,      kFlaps20Worked,
                         9000,      kFlaps20AntiIceOn, v1_20::kProbes};

// DryV1 takes pointers to these entries as its parameters, and SettingName names each instance
// after its setting.
const V1Setting* const kSettings[] = {&kFlaps10, &kFlaps20};

// ---- Both settings -------------------------------------------------------------------------

class DryV1Worked
    : public tarvex::testing::SharedStateTestWithParam<SettingCase<V1Setting, WorkedV1>> {};

// The stage-1 rerun keeps the row's anti-ice, altitude and OAT but zeroes weight offset, slope and
// wind. Its tolerance stays at 5e-9 whatever the row's own tolerance is.
TEST_P(DryV1Worked, GivesThePrintedDigits) {
  const auto& [setting, c] = GetParam();
  if (!std::isnan(c.stage1)) {
    V1Input ref = c.in;
    ref.weight = 32000;
    ref.slope = 0;
    ref.wind = 0;
    EXPECT_NEAR(RunV1(*setting, ref), c.stage1, 5e-9) << "stage 1";
  }
  EXPECT_NEAR(RunV1(*setting, c.in), c.v1, c.tolerance);
  // After the run, the chart's V1 is also left in ChartResult.
  EXPECT_EQ(gs.ChartResult, gs.V1);
}

// Each setting is paired with every row of its worked span, so the two settings' rows run under a
// single test.
INSTANTIATE_TEST_SUITE_P(FlightManual, DryV1Worked,
                         ::testing::ValuesIn(EveryCase<V1Setting, WorkedV1>(kSettings,
                                                                            &V1Setting::worked)),
                         SettingName{});

class DryV1 : public tarvex::testing::SharedStateTestWithParam<const V1Setting*> {};

// Codes 2 and 3 must give exactly the result of code 1 and code 0 must differ. Both weights are
// checked with slope and wind applied.
TEST_P(DryV1, AntiIceCodesOtherThanZeroTakeTheAntiIceOnLines) {
  const V1Setting& s = *GetParam();
  const double pa = s.antiIceCodesAt;
  for (const double w : {32000.0, 38000.0}) {
    const double on = RunV1(s, {w, 1, pa, 5, 0.5, -3});
    EXPECT_EQ(RunV1(s, {w, 2, pa, 5, 0.5, -3}), on);
    EXPECT_EQ(RunV1(s, {w, 3, pa, 5, 0.5, -3}), on);
    EXPECT_NE(RunV1(s, {w, 0, pa, 5, 0.5, -3}), on);
  }
}

// Exact equality is required from 1000 to 6000 ft at 32000 lb, at each listed temperature, with
// anti-ice on.
TEST_P(DryV1, AntiIceOnReferenceValueIsTheSameFrom0To6000Ft) {
  const V1Setting& s = *GetParam();
  for (const double oat : s.antiIceOn) {
    const double at0 = RunV1(s, {32000, 1, 0, oat, 0, 0});
    for (const double pa : {1000.0, 2000.0, 3500.0, 6000.0})
      EXPECT_EQ(RunV1(s, {32000, 1, pa, oat, 0, 0}), at0) << pa << " ft " << oat << " deg C";
  }
}

// Each term is varied on its own from a common level, calm case at 36000 lb, 4000 ft and 20 deg C.
// Downhill and tailwind must lower V1, and uphill and headwind must raise it.
TEST_P(DryV1, ZeroSlopeAndWindLeaveTheStageTwoValueAndEachTermActsItsWay) {
  const V1Setting& s = *GetParam();
  const double plain = RunV1(s, {36000, 0, 4000, 20, 0, 0});
  EXPECT_LT(RunV1(s, {36000, 0, 4000, 20, -0.5, 0}), plain);
  EXPECT_GT(RunV1(s, {36000, 0, 4000, 20, 0.5, 0}), plain);
  EXPECT_LT(RunV1(s, {36000, 0, 4000, 20, 0, -5}), plain);
  EXPECT_GT(RunV1(s, {36000, 0, 4000, 20, 0, 5}), plain);
}

TEST_P(DryV1, ReplaysTheGeneratorsProbePointsToTheBit) {
  const V1Setting& s = *GetParam();
  ExpectProbesReplayed(s.chart, s.probes);
}

// Over 200 runs, weight climbs to 42089 lb, anti-ice alternates between codes 0 and 1, altitude
// goes up to 13930 ft and OAT rises from -20 to 39.7 deg C. Every run keeps a 1 % downhill slope
// and a 5 kt tailwind.
TEST_P(DryV1, AllocatesNothing) {
  const V1Setting& s = *GetParam();
  const auto count = testing::CountAllocations([&] {
    for (int i = 0; i < 200; ++i)
      RunV1(s, {20000.0 + 111 * i, i % 2, 70.0 * i, -20 + 0.3 * i, -1, -5});
  });
  EXPECT_EQ(count, 0u);
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, DryV1, ::testing::ValuesIn(kSettings), SettingName{});

// ---- Flaps 10 only -------------------------------------------------------------------------

class DryV1Flaps10Test : public tarvex::testing::SharedStateTest {};

// At -32.2572 deg C the chart reads 109.57326, about 0.00066 kt below piece 0 read at the same
// temperature. This shows the break takes the next piece.
TEST_F(DryV1Flaps10Test, TemperatureOnABreakTakesThePieceAbove) {
  EXPECT_NEAR(RunV1(kFlaps10, {32000, 0, 0, -32.2572, 0, 0}), 109.57326072, 5e-9);
  EXPECT_NEAR(EvaluatePiece(v1_10::kOff1Pieces[0], -32.2572), 109.5739257, 5e-8);
}

TEST_F(DryV1Flaps10Test, WeightOnAGuideBreakTakesThePieceAbove) {
  EXPECT_NEAR(EvaluateLine(v1_10::kGuide1, 27841.44), 96.0441673, 5e-8);
  EXPECT_NEAR(EvaluatePiece(v1_10::kGuide1Pieces[0], 27841.44), 96.0439325, 5e-8);
}

TEST_F(DryV1Flaps10Test, GuideLinesPassThroughTheirLabelsAt32000Lb) {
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
  EXPECT_NEAR(
      EvaluateLine(v1_10::kGuide5, 32000.0) - EvaluatePiece(v1_10::kGuide5Pieces[2], 32000.0),
      0.0105, 1e-9);
}

// Exact equality at the listed weights, together with the common values 112.0 and 134.674 at
// 29436.04 and 35920.72 lb, shows that the two lines differ only between those points.
TEST_F(DryV1Flaps10Test, The120And1225KtGuideLinesShareTheirOuterPieces) {
  for (const double w : {20000.0, 24000.0, 27000.0, 29436.0, 35920.72, 38000.0, 44000.0})
    EXPECT_EQ(EvaluateLine(v1_10::kGuide6, w), EvaluateLine(v1_10::kGuide7, w)) << w;
  EXPECT_NEAR(EvaluateLine(v1_10::kGuide6, 29436.04), 112.0, 1e-9);
  EXPECT_NEAR(EvaluateLine(v1_10::kGuide7, 29436.04), 112.0, 1e-9);
  EXPECT_NEAR(EvaluateLine(v1_10::kGuide6, 35920.72), 134.674, 1e-9);
  EXPECT_NEAR(EvaluateLine(v1_10::kGuide7, 35920.72), 134.674, 1e-9);
}

// The last tailwind piece keeps a linear coefficient of about -1.1e-15, so it is only nearly
// constant. That is why the tailwind values are compared with a tolerance while the headwind
// values are exact.
TEST_F(DryV1Flaps10Test, FactorBreaksTakeThePieceAboveAndEndPiecesHoldTheirConstants) {
  EXPECT_EQ(EvaluateLine(v1_10::kHeadwind, 135.0), 0.02559);
  EXPECT_EQ(EvaluateLine(v1_10::kHeadwind, 180.0), 0.02559);
  EXPECT_NEAR(EvaluateLine(v1_10::kTailwind, 132.5), 0.07485, 1e-12);
  EXPECT_NEAR(EvaluateLine(v1_10::kTailwind, 150.0), 0.07485, 1e-12);
  EXPECT_EQ(v1_10::kTailwindPieces.back().c[1], -1.13686837721616e-15);
}

// Exact equality holds because these pieces are constants, so no arithmetic can shift the printed
// value.
TEST_F(DryV1Flaps10Test, ConstantPiecesAreThePrintedOnes) {
  EXPECT_EQ(EvaluateLine(v1_10::kOff4, -35.0), 108.074);
  EXPECT_EQ(EvaluateLine(v1_10::kOff4, 0.0), 107.941);
  EXPECT_EQ(EvaluateLine(v1_10::kOff5, -20.0), 107.809);
}

// ---- Flaps 20 only -------------------------------------------------------------------------

class DryV1Flaps20Test : public tarvex::testing::SharedStateTest {};

TEST_F(DryV1Flaps20Test, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  const double at = RunV1(kFlaps20, {32000, 0, 0, 15, 0, 0});
  EXPECT_EQ(at, EvaluateLine(v1_20::kOff1, 15.0));
  EXPECT_NE(RunV1(kFlaps20, {32000.001, 0, 0, 15, 0, 0}), at);
  // At the reference weight ChartLine keeps the altitude lines.
  RunV1(kFlaps20, {32000, 0, 0, 15, 0, 0});
  EXPECT_EQ(gs.ChartLine[8], EvaluateLine(v1_20::kOff8, 15.0));
}

// On the cold break the quadratic gives 103.8088, while the constant piece below it gives 103.809.
TEST_F(DryV1Flaps20Test, ValuesOnABreakTakeThePieceAbove) {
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

TEST_F(DryV1Flaps20Test, GuideLinesPassNearTheirLabelsAt32000Lb) {
  for (int k = 1; k <= 11; ++k) {
    const double at = EvaluateLine(v1_20::kGuides[k - 1], 32000.0);
    const double label = 100.0 + 2.5 * (k - 1);
    if (k == 10)
      EXPECT_NEAR(at, 122.3066, 5e-5);
    else
      EXPECT_NEAR(at, label, 0.08) << "guide line " << k;
  }
}

}  // namespace
}  // namespace tarvex
