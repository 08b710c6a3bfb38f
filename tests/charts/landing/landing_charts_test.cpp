// The landing charts at the worked values of the flight-manual fits, and the edge cases of
// their band tests, corrections and factors.
#include "charts/landing/landing_charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// One chart reading: the inputs it sets, the procedure, the value read back and the
// printed value with its tolerance.
struct ChartCase {
  // Printed in place of the whole case whenever gtest reports a failing parameter, through PrintTo
  // below.
  const char* name;
  // The procedure under test takes no arguments: it reads its inputs from gs and writes its
  // outputs back into gs.
  void (*chart)();
  // A pointer to a SharedState member, applied to gs after the run, so one procedure can be
  // checked on more than one output, e.g. LandingDist and DryLandingDist after the same
  // contaminated reading.
  double SharedState::*result;
  double expected;
  // An absolute bound for EXPECT_NEAR; cases whose expected value has fewer printed digits widen
  // it to 1e-6, and one case sets it to 0 to demand an exact value.
  double tolerance = 1e-9;
  // The defaults describe the base case: 39300 lb (equal to the MLW that Apply sets), 0 ft, 15 deg
  // C, no wind, no slope and anti-ice off. Designated initializers must follow this declaration
  // order, so every case lists its fields in this order.
  double weight = 39300;
  double pressAlt = 0;
  double oat = 15;
  double headwind = 0;
  double slope = 0;
  Int16 antiIce = 0;
  // As the case names below use it: 0 dry, 1 wet, 2 to 7 the contaminants (standing water, slush,
  // wet snow, dry snow, compacted snow, ice). Values of 8 and above lie outside the list.
  Int16 condition = 0;
  Int16 withTR = 1;
  // Inches when unitSystem is "US" and millimetres when it is "EU", as the 0.3 and 8 mm cases
  // show; it is read only by the contaminated chart.
  double depth = 0;
  Int16 vrefIncrement = 0;
  const char* unitSystem = "US";
  friend void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.name; }
};

// Every reading starts from ResetSharedState, so nothing an earlier chart left in gs (ChartLine,
// ChartResult, outputs) can leak into it. The StageTwo test depends on this when it expects
// ChartLine[9] to still read 0.
void Apply(const ChartCase& c) {
  ResetSharedState();
  // These limits are fixed for every case: the limit-weight cases ending in HeldAtMTOW expect
  // exactly this 42200.
  gs.MTOW = 42200;
  gs.MLW = 39300;
  gs.MinLDW = 20000;
  // The case's own inputs are copied last, so they override whatever the reset left.
  gs.CalcWeight = c.weight;
  gs.PressAlt = c.pressAlt;
  gs.OAT = c.oat;
  gs.HeadwindKt = c.headwind;
  gs.RwySlope = c.slope;
  gs.AntiIce = c.antiIce;
  gs.RwyCondition = c.condition;
  gs.WithTR = c.withTR;
  gs.ContamDepth = c.depth;
  gs.VrefIncrement = c.vrefIncrement;
  gs.UnitSystem = c.unitSystem;
}

// A plain parameterized test with no shared-state fixture: Apply performs the reset itself.
class WorkedValues : public ::testing::TestWithParam<ChartCase> {};

TEST_P(WorkedValues, MatchThePrintedFigures) {
  const ChartCase& c = GetParam();
  Apply(c);
  // The chart fills gs; the line below then reads back only the field the case names.
  c.chart();
  EXPECT_NEAR(gs.*c.result, c.expected, c.tolerance);
}

// The dry reading that every contaminated and wet factor multiplies. For example,
// WetIsDryTimes1p15 expects 3487.884366 x 1.15 = 4011.067021.
constexpr double kDry39300 = 3487.884366148536;  // dry, 39300 lb, 0 ft, no wind

