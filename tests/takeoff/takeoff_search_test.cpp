// The limit-weight searches and ComputeTakeoff on stand-in charts of known shape: field length
// (dry, wet, contaminated), SID/obstacle searches, the takeoff weight and the limits on V1,
// and the off-chart paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/chart_table.h"
#include "standin_charts.h"
#include "support/alloc_counter.h"
#include "takeoff/takeoff.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {
namespace {

class TakeoffSearch : public ::testing::Test {
 protected:
  void SetUp() override { standin::SetUpSeaLevelTakeoff(); }

  // Dry field length of the stand-in at a weight, rounded as ComputeTOFL rounds it.
  static double DryLength(double weight) {
    gs.CalcWeight = weight;
    ComputeTOFL();
    return gs.TOFL;
  }
};

// ---- Field length ----------------------------------------------------------------------

TEST_F(TakeoffSearch, LongRunwayGivesMTOWWithoutTheCoarseStage) {
  gs.RwyLength = 8050;  // exactly the stand-in's field length at MTOW
  FindFieldLimitWeight();
  EXPECT_EQ(gs.TOfieldLimitWeight, 42200);
  EXPECT_EQ(gs.CalcWeight, 42200);
  // The check at MTOW and the fine stage's first two trials.
  EXPECT_EQ(standin::calls().dryTOFL, 3);
}

TEST_F(TakeoffSearch, EqualLengthsAtMTOWAndOneFineStepDownDoNotDivideByZero) {
  standin::shapes().toflPerLb = 0;  // the same length at every weight
  gs.RwyLength = 2500;
  FindFieldLimitWeight();
  EXPECT_EQ(gs.TOfieldLimitWeight, 42200);
  EXPECT_EQ(gs.OffChartFlag, 0);
}

TEST_F(TakeoffSearch, LengthJustOverTheRunwayAtMTOWFallsSlightlyBelowMTOW) {
  gs.RwyLength = 8049.7;  // 0.3 ft short at MTOW: the whole-foot check passes
  FindFieldLimitWeight();
  EXPECT_LT(gs.TOfieldLimitWeight, 42200);
  EXPECT_NEAR(gs.TOfieldLimitWeight, 42200 - 0.3 / 0.25, 1e-6);
}

TEST_F(TakeoffSearch, InterpolatesBetweenTheLastTwoFineTrials) {
  // Through (36650 lb, 5012.34 ft) and (36539 lb, 4990.12 ft).
  standin::shapes().toflPerLb = 22.22 / 111;
  standin::shapes().toflAt20000 = 5012.34 - (36650 - 20000) * (22.22 / 111);
  gs.RwyLength = 5000;
  FindFieldLimitWeight();
  EXPECT_NEAR(DryLength(36650), 5012.34, 0.006);
  EXPECT_NEAR(DryLength(36539), 4990.12, 0.006);
  const double lHi = DryLength(36650), lLo = DryLength(36539);
  const double expected = 36650 - (lHi - 5000) * 111 / (lHi - lLo);
  FindFieldLimitWeight();
  EXPECT_NEAR(gs.TOfieldLimitWeight, expected, 1e-6);
  EXPECT_NEAR(gs.TOfieldLimitWeight, 36588.3555, 0.02);
  EXPECT_EQ(gs.SearchWeightHi, 36650);
  EXPECT_EQ(gs.SearchWeightLo, 36539);
}

TEST_F(TakeoffSearch, FieldLimitFitsAndOnePoundHeavierDoesNot) {
  for (double rwy = 2600; rwy <= 8100; rwy += 137) {
    gs.RwyLength = rwy;
    gs.OffChartFlag = 0;
    standin::calls() = {};
    FindFieldLimitWeight();
    const double limit = gs.TOfieldLimitWeight;
    EXPECT_LE(standin::calls().dryTOFL, 1 + 19 + 1 + 10) << rwy;
    if (gs.OffChartFlag != 0) {
      EXPECT_EQ(limit, 0) << rwy;
      EXPECT_LT(rwy, 2500 + 0.25 * 1110) << rwy;  // too short at 21110 lb
      continue;
    }
    EXPECT_LE(DryLength(limit), rwy + 0.01) << rwy;
    if (limit < gs.MTOW) {
      EXPECT_GT(DryLength(limit + 1), rwy) << rwy;
    }
  }
}

TEST_F(TakeoffSearch, RunwayTooShortAt21110IsOffTheChart) {
  gs.RwyLength = 2600;  // the stand-in needs 2777.5 ft at 21110 lb, 2500 at 20000 lb
  FindFieldLimitWeight();
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_EQ(gs.TOfieldLimitWeight, 0);
  EXPECT_EQ(gs.CalcWeight, 20000);  // the weight that would have come next
  EXPECT_EQ(standin::calls().dryTOFL, 1 + 19);
}

TEST_F(TakeoffSearch, WetRunwayTakesTheLongerOfDryAndWet) {
  gs.RwyCondition = 1;
  gs.CalcWeight = 30000;
  ComputeTOFL();
  EXPECT_NEAR(gs.TOFL, 1.15 * 5000, 0.006);
  standin::shapes().wetFactor = 0.9;  // wet shorter than dry: the dry length stands
  ComputeTOFL();
  EXPECT_NEAR(gs.TOFL, 5000, 0.006);
  // Lengths are kept to 0.01 ft, half up.
  Charts().WetTOFLFlaps10 = [] { gs.WetTOFL = 4567.125; };
  standin::shapes().toflAt20000 = 0;
  standin::shapes().toflPerLb = 0;
  ComputeTOFL();
  EXPECT_DOUBLE_EQ(gs.TOFL, 4567.13);
}

TEST_F(TakeoffSearch, ContaminatedFieldLimitComparesTheWetDistanceWithTheEquivalentRunway) {
  gs.RwyCondition = 8;  // compacted snow, with reversers
  gs.RwyLength = 7000;
  FindContamFieldLimitWeight();
  const double limit = gs.TOcontamFieldLimitWeight;
  ComputeEquivWetRwyLength();
  const double equivalent = gs.EquivWetRwyLength;
  auto wet = [](double w) { return 1.15 * (2500 + 0.25 * (w - 20000)); };
  EXPECT_LE(wet(limit), equivalent + 0.01);
  EXPECT_GT(wet(limit + 1), equivalent);
  EXPECT_LE(standin::calls().dryTOFL, 1 + 19 + 1 + 20);
}

TEST_F(TakeoffSearch, ContaminatedWeightWhoseWetDistanceEqualsTheEquivalentRunwayFits) {
  // The comparison alone: the wet runway's field-length step leaves EquivWetRwyLength alone,
  // so it can be set to a round length equal to the wet distance at every weight.
  gs.RwyCondition = 1;
  gs.EquivWetRwyLength = 5000;
  standin::shapes().toflPerLb = 0;
  standin::shapes().wetFactor = 1;
  standin::shapes().toflAt20000 = 5000;
  FindContamFieldLimitWeight();
  EXPECT_EQ(gs.TOcontamFieldLimitWeight, 42200);
  EXPECT_EQ(gs.OffChartFlag, 0);
}

struct ContamTOFLCase {
  std::string name;
  Int16 condition;
  double rwy;
  double wetDistance;  // the stand-in's wet distance at every weight
  double expected;     // NaN: the shortest runway whose equivalent exceeds the wet distance
};
void PrintTo(const ContamTOFLCase& c, std::ostream* os) { *os << c.name; }

class ContamTOFL : public TakeoffSearch, public ::testing::WithParamInterface<ContamTOFLCase> {};

TEST_P(ContamTOFL, FindsTheShortestRunway) {
  const ContamTOFLCase& c = GetParam();
  gs.RwyCondition = c.condition;
  gs.WithTR = 0;
  gs.RwyLength = c.rwy;
  gs.CalcWeight = 30000;
  standin::shapes().toflPerLb = 0;
  standin::shapes().wetFactor = 1;
  standin::shapes().toflAt20000 = c.wetDistance;
  FindContamTOFL();
  if (!std::isnan(c.expected)) {
    EXPECT_NEAR(gs.TOFL, c.expected, 1e-6);
    return;
  }
  // Both lengths are compared in whole feet.
  auto equivalent = [](double length) {
    gs.TrialRwyLength = length;
    ComputeEquivWetTrialLength();
    return std::floor(gs.EquivWetRwyLength + 0.5);
  };
  const double found = gs.TOFL;
  EXPECT_GT(equivalent(found), c.wetDistance);
  EXPECT_LE(equivalent(found - 0.1), c.wetDistance);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContamTOFL,
                         ::testing::Values(
                             // A wet runway's equivalent is itself: equal at the full runway.
                             ContamTOFLCase{"EqualAtTheFullRunway", 1, 6000, 6000, 6000},
                             ContamTOFLCase{"LongRunwayLightWeight", 8, 12000, 900, 2300},
                             // Runway 5050 ft: the last long-enough 100-ft trial is 2350 ft.
                             ContamTOFLCase{"StopsAt2300", 8, 5050, 1100, 2300},
                             ContamTOFLCase{"CompactedSnow", 8, 9000, 3000, std::nan("")},
                             ContamTOFLCase{"DeepWater", 3, 9000, 4000, std::nan("")},
                             ContamTOFLCase{"Ice", 9, 12000, 4000, std::nan("")}),
                         [](const auto& info) { return info.param.name; });

// A wet distance equal, to the foot, to the full runway's equivalent wet length takes the
// runway's length, though the equivalent length itself is a fraction of a foot longer.
TEST_F(TakeoffSearch, ContaminatedWetDistanceEqualToTheFullRunwayToTheFootTakesTheRunway) {
  gs.RwyCondition = 8;
  gs.WithTR = 0;
  gs.CalcWeight = 30000;
  standin::shapes().toflPerLb = 0;
  standin::shapes().wetFactor = 1;
  double equivalent = 0;
  for (gs.RwyLength = 9000;; gs.RwyLength += 1) {
    gs.TrialRwyLength = gs.RwyLength;
    ComputeEquivWetTrialLength();
    equivalent = gs.EquivWetRwyLength;
    const double fraction = equivalent - std::floor(equivalent);
    if (fraction > 0.25 && fraction < 0.45) break;
  }
  standin::shapes().toflAt20000 = std::floor(equivalent);
  FindContamTOFL();
  EXPECT_EQ(gs.TOFL, gs.RwyLength);
}

TEST_F(TakeoffSearch, ContaminatedRunwayTooShortEndsAtTheRunwayLength) {
  gs.RwyCondition = 8;
  gs.RwyLength = 5000;
  gs.CalcWeight = 42000;  // wet distance 6346 ft, far beyond the runway's equivalent
  FindContamTOFL();
  EXPECT_NEAR(gs.TOFL, 5000, 1e-6);
}

// ---- ComputeTakeoff ----------------------------------------------------------------------

TEST_F(TakeoffSearch, EveryLimitAtMTOW) {
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, 0);
  EXPECT_EQ(gs.CalcWeight, 42200);
  EXPECT_EQ(gs.TOfieldLimitWeight, 42200);
  EXPECT_EQ(gs.TOclimbLimitWeight, 42200);
  EXPECT_EQ(gs.TObrakeLimitWeight, 42200);
  EXPECT_EQ(gs.TOobstacleLimitWeight, 42200);
  EXPECT_NEAR(gs.TOFL, 8050, 1e-9);  // the field length at MTOW, not the runway
  EXPECT_EQ(gs.LevelOffHeight, 400);
  EXPECT_EQ(gs.ChartPA, 400);
  EXPECT_EQ(standin::calls().mctChartPA, 400);
  EXPECT_NEAR(standin::calls().mctChartOAT, 15 - 0.8, 1e-12);
  // The final-segment chart at OAT - 3 and 1500 ft above the airport, unmargined.
  EXPECT_NEAR(gs.NetFinalSegGrad, 12 - 0.0004 * 22200 - 0.0004 * 1500 - 0.02 * 12, 1e-12);
  EXPECT_NEAR(gs.SecondSegGrad, 2.4, 1e-12);  // 2.34 % raised to the floor
  EXPECT_NEAR(gs.RecommendedAttitude, 10 + 0.5 * 2.4, 1e-12);
  EXPECT_DOUBLE_EQ(gs.Vfr, gs.V2 + 10);
}

