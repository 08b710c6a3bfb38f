// Required obstacle gradient with flaps 10: the close-in chart and the chart for every other
// obstacle within the chart length, with their line searches.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

enum class Chart { Far, Near };

double ReqGrad(Chart chart, double height, double dist) {
  gs.ObstacleHeight = height;
  gs.ObstacleRefDist = dist;
  if (chart == Chart::Far)
    ReqObstacleGradFlaps10();
  else
    ReqObstacleGradNearFlaps10();
  return gs.ReqObstacleGrad;
}

// Line k of a set at height h, from the printed tables (for the edge cases that sit on a
// line).
double FarFirstLine(int k, double h) {
  static constexpr double a[18][2] = {
      {67.0751217, 86.7},   {52.4091513, -152.9}, {37.0334679, 87.8},   {28.8334294, 47.6},
      {23.8311162, -273},   {20.2620694, -322.6}, {17.6893227, -373.8}, {15.7318313, -449.7},
      {14.1220971, -489.8}, {12.8724813, -502.4}, {11.866332, -628.7},  {10.9670989, -691.2},
      {10.3257351, -935.5}, {9.7008557, -809.9},  {9.0589537, -669.3},  {8.5782261, -607.6},
      {8.193447, -767.6},   {7.8066732, -688.2}};
  return a[k][0] * h + a[k][1];
}

struct ObstaclePoint {
  const char* name;
  Chart chart;
  double height;    // ft
  double dist;      // ft
  double expected;  // %
  double tolerance;
  double boundary;  // ft, 0 = not printed
  friend void PrintTo(const ObstaclePoint& c, std::ostream* os) { *os << c.name; }
};

class ObstacleReferencePoints : public tarvex::testing::SharedStateTestWithParam<ObstaclePoint> {};

