// The SID/obstacle-limited weight where the obstacle lies beyond the obstacle charts, or higher
// than they reach, on stand-in charts of known shape: the net flight path decides, measured where
// the obstacle stands, and no weight is lifted above what it allows, not even to what the charts
// would give for the same obstacle at their end.
//
// Stand-in shapes: second-segment gradient 9 - 0.0003 (W - 20000) %, the obstacle chart the
// straight climb h x 100 / D, so at the flaps-10 chart end (70000 ft) an obstacle of h ft
// needs h / 700 % and the charts' end weight is 20000 + (9 - h / 700) / 0.0003 lb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/shared_state.h"
#include "app/startup.h"
#include "clearance_check.h"
#include "standin_charts.h"
#include "takeoff/takeoff.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {
namespace {

class Handover : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::SetUpSeaLevelTakeoff();
    gs.ObstacleSIDMode = 2;
  }

  // The weight at which the stand-in's second-segment gradient meets the chart's end.
  static double ChartEndWeight(double height) {
    const double required = std::floor(100 * height / 700 + 0.5) / 100;
    return 20000 + (9 - required) / 0.0003;
  }
};

TEST_F(Handover, BeyondTheChartsTheFlightPathWeightStands) {
  struct Row {
    double height, distance;
  };
  // Just beyond the charts, well beyond, and one far out.
  for (const Row& r : {Row{2000, 72000}, Row{3000, 75000}, Row{3000, 90000}, Row{1000, 80000}}) {
    const std::string where =
        "obstacle " + std::to_string(r.height) + " ft at " + std::to_string(r.distance);
    gs.ObstacleHeight = r.height;
    gs.ObstacleDist = r.distance;
    ComputeTakeoff();
    ASSERT_EQ(gs.OffChartFlag, 0) << where;
    const double limit = gs.TOobstacleLimitWeight;
    EXPECT_EQ(gs.CalcWeight, std::min(limit, gs.TOfieldLimitWeight)) << where;
    // The net path clears the obstacle at the weight found, and not one fine step, at most
    // (42200 - 20000) / 2500 lb, heavier.
    EXPECT_TRUE(testing::CheckClearance(limit, r.height).NetPathClears()) << where;
    const testing::Clearance heavier = testing::CheckClearance(limit + 9, r.height);
    EXPECT_FALSE(heavier.NetPathClears()) << where << ": " << heavier.netHeight << " ft";
    // Here the flight path asks more than the charts do at their end; its weight stands.
    EXPECT_LT(limit, std::min(ChartEndWeight(r.height), 42200.0)) << where;
  }
}

// An obstacle higher than the charts within the second segment is cleared only where the net
// path, climbing from 35 ft at the end of the field length, passes over it: not by the height
// the path levels off at farther out. 4501 ft, 3000 ft beyond the runway end: no weight climbs
// over it there, though the net level-off height of 20000 lb (20 %, 4537 ft) is above it.
TEST_F(Handover, AHighObstacleInTheSecondSegmentIsMeasuredWhereItStands) {
  standin::shapes().gradAt20000 = 20;
  gs.ObstacleHeight = 4501;
  gs.ObstacleDist = 3000;
  gs.CalcWeight = 20000;
  ComputeSecondSegGrad();
  ComputeLevelOffPoint();
  ASSERT_GT(gs.LevelOffHeight - 0.008 * gs.SecondSegDist, 4501 + 35);
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_EQ(gs.TOobstacleLimitWeight, 0);

  // Far enough out for the path to reach it, it is cleared, and the net path clears it there.
  gs.ObstacleDist = 40000;
  ComputeTakeoff();
  ASSERT_EQ(gs.OffChartFlag, 0);
  EXPECT_TRUE(testing::CheckClearance(gs.TOobstacleLimitWeight, 4501).NetPathClears());
}

// Where the net final-segment gradient is negative the path sinks after the acceleration
// segment: the level-off height clears an obstacle that stands before the final segment, but
// not one farther out, over which the path no longer passes.
TEST_F(Handover, ADescendingFinalSegmentClearsOnlyWhatStandsBeforeIt) {
  standin::shapes().finalGradAt20000 = -20;
  gs.ObstacleHeight = 500;
  gs.ObstacleDist = 70000;  // beyond the charts, within the acceleration segment
  ComputeTakeoff();
  ASSERT_EQ(gs.OffChartFlag, 0);
  const testing::Clearance clear = testing::CheckClearance(gs.TOobstacleLimitWeight, 500);
  EXPECT_TRUE(clear.NetPathClears()) << clear.netHeight << " ft";

  gs.ObstacleDist = 80000;  // in the final segment
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_EQ(gs.TOobstacleLimitWeight, 0);
}

TEST_F(Handover, AnObstacleAboveTheChartsGoesByTheFlightPathAlone) {
  // 4600 ft, above the charts' 4500 ft: the charts' end would ask 6.57 % (about 28100 lb), but
  // with a descending final segment the path must level off above it, which even 20000 lb
  // (9 %, level-off 3561 ft) does not.
  gs.ObstacleHeight = 4501;
  gs.ObstacleDist = 80000;
  standin::shapes().finalGradAt20000 = -20;
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_EQ(gs.TOobstacleLimitWeight, 0);
}

}  // namespace
}  // namespace tarvex