// The contaminated cases write the expected value as kDry39300 times a factor, so they check only
// which factor the condition, depth, reversers and Vref increment select. For example, 0.12 in of
// water gives 3487.88 x 1.7 = 5929.40. The Vref 10 standing-water case is exactly 1.15 times the
// case without the increment: 5859.645735 x 1.15 = 6738.592595.
INSTANTIATE_TEST_SUITE_P(
    LandingDistance, WorkedValues,
    ::testing::Values(ChartCase{.name = "Dry39300At0ft",
                                .chart = ComputeDryWetLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300},
                      ChartCase{.name = "WetIsDryTimes1p15",
                                .chart = ComputeDryWetLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = 4011.0670210708163,
                                .condition = 1},
                      ChartCase{.name = "WetKeepsTheDryDistance",
                                .chart = ComputeDryWetLandingDist,
                                .result = &SharedState::DryLandingDist,
                                .expected = kDry39300,
                                .condition = 1},
                      ChartCase{.name = "Dry20000At0ft",
                                .chart = ComputeDryWetLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = 2223.28206282746,
                                .weight = 20000},
                      ChartCase{.name = "Dry42200At0ft",
                                .chart = ComputeDryWetLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = 3733.519202872078,
                                .weight = 42200},
                      ChartCase{.name = "Dry30000At14000ft",
                                .chart = ComputeDryWetLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = 3827.2631156485845,
                                .weight = 30000,
                                .pressAlt = 14000},
                      ChartCase{.name = "Dry39300At5000ft",
                                .chart = ComputeDryWetLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = 3856.125795453579,
                                .pressAlt = 5000},
                      ChartCase{.name = "TenKnotsTailwindAt5000ft",
                                .chart = ComputeDryWetLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = 4428.921256183969,
                                .pressAlt = 5000,
                                .headwind = -10},
                      ChartCase{.name = "TenKnotsHeadwindAt5000ft",
                                .chart = ComputeDryWetLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = 3690.617145634167,
                                .pressAlt = 5000,
                                .headwind = 10},
                      ChartCase{.name = "WeightOnABreakTakesThePieceAbove",
                                .chart = ComputeDryWetLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = 2288.000200722412,
                                .weight = 21001},
                      ChartCase{.name = "StandingWater0p3InWithTR",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = 5859.645735129541,
                                .condition = 2,
                                .depth = 0.3},
                      ChartCase{.name = "StandingWater0p3InWithTRVref10",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = 6738.592595398972,
                                .condition = 2,
                                .depth = 0.3,
                                .vrefIncrement = 10},
                      ChartCase{.name = "ContaminatedKeepsTheDryDistance",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::DryLandingDist,
                                .expected = kDry39300,
                                .condition = 2,
                                .depth = 0.3,
                                .vrefIncrement = 10},
                      ChartCase{.name = "Water0p12InTakesTheMiddleBand",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * 1.7,
                                .condition = 2,
                                .depth = 0.12},
                      ChartCase{.name = "Water0p25InNoTRTakesTheUpperBand",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * (3 - 1.2 * 0.25),
                                .condition = 2,
                                .withTR = 0,
                                .depth = 0.25},
                      ChartCase{.name = "Water0p2InNoTR",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * (3.033 - 1.333333 * 0.2),
                                .condition = 2,
                                .withTR = 0,
                                .depth = 0.2},
                      ChartCase{.name = "ShallowSlushNoTR",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * 1.92,
                                .condition = 3,
                                .withTR = 0,
                                .depth = 0.05},
                      ChartCase{.name = "ShallowWetSnowWithTR",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * 1.4,
                                .condition = 4,
                                .depth = 0.05},
                      ChartCase{.name = "DrySnow0p2InWithTRVref5",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * (1.65 - 0.2) * (1 + 0.012 * 5),
                                .condition = 5,
                                .depth = 0.2,
                                .vrefIncrement = 5},
                      ChartCase{.name = "DrySnow0p4InNoTRVref15",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * (1.9 - 0.4 * 0.4) * (1 + 0.015 * 15),
                                .condition = 5,
                                .withTR = 0,
                                .depth = 0.4,
                                .vrefIncrement = 15},
                      ChartCase{.name = "Water8mmNoTREU",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * (2.995 - 0.046875 * 8),
                                .condition = 2,
                                .withTR = 0,
                                .depth = 8,
                                .unitSystem = "EU"},
                      ChartCase{.name = "DrySnow5mmWithTREU",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * (1.674 - 0.043478 * 5),
                                .condition = 5,
                                .depth = 5,
                                .unitSystem = "EU"},
                      ChartCase{.name = "CompactedSnowIgnoresDepth",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * 1.8,
                                .condition = 6,
                                .withTR = 0,
                                .depth = 0.45},
                      ChartCase{.name = "IceNoTRVref20",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * 4 * 1.18,
                                .condition = 7,
                                .withTR = 0,
                                .depth = 0.3,
                                .vrefIncrement = 20},
                      ChartCase{.name = "IceWithTRVref10",
                                .chart = ComputeContamLandingDist,
                                .result = &SharedState::LandingDist,
                                .expected = kDry39300 * 2.8 * 1.07,
                                .condition = 7,
                                .vrefIncrement = 10}));

