// Flaps-10 dry-runway takeoffs from end to end through ComputeTakeoff on the real flaps-10
// charts: no limit, field-length, climb, SID and obstacle limited, and off the chart; each
// limit weight the search reports meets its limit and one search step heavier does not; the
// results stay within their limits over the takeoff envelope.
//
// Every chart is the program's own, the charts both flap settings share (dry V1mini, the
// second-segment wind and bank correction) included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "support/alloc_counter.h"
#include "takeoff/takeoff.h"
#include "takeoff/takeoff_steps.h"
#include "takeoff_properties.h"

namespace tarvex {
namespace {

struct Case {
  std::string name;
  double pressAlt = 0;
  double oat = 15;
  double rwy = 10000;
  double headwind = 0;
  double slope = 0;
  Int16 antiIce = 0;
  double mode = 0;
  double obstacleHeight = 0;
  double obstacleDist = 0;
  double proposed = 0;
};

std::string Describe(const Case& c) {
  std::ostringstream os;
  os << c.name << ": PA " << c.pressAlt << " OAT " << c.oat << " rwy " << c.rwy << " wind "
     << c.headwind << " slope " << c.slope << " mode " << c.mode << " obstacle " << c.obstacleHeight
     << "/" << c.obstacleDist;
  return os.str();
}

void Prepare(const Case& c) {
  ResetSharedState();
  SetCountsAndLimits();
  gs.FlapsSel = 1;
  gs.RwyCondition = 0;
  gs.WithTR = 1;
  gs.PressAlt = c.pressAlt;
  gs.OAT = c.oat;
  gs.ISATemp = 15 - 0.00198 * c.pressAlt;
  gs.RwyLength = c.rwy;
  gs.HeadwindKt = c.headwind;
  gs.RwySlope = c.slope;
  gs.AntiIce = c.antiIce;
  gs.ObstacleSIDMode = c.mode;
  gs.ObstacleHeight = c.obstacleHeight;
  gs.ObstacleDist = c.obstacleDist;
  gs.ProposedWeight = c.proposed;
  gs.Vmbe = 0;
}

void RunCase(const Case& c) {
  Prepare(c);
  ComputeTakeoff();
}

// The dry field length at a weight, as the search evaluates it.
double FieldLength(double weight) {
  gs.CalcWeight = weight;
  ComputeTOFL();
  return gs.TOFL;
}

// Does the required-gradient trial pass at this weight?
bool ClearsByGradient(double weight) {
  gs.CalcWeight = weight;
  ComputeTOFL();
  gs.RwyExcess = ToInt16(gs.RwyLength - gs.TOFL);
  gs.ObstacleRefDist = gs.RwyExcess + gs.ObstacleDist;
  ComputeReqObstacleGrad();
  const double required = std::floor(100 * gs.ReqObstacleGrad + 0.5) / 100;
  ComputeSecondSegGrad();
  return gs.SecondSegGrad >= required;
}

// ---- The limits, one at a time ---------------------------------------------------------

TEST(TakeoffFlaps10, NoLimitTakesMTOW) {
  const Case c{"SeaLevelISA", 0, 15, 11000};
  RunCase(c);
  ASSERT_EQ(gs.OffChartFlag, 0);
  EXPECT_EQ(gs.CalcWeight, 42200);
  EXPECT_EQ(gs.TOfieldLimitWeight, 42200);
  EXPECT_EQ(gs.TOclimbLimitWeight, 42200);
  EXPECT_EQ(gs.TOobstacleLimitWeight, 42200);
  EXPECT_LT(gs.TOFL, 11000);
  EXPECT_NEAR(gs.TOFL, FieldLength(42200), 1e-9);
  testing::ExpectTakeoffProperties(Describe(c));
}

TEST(TakeoffFlaps10, FieldLengthLimitedWeightFitsAndOneFineStepHeavierDoesNot) {
  for (double rwy : {3500.0, 4500.0, 5200.0, 6500.0}) {
    const Case c{"FieldLimited", 2000, 25, rwy};
    RunCase(c);
    ASSERT_EQ(gs.OffChartFlag, 0) << rwy;
    const double limit = gs.TOfieldLimitWeight;
    ASSERT_LT(limit, 42200) << rwy;
    EXPECT_EQ(gs.CalcWeight, limit) << rwy;
    EXPECT_EQ(gs.TOFL, rwy);  // the whole runway
    testing::ExpectTakeoffProperties(Describe(c));
    // The interpolated weight meets the runway to within the chart's curvature over one
    // fine step; one fine step (111 lb) heavier does not fit.
    EXPECT_LE(FieldLength(limit), rwy + 1.0) << rwy;
    EXPECT_GT(FieldLength(limit + 111), rwy) << rwy;
  }
}

TEST(TakeoffFlaps10, ClimbLimitedHotAndHigh) {
  const Case c{"HotAndHigh", 8000, 35, 14000};
  RunCase(c);
  ASSERT_EQ(gs.OffChartFlag, 0);
  EXPECT_LT(gs.TOclimbLimitWeight, 42200);
  EXPECT_EQ(gs.CalcWeight, gs.TOclimbLimitWeight);
  EXPECT_LE(gs.CalcWeight, gs.TOfieldLimitWeight);
  testing::ExpectTakeoffProperties(Describe(c));
}

TEST(TakeoffFlaps10, ObstacleLimitedWeightClearsAndOneFineStepHeavierDoesNot) {
  for (double height : {1000.0, 1400.0, 2000.0}) {
    const Case c{"Obstacle", 0, 20, 9000, 0, 0, 0, 2, height, 18000};
    RunCase(c);
    ASSERT_EQ(gs.OffChartFlag, 0) << height;
    const double limit = gs.TOobstacleLimitWeight;
    ASSERT_LT(limit, std::min(gs.TOfieldLimitWeight, gs.TOclimbLimitWeight)) << height;
    EXPECT_EQ(gs.CalcWeight, limit);
    testing::ExpectTakeoffProperties(Describe(c));
    const double start = std::min({gs.TOfieldLimitWeight, gs.TOclimbLimitWeight, 42200.0});
    const double fine = (start - 20000) / 50 / 50;
    EXPECT_TRUE(ClearsByGradient(limit)) << height;
    EXPECT_FALSE(ClearsByGradient(limit + fine)) << height;
  }
}

TEST(TakeoffFlaps10, SIDLimited) {
  // A SID gradient as its equivalent obstacle, within the charts.
  const Case c{"SID", 1000, 15, 9000, 0, 0, 0, 1, 1200, 25000};
  RunCase(c);
  ASSERT_EQ(gs.OffChartFlag, 0);
  EXPECT_LT(gs.TOobstacleLimitWeight, 42200);
  EXPECT_EQ(gs.CalcWeight, gs.TOobstacleLimitWeight);
  EXPECT_GE(gs.LevelOffHeight, 400);
  testing::ExpectTakeoffProperties(Describe(c));
}

TEST(TakeoffFlaps10, ObstacleBeyondTheChartsLimitsByTheNetFlightPath) {
  const Case c{"FlightPath", 0, 15, 9000, 0, 0, 0, 2, 3500, 75000};
  RunCase(c);
  ASSERT_EQ(gs.OffChartFlag, 0);
  EXPECT_LT(gs.TOobstacleLimitWeight, 42200);
  EXPECT_EQ(gs.ObstacleSegment, 3);
  testing::ExpectTakeoffProperties(Describe(c));
}

TEST(TakeoffFlaps10, OffTheChart) {
  RunCase({"RunwayTooShort", 0, 15, 2000});
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_EQ(gs.TOfieldLimitWeight, 0);
  RunCase({"ObstacleTooSteep", 0, 15, 9000, 0, 0, 0, 2, 2000, 3000});
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_EQ(gs.TOobstacleLimitWeight, 0);
}

// ---- Over the envelope -----------------------------------------------------------------

std::vector<Case> EnvelopeGrid() {
  std::vector<Case> cases;
  for (double pa = 0; pa <= 14000; pa += 2000) {
    const double isa = 15 - 0.00198 * pa;
    for (double dev : {-40.0, -15.0, 0.0, 15.0, 30.0}) {
      for (double rwy : {4000.0, 6000.0, 9000.0}) {
        for (double wind : {-10.0, 0.0, 20.0}) {
          for (double mode : {0.0, 2.0}) {
            for (Int16 antiIce : {0, 1}) {
              const double slope = wind < 0 ? 1.0 : wind > 0 ? -1.0 : 0.0;
              cases.push_back({"Grid", pa, std::round(isa + dev), rwy, wind, slope, antiIce, mode,
                               mode == 2 ? 800.0 : 0.0, mode == 2 ? 15000.0 : 0.0});
            }
          }
        }
      }
    }
  }
  return cases;
}

TEST(TakeoffFlaps10, ResultsStayWithinTheirLimitsOverTheEnvelope) {
  int onChart = 0;
  const std::vector<Case> grid = EnvelopeGrid();
  for (const Case& c : grid) {
    RunCase(c);
    testing::ExpectTakeoffProperties(Describe(c));
    onChart += gs.OffChartFlag == 0;
  }
  EXPECT_GT(onChart, static_cast<int>(grid.size()) / 2);
}

TEST(TakeoffFlaps10, LongerRunwayNeverLowersTheFieldLimit) {
  for (double pa = 0; pa <= 14000; pa += 3500) {
    for (double oat : {-20.0, 10.0, 30.0}) {
      double previous = 0;
      for (double rwy = 3000; rwy <= 12000; rwy += 300) {
        RunCase({"Runway", pa, oat, rwy});
        EXPECT_GE(gs.TOfieldLimitWeight, previous)
            << "PA " << pa << " OAT " << oat << " rwy " << rwy;
        previous = gs.TOfieldLimitWeight;
      }
    }
  }
}

// How long a takeoff takes is measured in bench/takeoff_bench.cpp, away from the tests.
TEST(TakeoffFlaps10, OneComputationAllocatesNothing) {
  const Case c{"Obstacle", 4000, 25, 7000, -5, 0.5, 0, 2, 900, 15000};
  RunCase(c);
  EXPECT_EQ(testing::CountAllocations([] { ComputeTakeoff(); }), 0u);
}

}  // namespace
}  // namespace tarvex
