// Required obstacle gradient with flaps 20: the close-in chart and the chart for every other
// obstacle within the chart length, with their line searches; the printed values, the set
// switch at the boundary, the end bands, and the mended cases of very low obstacles.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

enum class Chart { Far, Near };

double ReqGrad(Chart chart, double height, double dist) {
  gs.ObstacleHeight = height;
  gs.ObstacleRefDist = dist;
  if (chart == Chart::Far)
    ReqObstacleGradFlaps20();
  else
    ReqObstacleGradNearFlaps20();
  return gs.ReqObstacleGrad;
}

double BoundaryAt(Chart chart, double height) {
  ReqGrad(chart, height, 0);
  return gs.ChartBoundary;
}

struct ObstaclePoint {
  const char* name;
  Chart chart;
  double height;    // ft
  double dist;      // ft
  double expected;  // %
  double boundary;  // ft, 0 = not printed
  friend void PrintTo(const ObstaclePoint& c, std::ostream* os) { *os << c.name; }
};

class ReqObstacleGradFlaps20Printed
    : public tarvex::testing::SharedStateTestWithParam<ObstaclePoint> {};

TEST_P(ReqObstacleGradFlaps20Printed, MatchThePrintedValue) {
  const auto& c = GetParam();
  EXPECT_NEAR(ReqGrad(c.chart, c.height, c.dist), c.expected, 5e-5);
  EXPECT_EQ(gs.ChartResult, gs.ReqObstacleGrad);
  if (c.boundary != 0) {
    EXPECT_NEAR(gs.ChartBoundary, c.boundary, 0.005);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flaps20, ReqObstacleGradFlaps20Printed,
    ::testing::Values(
        ObstaclePoint{"FarShortSetLines4And5", Chart::Far, 1000, 20000, 6.9795, 44614.55},
        ObstaclePoint{"FarShortSetLines8And9", Chart::Far, 1000, 13000, 10.4617, 44614.55},
        ObstaclePoint{"FarInsideLine16Extrapolates", Chart::Far, 1000, 6000, 20.4532, 0},
        ObstaclePoint{"FarLongSetLines1And2", Chart::Far, 1000, 50000, 3.2422, 0},
        ObstaclePoint{"FarBeyondLine0", Chart::Far, 1000, 80000, 2.3014, 0},
        ObstaclePoint{"FarShortSetAt3000ft", Chart::Far, 3000, 30000, 14.0271, 52287.14},
        ObstaclePoint{"FarLongSetAt2000ft", Chart::Far, 2000, 60000, 4.9930, 50702.31},
        ObstaclePoint{"NearShortSetLines6And7", Chart::Near, 100, 1500, 8.4701, 2150.36},
        ObstaclePoint{"NearLongSetLines3And4", Chart::Near, 100, 3000, 5.1064, 2150.36},
        ObstaclePoint{"NearLongSetLines2And3", Chart::Near, 250, 9000, 4.2802, 2429.04},
        ObstaclePoint{"NearShortSetLines12And13", Chart::Near, 250, 2000, 14.2691, 2429.04}),
    [](const auto& info) { return std::string(info.param.name); });

// Line k of the far chart's short-range set at height h (printed table).
double FarShortLine(int k, double h) {
  static constexpr double a[17][2] = {
      {70.077006, -47.7},   {52.4073465, 3.9},    {37.5421405, -27.8},  {29.050645, -139.5},
      {24.0361076, -360.3}, {20.2606365, -337.4}, {17.6810693, -408.1}, {15.6243612, -373.9},
      {14.0841847, -494},   {12.780861, -468.9},  {11.9051724, -677.2}, {11.0360654, -645.2},
      {10.2265452, -628.5}, {9.6522968, -794.5},  {9.1096884, -927.4},  {8.6645819, -1008.6},
      {8.2515303, -1075.1}};
  return a[k][0] * h + a[k][1];
}

TEST(ReqObstacleGradFlaps20, ADistanceOnALineGivesThatLinesGradient) {
  ResetSharedState();
  // At 1000 ft lines 0 and 1 lie beyond the boundary (44614.55 ft); lines 2 to 16 are read.
  for (int k = 2; k <= 16; ++k)
    EXPECT_NEAR(ReqGrad(Chart::Far, 1000, FarShortLine(k, 1000)), k == 0 ? 2.4 : k + 2.0, 1e-9)
        << "line " << k;
}

TEST(ReqObstacleGradFlaps20, DistanceOnTheBoundaryTakesTheLongRangeSet) {
  ResetSharedState();
  for (Chart chart : {Chart::Far, Chart::Near}) {
    const double h = chart == Chart::Far ? 1500 : 150;
    const double boundary = BoundaryAt(chart, h);
    ReqGrad(chart, h, boundary);
    const double longLine0 = chart == Chart::Far ? 82.6805577 * h - 6243.8 : 70.028878 * h + 162.5;
    EXPECT_DOUBLE_EQ(gs.ChartLine[0], longLine0);
    ReqGrad(chart, h, std::nextafter(boundary, 0.0));
    const double shortLine0 = chart == Chart::Far ? 70.077006 * h - 47.7 : 85.3019239 * h;
    EXPECT_DOUBLE_EQ(gs.ChartLine[0], shortLine0);
  }
}

// With the long-range set in use and the distance at or inside its last line, the last pair
// of that set extrapolates; the short-range lines are not consulted, even if left in
// ChartLine by an earlier call.
TEST(ReqObstacleGradFlaps20, LongRangeSetsExtrapolateTheirOwnLastPair) {
  ResetSharedState();
  for (double stale : {-1e6, 0.0, 1e6}) {
    // Far chart, 4400 ft: line 9 of the long-range set (56686.4 ft) lies beyond the boundary.
    const double h = 4400;
    const double boundary = BoundaryAt(Chart::Far, h);
    const double L8 = 19.9390404 * h - 23004.5, L9 = 20.8885745 * h - 35224.6;
    ASSERT_LT(boundary, L9);
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = stale;
    EXPECT_NEAR(ReqGrad(Chart::Far, h, boundary), 10 + (L8 - boundary) / (L8 - L9), 1e-9);
    for (int k = 10; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], stale) << "left as it was";
    // Close-in chart, 350 ft: a distance at the boundary, short of line 13 of its long set.
    const double hn = 350;
    const double L12 = 10.1747091 * hn - 601.3, L13 = 10.5226959 * hn - 981.5;
    const double dn = BoundaryAt(Chart::Near, hn);
    ASSERT_LE(dn, L13);
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = stale;
    EXPECT_NEAR(ReqGrad(Chart::Near, hn, dn), 14 + (L12 - dn) / (L12 - L13), 1e-9);
    for (int k = 14; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], stale) << "left as it was";
  }
}