// The limit-weight cases at 0 ft expect the MTOW set by Apply because the chart runs above it. The
// brake cases show the direction of each correction at 14000 ft and 20 deg C from 40087.42 lb: a 1
// % downhill slope gives 39496.50, uphill 40562.61, 10 kt of tailwind 36771.54, 10 kt of headwind
// 41295.10, and the combined downhill-2 with tailwind-10 case gives 35772.29.
INSTANTIATE_TEST_SUITE_P(VrefAndLimitWeights, WorkedValues,
                         ::testing::Values(ChartCase{.name = "Vref39300",
                                                     .chart = ComputeVref,
                                                     .result = &SharedState::Vref,
                                                     .expected = 137.38803586632127},
                                           ChartCase{.name = "Vref20000",
                                                     .chart = ComputeVref,
                                                     .result = &SharedState::Vref,
                                                     .expected = 98.2244351594968,
                                                     .weight = 20000},
                                           ChartCase{.name = "Vref42200TopLinearBand",
                                                     .chart = ComputeVref,
                                                     .result = &SharedState::Vref,
                                                     .expected = 142.33809897231134,
                                                     .weight = 42200},
                                           ChartCase{.name = "VrefOnABandBoundTakesTheBandAbove",
                                                     .chart = ComputeVref,
                                                     .result = &SharedState::Vref,
                                                     .expected = 103.28858970538893,
                                                     .weight = 22149.78},
                                           ChartCase{.name = "ClimbLimitAt0ftHeldAtMTOW",
                                                     .chart = ComputeLDclimbLimitWeight,
                                                     .result = &SharedState::LDclimbLimitWeight,
                                                     .expected = 42200},
                                           ChartCase{.name = "ClimbLimit10000ft30C",
                                                     .chart = ComputeLDclimbLimitWeight,
                                                     .result = &SharedState::LDclimbLimitWeight,
                                                     .expected = 38068.91541,
                                                     .tolerance = 1e-6,
                                                     .pressAlt = 10000,
                                                     .oat = 30},
                                           ChartCase{.name = "ClimbLimit14000ft0C",
                                                     .chart = ComputeLDclimbLimitWeight,
                                                     .result = &SharedState::LDclimbLimitWeight,
                                                     .expected = 41135.723,
                                                     .tolerance = 1e-6,
                                                     .pressAlt = 14000,
                                                     .oat = 0},
                                           ChartCase{.name = "ClimbLimitAntiIce9000ft5C",
                                                     .chart = ComputeLDclimbLimitWeight,
                                                     .result = &SharedState::LDclimbLimitWeight,
                                                     .expected = 40968.78026875,
                                                     .tolerance = 1e-6,
                                                     .pressAlt = 9000,
                                                     .oat = 5,
                                                     .antiIce = 1},
                                           ChartCase{.name = "BrakeAt0ftHeldAtMTOW",
                                                     .chart = ComputeLDbrakeLimitWeight,
                                                     .result = &SharedState::LDbrakeLimitWeight,
                                                     .expected = 42200},
                                           ChartCase{.name = "Brake14000ft20C",
                                                     .chart = ComputeLDbrakeLimitWeight,
                                                     .result = &SharedState::LDbrakeLimitWeight,
                                                     .expected = 40087.42346,
                                                     .tolerance = 1e-6,
                                                     .pressAlt = 14000,
                                                     .oat = 20},
                                           ChartCase{.name = "Brake14000ft20CDownhill1",
                                                     .chart = ComputeLDbrakeLimitWeight,
                                                     .result = &SharedState::LDbrakeLimitWeight,
                                                     .expected = 39496.500873600206,
                                                     .pressAlt = 14000,
                                                     .oat = 20,
                                                     .slope = -1},
                                           ChartCase{.name = "Brake14000ft20CUphill1",
                                                     .chart = ComputeLDbrakeLimitWeight,
                                                     .result = &SharedState::LDbrakeLimitWeight,
                                                     .expected = 40562.61118137405,
                                                     .pressAlt = 14000,
                                                     .oat = 20,
                                                     .slope = 1},
                                           ChartCase{.name = "Brake14000ft20CTailwind10",
                                                     .chart = ComputeLDbrakeLimitWeight,
                                                     .result = &SharedState::LDbrakeLimitWeight,
                                                     .expected = 36771.536536770924,
                                                     .pressAlt = 14000,
                                                     .oat = 20,
                                                     .headwind = -10},
                                           ChartCase{.name = "Brake14000ft20CHeadwind10",
                                                     .chart = ComputeLDbrakeLimitWeight,
                                                     .result = &SharedState::LDbrakeLimitWeight,
                                                     .expected = 41295.09957728808,
                                                     .pressAlt = 14000,
                                                     .oat = 20,
                                                     .headwind = 10},
                                           ChartCase{.name = "Brake14000ft20CDownhill2Tailwind10",
                                                     .chart = ComputeLDbrakeLimitWeight,
                                                     .result = &SharedState::LDbrakeLimitWeight,
                                                     .expected = 35772.28809356095,
                                                     .pressAlt = 14000,
                                                     .oat = 20,
                                                     .headwind = -10,
                                                     .slope = -2}));