TEST_F(TakeoffSearch, FieldLengthLimitedUsesTheWholeRunway) {
  gs.RwyLength = 6000;
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, 0);
  EXPECT_LT(gs.TOfieldLimitWeight, 42200);
  EXPECT_EQ(gs.CalcWeight, gs.TOfieldLimitWeight);
  EXPECT_EQ(gs.TOFL, 6000);
  // A proposed weight just below gives the field length at that weight.
  gs.ProposedWeight = std::floor(gs.TOfieldLimitWeight) - 100;
  ComputeTakeoff();
  EXPECT_EQ(gs.CalcWeight, gs.ProposedWeight);
  EXPECT_NEAR(gs.TOFL, 2500 + 0.25 * (gs.ProposedWeight - 20000), 0.006);
}

TEST_F(TakeoffSearch, ProposedWeight) {
  gs.ProposedWeight = 35000;
  ComputeTakeoff();
  EXPECT_EQ(gs.CalcWeight, 35000);
  gs.RwyLength = 6000;  // field limit about 34000 lb: the proposed weight changes nothing
  ComputeTakeoff();
  EXPECT_EQ(gs.CalcWeight, gs.TOfieldLimitWeight);
}

TEST_F(TakeoffSearch, ClimbLimitBelowMinTOWStopsAtOnce) {
  standin::shapes().climbLimit = 19999;
  gs.ProposedWeight = 30000;
  gs.TOFL = 1234;
  gs.V1 = 99;
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_EQ(gs.TOclimbLimitWeight, 0);
  EXPECT_EQ(gs.NetFinalSegGrad, 777.7);
  EXPECT_EQ(gs.CalcWeight, 30000);
  EXPECT_EQ(gs.TOFL, 1234);
  EXPECT_EQ(gs.V1, 99);
}