TEST(ReqObstacleGradFlaps20, BoundaryPiecesTakeTheUpperPieceOnABreak) {
  ResetSharedState();
  const double h = 590.0746;
  EXPECT_EQ(BoundaryAt(Chart::Far, h),
            1.347947e-05 * std::pow(h, 3) - 0.048213043 * (h * h) + 66.2068263 * h + 13141.3);
  EXPECT_EQ(BoundaryAt(Chart::Near, 341.02), -0.7644761 * 341.02 + 2688.3);
  EXPECT_EQ(BoundaryAt(Chart::Near, 0), 0.0);
}

// For an obstacle only a few feet high the 2.4 % line of a set lies short of the 3 % line
// (far short-range set below 2.9 ft, close-in long-range set below 8.9 ft), and the printed
// search would then interpolate the wrong way, up to absurd gradients (a 1 ft obstacle 10000
// ft out would need 179 %). Beyond both lines the obstacle needs no more than 2.4 %.
TEST(ReqObstacleGradFlaps20, LowObstaclesFarOutNeedNoMoreThanTheLeastGradient) {
  ResetSharedState();
  EXPECT_EQ(ReqGrad(Chart::Far, 1, 10000), 2.4);
  EXPECT_EQ(ReqGrad(Chart::Near, 5, 3000), 2.4);
  for (double h = 0; h <= 40; h += 0.25) {
    for (double d = 1000; d < 67000; d += 1000) {
      ReqGrad(Chart::Far, h, d);
      if (d > gs.ChartLine[0] && d > gs.ChartLine[1]) {
        EXPECT_LE(gs.ReqObstacleGrad, 2.4) << h << " ft at " << d << " ft";
      }
    }
    for (double d = 100; d <= 9500; d += 100) {
      ReqGrad(Chart::Near, h, d);
      if (d > gs.ChartLine[0] && d > gs.ChartLine[1]) {
        EXPECT_LE(gs.ReqObstacleGrad, 2.4) << h << " ft at " << d << " ft";
      }
    }
  }
}