TEST_P(ObstacleReferencePoints, MatchThePrintedValue) {
  const auto& c = GetParam();
  EXPECT_NEAR(ReqGrad(c.chart, c.height, c.dist), c.expected, c.tolerance);
  EXPECT_EQ(gs.ChartResult, gs.ReqObstacleGrad);
  if (c.boundary != 0) {
    EXPECT_NEAR(gs.ChartBoundary, c.boundary, 0.005);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flaps10, ObstacleReferencePoints,
    ::testing::Values(
        ObstaclePoint{"FarFirstSetLines4And5", Chart::Far, 1000, 20000, 6.9833, 5e-5, 44795.84},
        ObstaclePoint{"FarFirstSetBand9And10Extended", Chart::Far, 1000, 13000, 10.4438, 5e-5, 0},
        ObstaclePoint{"FarSecondSetLines1And2", Chart::Far, 1000, 50000, 3.2334, 5e-5, 0},
        ObstaclePoint{"FarSecondSetAt3000ft", Chart::Far, 3000, 60000, 7.2028, 5e-5, 55124.06},
        ObstaclePoint{"NearFirstSet", Chart::Near, 100, 1500, 8.4460, 5e-5, 2298.18},
        ObstaclePoint{"NearSecondSet", Chart::Near, 300, 3000, 11.9188, 5e-5, 2465.29},
        // First set: the band between lines 8 and 9 is never used. Just beyond line 8
        // (13632.30 ft at 1000 ft) 10 %, just short of it the extended band of lines 9 and
        // 10, and line 9 itself (12370.1 ft) 11 %.
        ObstaclePoint{"FarJustBeyondLine8", Chart::Far, 1000, 13632.30, 10.0, 5e-5, 0},
        ObstaclePoint{"FarJustShortOfLine8", Chart::Far, 1000, 13632.2, 9.8855, 5e-5, 0},
        ObstaclePoint{"FarOnLine9", Chart::Far, 1000, FarFirstLine(9, 1000), 11.0, 1e-9, 0},
        // On a line the band below it gives exactly that line's gradient.
        ObstaclePoint{"FarOnLine5", Chart::Far, 1000, FarFirstLine(5, 1000), 7.0, 1e-9, 0},
        ObstaclePoint{"FarOnLine1", Chart::Far, 400, FarFirstLine(1, 400), 3.0, 1e-9, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReqObstacleGradFlaps10, DistanceOnTheBoundaryTakesTheSecondSet) {
  ResetSharedState();
  for (Chart chart : {Chart::Far, Chart::Near}) {
    const double h = chart == Chart::Far ? 1500 : 150;
    ReqGrad(chart, h, 0);
    const double boundary = gs.ChartBoundary;
    ReqGrad(chart, h, boundary);
    const double secondLine0 =
        chart == Chart::Far ? 83.9390613 * h - 7575.4 : 66.8895732 * h + 135.2;
    EXPECT_DOUBLE_EQ(gs.ChartLine[0], secondLine0);
    ReqGrad(chart, h, std::nextafter(boundary, 0.0));
    const double firstLine0 = chart == Chart::Far ? 67.0751217 * h + 86.7 : 79.780589 * h;
    EXPECT_DOUBLE_EQ(gs.ChartLine[0], firstLine0);
  }
}

TEST(ReqObstacleGradNearFlaps10, FirstSetNeverUsesTheBandOfLines11And12) {
  ResetSharedState();
  const double h = 100;
  const auto line = [&](double slope) { return slope * h; };
  const double L10 = line(9.6241052), L11 = line(8.7246585), L12 = line(7.9915785),
               L13 = line(7.7084819);
  // Just beyond line 11: the band of lines 10 and 11, 13 %.
  EXPECT_NEAR(ReqGrad(Chart::Near, h, L11 + 1e-6), 13.0, 1e-6);
  EXPECT_NEAR(ReqGrad(Chart::Near, h, L11 + 0.5 * (L10 - L11)), 12.5, 1e-9);
  // Just short of it: the band of lines 12 and 13 extended.
  const double d = L11 - 1e-6;
  EXPECT_NEAR(ReqGrad(Chart::Near, h, d), 14 + (L12 - d) / (L12 - L13), 1e-9);
  EXPECT_NEAR(ReqGrad(Chart::Near, h, L12), 14.0, 1e-9);
}

TEST(ReqObstacleGradFlaps10, OutsideTheLinesTheEndBandsRunOnWithoutLimit) {
  ResetSharedState();
  // Beyond line 0: less than 2.4 %.
  EXPECT_LT(ReqGrad(Chart::Far, 500, 50000), 2.4);  // second set, line 0 at 34394 ft
  EXPECT_LT(ReqGrad(Chart::Far, 400, 28000), 2.4);  // first set, line 0 at 26917 ft
  EXPECT_LT(ReqGrad(Chart::Near, 50, 5000), 2.4);   // second set, line 0 at 3480 ft
  // Short of line 17 of a first set: more than 19 %.
  EXPECT_GT(ReqGrad(Chart::Far, 1000, 6000), 19.0);
  EXPECT_GT(ReqGrad(Chart::Near, 100, 600), 19.0);
  // On line 17 exactly 19 %.
  EXPECT_NEAR(ReqGrad(Chart::Far, 1000, FarFirstLine(17, 1000)), 19.0, 1e-9);
}

TEST(ReqObstacleGradFlaps10, BoundaryStepsAt540ftAndJoinsElsewhere) {
  ResetSharedState();
  const auto boundary = [](Chart chart, double h) {
    ReqGrad(chart, h, 0);
    return gs.ChartBoundary;
  };
  EXPECT_NEAR(boundary(Chart::Far, std::nextafter(540.2857, 0.0)), 34698.29, 0.005);
  EXPECT_NEAR(boundary(Chart::Far, 540.2857), 34796.68, 0.005);
  for (double b : {2103.572, 4317.857})
    EXPECT_NEAR(boundary(Chart::Far, std::nextafter(b, 0.0)), boundary(Chart::Far, b), 10.0) << b;
  for (double b : {8.8692, 66.9623, 186.6962, 356.541})
    EXPECT_NEAR(boundary(Chart::Near, std::nextafter(b, 0.0)), boundary(Chart::Near, b), 0.1) << b;
}

// The second sets have 10 (far) and 15 (close-in) lines; the search never reads the lines
// they leave unfilled. Far chart, 4400 ft: line 9 of the second set (56303.4 ft) lies beyond
// the boundary (55387.2 ft), so a distance between them is short of every line tested and
// takes the band of lines 8 and 9, extended.
TEST(ReqObstacleGradFlaps10, SecondSetsNeverReadUnfilledLines) {
  ResetSharedState();
  const auto fillStale = [](double stale) {
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = stale;
  };
  for (double stale : {-1e6, 0.0, 1e6}) {
    const double h = 4400;
    ReqGrad(Chart::Far, h, 0);
    const double boundary = gs.ChartBoundary;
    const double L8 = 17.9062923 * h - 15314.6, L9 = 17.2005544 * h - 19379;
    ASSERT_LT(boundary, L9);
    for (double d : {boundary, boundary + 500}) {
      fillStale(stale);
      EXPECT_NEAR(ReqGrad(Chart::Far, h, d), 10 + (L8 - d) / (L8 - L9), 1e-9) << stale;
      for (int k = 10; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], stale) << "left as it was";
    }
    // Close-in chart, 350 ft: a distance short of line 14 of the second set.
    const double hn = 350;
    const double L13 = 9.938095 * hn - 732.3, L14 = 8.8339054 * hn - 481.1;
    ReqGrad(Chart::Near, hn, 0);
    const double dn = gs.ChartBoundary;
    ASSERT_LT(dn, L14);
    fillStale(stale);
    EXPECT_NEAR(ReqGrad(Chart::Near, hn, dn), 15 + (L13 - dn) / (L13 - L14), 1e-9) << stale;
    for (int k = 15; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], stale) << "left as it was";
  }
}

// For an obstacle only a few feet high the 2.4 % line of a set lies short of the 3 % line;
// beyond both the obstacle needs no more than 2.4 %, however far out it is.
TEST(ReqObstacleGradFlaps10, LowObstaclesFarOutNeedNoMoreThanTheLeastGradient) {
  ResetSharedState();
  for (double h = 0; h <= 40; h += 0.25) {
    for (double d = 16000; d < 70000; d += 1000) {
      EXPECT_LE(ReqGrad(Chart::Far, h, d), 2.4) << h << " ft at " << d << " ft";
    }
  }
  for (double h = 0; h <= 15; h += 0.25) {
    for (double d = 100; d <= 9500; d += 100) {
      ReqGrad(Chart::Near, h, d);
      if (d > gs.ChartLine[1] && d > gs.ChartLine[0]) {
        EXPECT_LE(gs.ReqObstacleGrad, 2.4) << h;
      }
    }
  }
  // A 10 ft obstacle 20000 ft out (second set, boundary 16182 ft).
  EXPECT_EQ(ReqGrad(Chart::Far, 10, 20000), 2.4);
}

// Whatever the height and distance, the chart gives a number: at runway level all close-in
// lines meet at the origin and the search has no divisor there.
TEST(ReqObstacleGradFlaps10, EveryInputGivesAFiniteGradient) {
  ResetSharedState();
  for (Chart chart : {Chart::Far, Chart::Near}) {
    for (double h = 0; h <= 4600; h += (h < 50 ? 0.5 : 25)) {
      for (double d = -3000; d <= 71000; d += 250) {
        const double g = ReqGrad(chart, h, d);
        ASSERT_TRUE(std::isfinite(g)) << h << " ft at " << d << " ft";
      }
    }
  }
  EXPECT_EQ(ReqGrad(Chart::Near, 0, -100), 19.0);  // short of every line: the steepest
}

TEST(ReqObstacleGradFlaps10, AllocatesNothing) {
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
