// The procedures of the takeoff computation one by one: speeds and their contaminated-runway
// offsets, the climb and second-segment dispatch, the equivalent wet runway, the deep-contaminant
// limits, the obstacle classification, the flight-path figures and the final-segment wind
// correction, against the worked numbers of the flight manual's procedures. The charts these
// steps read are tested in tests/charts.
#include "takeoff/takeoff_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/chart_table.h"
#include "charts/common/common.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/wet.h"
#include "standin_charts.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// Fixture for every test below. SetUp resets the shared state `gs`, sets counts and limits, then
// resets the charts' shapes and call counters, so `calls().reqObstacleGrad` starts at 0. It then
// fixes the conditions the expected numbers are built on: flaps selection 1, sea level, 15 °C, an
// 8000 ft runway and 30000 lb.
class TakeoffSteps : public tarvex::testing::SharedStateTest {
 protected:
  // The order matters: the base SetUp gives a fresh `gs`, and the assignments below come last so
  // that nothing run before them can overwrite the baseline conditions.
  void SetUp() override {
    tarvex::testing::SharedStateTest::SetUp();
    SetCountsAndLimits();
    standin::Reset();
    // Selection 1 is flaps 10. ObstacleClass expects the 70000 ft flaps-10 chart length only for
    // flaps == 1, and its flaps-10 rows use 1.
    gs.FlapsSel = 1;
    gs.PressAlt = 0;
    gs.OAT = 15;
    gs.RwyLength = 8000;
    // 30000 lb is 10000 above the 20000 lb the expected figures count from; 42000 gives the 22000
    // in the second-segment test's gradient.
    gs.CalcWeight = 30000;
  }
};

// ---- V1mini on contaminated runways -----------------------------------------------------

struct V1miniCase {
  // Also the test's name, through PrintTo and the naming lambda, so each name must be unique and a
  // valid identifier.
  std::string name;
  // Runway condition code. 1 is wet and 8 and 9 are compacted snow and ice, per the case names; 1,
  // 8 and 9 expect no change.
  Int16 condition;
  // What the wet-runway V1mini chart is made to return before ComputeV1mini runs.
  double wetV1mini;
  double expected;
};
// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const V1miniCase& c, std::ostream* os) { *os << c.name; }

class ContaminatedV1mini : public TakeoffSteps, public ::testing::WithParamInterface<V1miniCase> {};

// Forces the wet V1mini, so the only thing under test is the contaminant's correction. The 1e-9
// tolerance absorbs rounding in the ramp's arithmetic.
TEST_P(ContaminatedV1mini, CorrectsTheWetRunwayV1mini) {
  const V1miniCase& c = GetParam();
  gs.RwyCondition = c.condition;
  standin::shapes().wetV1mini = c.wetV1mini;
  ComputeV1mini();
  EXPECT_NEAR(gs.V1mini, c.expected, 1e-9);
}

// The deep-water rows trace the lowering. 103 becomes 101, while 110, 112 and 115 each lose 4 kt.
// Shallow water takes 105 to 103.6. Codes 6 at 97 and 5 at 98 stay as they are, below any change.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContaminatedV1mini,
    ::testing::Values(V1miniCase{"DeepWater103", 3, 103, 101},
                      V1miniCase{"ShallowWater105", 2, 105, 103.6},
                      V1miniCase{"ShallowWetSnowAt108GetsFullRamp", 4, 108, 105.5},
                      V1miniCase{"DeepDrySnow100", 7, 100, 99.7},
                      V1miniCase{"ShallowDrySnowBelowRamp", 6, 97, 97},
                      V1miniCase{"DeepWetSnowAt98Unchanged", 5, 98, 98},
                      V1miniCase{"DeepWaterAboveRamp", 3, 115, 111},
                      // Lowered by k into the ramp's range, but not ramped a second time.
                      V1miniCase{"DeepWater110LoweredOnce", 3, 110, 106},
                      V1miniCase{"DeepWater112LoweredOnce", 3, 112, 108},
                      V1miniCase{"DeepWater112p5", 3, 112.5, 108.5},
                      V1miniCase{"CompactedSnowKeepsWet", 8, 106, 106},
                      V1miniCase{"IceKeepsWet", 9, 106, 106}, V1miniCase{"WetRunway", 1, 106, 106}),
    [](const auto& info) { return info.param.name; });