// Which charts each kind of takeoff reads: each watched entry of Charts() is read exactly when
// the takeoff needs it.
struct NeedCase {
  std::string name;
  Int16 flaps;
  Int16 condition;
  double mode;
  std::vector<ChartProcedure ChartTable::*> charts;
  bool needed;
};
void PrintTo(const NeedCase& c, std::ostream* os) { *os << c.name; }

// The watch on the entries of one case: notes that one was read and runs the stand-in it
// replaced (when it replaced one entry alone).
bool gWatchedRead = false;
ChartProcedure gWatchedChart = nullptr;
void Watched() {
  gWatchedRead = true;
  if (gWatchedChart != nullptr) gWatchedChart();
}

class ChartsNeeded : public TakeoffSearch, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(ChartsNeeded, ReadsTheChartExactlyWhenTheTakeoffNeedsIt) {
  const NeedCase& c = GetParam();
  gs.FlapsSel = c.flaps;
  gs.RwyCondition = c.condition;
  gs.ObstacleSIDMode = c.mode;
  gs.ObstacleHeight = 300;
  gs.ObstacleDist = 20000;
  gs.RwyLength = 12000;
  gWatchedRead = false;
  gWatchedChart = c.charts.size() == 1 ? Charts().*c.charts.front() : nullptr;
  for (ChartProcedure ChartTable::*chart : c.charts) Charts().*chart = &Watched;
  ComputeTakeoff();
  EXPECT_EQ(gWatchedRead, c.needed);
}