// At runway level all close-in short-range lines meet at the origin, and the boundary is 0 ft:
// a distance short of it (a negative one) finds no line it lies beyond, and the printed search
// would divide 0 by 0 in the band of the last two lines. Short of lines that meet, the
// steeper line's gradient applies.
TEST(ReqObstacleGradFlaps20, EveryInputGivesAFiniteGradient) {
  ResetSharedState();
  for (Chart chart : {Chart::Far, Chart::Near}) {
    for (double h = 0; h <= 5000; h += (h < 50 ? 0.5 : 25)) {
      for (double d = -3000; d <= 71000; d += 250) {
        const double g = ReqGrad(chart, h, d);
        ASSERT_TRUE(std::isfinite(g)) << h << " ft at " << d << " ft";
      }
    }
  }
  EXPECT_EQ(ReqGrad(Chart::Near, 0, -100), 18.0);  // short of every line: the steepest
}

// Within a line set the required gradient falls as the obstacle lies farther out and rises
// as it stands higher, over the obstacles the takeoff computation sends to each chart (close
// in: up to 9500 ft and under the first-segment line, 365 - 0.008 D ft; far: the rest up to
// 67000 ft), from 10 ft up.
TEST(ReqObstacleGradFlaps20Shape, FallsWithDistanceAndRisesWithHeightWithinASet) {
  ResetSharedState();
  for (Chart chart : {Chart::Far, Chart::Near}) {
    const double dMax = chart == Chart::Far ? 67000 : 9500;
    const double hMax = chart == Chart::Far ? 4000 : 365;
    for (double h = 10; h <= hMax; h += chart == Chart::Far ? 50 : 5) {
      const double boundary = BoundaryAt(chart, h);
      double previous = NAN;
      bool previousShort = true;
      for (double d = 200; d <= dMax; d += 50) {
        if (chart == Chart::Near && h > 365 - 0.008 * d) break;
        const double g = ReqGrad(chart, h, d);
        const bool isShort = d < boundary;
        if (!std::isnan(previous) && isShort == previousShort) {
          EXPECT_LE(g, previous + 1e-9) << h << " ft at " << d << " ft";
        }
        previous = g;
        previousShort = isShort;
        // Higher, same distance and same set: steeper.
        if (h + 5 < hMax && (d < BoundaryAt(chart, h + 5)) == isShort) {
          EXPECT_GE(ReqGrad(chart, h + 5, d), g - 1e-9) << h << " ft at " << d << " ft";
        }
      }
    }
  }
}

TEST(ReqObstacleGradFlaps20, AllocatesNothing) {
  ResetSharedState();
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (double h = 0; h < 4500; h += 50)
                for (double d = 0; d < 70000; d += 1000)
                  sink = sink + ReqGrad(Chart::Far, h, d) + ReqGrad(Chart::Near, h / 10, d / 8);
            }),
            0u);
}

}  // namespace
}  // namespace tarvex