// Sweeps codes 2 to 7 over wet values from 95 to 118 kt. The result may never fall as the wet
// V1mini rises, so a jump down at a piece boundary fails here. It may also never exceed the wet
// value. `previous` restarts at -1 for each code.
TEST_F(TakeoffSteps, ContaminatedV1miniRisesSteadilyThroughTheLowering) {
  for (Int16 condition = 2; condition <= 7; ++condition) {
    gs.RwyCondition = condition;
    double previous = -1;
    // Adding 0.01 repeatedly drifts off exact hundredths; the 1e-9 slack in both checks covers
    // that.
    for (double wet = 95; wet <= 118; wet += 0.01) {
      standin::shapes().wetV1mini = wet;
      ComputeV1mini();
      EXPECT_GE(gs.V1mini, previous - 1e-9) << "condition " << condition << " at " << wet;
      EXPECT_LE(gs.V1mini, wet + 1e-9);
      previous = gs.V1mini;
    }
  }
}

// ---- V1 on contaminated runways ------------------------------------------------------------

struct V1Case {
  std::string name;
  Int16 condition;
  // Any nonzero code counts as with thrust reversers; the AnyTRCodeIsWithTR row uses 2.
  Int16 withTR;
  double expected;  // with the wet V1 at 120 kt and the wet V1mini at 104 kt
};
void PrintTo(const V1Case& c, std::ostream* os) { *os << c.name; }

class ContaminatedV1 : public TakeoffSteps, public ::testing::WithParamInterface<V1Case> {};

// The flaps-10 wet V1 chart is replaced by one writing 1. Every expected value still builds on 120
// kt, which shows that the flaps-20 chart is read even with flaps 10 selected.
TEST_P(ContaminatedV1, AddsTheContaminantOffsetToTheFlaps20WetV1) {
  const V1Case& c = GetParam();
  gs.RwyCondition = c.condition;
  gs.WithTR = c.withTR;
  gs.FlapsSel = 1;  // a contaminated takeoff reads the flaps-20 wet V1 all the same
  Charts().WetV1Flaps10 = [] { gs.V1 = 1; };
  ComputeV1();
  EXPECT_DOUBLE_EQ(gs.V1, c.expected);
}

// The offsets from the 120 kt wet V1 are as follows. Shallow water is -2 without reversers and +6
// with them. Deep water is +8 and +13. Compacted snow is -4 without reversers and 0 with them. Ice
// gives the 104 kt V1mini either way. Code 10 leaves 120.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContaminatedV1,
    ::testing::Values(V1Case{"ShallowWaterNoTR", 2, 0, 118}, V1Case{"ShallowWaterTR", 2, 1, 126},
                      V1Case{"DeepWaterNoTR", 3, 0, 128}, V1Case{"DeepWaterTR", 3, 1, 133},
                      V1Case{"ShallowWetSnowNoTR", 4, 0, 123.5}, V1Case{"DeepWetSnowTR", 5, 1, 135},
                      V1Case{"ShallowDrySnowTR", 6, 1, 128.5}, V1Case{"DeepDrySnowNoTR", 7, 0, 129},
                      V1Case{"CompactedSnowNoTR", 8, 0, 116},
                      V1Case{"CompactedSnowTRUnchanged", 8, 1, 120},
                      V1Case{"AnyTRCodeIsWithTR", 3, 2, 133}, V1Case{"IceIsV1mini", 9, 0, 104},
                      V1Case{"IceIsV1miniWithTR", 9, 1, 104},
                      V1Case{"UnknownCodeKeepsWetV1", 10, 1, 120}),
    [](const auto& info) { return info.param.name; });

// Codes 2, 3 and 0 all take the flaps-20 charts. Each V speed is the flaps-10 figure less 4 kt,
// and the climb limit is 500 lb lower.
TEST_F(TakeoffSteps, FlapSettingOtherThan10TakesEveryFlaps20Chart) {
  for (Int16 flaps : {2, 3, 0}) {
    gs.FlapsSel = flaps;
    gs.RwyCondition = 0;
    ComputeV1();
    ComputeVR();
    ComputeV2();
    // The flaps-20 stand-ins are the flaps-10 ones 4 kt lower.
    EXPECT_DOUBLE_EQ(gs.V2, 100 + 0.002 * 10000 - 4) << flaps;
    EXPECT_DOUBLE_EQ(gs.VR, 100 + 0.002 * 10000 - 5 - 4) << flaps;
    EXPECT_DOUBLE_EQ(gs.V1, 100 + 0.002 * 10000 - 8 - 4) << flaps;
    // The same 41700 lb is expected for each of the three codes, so the climb limit too follows
    // only the flaps-10 versus anything-else split.
    ComputeClimbLimitWeight();
    EXPECT_DOUBLE_EQ(gs.TOclimbLimitWeight, 42200 - 500) << flaps;
  }
}