using T = ChartTable;
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartsNeeded,
    ::testing::Values(
        NeedCase{"DryFlaps10SecondSegCorrection", 1, 0, 0, {&T::CorrectSecondSegGrad}, true},
        NeedCase{"DryFlaps10DryV1mini", 1, 0, 0, {&T::DryV1mini}, true},
        NeedCase{"DryFlaps10NoFlaps20Field", 1, 0, 0, {&T::DryTOFLFlaps20}, false},
        NeedCase{"DryFlaps10NoWetFamily",
                 1,
                 0,
                 2,
                 {&T::WetV1mini, &T::WetVmbe, &T::WetV1Flaps10, &T::WetV1Flaps20,
                  &T::WetTOFLFlaps10, &T::WetTOFLFlaps20},
                 false},
        NeedCase{"DryFlaps20DryV1", 2, 0, 0, {&T::DryV1Flaps20}, true},
        NeedCase{"DryFlaps20Vmbe", 2, 0, 0, {&T::DryVmbeFlaps20}, true},
        NeedCase{"Flaps20ObstacleChart", 2, 0, 2, {&T::ReqObstacleGradFlaps20}, true},
        NeedCase{
            "Flaps20NoObstacleNoObstacleChart", 2, 0, 0, {&T::ReqObstacleGradNearFlaps20}, false},
        NeedCase{"WetFlaps10WetField", 1, 1, 0, {&T::WetTOFLFlaps10}, true},
        NeedCase{"WetFlaps10NoFlaps20WetV1", 1, 1, 0, {&T::WetV1Flaps20}, false},
        NeedCase{"WetFlaps20Vmbe", 2, 1, 0, {&T::WetVmbe}, true},
        NeedCase{"WetNoDryV1mini", 2, 1, 0, {&T::DryV1mini}, false},
        NeedCase{"ContaminatedFlaps20WetField", 2, 5, 0, {&T::WetTOFLFlaps20}, true},
        NeedCase{"ContaminatedNoWetVmbe", 2, 5, 0, {&T::WetVmbe}, false},
        NeedCase{"IceWetV1mini", 2, 9, 0, {&T::WetV1mini}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(TakeoffSearch, VRBelowV1miniIsOffTheChartAndV1StaysAtV1mini) {
  standin::shapes().v1miniAt20000 = 150;  // V1mini 161 kt at MTOW, VR 139.4 kt
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_DOUBLE_EQ(gs.V1, gs.V1mini);
}

TEST_F(TakeoffSearch, VmbeLimitsV1LastEvenBelowV1mini) {
  standin::shapes().vmbe = 100;
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, 0);
  EXPECT_EQ(gs.V1, 100);
  EXPECT_LT(gs.V1, gs.V1mini);
}

TEST_F(TakeoffSearch, WetRunwayVmbeLimitsV1WithFlaps10Only) {
  gs.RwyCondition = 1;
  standin::shapes().vmbe = 125;  // wet Vmbe 115 kt, wet V1 120 kt
  standin::shapes().wetV1mini = 100;
  gs.FlapsSel = 2;
  ComputeTakeoff();
  EXPECT_EQ(gs.Vmbe, 115);
  EXPECT_EQ(gs.V1, 120);
  gs.FlapsSel = 1;
  ComputeTakeoff();
  EXPECT_EQ(gs.V1, 115);
}

TEST_F(TakeoffSearch, ContaminatedRunway) {
  gs.RwyCondition = 2;
  gs.RwyLength = 14000;
  gs.Vmbe = 0;
  gs.ObstacleSIDMode = 2;
  gs.ObstacleHeight = 300;
  gs.ObstacleDist = 15000;
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, 0);
  EXPECT_EQ(gs.ObstacleHeight, 300);  // the 20 ft margin is taken off again
  EXPECT_LE(gs.TOFL, gs.RwyLength);
  EXPECT_NE(gs.TOFL, gs.RwyLength);
  EXPECT_EQ(gs.Vmbe, 0);
  // EquivWetRwyLength is that of the full runway again.
  EXPECT_NEAR(gs.EquivWetRwyLength, 0.821836 * 14000 - 277.72, 1e-9);
  EXPECT_LE(gs.CalcWeight, gs.TOcontamFieldLimitWeight);
  // The flight-path figures place the obstacle from the end of the field length shown, the
  // contaminated one, not from the shorter dry field length.
  const double contaminatedTOFL = gs.TOFL;
  const double flightPathDist = gs.ObstacleRefDist;
  const double weight = gs.CalcWeight;
  EXPECT_EQ(flightPathDist, std::nearbyint(14000 - contaminatedTOFL) + 15000);
  EXPECT_LT(flightPathDist, std::nearbyint(14000 - DryLength(weight)) + 15000);
}