// The corner cases pin which side owns the corner: at 26.836 deg C the cold-side fit applies, at
// 26.84 the warm-side one. The anti-ice case at 0 ft lies two 2000-ft bands below the 4000 ft
// line, so it reads L4000 - 2 x (L6000 - L4000) = 3 L4000 - 2 L6000. At 15000 ft, half a band
// above 14000, it reads 1.5 L14000 - 0.5 L12000.
INSTANTIATE_TEST_SUITE_P(
    ClimbGradients, WorkedValues,
    ::testing::Values(
        ChartCase{.name = "LandingClimb0ft15C32000",
                  .chart = ComputeLDclimbGradient,
                  .result = &SharedState::LDclimbGradient,
                  .expected = 21.79986,
                  .tolerance = 1e-12,
                  .weight = 32000},
        ChartCase{.name = "LandingClimbCornerIsColdSide",
                  .chart = ComputeLDclimbGradient,
                  .result = &SharedState::LDclimbGradient,
                  .expected = 0.000124 * 26.836 + 21.798,
                  .tolerance = 1e-12,
                  .weight = 32000,
                  .oat = 26.836},
        ChartCase{.name = "LandingClimbJustAboveCornerIsWarmSide",
                  .chart = ComputeLDclimbGradient,
                  .result = &SharedState::LDclimbGradient,
                  .expected = -0.084553 * 26.84 + 24.07,
                  .tolerance = 1e-12,
                  .weight = 32000,
                  .oat = 26.84},
        ChartCase{.name = "LandingClimbAntiIceOnAt0ftFromThe4000And6000ftLines",
                  .chart = ComputeLDclimbGradient,
                  .result = &SharedState::LDclimbGradient,
                  .expected = 3 * (-0.329801 * 30 + 22.93) - 2 * (-0.309527 * 30 + 19.704),
                  .tolerance = 1e-9,
                  .weight = 32000,
                  .oat = 30,
                  .antiIce = 1},
        ChartCase{.name = "LandingClimbAbove14000ftExtrapolates",
                  .chart = ComputeLDclimbGradient,
                  .result = &SharedState::LDclimbGradient,
                  .expected = 1.5 * (-0.206841 * 20 + 10.472) - 0.5 * (-0.215144 * 20 + 12.743),
                  .tolerance = 1e-9,
                  .weight = 32000,
                  .pressAlt = 15000,
                  .oat = 20},
        ChartCase{.name = "ApproachClimb0ft0C32000",
                  .chart = ComputeApprClimbGradient,
                  .result = &SharedState::ApprClimbGradient,
                  .expected = 10.259,
                  .tolerance = 1e-12,
                  .weight = 32000,
                  .oat = 0},
        ChartCase{.name = "ApproachClimbCornerIsColdSide",
                  .chart = ComputeApprClimbGradient,
                  .result = &SharedState::ApprClimbGradient,
                  .expected = -0.005797 * 36.023 + 10.355,
                  .tolerance = 1e-12,
                  .weight = 32000,
                  .oat = 36.023},
        ChartCase{.name = "ApproachClimbAntiIceCornerIsFixedBelow2000ft",
                  .chart = ComputeApprClimbGradient,
                  .result = &SharedState::ChartBoundary,
                  .expected = 7.101,
                  .tolerance = 0,
                  .pressAlt = 1500,
                  .antiIce = 1},
        ChartCase{.name = "ApproachClimbAntiIceJustAboveCornerIsWarmSide",
                  .chart = ComputeApprClimbGradient,
                  .result = &SharedState::ApprClimbGradient,
                  .expected = -0.184975 * 7.2 + 11.355,
                  .tolerance = 1e-9,
                  .weight = 32000,
                  .oat = 7.2,
                  .antiIce = 1}));