// Condition 4 leaves the preset 0, so ComputeVmbe writes nothing off dry and wet runways. Wet
// gives 190 even with selection 2, and dry gives 200.
TEST_F(TakeoffSteps, VmbeOnlyOnDryAndWetRunways) {
  gs.Vmbe = 0;
  gs.RwyCondition = 4;
  ComputeVmbe();
  EXPECT_EQ(gs.Vmbe, 0);  // the caller's value stands
  gs.RwyCondition = 1;
  gs.FlapsSel = 2;
  ComputeVmbe();
  EXPECT_EQ(gs.Vmbe, 190);  // the wet-runway Vmbe, also with flaps 20
  gs.RwyCondition = 0;
  ComputeVmbe();
  EXPECT_EQ(gs.Vmbe, 200);
}

// ChartOAT and ChartPA start at values no airport has, to show the step overwrites them with the
// airport OAT and pressure altitude. The 2.4 % less 0.2 must come out as exactly 2.2, with no
// lower bound applied.
TEST_F(TakeoffSteps, SecondSegmentIsReadAtTheAirportAndNotFloored) {
  gs.ChartOAT = 99;
  gs.ChartPA = 12345;  // as a previous thrust step may leave them
  gs.OAT = -7;
  gs.PressAlt = 3000;
  gs.CalcWeight = 42000;  // stand-in gradient 9 - 0.0003 x 22000 = 2.4 %
  gs.HeadwindKt = -10;    // the stand-in correction takes 0.2 % off
  ComputeSecondSegGrad();
  EXPECT_EQ(gs.ChartOAT, -7);
  EXPECT_EQ(gs.ChartPA, 3000);
  EXPECT_NEAR(gs.SecondSegGrad, 2.2, 1e-12);
  EXPECT_DOUBLE_EQ(gs.V2, 144);
}

// ---- Equivalent wet runway -------------------------------------------------------------

struct EquivCase {
  std::string name;
  Int16 condition;
  Int16 withTR;
  double length;
  double expected;
};
void PrintTo(const EquivCase& c, std::ostream* os) { *os << c.name; }

class EquivWetLength : public TakeoffSteps, public ::testing::WithParamInterface<EquivCase> {};

// Checks four things: the converted length; that ChartResult mirrors it; that RwyLength is not
// rewritten; and that the trial-length step reaches the same value from TrialRwyLength.
TEST_P(EquivWetLength, ConvertsTheRunwayAndTheTrialLength) {
  const EquivCase& c = GetParam();
  gs.RwyCondition = c.condition;
  gs.WithTR = c.withTR;
  gs.RwyLength = c.length;
  ComputeEquivWetRwyLength();
  EXPECT_NEAR(gs.EquivWetRwyLength, c.expected, 1e-9);
  EXPECT_EQ(gs.ChartResult, gs.EquivWetRwyLength);
  EXPECT_EQ(gs.RwyLength, c.length);
  const double full = gs.EquivWetRwyLength;
  // With RwyLength at 1, the trial step would give a different figure if it read the runway length
  // instead of TrialRwyLength.
  gs.RwyLength = 1;
  gs.TrialRwyLength = c.length;
  ComputeEquivWetTrialLength();
  EXPECT_EQ(gs.EquivWetRwyLength, full);
}

// Each row is a piecewise-linear fit in length. At the 5591.673 ft break, shallow water without
// reversers takes the upper piece: 0.713523 × 5591.673 − 212.008. Ice is the same with or without
// reversers, and dry and wet return the length unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, EquivWetLength,
    ::testing::Values(EquivCase{"ShallowWaterNoTR", 2, 0, 8000, 5495.995},
                      EquivCase{"ShallowWaterTR", 2, 1, 8000, 6300.964},
                      EquivCase{"IceNoTR", 9, 0, 8000, 4500.262},
                      EquivCase{"IceTR", 9, 1, 8000, 4500.262},
                      EquivCase{"BreakTakesThePieceAbove", 2, 0, 5591.673,
                                0.713523 * 5591.673 - 212.008},
                      EquivCase{"CompactedTRAtBreak", 8, 1, 4360, 1.043445 * 4360 - 549.36},
                      EquivCase{"AnyTRCodeIsWithTR", 2, 2, 8000, 6300.964},
                      EquivCase{"DeepDrySnowLongRunway", 7, 0, 15000, 0.724977 * 15000 - 317.045},
                      EquivCase{"DryRunwayIsItself", 0, 0, 8000, 8000},
                      EquivCase{"WetRunwayIsItself", 1, 1, 8000, 8000}),
    [](const auto& info) { return info.param.name; });