TEST_F(TakeoffSearch, ContaminatedFieldLimitedTakeoffKeepsTheSearchedFieldLength) {
  gs.RwyCondition = 8;
  gs.RwyLength = 7000;
  ComputeTakeoff();
  ASSERT_EQ(gs.OffChartFlag, 0);
  ASSERT_EQ(gs.CalcWeight, gs.TOfieldLimitWeight);
  ASSERT_LT(gs.CalcWeight, 42200);
  const double tofl = gs.TOFL;
  FindContamTOFL();  // at the takeoff weight again
  EXPECT_EQ(tofl, std::min(gs.TOFL, 7000.0));
}

TEST_F(TakeoffSearch, ContaminatedObstacleStepsSeeTheMargin) {
  gs.RwyCondition = 8;
  gs.RwyLength = 9000;
  gs.ObstacleSIDMode = 2;
  gs.ObstacleDist = 15000;
  gs.ObstacleHeight = 600;
  ComputeTakeoff();
  const double withMargin = gs.TOobstacleLimitWeight;
  gs.RwyCondition = 8;
  gs.ObstacleHeight = 580;
  ComputeTakeoff();  // the same case 20 ft lower...
  EXPECT_LT(withMargin, gs.TOobstacleLimitWeight);
}

// The deep-contaminant limit stands in for the climb limit where it is lower, and never lifts
// the weight above it.
TEST_F(TakeoffSearch, DeepSlushLimitStandsInForTheClimbLimitOnlyWhereLower) {
  gs.RwyCondition = 3;
  gs.OAT = 46;  // deep slush at sea level: 41795.64 lb
  gs.RwyLength = 14000;
  standin::shapes().climbLimit = 30000;
  ComputeTakeoff();
  EXPECT_NEAR(gs.TOcontamLimitWeight, 41795.64, 0.005);
  EXPECT_EQ(gs.TOclimbLimitWeight, 30000);
  EXPECT_LE(gs.CalcWeight, 30000);

  standin::shapes().climbLimit = 42200;
  ComputeTakeoff();
  EXPECT_NEAR(gs.TOclimbLimitWeight, 41795.64, 0.005);
}