// With the stage-2 guide lines at their grid values, a stage-1 gradient carries over to the
// reference weight nearly unchanged; exactly at 32000 lb stage 2 is skipped.
struct StageTwoCase {
  // The case's printed name, reused by PrintTo below.
  const char* name;
  // The chart procedure whose two stages the case compares.
  void (*chart)();
  // The output field read back after each run.
  double SharedState::*result;
  // The inputs for both runs; the weight is not among them because the test fixes it at 32000 lb,
  // then just above.
  double pressAlt;
  double oat;
  Int16 antiIce;
  double guideTolerance;  // how far the guide lines may stray from their grid at 32000 lb
  friend void PrintTo(const StageTwoCase& c, std::ostream* os) { *os << c.name; }
};

// Like WorkedValues, it resets through Apply rather than through a fixture.
class StageTwo : public ::testing::TestWithParam<StageTwoCase> {};

TEST_P(StageTwo, IsSkippedAtTheReferenceWeightAndCloseToItNearby) {
  const StageTwoCase& c = GetParam();
  // expected is unused here; the case only carries the inputs for Apply.
  ChartCase base{.name = c.name,
                 .chart = c.chart,
                 .result = c.result,
                 .expected = 0,
                 .weight = 32000,
                 .pressAlt = c.pressAlt,
                 .oat = c.oat,
                 .antiIce = c.antiIce};
  // At exactly 32000 lb only stage 1 runs.
  Apply(base);
  c.chart();
  // Kept so that the second run, just above the reference weight, can be compared with it.
  const double atReference = gs.*c.result;
  // Stage 1 alone: the guide lines were never filled.
  EXPECT_EQ(gs.ChartLine[9], 0.0);

  // Applied again because the first run has already written its results into gs.
  Apply(base);
  // 1 g above the reference weight is enough to force stage 2. The result must then differ, which
  // proves the guide lines were read, yet stay within guideTolerance of the stage-1 value.
  gs.CalcWeight = 32000.001;
  c.chart();
  EXPECT_NE(gs.*c.result, atReference);
  EXPECT_NEAR(gs.*c.result, atReference, c.guideTolerance);
}

// The bounds are 0.012 for the landing climb and 0.021 for the approach climb, across cold,
// hot-and-high and anti-ice points.
INSTANTIATE_TEST_SUITE_P(
    ClimbGradients, StageTwo,
    ::testing::Values(StageTwoCase{"LandingClimbColdPlateau", ComputeLDclimbGradient,
                                   &SharedState::LDclimbGradient, 0, 15, 0, 0.012},
                      StageTwoCase{"LandingClimbHotAndHigh", ComputeLDclimbGradient,
                                   &SharedState::LDclimbGradient, 9000, 25, 0, 0.012},
                      StageTwoCase{"LandingClimbAntiIce", ComputeLDclimbGradient,
                                   &SharedState::LDclimbGradient, 7000, 5, 1, 0.012},
                      StageTwoCase{"ApproachClimbCold", ComputeApprClimbGradient,
                                   &SharedState::ApprClimbGradient, 0, 0, 0, 0.021},
                      StageTwoCase{"ApproachClimbHotAndHigh", ComputeApprClimbGradient,
                                   &SharedState::ApprClimbGradient, 8000, 30, 0, 0.021},
                      StageTwoCase{"ApproachClimbAntiIce", ComputeApprClimbGradient,
                                   &SharedState::ApprClimbGradient, 3000, 8, 1, 0.021}));

// Unlike the suites above, this one uses the shared-state fixture, since it sets ChartLine
// directly instead of going through Apply.
class GuideLineGrids : public tarvex::testing::SharedStateTest {};