// ---- Deep-contaminant limit weights -------------------------------------------------------

struct ContamLimitCase {
  std::string name;
  Int16 condition;
  Int16 antiIce;
  double pressAlt;
  double oat;
  double expected;
  // 0 for rows that must hit the value exactly, such as the climb limit passed through.
  double tolerance;
};
void PrintTo(const ContamLimitCase& c, std::ostream* os) { *os << c.name; }

class DeepContaminantLimit : public TakeoffSteps,
                             public ::testing::WithParamInterface<ContamLimitCase> {};

// The climb limit is set to 39000, so rows whose condition has no chart return exactly that
// weight. Deep slush, deep wet snow and deep dry snow read a chart instead, and at low
// temperatures it reaches the 44800 cap.
TEST_P(DeepContaminantLimit, GivesTheChartWeightOrTheClimbLimit) {
  const ContamLimitCase& c = GetParam();
  gs.RwyCondition = c.condition;
  gs.AntiIce = c.antiIce;
  gs.PressAlt = c.pressAlt;
  gs.OAT = c.oat;
  gs.TOclimbLimitWeight = 39000;
  ComputeContamLimitWeight();
  EXPECT_NEAR(gs.TOcontamLimitWeight, c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeepContaminantLimit,
    ::testing::Values(
        ContamLimitCase{"ShallowWaterIsClimbLimit", 2, 0, 0, 15, 39000, 0},
        ContamLimitCase{"ShallowWetSnowIsClimbLimit", 4, 0, 0, 15, 39000, 0},
        ContamLimitCase{"ShallowDrySnowIsClimbLimit", 6, 0, 0, 15, 39000, 0},
        ContamLimitCase{"CompactedIsClimbLimit", 8, 0, 0, 15, 39000, 0},
        ContamLimitCase{"IceIsClimbLimit", 9, 0, 0, 15, 39000, 0},
        ContamLimitCase{"DeepDrySnowSeaLevel15", 7, 0, 0, 15, 44433.79886, 1e-5},
        ContamLimitCase{"DeepDrySnowCapped", 7, 0, 0, 0, 44800, 0},
        ContamLimitCase{"DeepSlushQuadraticPiece", 3, 0, 0, 46, 41795.64, 0.005},
        ContamLimitCase{"DeepSlushCapped", 3, 0, 0, 40, 44800, 0},
        ContamLimitCase{"DeepWetSnowAsSlush", 5, 0, 0, 46, 41795.64, 0.005},
        ContamLimitCase{"SlushAtBreakTakesQuadratic", 3, 0, 0, 44.2742, 43992.0, 0.05},
        // Anti-ice on, lines 1 and 2 of the slush chart are -196.905938 T + 48088.854.
        ContamLimitCase{"SlushAntiIceOn", 3, 1, 0, 30, -196.905938 * 30 + 48088.854, 1e-6},
        ContamLimitCase{"AntiIceCode2IsOn", 3, 2, 0, 30, -196.905938 * 30 + 48088.854, 1e-6},
        // Dry snow, anti-ice on, lines 1 to 3: -459.479195 T + 51641.282.
        ContamLimitCase{"DrySnowAntiIceOn", 7, 1, 2000, 20, -459.479195 * 20 + 51641.282, 1e-6}),
    [](const auto& info) { return info.param.name; });

// Reads deep slush at 0 and 2000 ft, then at 1000 ft. The midpoint expected at 1000 ft shows
// linear interpolation between two altitude lines.
TEST_F(TakeoffSteps, DeepContaminantLimitInterpolatesInAltitude) {
  gs.RwyCondition = 3;
  gs.OAT = 47;
  gs.TOclimbLimitWeight = 39000;
  gs.PressAlt = 0;
  ComputeDeepSlushLimit();
  const double line1 = gs.TOcontamLimitWeight;
  gs.PressAlt = 2000;
  ComputeDeepSlushLimit();
  const double line2 = gs.TOcontamLimitWeight;
  gs.PressAlt = 1000;
  ComputeDeepSlushLimit();
  EXPECT_NEAR(gs.TOcontamLimitWeight, (line1 + line2) / 2, 1e-6);
}

// Covers deep slush and deep dry snow, anti-ice off and on, 0 to 14000 ft by 500 and −40 to 50 °C
// by 0.5. At a fixed altitude the weight may not rise with temperature. At a fixed temperature,
// 500 ft more may not raise it either. `previous` restarts for each altitude.
TEST_F(TakeoffSteps, DeepContaminantLimitNeverRisesWithAltitudeOrTemperature) {
  for (Int16 condition : {3, 7}) {
    for (Int16 antiIce : {0, 1}) {
      gs.RwyCondition = condition;
      gs.AntiIce = antiIce;
      for (double pa = 0; pa <= 14000; pa += 500) {
        double previous = 1e9;
        for (double oat = -40; oat <= 50; oat += 0.5) {
          // Set again on each pass, because the altitude check below leaves PressAlt at pa + 500.
          gs.PressAlt = pa;
          gs.OAT = oat;
          ComputeContamLimitWeight();
          const double w = gs.TOcontamLimitWeight;
          EXPECT_LE(w, previous + 1e-6) << condition << antiIce << " " << pa << " " << oat;
          gs.PressAlt = pa + 500;
          ComputeContamLimitWeight();
          EXPECT_LE(gs.TOcontamLimitWeight, w + 1e-6) << condition << antiIce << " " << pa;
          previous = w;
        }
      }
    }
  }
}

// ---- Obstacle classification -------------------------------------------------------------

struct ClassifyCase {
  std::string name;
  Int16 flaps;
  double height;
  double distance;
  // The ObstacleSegment code ClassifyObstacle is expected to give: 0 to 3.
  Int16 segment;
};
void PrintTo(const ClassifyCase& c, std::ostream* os) { *os << c.name; }

class ObstacleClass : public TakeoffSteps, public ::testing::WithParamInterface<ClassifyCase> {};

// Besides the segment, checks the chart length: 70000 ft for flaps 10 and 67000 ft for the other
// selection used.
TEST_P(ObstacleClass, PlacesTheObstacleInItsSegment) {
  const ClassifyCase& c = GetParam();
  gs.FlapsSel = c.flaps;
  gs.ObstacleHeight = c.height;
  gs.ObstacleRefDist = c.distance;
  ClassifyObstacle();
  EXPECT_EQ(gs.ObstacleSegment, c.segment);
  EXPECT_EQ(gs.FlightPathChartLength, c.flaps == 1 ? 70000 : 67000);
}

// 289 ft at 9500 ft is segment 0; 0.1 ft further it is 1. At the chart length, or above 4500 ft at
// any distance, it is 3. A 400 ft obstacle lies within the 29799.872 ft flaps-10 second-segment
// reach at 29799 ft (segment 1) but not at 29800 ft (segment 2).
INSTANTIATE_TEST_SUITE_P(Cases, ObstacleClass,
                         ::testing::Values(ClassifyCase{"OnFirstSegmentLine", 1, 289, 9500, 0},
                                           ClassifyCase{"JustBeyondCloseIn", 1, 289, 9500.1, 1},
                                           ClassifyCase{"AtChartLength10", 1, 100, 70000, 3},
                                           ClassifyCase{"InsideChartLength10", 1, 4000, 69999, 2},
                                           ClassifyCase{"AtChartLength20", 2, 100, 67000, 3},
                                           ClassifyCase{"Height4500ByDistance", 1, 4500, 20000, 1},
                                           ClassifyCase{"HigherThan4500", 1, 4500.01, 20000, 3},
                                           ClassifyCase{"HigherThan4500Flaps20", 2, 4500.01, 100,
                                                        3},
                                           ClassifyCase{"WithinReachOf400ft", 1, 400, 29799, 1},
                                           ClassifyCase{"BeyondReachOf400ft", 1, 400, 29800, 2}),
                         [](const auto& info) { return info.param.name; });

// The flaps-10 reach is a cubic in height. Flaps 20 is linear at 5000 ft and quadratic at 4000 ft,
// so the heights choose between pieces.
TEST_F(TakeoffSteps, SecondSegmentReach) {
  EXPECT_NEAR(SecondSegReachFlaps10(400), 29799.872, 1e-9);
  EXPECT_DOUBLE_EQ(SecondSegReachFlaps10(540.2857), 5.97734e-06 * std::pow(540.2857, 3) -
                                                        0.030889628 * (540.2857 * 540.2857) +
                                                        58.3780328 * 540.2857 + 11330.1);
  EXPECT_DOUBLE_EQ(SecondSegReachFlaps20(5000), 1.5337527 * 5000 + 47898);
  EXPECT_DOUBLE_EQ(SecondSegReachFlaps20(4000),
                   0.00025191 * (4000.0 * 4000.0) - 0.0689364 * 4000 + 50240.2);
}

// The first call classifies the obstacle as segment 3 and neither reads the chart nor touches the
// preset 1.23. The call counter reaching 2 shows the chart ran in each of the last two calls. In
// the last, the 5000 ft height only afterwards puts the obstacle in segment 3, with a gradient of
// 10.
TEST_F(TakeoffSteps, RequiredGradientChartByPlaceOfObstacle) {
  gs.ObstacleHeight = 400;
  gs.ObstacleRefDist = 70000;
  gs.ReqObstacleGrad = 1.23;
  ComputeReqObstacleGrad();
  EXPECT_EQ(gs.ObstacleSegment, 3);
  EXPECT_EQ(gs.ReqObstacleGrad, 1.23);  // beyond the chart: no chart read
  EXPECT_EQ(standin::calls().reqObstacleGrad, 0);

  gs.ObstacleRefDist = 40000;  // beyond the second-segment reach: reported as 1
  ComputeReqObstacleGrad();
  EXPECT_EQ(gs.ObstacleSegment, 1);
  EXPECT_DOUBLE_EQ(gs.ReqObstacleGrad, 1.0);

  gs.ObstacleHeight = 5000;
  gs.ObstacleRefDist = 50000;
  ComputeReqObstacleGrad();  // the chart runs, then the height puts it beyond
  EXPECT_EQ(gs.ObstacleSegment, 3);
  EXPECT_DOUBLE_EQ(gs.ReqObstacleGrad, 10.0);
  EXPECT_EQ(standin::calls().reqObstacleGrad, 2);
}

// ---- Level-off geometry and flight-path figures ----------------------------------------

TEST_F(TakeoffSteps, LevelOffHeightOverTheObstacle) {
  // A low, close obstacle gives a level-off height of 400 ft. A 500 ft obstacle at 20000 ft gives
  // 695 ft, so the height depends on both inputs.
  gs.ObstacleHeight = 100;
  gs.ObstacleRefDist = 5000;
  ComputeLevelOffHeight();
  EXPECT_EQ(gs.LevelOffHeight, 400);
  gs.ObstacleHeight = 500;
  gs.ObstacleRefDist = 20000;
  ComputeLevelOffHeight();
  EXPECT_NEAR(gs.LevelOffHeight, 695, 1e-9);
}

// Checks the level-off fits' edges. At 10.94 % the fits end with ChartResult 4322.3 and distance
// 55375. The height is then 0.008 × 55375 + 4322.3 + 35 = 4800.3 ft, against the fixed 4800 just
// beyond.
TEST_F(TakeoffSteps, LevelOffPointAtTheEndsOfTheFits) {
  gs.FlapsSel = 1;
  gs.SecondSegGrad = 10.94;
  ComputeLevelOffPoint();
  EXPECT_NEAR(gs.ChartResult, 4322.3, 0.05);
  EXPECT_NEAR(gs.SecondSegDist, 55375.0, 0.05);
  EXPECT_NEAR(gs.LevelOffHeight, 0.008 * gs.SecondSegDist + gs.ChartResult + 35, 1e-9);
  // Just below, the last quadratic gives the same within a foot.
  gs.SecondSegGrad = 10.94 - 1e-9;
  ComputeLevelOffPoint();
  EXPECT_NEAR(gs.ChartResult, 4322.3, 1);
  EXPECT_NEAR(gs.SecondSegDist, 55375.0, 1);

  // Above the fits' range the height is 4800. The distance equals what SecondSegDistChart alone
  // gives, and rerunning the step from 0 reproduces it.
  gs.SecondSegGrad = 10.95;
  gs.SecondSegDist = 0;
  ComputeLevelOffPoint();
  EXPECT_EQ(gs.LevelOffHeight, 4800);
  const double fromLevelOff = gs.SecondSegDist;  // set by the segment-distance chart
  SecondSegDistChart();
  EXPECT_EQ(gs.SecondSegDist, fromLevelOff);
  const double chart = gs.SecondSegDist;
  gs.SecondSegDist = 0;
  ComputeLevelOffPoint();
  EXPECT_EQ(gs.SecondSegDist, chart);

  gs.FlapsSel = 2;
  gs.SecondSegGrad = 3.0;
  ComputeLevelOffPoint();
  EXPECT_NEAR(gs.ChartResult, 791.4, 0.05);

  gs.FlapsSel = 3;  // no level-off fit: nothing is set
  gs.LevelOffHeight = 1234;
  gs.SecondSegGrad = 5;
  ComputeLevelOffPoint();
  EXPECT_EQ(gs.LevelOffHeight, 1234);
}

// An obstacle at 80000 ft lies beyond the 70000 ft chart. With the standard path in use, the net
// final gradient set beforehand is left alone. The chart altitude and temperature end at the
// airport's.
TEST_F(TakeoffSteps, StandardPathLevelOffOverAnObstacleBeyondTheCharts) {
  gs.FlapsSel = 1;
  gs.CalcWeight = 42000;  // stand-in second-segment gradient 2.4 %
  gs.TOobstacleLimitWeight = 42000;
  gs.StdFlightPathUsed = 1;
  gs.ObstacleHeight = 1000;
  gs.ObstacleDist = 80000;
  gs.NetFinalSegGrad = 5.55;
  ComputeObstaclePath();
  EXPECT_EQ(gs.ObstacleSegment, 3);
  EXPECT_NEAR(gs.LevelOffHeight, 1521.65, 0.005);
  EXPECT_EQ(gs.NetFinalSegGrad, 5.55);  // kept from the search
  EXPECT_EQ(gs.ChartPA, gs.PressAlt);
  EXPECT_EQ(gs.ChartOAT, gs.OAT);
}

TEST_F(TakeoffSteps, ObstaclePathBeforeTheFinalSegment) {
  // An obstacle beyond the charts by height, close to the runway: the final-segment distance
  // comes out negative and is taken as 0, and the gradient is read at the level-off height or
  // 1500 ft, whichever is higher.
  gs.FlapsSel = 1;
  gs.CalcWeight = 30000;
  gs.ObstacleHeight = 4600;
  gs.ObstacleDist = 1000;
  gs.HeadwindKt = 0;
  ComputeObstaclePath();
  EXPECT_EQ(gs.ObstacleSegment, 3);
  EXPECT_EQ(gs.FinalSegDist, 0);
  EXPECT_EQ(gs.ReqFinalSegGrad, 0);
  // The gradient is read at the airport's pressure altitude plus the higher of the level-off
  // height and 1500 ft. The temperature falls 2 °C per 1000 ft above the airport: at 1500 ft above
  // sea level from 15 °C, that is 12 °C.
  const double altitude = gs.PressAlt + std::max(gs.LevelOffHeight, 1500.0);
  const double t = gs.OAT - (altitude - gs.PressAlt) * 2 / 1000;
  EXPECT_NEAR(gs.NetFinalSegGrad, 12 - 0.0004 * 10000 - 0.0004 * altitude - 0.02 * t - 0.8, 1e-9);
}

// The SID's 1500 ft altitude is 1000 ft above the 500 ft field. The expected gradient is read at
// 600 + 1500 ft, with the temperature 2 °C down from 15.
TEST_F(TakeoffSteps, SIDBeyondTheChartsReadsTheGradientAtTheSIDHeight) {
  gs.FlapsSel = 1;
  gs.CalcWeight = 30000;
  gs.FieldElevation = 500;
  gs.SIDAltitude = 1500;  // 1000 ft above the airport
  gs.PressAlt = 600;
  gs.ObstacleHeight = 1000;
  gs.ObstacleDist = 90000;
  ComputeSIDPath();
  EXPECT_NEAR(gs.NetFinalSegGrad,
              12 - 0.0004 * 10000 - 0.0004 * (600 + 1500) - 0.02 * (15 - 2) - 0.8, 1e-9);
}

// Flaps 10 at 2.4 % is linear: 541.72216666667 × 2.4 − 373.48 = 926.653 ft. At 6 % it is a cubic.
// Flaps 20 at 10 % gives 389.637 × 10 + 617.76 = 4514.13 ft.
TEST_F(TakeoffSteps, StandardPathHeights) {
  gs.FlapsSel = 1;
  EXPECT_NEAR(StdPathSecondSegHeight(2.4), 541.72216666667 * 2.4 - 373.48, 1e-9);
  EXPECT_DOUBLE_EQ(StdPathSecondSegHeight(6),
                   -3.02799999875927 * 216 + 51.4754999757605 * 36 + 220.08450015531 * 6 + 304.78);
  gs.FlapsSel = 2;
  EXPECT_DOUBLE_EQ(StdPathSecondSegHeight(10), 389.636999999988 * 10 + 617.76);
  // The bands join within a foot.
  for (Int16 flaps : {1, 2}) {
    gs.FlapsSel = flaps;
    for (double g : {3.0, 5.0, 7.0, 8.0, 9.0}) {
      // Comparing each boundary with a point 1e-9 below it checks that neighbouring pieces agree
      // within a foot, for both flap settings.
      EXPECT_NEAR(StdPathSecondSegHeight(g), StdPathSecondSegHeight(g - 1e-9), 1) << g;
    }
  }
}

// ---- Final-segment wind correction ---------------------------------------------------------

struct WindCase {
  std::string name;
  // Knots; negative values are tailwinds.
  double headwind;
  double weight;
  double gradient;
  double expected;
  double tolerance;
};
void PrintTo(const WindCase& c, std::ostream* os) { *os << c.name; }

class FinalSegWind : public TakeoffSteps, public ::testing::WithParamInterface<WindCase> {};

TEST_P(FinalSegWind, CorrectsTheGradient) {
  const WindCase& c = GetParam();
  gs.HeadwindKt = c.headwind;
  gs.CalcWeight = c.weight;
  gs.NetFinalSegGrad = c.gradient;
  // Corrects the gradient in place, so the input and the result share NetFinalSegGrad.
  CorrectFinalSegGrad();
  EXPECT_NEAR(gs.NetFinalSegGrad, c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinalSegWind,
    ::testing::Values(WindCase{"Headwind20", 20, 30000, 5, 5.4138, 0.00005},
                      WindCase{"Tailwind5", -5, 30000, 5, 4.8068, 0.00005},
                      WindCase{"Calm", 0, 30000, 5, 5, 0},
                      WindCase{"CalmHighGradientStays", 0, 30000, 18.5, 18.5, 0},
                      WindCase{"CalmAbove19IsCapped", 0, 30000, 19.5, 19, 0},
                      WindCase{"StrongHeadwindCapped", 50, 20000, 18, 19, 0},
                      // At 20000 lb Venr is 125 kt and the wind term is the signed wind;
                      // on line 5 a 10-kt headwind gives 4.9363 + 0.243564 + 0.00378399...
                      WindCase{"KnotGivesLineValue", 10, 20000, 4.9363,
                               4.9363 + 0.0243564 * 10 + 0.0000378399365700562 * 100, 1e-9},
                      // A 5-kt tailwind counts as -10 kt: line 5's second piece.
                      WindCase{"TailwindCountsTwice", -5, 20000, 4.9363, 4.93651 + 0.0233784 * -10,
                               1e-9}),
    [](const auto& info) { return info.param.name; });

// ChartLine is filled with 99 first. In calm wind only entry 1 may change, to 0; entries 2 and up
// must keep 99, and entry 0 is not checked.
TEST_F(TakeoffSteps, CalmWindWritesOnlyTheFirstLine) {
  for (double& v : gs.ChartLine) v = 99;
  gs.NetFinalSegGrad = 7;
  gs.HeadwindKt = 0;
  CorrectFinalSegGrad();
  EXPECT_EQ(gs.ChartLine[1], 0);
  for (std::size_t k = 2; k < gs.ChartLine.size(); ++k) EXPECT_EQ(gs.ChartLine[k], 99);
}

// The inputs send each step through chart reads: deep slush, a 12 kt headwind, and an 800 ft
// obstacle at 20000 ft. Every step must run without a single heap allocation.
TEST_F(TakeoffSteps, ChartAndSearchStepsAllocateNothing) {
  gs.RwyCondition = 3;
  gs.HeadwindKt = 12;
  gs.NetFinalSegGrad = 6;
  gs.ObstacleHeight = 800;
  gs.ObstacleDist = 20000;
  // Inside namespace tarvex, unqualified lookup finds tarvex::testing before gtest's ::testing, so
  // this is the project's allocation counter.
  const std::size_t n = testing::CountAllocations([] {
    ComputeContamLimitWeight();
    ComputeEquivWetRwyLength();
    CorrectFinalSegGrad();
    ComputeObstaclePath();
    ComputeV1mini();
  });
  EXPECT_EQ(n, 0u);
}

}  // namespace
}  // namespace tarvex