TEST_F(TakeoffSearch, FieldLengthOffTheChartWithAnObstacleRunsThroughAtWeightZero) {
  gs.RwyLength = 2600;
  gs.ObstacleSIDMode = 2;
  gs.ObstacleHeight = 800;
  gs.ObstacleDist = 20000;
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_EQ(gs.TOfieldLimitWeight, 0);
  EXPECT_EQ(gs.TOobstacleLimitWeight, 0);
  EXPECT_EQ(gs.CalcWeight, 0);
  for (double v :
       {gs.TOFL, gs.V1, gs.VR, gs.SecondSegGrad, gs.NetFinalSegGrad, gs.LevelOffHeight, gs.MCTN1}) {
    EXPECT_TRUE(std::isfinite(v));
  }
  gs.ObstacleSIDMode = 1;
  gs.ObstacleDist = 90000;  // a SID point beyond the charts
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_TRUE(std::isfinite(gs.NetFinalSegGrad));
}

// ---- SID and obstacle searches ----------------------------------------------------------

class ObstacleSearch : public TakeoffSearch {
 protected:
  void SetUp() override {
    TakeoffSearch::SetUp();
    gs.ObstacleSIDMode = 2;
  }
  // Does the obstacle chart (or the flight path) pass at this weight?
  static bool RequiredGradientPasses(double weight) {
    gs.CalcWeight = weight;
    ComputeTOFL();
    gs.RwyExcess = static_cast<Int16>(std::nearbyint(gs.RwyLength - gs.TOFL));
    gs.ObstacleRefDist = gs.RwyExcess + gs.ObstacleDist;
    ComputeReqObstacleGrad();
    const double required = std::floor(100 * gs.ReqObstacleGrad + 0.5) / 100;
    ComputeSecondSegGrad();
    return gs.SecondSegGrad >= required;
  }
};

TEST_F(ObstacleSearch, StartWeightThatClearsIsTheLimit) {
  gs.ObstacleHeight = 200;
  gs.ObstacleDist = 20000;
  ComputeTakeoff();
  EXPECT_EQ(gs.TOobstacleLimitWeight, 42200);
  // One trial: the chart reads of one required gradient, at the obstacle and where the charts
  // step up farther out (the figures left the obstacle placed at that same weight).
  const int chartReads = standin::calls().reqObstacleGrad;
  standin::calls() = {};
  ComputeReqObstacleGradRnd();
  EXPECT_EQ(chartReads, standin::calls().reqObstacleGrad);
}

TEST_F(ObstacleSearch, LimitClearsAndOneStepHeavierDoesNot) {
  gs.ObstacleHeight = 1100;
  gs.ObstacleDist = 20000;
  ComputeTakeoff();
  const double limit = gs.TOobstacleLimitWeight;
  EXPECT_EQ(gs.OffChartFlag, 0);
  EXPECT_LT(limit, 42200);
  EXPECT_EQ(gs.CalcWeight, limit);
  const double fine = (42200 - 20000) / 50.0 / 50.0;
  EXPECT_TRUE(RequiredGradientPasses(limit));
  EXPECT_FALSE(RequiredGradientPasses(limit + fine));
}

TEST_F(ObstacleSearch, LimitInTheLastCoarseStepAboveMinTOW) {
  // A constant field length keeps the obstacle's distance; 8.91 % is needed, which the
  // stand-in climbs at 20300 lb and below.
  standin::shapes().toflPerLb = 0;
  gs.RwyLength = 2500;
  gs.ObstacleDist = 20000;
  gs.ObstacleHeight = 8.91 * 20000 / 100;
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, 0);
  EXPECT_LE(gs.TOobstacleLimitWeight, 20300 + 1e-6);
  EXPECT_GT(gs.TOobstacleLimitWeight, 20300 - 8.88 - 1e-6);
}

