// The SID/obstacle-limited weight where the obstacle lies beyond the obstacle charts, on
// stand-in charts of known shape: the flight-path weight is held at no less than the weight
// the charts give for the same obstacle at their end, while the final segment climbs; not for
// an obstacle above the charts' height, nor when the final segment descends.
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
#include "standin_charts.h"
#include "takeoff/takeoff.h"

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

  // The SID/obstacle-limited weight with the chart-end hold taken out: the same obstacle with
  // a final segment that descends (the flight path clears it only at the level-off point).
  static double LevelOffOnlyWeight() {
    const double finalGrad = standin::shapes().finalGradAt20000;
    standin::shapes().finalGradAt20000 = -20;
    ComputeTakeoff();
    standin::shapes().finalGradAt20000 = finalGrad;
    return gs.TOobstacleLimitWeight;
  }
};

TEST_F(Handover, BeyondTheChartsTheWeightIsAtLeastTheChartEndWeight) {
  struct Row {
    double height, distance;
  };
  // Just beyond the charts, well beyond, and one the start weight clears outright.
  for (const Row& r : {Row{2000, 72000}, Row{3000, 75000}, Row{3000, 90000}, Row{1000, 80000}}) {
    const std::string where =
        "obstacle " + std::to_string(r.height) + " ft at " + std::to_string(r.distance);
    gs.ObstacleHeight = r.height;
    gs.ObstacleDist = r.distance;
    ComputeTakeoff();
    ASSERT_EQ(gs.OffChartFlag, 0) << where;
    const double limit = gs.TOobstacleLimitWeight;
    const double atChartEnd = std::min(ChartEndWeight(r.height), 42200.0);
    // Found in fine steps of at most (42200 - 20000) / 2500 lb.
    EXPECT_GE(limit, atChartEnd - 9) << where;
    EXPECT_EQ(gs.CalcWeight, std::min(limit, gs.TOfieldLimitWeight)) << where;
    EXPECT_GE(limit, LevelOffOnlyWeight()) << where;
  }
}

TEST_F(Handover, ADescendingFinalSegmentKeepsTheFlightPathWeight) {
  gs.ObstacleHeight = 2000;
  gs.ObstacleDist = 80000;
  standin::shapes().finalGradAt20000 = -20;
  ComputeTakeoff();
  ASSERT_EQ(gs.OffChartFlag, 0);
  // Cleared at the level-off point only: well below the charts' end weight.
  EXPECT_LT(gs.TOobstacleLimitWeight, ChartEndWeight(2000) - 1000);
}

TEST_F(Handover, AnObstacleAboveTheChartsGoesByTheFlightPathAlone) {
  // 4600 ft, above the charts' 4500 ft: the charts' end would ask 6.57 % (about 28100 lb), but
  // with a descending final segment the path must level off above it, which even 20000 lb
  // (9 %, level-off 3561 ft) does not.
  gs.ObstacleHeight = 4600;
  gs.ObstacleDist = 80000;
  standin::shapes().finalGradAt20000 = -20;
  ComputeTakeoff();
  EXPECT_EQ(gs.OffChartFlag, -1);
  EXPECT_EQ(gs.TOobstacleLimitWeight, 0);
}

}  // namespace
}  // namespace tarvex
