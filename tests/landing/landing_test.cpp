// The landing computation from end to end: the working weight, the limit weights and their
// searches, the factored distances, the rounding of the results and the off-chart report.
#include "landing/landing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/landing/landing_charts.h"
#include "support/alloc_counter.h"

namespace tarvex {
namespace {

// A landing case as the window leaves it in the shared state before Go calls ComputeLanding.
struct Landing {
  double pressAlt = 0;
  double oat = 15;
  double headwind = 0;
  double slope = 0;
  double rwyLength = 6000;
  double weight = 0;  // 0: none typed
  Int16 condition = 0;
  Int16 withTR = 1;
  double depth = 0;
  Int16 vrefIncrement = 0;
  Int16 antiIce = 0;
};

void Prepare(const Landing& c) {
  ResetSharedState();
  SetCountsAndLimits();
  gs.UnitSystem = "US";
  gs.PressAlt = c.pressAlt;
  gs.OAT = c.oat;
  gs.ISATemp = 15 - 0.00198 * c.pressAlt;
  gs.HeadwindKt = c.headwind;
  gs.RwySlope = c.slope;
  gs.RwyLength = c.rwyLength;
  gs.RwyCondition = c.condition;
  gs.WithTR = c.withTR;
  gs.ContamDepth = c.depth;
  gs.VrefIncrement = c.vrefIncrement;
  gs.AntiIce = c.antiIce;
  gs.ProposedWeight = c.weight;
  gs.CalcWeight = c.weight;
  gs.OffChartFlag = 0;
}

void RunLanding(const Landing& c) {
  Prepare(c);
  ComputeLanding();
}

// The landing distance at weight w for the prepared case, through the chart the computation
// uses for the runway condition.
double DistanceAt(double w) {
  gs.CalcWeight = w;
  if (gs.RwyCondition >= 2) {
    ComputeContamLandingDist();
  } else {
    ComputeDryWetLandingDist();
  }
  return gs.LandingDist;
}
double FactoredAt(double w) {
  const double d = DistanceAt(w);
  return std::floor((gs.RwyCondition >= 2 ? d * 1.15 : d / 0.6) + 0.5);
}

TEST(ComputeLanding, NoLandingWeightWorksAtMLW) {
  RunLanding({});
  EXPECT_EQ(gs.CalcWeight, 39300);
  EXPECT_NEAR(gs.LandingDist, 3487.884366148536, 1e-9);
  EXPECT_NEAR(gs.DryLandingDist, 3487.884366148536, 1e-9);
  EXPECT_EQ(gs.FactoredLandingDist, 5813);
  EXPECT_EQ(gs.Vref, 137.4);
  EXPECT_NEAR(gs.Venr, 0.00216666666666667 * 39300 + 89.667, 1e-9);
  EXPECT_EQ(gs.ChartResult, gs.Venr) << "ChartResult holds Venr afterwards";
  EXPECT_EQ(gs.OffChartFlag, 0);
}

TEST(ComputeLanding, ALandingWeightOfMinLDWIsUsedAsTyped) {
  RunLanding({.weight = 20000});
  EXPECT_EQ(gs.CalcWeight, 20000);
  EXPECT_NEAR(gs.LandingDist, 2223.28206282746, 1e-9);
  EXPECT_EQ(gs.Vref, 98.2);
}

TEST(ComputeLanding, ALongRunwayGivesMLWWithoutASearch) {
  RunLanding({.rwyLength = 12000, .weight = 30000});
  EXPECT_EQ(gs.LDdistLimitWeight, 39300);
  EXPECT_EQ(gs.LDfactoredLimitWeight, 39300);
  EXPECT_EQ(gs.OffChartFlag, 0);
}

TEST(ComputeLanding, ARunwayTooShortEvenAtMinLDWIsOffTheChart) {
  RunLanding({.rwyLength = 2000, .weight = 35000});
  EXPECT_EQ(gs.LDdistLimitWeight, 0);
  EXPECT_EQ(gs.LDfactoredLimitWeight, 0);
  EXPECT_EQ(gs.OffChartFlag, -1);
  // The results at the working weight are still computed.
  EXPECT_EQ(gs.CalcWeight, 35000);
  EXPECT_GT(gs.LandingDist, 2000);
  EXPECT_GT(gs.Vref, 0);
  EXPECT_GT(gs.Venr, 0);
  EXPECT_GT(gs.ApprClimbGradient, 0);
  EXPECT_GT(gs.LDclimbGradient, 0);
}

TEST(ComputeLanding, AFactoredDistanceTooLongAtMinLDWRaisesNoFlag) {
  // 2223 ft fits at 20000 lb, the factored 3705 ft does not.
  RunLanding({.rwyLength = 3000});
  EXPECT_EQ(gs.LDfactoredLimitWeight, 0);
  EXPECT_GT(gs.LDdistLimitWeight, 20000);
  EXPECT_LT(gs.LDdistLimitWeight, 39300);
  EXPECT_EQ(gs.OffChartFlag, 0);
}

TEST(ComputeLanding, NeverClearsTheOffChartFlag) {
  Prepare({.rwyLength = 12000});
  gs.OffChartFlag = -1;
  ComputeLanding();
  EXPECT_EQ(gs.OffChartFlag, -1);
}

struct FactoredCase {
  const char* name;
  Landing landing;
  double factor;  // factored = floor(LandingDist x factor + 0.5)
  friend void PrintTo(const FactoredCase& c, std::ostream* os) { *os << c.name; }
};

class FactoredDistance : public ::testing::TestWithParam<FactoredCase> {};

TEST_P(FactoredDistance, FollowsTheRunwayCondition) {
  const FactoredCase& c = GetParam();
  RunLanding(c.landing);
  EXPECT_EQ(gs.FactoredLandingDist, std::floor(gs.LandingDist * c.factor + 0.5));
  if (c.landing.condition == 1) {
    EXPECT_NEAR(gs.LandingDist, gs.DryLandingDist * 1.15, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    RunwayConditions, FactoredDistance,
    ::testing::Values(
        FactoredCase{"Dry", {.pressAlt = 3000, .headwind = 5, .weight = 36000}, 1 / 0.6},
        FactoredCase{
            "WetOnTheWetDistance", {.pressAlt = 3000, .weight = 36000, .condition = 1}, 1 / 0.6},
        FactoredCase{"StandingWater", {.weight = 36000, .condition = 2, .depth = 0.3}, 1.15},
        FactoredCase{
            "IceNoTR", {.weight = 36000, .condition = 7, .withTR = 0, .vrefIncrement = 10}, 1.15}));

TEST(ComputeLanding, RoundsWhatItRoundsAndLeavesTheBrakeLimitUnrounded) {
  RunLanding({.pressAlt = 14000, .oat = 20, .rwyLength = 5000, .weight = 33333});
  EXPECT_NEAR(gs.LDbrakeLimitWeight, 40087.42346, 1e-6);
  for (double v : {gs.LDclimbLimitWeight, gs.LDdistLimitWeight, gs.LDfactoredLimitWeight,
                   gs.FactoredLandingDist})
    EXPECT_EQ(v, std::floor(v)) << v;
  for (double v : {gs.Vref, gs.ApprClimbGradient, gs.LDclimbGradient})
    EXPECT_EQ(v, std::floor(10 * v + 0.5) / 10) << v;
  EXPECT_NE(gs.LandingDist, std::floor(gs.LandingDist)) << "LandingDist stays unrounded";
  EXPECT_EQ(gs.LDclimbLimitWeight, std::floor(gs.LDclimbLimitWeight + 0.5));
}

TEST(ComputeLanding, TheSameInputsGiveTheSameResults) {
  const Landing c{.pressAlt = 6500,
                  .oat = 22,
                  .headwind = -4,
                  .slope = -1,
                  .rwyLength = 5200,
                  .weight = 37000,
                  .condition = 3,
                  .withTR = 0,
                  .depth = 0.2,
                  .vrefIncrement = 5};
  RunLanding(c);
  const SharedState first = gs;
  RunLanding(c);
  EXPECT_EQ(gs.LDdistLimitWeight, first.LDdistLimitWeight);
  EXPECT_EQ(gs.LDfactoredLimitWeight, first.LDfactoredLimitWeight);
  EXPECT_EQ(gs.LDclimbLimitWeight, first.LDclimbLimitWeight);
  EXPECT_EQ(gs.LDbrakeLimitWeight, first.LDbrakeLimitWeight);
  EXPECT_EQ(gs.LandingDist, first.LandingDist);
  EXPECT_EQ(gs.FactoredLandingDist, first.FactoredLandingDist);
  EXPECT_EQ(gs.ApprClimbGradient, first.ApprClimbGradient);
  EXPECT_EQ(gs.LDclimbGradient, first.LDclimbGradient);
  EXPECT_EQ(gs.Vref, first.Vref);
  EXPECT_EQ(gs.Venr, first.Venr);
}

// The first trial weight of every search is the midpoint, 29650 lb: a runway exactly as long
// as the distance there stops the search on it.
TEST(DistanceSearches, ADistanceEqualToTheRunwayStopsOnThatTrialWeight) {
  for (Int16 condition : {0, 1, 4}) {
    Prepare({.condition = condition, .depth = 0.2});
    gs.RwyLength = DistanceAt(29650);
    condition >= 2 ? FindLDdistWeightContam() : FindLDdistWeight();
    EXPECT_EQ(gs.LDdistLimitWeight, 29650) << condition;

    Prepare({.condition = condition, .depth = 0.2});
    gs.RwyLength = FactoredAt(29650);
    condition >= 2 ? FindLDfactoredWeightContam() : FindLDfactoredWeight();
    EXPECT_EQ(gs.LDfactoredLimitWeight, 29650) << condition;
  }
}

// The bisection ends within 0.6 lb of the weight at which the distance meets the runway, on
// either side of it; CalcWeight keeps the last trial weight.
struct SearchCase {
  const char* name;
  Landing landing;
  friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

class DistanceSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(DistanceSearch, EndsWithinHalfAPoundOfTheCrossing) {
  Prepare(GetParam().landing);
  const double runway = gs.RwyLength;
  // The crossing by a fine bisection of the continuous landing distance.
  double lo = 20000, hi = 39300;
  ASSERT_LT(DistanceAt(lo), runway);
  ASSERT_GT(DistanceAt(hi), runway);
  while (hi - lo > 1e-7) {
    const double mid = (lo + hi) / 2;
    (DistanceAt(mid) > runway ? hi : lo) = mid;
  }
  gs.RwyLength = runway;
  gs.RwyCondition >= 2 ? FindLDdistWeightContam() : FindLDdistWeight();
  EXPECT_NEAR(gs.LDdistLimitWeight, lo, 0.6);
  EXPECT_EQ(gs.OffChartFlag, 0);
  EXPECT_EQ(gs.CalcWeight, gs.LDdistLimitWeight) << "the result is the last trial weight";
  EXPECT_EQ(std::fmod((39300 - gs.CalcWeight) * 16384 / 4825, 1.0), 0.0)
      << "trial weights lie 4825/16384 lb apart, counted from MLW";
}

INSTANTIATE_TEST_SUITE_P(
    Landing, DistanceSearch,
    ::testing::Values(
        SearchCase{"DrySeaLevel", {.rwyLength = 3300}},
        SearchCase{"DryHighTailwind", {.pressAlt = 9000, .headwind = -8, .rwyLength = 4300}},
        SearchCase{"Wet", {.pressAlt = 2000, .rwyLength = 3600, .condition = 1}},
        SearchCase{"SlushNoTR", {.rwyLength = 7000, .condition = 3, .withTR = 0, .depth = 0.2}},
        SearchCase{"IceVref20", {.rwyLength = 9000, .condition = 7, .vrefIncrement = 20}}));

// Weight limits that are not finite numbers cannot hold the search: it still ends.
TEST(DistanceSearches, EndForLimitsThatAreNotFinite) {
  for (double mlw :
       {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    Prepare({.rwyLength = 3000});
    gs.MLW = mlw;
    FindLDdistWeight();
    FindLDfactoredWeight();
    SUCCEED();
  }
}

// How long a landing takes is measured in bench/landing_bench.cpp, away from the tests.
TEST(ComputeLanding, AllocatesNothing) {
  Prepare({.pressAlt = 5000,
           .oat = 10,
           .headwind = -5,
           .rwyLength = 4200,
           .condition = 2,
           .withTR = 0,
           .depth = 0.3,
           .vrefIncrement = 10});
  EXPECT_EQ(testing::CountAllocations([] { ComputeLanding(); }), 0u);
}

}  // namespace
}  // namespace tarvex