TEST_F(ObstacleSearch, NoWeightClearsIsOffTheChart) {
  gs.ObstacleDist = 5000;
  gs.ObstacleHeight = 2000;  // at least 17 % needed
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_EQ(gs.TOobstacleLimitWeight, 0);
}

TEST_F(ObstacleSearch, FirstClassificationDoesNotDependOnThePreviousComputation) {
  auto run = [] {
    gs.ObstacleSIDMode = 2;
    gs.ObstacleHeight = 1100;
    gs.ObstacleDist = 20000;
    ComputeTakeoff();
    return gs.TOobstacleLimitWeight;
  };
  const double fresh = run();
  // A previous computation with an obstacle far beyond the charts.
  gs.ObstacleDist = 200000;
  gs.ObstacleHeight = 100;
  ComputeTakeoff();
  EXPECT_EQ(run(), fresh);
}

TEST_F(ObstacleSearch, ObstacleAtExactlyTheChartLengthIgnoresAnOldRequiredGradient) {
  standin::shapes().toflPerLb = 0;  // field length 2500 ft at every weight
  gs.RwyLength = 5000;
  gs.ObstacleDist = 70000 - 2500;  // exactly at the end of the charts
  gs.ObstacleHeight = 3000;
  gs.ReqObstacleGrad = 0;  // what an earlier computation may have left
  ComputeTakeoff();
  const double a = gs.TOobstacleLimitWeight;
  const Int16 flagA = gs.OffChartFlag;
  gs.ReqObstacleGrad = 50;
  ComputeTakeoff();
  EXPECT_EQ(gs.TOobstacleLimitWeight, a);
  EXPECT_EQ(gs.OffChartFlag, flagA);

  // The required-gradient search on its own: an obstacle at exactly the chart length is
  // handed to the flight-path search; the gradient left from before is not compared.
  gs.TOfieldLimitWeight = 42200;
  gs.TOclimbLimitWeight = 42200;
  gs.TOobstacleLimitWeight = 12345;
  gs.ReqObstacleGrad = 0;
  FindObstacleLimitWeight();
  EXPECT_EQ(gs.ObstacleBeyondChartFlag, 1);
  EXPECT_EQ(gs.SearchWeightHi, 42200);
  EXPECT_EQ(gs.SearchWeightLo, 20000);
  EXPECT_EQ(gs.TOobstacleLimitWeight, 12345);
}

TEST_F(ObstacleSearch, ObstacleLeavingTheChartsAsTheWeightFallsHandsOver) {
  // The field length shortens by 0.25 ft a pound, so the obstacle moves 5550 ft further from
  // the end of the field length between MTOW and MinTOW.
  gs.RwyLength = 9000;
  gs.ObstacleDist = 70000 - 950 - 300;
  gs.ObstacleHeight = 2600;
  ComputeTakeoff();
  EXPECT_EQ(gs.ObstacleBeyondChartFlag, 1);
  EXPECT_GT(gs.TOobstacleLimitWeight, 20000);
  EXPECT_LT(gs.TOobstacleLimitWeight, 42200);
}

TEST_F(ObstacleSearch, HighObstacleSearchesTheFlightPathFromTheFieldLimit) {
  gs.RwyLength = 6000;
  gs.ObstacleHeight = 4600;
  gs.ObstacleDist = 40000;
  ComputeTakeoff();
  EXPECT_EQ(standin::calls().reqObstacleGrad, 0);  // no required-gradient chart
  EXPECT_LE(gs.TOobstacleLimitWeight, gs.TOfieldLimitWeight);
  EXPECT_GT(standin::calls().finalSeg, 0);
}

// The standard flight path is tried for an obstacle beyond the charts lower than 4765 ft less
// 0.008 ft a foot of the charts' length: 4205 ft with flaps 10 (70000 ft), 4229 ft with flaps
// 20 (67000 ft). Tried or not shows in the second-segment readings its search adds to those of
// the same takeoff without the option.
TEST_F(ObstacleSearch, StandardFlightPathTriedOnlyBelowItsHeightLimit) {
  struct Row {
    Int16 flaps;
    double height;
    bool tried;
  };
  const Row rows[] = {
      {1, 4204, true}, {1, 4205, false}, {2, 4228, true}, {2, 4229, false}, {2, 4300, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message()
                 << "flaps " << (r.flaps == 1 ? 10 : 20) << ", obstacle " << r.height << " ft");
    auto secondSegReadings = [&](Int16 option) {
      standin::SetUpSeaLevelTakeoff();
      gs.ObstacleSIDMode = 2;
      gs.FlapsSel = r.flaps;
      gs.ObstacleDist = 80000;  // beyond the charts of both settings
      gs.ObstacleHeight = r.height;
      gs.StdFlightPathOption = option;
      ComputeTakeoff();
      return standin::calls().secondSeg;
    };
    const int without = secondSegReadings(0);
    // The obstacle lies beyond the charts and limits the weight: only its height decides.
    ASSERT_EQ(gs.ObstacleSegment, 3);
    ASSERT_LT(gs.TOobstacleLimitWeight, gs.MTOW);
    const int with = secondSegReadings(1);
    EXPECT_EQ(with > without, r.tried);
  }
}