// The guide-line interpolations: a stage-1 gradient on a knot gives that knot's guide line,
// and the end bands extrapolate (the approach grid's last band is 1 wide).
TEST_F(GuideLineGrids, KnotsTakeTheBandAboveAndEndsExtrapolate) {
  // The lines read 4, 10, 18, 28, 40, 54, 70, 88 and 108. Because they are not linear in j,
  // interpolating between the wrong pair of lines would show.
  for (int j = 1; j <= 9; ++j) gs.ChartLine[j] = 3.0 * j + j * j;  // not linear in j
  // The grid interpolation takes its input gradient in ChartResult and overwrites it with the
  // result, so each call sets ChartResult first.
  auto ld = [](double g) {
    gs.ChartResult = g;
    InterpLDclimbGrid();
    return gs.ChartResult;
  };
  auto ap = [](double g) {
    gs.ChartResult = g;
    InterpApprClimbGrid();
    return gs.ChartResult;
  };
  // The landing-climb grid's knots. Its last band, from 19 to 22, is 3 wide rather than 2.
  const double knotsLD[] = {5, 7, 9, 11, 13, 15, 17, 19, 22};
  for (int j = 1; j <= 9; ++j) EXPECT_DOUBLE_EQ(ld(knotsLD[j - 1]), gs.ChartLine[j]) << j;
  // 20.5 lies halfway from 19 to 22, so the expected value is (88 + 108) / 2 = 98.
  EXPECT_DOUBLE_EQ(ld(20.5), (gs.ChartLine[8] + gs.ChartLine[9]) / 2);
  // 25 lies one full 3-wide band above 22, so the last band runs on: 108 + 20 = 128.
  EXPECT_DOUBLE_EQ(ld(25), gs.ChartLine[9] + (gs.ChartLine[9] - gs.ChartLine[8]));
  // 3 lies one 2-wide band below 5, so the first band runs on: 4 - 6 = -2.
  EXPECT_DOUBLE_EQ(ld(3), gs.ChartLine[1] - (gs.ChartLine[2] - gs.ChartLine[1]));
  // The approach grid's knots, whose last band is only 1 wide.
  const double knotsAp[] = {2, 4, 6, 8, 10, 11};
  for (int j = 1; j <= 6; ++j) EXPECT_DOUBLE_EQ(ap(knotsAp[j - 1]), gs.ChartLine[j]) << j;
  // 12 lies one 1-wide band above 11: 54 + (54 - 40) = 68.
  EXPECT_DOUBLE_EQ(ap(12), gs.ChartLine[6] + (gs.ChartLine[6] - gs.ChartLine[5]));
  // 1 lies half of a 2-wide band below 2: 4 - 6 / 2 = 1.
  EXPECT_DOUBLE_EQ(ap(1), gs.ChartLine[1] - (gs.ChartLine[2] - gs.ChartLine[1]) / 2);
}

// The first call at 15 deg C only finds the corner temperature for this altitude. The sweep then
// checks every half degree from -40 up to the corner, which belongs to the cold side.
TEST(LandingClimbGradient, ColdSideUpTo10000ftIsAPlateauOf21p8Percent) {
  for (double pa : {0.0, 3000.0, 6000.0, 10000.0}) {
    ChartCase c{.name = "",
                .chart = ComputeLDclimbGradient,
                .result = nullptr,
                .expected = 0,
                .weight = 32000,
                .pressAlt = pa};
    Apply(c);
    ComputeLDclimbGradient();
    // Taken once per altitude; the sweep assumes the corner depends on the altitude alone and not
    // on OAT.
    const double corner = gs.ChartBoundary;
    for (double t = -40; t <= corner; t += 0.5) {
      gs.OAT = t;
      ComputeLDclimbGradient();
      // The allowance of 0.011 covers the stage-1 fits around 21.8 and the guide lines' small
      // drift from their grid at 32000 lb.
      EXPECT_NEAR(gs.LDclimbGradient, 21.8, 0.011) << pa << " ft, " << t << " deg C";
    }
  }
}