TEST_F(ObstacleSearch, ObstacleAtTheStartOfTheFinalSegmentNeedsNoFinalGradient) {
  // An acceleration segment that ends exactly at the obstacle: the final segment up to it is
  // 0 ft long at every trial (the sums are exact: the distances lie within a factor of two).
  const ChartTable saved = Charts();
  Charts().AccelSegDistChart = [] {
    gs.AccelSegDist = gs.ObstacleRefDist - gs.SecondSegDist;
    gs.ChartResult = gs.AccelSegDist;
  };
  standin::shapes().gradAt20000 = 10.9;
  gs.ObstacleHeight = 3000;
  gs.ObstacleDist = 75000;
  gs.TOfieldLimitWeight = 42200;
  gs.TOclimbLimitWeight = 42200;
  FindFlightPathLimitWeight(42200, 20000);
  Charts() = saved;
  EXPECT_EQ(gs.OffChartFlag, 0);
  EXPECT_GT(gs.TOobstacleLimitWeight, 20000);
  EXPECT_LT(gs.TOobstacleLimitWeight, 42200);
  EXPECT_EQ(gs.FinalSegDist, 0);
  EXPECT_EQ(gs.ReqFinalSegGrad, 0);
  EXPECT_TRUE(std::isfinite(gs.NetFinalSegGrad));
}

TEST_F(ObstacleSearch, StandardFlightPathWeightStandsWhenHigher) {
  gs.ObstacleDist = 80000;  // beyond the charts
  gs.ObstacleHeight = 2000;
  // A final segment that descends: the weight the obstacle chart gives at its end does not
  // carry beyond it, and the net flight path clears only at the level-off point.
  standin::shapes().finalGradAt20000 = -5;
  ComputeTakeoff();
  const double flightPathWeight = gs.TOobstacleLimitWeight;
  EXPECT_EQ(gs.StdFlightPathUsed, 0);

  gs.StdFlightPathOption = 1;
  ComputeTakeoff();
  EXPECT_EQ(gs.StdFlightPathUsed, 1);
  const double limit = gs.TOobstacleLimitWeight;
  EXPECT_GT(limit, flightPathWeight);
  EXPECT_EQ(gs.CalcWeight, limit);
  // Where the standard path's second-segment height reaches the obstacle (interpolated
  // between two weights 1/60 of the range apart).
  const double g = 9 - 0.0003 * (limit - 20000);
  EXPECT_NEAR(StdPathSecondSegHeight(g), 2000, 5);
  // Limited by the standard flight path: level-off over the end of the charts.
  EXPECT_NEAR(gs.LevelOffHeight, StdPathSecondSegHeight(g) + 35 + 560, 1e-6);

  // An obstacle the net flight path clears at a higher weight keeps the flight-path weight.
  standin::Reset();
  gs.ObstacleHeight = 3000;
  gs.StdFlightPathOption = 0;
  ComputeTakeoff();
  const double withoutOption = gs.TOobstacleLimitWeight;
  gs.StdFlightPathOption = 1;
  ComputeTakeoff();
  EXPECT_EQ(gs.StdFlightPathUsed, 0);
  EXPECT_EQ(gs.TOobstacleLimitWeight, withoutOption);
}

TEST_F(ObstacleSearch, SearchesAllocateNothing) {
  gs.ObstacleHeight = 1100;
  gs.ObstacleDist = 20000;
  gs.RwyCondition = 3;
  gs.RwyLength = 12000;
  ComputeTakeoff();  // statics of the first call out of the way
  EXPECT_EQ(testing::CountAllocations([] { ComputeTakeoff(); }), 0u);
}

}  // namespace
}  // namespace tarvex