// Heavy, hot and high, the gradients go below zero and nothing limits them: at 14000 ft and
// ISA + 40 stage 1 gives 2.37 % (approach) and 4.82 % (landing climb); at 42200 lb the lowest
// approach guide line is already below zero, and the landing-climb reading lies below the
// 5 % guide line and is extrapolated.
TEST(ClimbGradients, HeavyHotAndHighExtrapolateBelowZero) {
  // 27.3 deg C at 14000 ft is ISA + 40.
  ChartCase c{.name = "",
              .chart = nullptr,
              .result = nullptr,
              .expected = 0,
              .weight = 42200,
              .pressAlt = 14000,
              .oat = 27.3};
  Apply(c);
  ComputeApprClimbGradient();
  // Neither gradient is clamped at zero: at 42200 lb the value is carried below zero and left
  // there.
  EXPECT_LT(gs.ApprClimbGradient, 0);
  ComputeLDclimbGradient();
  EXPECT_LT(gs.LDclimbGradient, 0);
  // Stage 1 alone at 32000 lb.
  gs.CalcWeight = 32000;
  ComputeLDclimbGradient();
  EXPECT_NEAR(gs.LDclimbGradient, -0.206841 * 27.3 + 10.472, 1e-9);
}

// Junk planted in the two lowest lines must not reach the anti-ice-on result. This agrees with the
// anti-ice-on reading at 0 ft being extrapolated from the 4000 and 6000 ft lines.
TEST(LandingClimbGradient, AntiIceOnIgnoresTheTwoLowestLines) {
  ChartCase c{.name = "",
              .chart = ComputeLDclimbGradient,
              .result = nullptr,
              .expected = 0,
              .weight = 36000,
              .pressAlt = 5000,
              .oat = 0,
              .antiIce = 1};
  Apply(c);
  // Extreme values of opposite sign, so even a small weight on either line would move the result.
  gs.ChartLine[1] = 1e6;
  gs.ChartLine[2] = -1e6;
  ComputeLDclimbGradient();
  const double withJunk = gs.LDclimbGradient;
  // Apply resets gs, which clears the junk for the clean reference run.
  Apply(c);
  ComputeLDclimbGradient();
  EXPECT_EQ(gs.LDclimbGradient, withJunk);
}

// The window sets AntiIce to 0 or 1; any other value reads the anti-ice-on data rather than
// whatever lines another chart left behind.
TEST(ClimbGradients, AnyNonZeroAntiIceReadsTheAntiIceOnData) {
  // Both gradient charts are checked; ChartResult is compared because both write their final value
  // there.
  for (auto chart : {ComputeLDclimbGradient, ComputeApprClimbGradient}) {
    ChartCase c{.name = "",
                .chart = chart,
                .result = nullptr,
                .expected = 0,
                .weight = 30000,
                .pressAlt = 6000,
                .oat = 2,
                .antiIce = 1};
    Apply(c);
    chart();
    const double on = gs.ChartResult;
    Apply(c);
    // Besides using code -1, this run starts from a stale ChartResult and ChartLine, so a match
    // with code 1 shows that -1 selects and reads the anti-ice-on lines itself.
    gs.AntiIce = -1;
    gs.ChartResult = 12345;
    gs.ChartLine.fill(777);
    chart();
    EXPECT_EQ(gs.ChartResult, on);
  }
}

// With default inputs (0 ft, 15 deg C), the first line reads about 60976 lb, far above MTOW. The
// limit weight is then held at 42200.
TEST(LandingClimbLimitWeight, ChartRunsPastMTOWAt0ft) {
  ChartCase c{.name = "", .chart = ComputeLDclimbLimitWeight, .result = nullptr, .expected = 0};
  Apply(c);
  ComputeLDclimbLimitWeight();
  EXPECT_NEAR(gs.ChartLine[1], 60976.2, 0.01);
  EXPECT_EQ(gs.LDclimbLimitWeight, 42200);
}

// Every OAT and altitude up to and including 4000 ft with anti-ice on must match the anti-ice-off
// reading at 0 ft for the same OAT.
TEST(LandingClimbLimitWeight, AntiIceOnUpTo4000ftIsTheAntiIceOff0ftLine) {
  for (double oat : {-30.0, 0.0, 10.0, 25.0}) {
    for (double pa : {0.0, 1500.0, 2000.0, 3999.0, 4000.0}) {
      ChartCase c{.name = "",
                  .chart = ComputeLDclimbLimitWeight,
                  .result = nullptr,
                  .expected = 0,
                  .pressAlt = 0,
                  .oat = oat};
      Apply(c);
      // Lifting MTOW keeps the hold at MTOW from masking a difference between the two readings.
      gs.MTOW = 1e9;  // read the chart itself
      ComputeLDclimbLimitWeight();
      const double off0 = gs.LDclimbLimitWeight;
      Apply(c);
      gs.MTOW = 1e9;
      gs.PressAlt = pa;
      gs.AntiIce = 1;
      ComputeLDclimbLimitWeight();
      EXPECT_NEAR(gs.LDclimbLimitWeight, off0, 1e-9) << oat << " C, " << pa << " ft";
    }
  }
}

// The first line reads about 50740 lb at 0 ft and 15 deg C. Both the output and ChartResult are
// held at MTOW, so the hold is applied before ChartResult is left.
TEST(BrakeEnergyLimitWeight, ChartAt0ft15CRunsPastMTOW) {
  ChartCase c{.name = "", .chart = ComputeLDbrakeLimitWeight, .result = nullptr, .expected = 0};
  Apply(c);
  ComputeLDbrakeLimitWeight();
  EXPECT_NEAR(gs.ChartLine[1], 50739.508, 1e-6);
  EXPECT_EQ(gs.LDbrakeLimitWeight, 42200);
  EXPECT_EQ(gs.ChartResult, 42200);
}

// Depth 0 and 0.5 in must give the same distance for compacted snow and ice, with reversers and
// without.
TEST(ContaminatedLandingDistance, CompactedSnowAndIceIgnoreTheDepth) {
  for (Int16 condition : {6, 7}) {
    for (Int16 tr : {0, 1}) {
      ChartCase c{.name = "",
                  .chart = ComputeContamLandingDist,
                  .result = nullptr,
                  .expected = 0,
                  .condition = condition,
                  .withTR = tr};
      Apply(c);
      ComputeContamLandingDist();
      const double shallow = gs.LandingDist;
      Apply(c);
      gs.ContamDepth = 0.5;
      ComputeContamLandingDist();
      EXPECT_EQ(gs.LandingDist, shallow);
    }
  }
}

// A 20 kt Vref increment must leave the dry and wet distances as they were. In the contaminated
// cases above, it does scale the distance.
TEST(ContaminatedLandingDistance, DryAndWetAreUnchangedByTheVrefIncrement) {
  for (Int16 condition : {0, 1}) {
    ChartCase c{.name = "",
                .chart = ComputeDryWetLandingDist,
                .result = nullptr,
                .expected = 0,
                .condition = condition};
    Apply(c);
    ComputeDryWetLandingDist();
    const double plain = gs.LandingDist;
    Apply(c);
    gs.VrefIncrement = 20;
    ComputeDryWetLandingDist();
    EXPECT_EQ(gs.LandingDist, plain);
  }
}

// A condition outside the landing list has no contamination factor: the distance is
// infinite, so that the searches report the case off the chart instead of reading past the
// table.
TEST(ContaminatedLandingDistance, ConditionOutsideTheListGivesNoDistance) {
  // The condition codes just past the list and one far outside it.
  for (Int16 condition : {8, 9, 100}) {
    ChartCase c{.name = "",
                .chart = ComputeContamLandingDist,
                .result = nullptr,
                .expected = 0,
                .condition = condition};
    Apply(c);
    ComputeContamLandingDist();
    // The dry distance is still read and kept even when no factor exists, so only LandingDist
    // becomes infinite.
    EXPECT_TRUE(std::isinf(gs.LandingDist)) << condition;
    EXPECT_NEAR(gs.DryLandingDist, kDry39300, 1e-9);
  }
}

// The inputs are chosen to exercise the corrections: a 1 % downhill slope, 5 kt of tailwind, and
// slush 0.3 deep.
TEST(LandingCharts, AllocateNothing) {
  ChartCase c{.name = "",
              .chart = nullptr,
              .result = nullptr,
              .expected = 0,
              .pressAlt = 7000,
              .oat = 5,
              .headwind = -5,
              .slope = -1,
              .condition = 3,
              .depth = 0.3};
  Apply(c);
  // 100 readings of every landing chart, with weights from 20000 to 41780 lb in 220 lb steps, must
  // make no heap allocation at all.
  EXPECT_EQ(testing::CountAllocations([] {
              for (int i = 0; i < 100; ++i) {
                gs.CalcWeight = 20000 + 220 * i;
                ComputeDryWetLandingDist();
                ComputeContamLandingDist();
                ComputeVref();
                ComputeLDclimbLimitWeight();
                ComputeLDbrakeLimitWeight();
                ComputeLDclimbGradient();
                ComputeApprClimbGradient();
              }
            }),
            0u);
}

}  // namespace
}  // namespace tarvex
