// Required obstacle gradient of both flap settings: the close-in chart and the chart for every
// other obstacle within the chart length, with their line searches. For each setting from its
// table: the printed values, the switch to the long-range (second) set at the boundary, a
// finite gradient for every input and the allocation-free lookup; then each setting's own line
// sets (the bands the search skips or extends, the end bands, the mended cases of very low
// obstacles, the shape within a set).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <span>
#include <string>

#include "app/shared_state.h"
#include "charts/flap_settings.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::EveryCase;
using testing::SettingCase;
using testing::SettingName;

enum class Chart { Far, Near };

struct ObstaclePoint {
  const char* name;
  Chart chart;
  double height;     // ft
  double dist;       // ft
  double expected;   // %
  double tolerance;  // %
  double boundary;   // ft, 0 = not printed
};

// Line 0 of a line set at height h: slope * h + offset (printed tables).
struct FirstLine {
  double slope, offset;
  double at(double h) const { return slope * h + offset; }
};

struct ObstacleSetting {
  const char* name;
  void (*far)();
  void (*near)();
  std::span<const ObstaclePoint> printed;
  FirstLine farShortLine0, farLongLine0, nearShortLine0, nearLongLine0;
  double highest;   // ft, the highest obstacle the finite-gradient scan reaches
  double steepest;  // %, the close-in chart's gradient short of every line
  friend void PrintTo(const ObstacleSetting* s, std::ostream* os) { *os << s->name; }
};

double ReqGrad(const ObstacleSetting& setting, Chart chart, double height, double dist) {
  gs.ObstacleHeight = height;
  gs.ObstacleRefDist = dist;
  if (chart == Chart::Far)
    setting.far();
  else
    setting.near();
  return gs.ReqObstacleGrad;
}

double BoundaryAt(const ObstacleSetting& setting, Chart chart, double height) {
  ReqGrad(setting, chart, height, 0);
  return gs.ChartBoundary;
}

// ---- Flaps 10 ------------------------------------------------------------------------------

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

const ObstaclePoint kFlaps10Printed[] = {
    {"FarFirstSetLines4And5", Chart::Far, 1000, 20000, 6.9833, 5e-5, 44795.84},
    {"FarFirstSetBand9And10Extended", Chart::Far, 1000, 13000, 10.4438, 5e-5, 0},
    {"FarSecondSetLines1And2", Chart::Far, 1000, 50000, 3.2334, 5e-5, 0},
    {"FarSecondSetAt3000ft", Chart::Far, 3000, 60000, 7.2028, 5e-5, 55124.06},
    {"NearFirstSet", Chart::Near, 100, 1500, 8.4460, 5e-5, 2298.18},
    {"NearSecondSet", Chart::Near, 300, 3000, 11.9188, 5e-5, 2465.29},
    // First set: the band between lines 8 and 9 is never used. Just beyond line 8
    // (13632.30 ft at 1000 ft) 10 %, just short of it the extended band of lines 9 and
    // 10, and line 9 itself (12370.1 ft) 11 %.

    {"FarJustBeyondLine8", Chart::Far, 1000, 13632.30, 10.0, 5e-5, 0},
    {"FarJustShortOfLine8", Chart::Far, 1000, 13632.2, 9.8855, 5e-5, 0},
    {"FarOnLine9", Chart::Far, 1000, FarFirstLine(9, 1000), 11.0, 1e-9, 0},
    // On a line the band below it gives exactly that line's gradient.
    {"FarOnLine5", Chart::Far, 1000, FarFirstLine(5, 1000), 7.0, 1e-9, 0},
    {"FarOnLine1", Chart::Far, 400, FarFirstLine(1, 400), 3.0, 1e-9, 0},
};
const ObstacleSetting kFlaps10{"Flaps10",
                               ReqObstacleGradFlaps10,
                               ReqObstacleGradNearFlaps10,
                               kFlaps10Printed,
                               {67.0751217, 86.7},
                               {83.9390613, -7575.4},
                               {79.780589, 0},
                               {66.8895732, 135.2},
                               4600,
                               19.0};

// ---- Flaps 20 ------------------------------------------------------------------------------

const ObstaclePoint kFlaps20Printed[] = {
    {"FarShortSetLines4And5", Chart::Far, 1000, 20000, 6.9795, 5e-5, 44614.55},
    {"FarShortSetLines8And9", Chart::Far, 1000, 13000, 10.4617, 5e-5, 44614.55},
    {"FarInsideLine16Extrapolates", Chart::Far, 1000, 6000, 20.4532, 5e-5, 0},
    {"FarLongSetLines1And2", Chart::Far, 1000, 50000, 3.2422, 5e-5, 0},
    {"FarBeyondLine0", Chart::Far, 1000, 80000, 2.3014, 5e-5, 0},
    {"FarShortSetAt3000ft", Chart::Far, 3000, 30000, 14.0271, 5e-5, 52287.14},
    {"FarLongSetAt2000ft", Chart::Far, 2000, 60000, 4.9930, 5e-5, 50702.31},
    {"NearShortSetLines6And7", Chart::Near, 100, 1500, 8.4701, 5e-5, 2150.36},
    {"NearLongSetLines3And4", Chart::Near, 100, 3000, 5.1064, 5e-5, 2150.36},
    {"NearLongSetLines2And3", Chart::Near, 250, 9000, 4.2802, 5e-5, 2429.04},
    {"NearShortSetLines12And13", Chart::Near, 250, 2000, 14.2691, 5e-5, 2429.04},
};
const ObstacleSetting kFlaps20{"Flaps20",
                               ReqObstacleGradFlaps20,
                               ReqObstacleGradNearFlaps20,
                               kFlaps20Printed,
                               {70.077006, -47.7},
                               {82.6805577, -6243.8},
                               {85.3019239, 0},
                               {70.028878, 162.5},
                               5000,
                               18.0};

const ObstacleSetting* const kSettings[] = {&kFlaps10, &kFlaps20};

// ---- Both settings -------------------------------------------------------------------------

class ReqObstacleGradPrinted : public tarvex::testing::SharedStateTestWithParam<
                                   SettingCase<ObstacleSetting, ObstaclePoint>> {};

TEST_P(ReqObstacleGradPrinted, MatchThePrintedValue) {
  const auto& [s, c] = GetParam();
  EXPECT_NEAR(ReqGrad(*s, c.chart, c.height, c.dist), c.expected, c.tolerance);
  EXPECT_EQ(gs.ChartResult, gs.ReqObstacleGrad);
  if (c.boundary != 0) {
    EXPECT_NEAR(gs.ChartBoundary, c.boundary, 0.005);
  }
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, ReqObstacleGradPrinted,
                         ::testing::ValuesIn(EveryCase<ObstacleSetting, ObstaclePoint>(
                             kSettings, &ObstacleSetting::printed)),
                         SettingName{});

class ReqObstacleGrad : public tarvex::testing::SharedStateTestWithParam<const ObstacleSetting*> {};

TEST_P(ReqObstacleGrad, DistanceOnTheBoundaryTakesTheLongRangeSet) {
  const ObstacleSetting& s = *GetParam();
  for (Chart chart : {Chart::Far, Chart::Near}) {
    const double h = chart == Chart::Far ? 1500 : 150;
    const double boundary = BoundaryAt(s, chart, h);
    ReqGrad(s, chart, h, boundary);
    const double longLine0 = chart == Chart::Far ? s.farLongLine0.at(h) : s.nearLongLine0.at(h);
    EXPECT_DOUBLE_EQ(gs.ChartLine[0], longLine0);
    ReqGrad(s, chart, h, std::nextafter(boundary, 0.0));
    const double shortLine0 = chart == Chart::Far ? s.farShortLine0.at(h) : s.nearShortLine0.at(h);
    EXPECT_DOUBLE_EQ(gs.ChartLine[0], shortLine0);
  }
}

// Whatever the height and distance, the chart gives a number. At runway level all close-in
// short-range lines meet at the origin, and the boundary is 0 ft: a distance short of it (a
// negative one) finds no line it lies beyond, and the printed search would divide 0 by 0 in
// the band of the last two lines. Short of lines that meet, the steeper line's gradient
// applies.
TEST_P(ReqObstacleGrad, EveryInputGivesAFiniteGradient) {
  const ObstacleSetting& s = *GetParam();
  for (Chart chart : {Chart::Far, Chart::Near}) {
    for (double h = 0; h <= s.highest; h += (h < 50 ? 0.5 : 25)) {
      for (double d = -3000; d <= 71000; d += 250) {
        const double g = ReqGrad(s, chart, h, d);
        ASSERT_TRUE(std::isfinite(g)) << h << " ft at " << d << " ft";
      }
    }
  }
  EXPECT_EQ(ReqGrad(s, Chart::Near, 0, -100), s.steepest);  // short of every line
}

TEST_P(ReqObstacleGrad, AllocatesNothing) {
  const ObstacleSetting& s = *GetParam();
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (double h = 0; h < 4500; h += 50)
                for (double d = 0; d < 70000; d += 1000)
                  sink =
                      sink + ReqGrad(s, Chart::Far, h, d) + ReqGrad(s, Chart::Near, h / 10, d / 8);
            }),
            0u);
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, ReqObstacleGrad, ::testing::ValuesIn(kSettings),
                         SettingName{});

// ---- Flaps 10 only -------------------------------------------------------------------------

class ReqObstacleGradNearFlaps10Test : public tarvex::testing::SharedStateTest {};

TEST_F(ReqObstacleGradNearFlaps10Test, FirstSetNeverUsesTheBandOfLines11And12) {
  const double h = 100;
  const auto line = [&](double slope) { return slope * h; };
  const double L10 = line(9.6241052), L11 = line(8.7246585), L12 = line(7.9915785),
               L13 = line(7.7084819);
  // Just beyond line 11: the band of lines 10 and 11, 13 %.
  EXPECT_NEAR(ReqGrad(kFlaps10, Chart::Near, h, L11 + 1e-6), 13.0, 1e-6);
  EXPECT_NEAR(ReqGrad(kFlaps10, Chart::Near, h, L11 + 0.5 * (L10 - L11)), 12.5, 1e-9);
  // Just short of it: the band of lines 12 and 13 extended.
  const double d = L11 - 1e-6;
  EXPECT_NEAR(ReqGrad(kFlaps10, Chart::Near, h, d), 14 + (L12 - d) / (L12 - L13), 1e-9);
  EXPECT_NEAR(ReqGrad(kFlaps10, Chart::Near, h, L12), 14.0, 1e-9);
}

class ReqObstacleGradFlaps10Test : public tarvex::testing::SharedStateTest {};

TEST_F(ReqObstacleGradFlaps10Test, OutsideTheLinesTheEndBandsRunOnWithoutLimit) {
  // Beyond line 0: less than 2.4 %.
  EXPECT_LT(ReqGrad(kFlaps10, Chart::Far, 500, 50000), 2.4);  // second set, line 0 at 34394 ft
  EXPECT_LT(ReqGrad(kFlaps10, Chart::Far, 400, 28000), 2.4);  // first set, line 0 at 26917 ft
  EXPECT_LT(ReqGrad(kFlaps10, Chart::Near, 50, 5000), 2.4);   // second set, line 0 at 3480 ft
  // Short of line 17 of a first set: more than 19 %.
  EXPECT_GT(ReqGrad(kFlaps10, Chart::Far, 1000, 6000), 19.0);
  EXPECT_GT(ReqGrad(kFlaps10, Chart::Near, 100, 600), 19.0);
  // On line 17 exactly 19 %.
  EXPECT_NEAR(ReqGrad(kFlaps10, Chart::Far, 1000, FarFirstLine(17, 1000)), 19.0, 1e-9);
}

TEST_F(ReqObstacleGradFlaps10Test, BoundaryStepsAt540ftAndJoinsElsewhere) {
  const auto boundary = [](Chart chart, double h) {
    ReqGrad(kFlaps10, chart, h, 0);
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
TEST_F(ReqObstacleGradFlaps10Test, SecondSetsNeverReadUnfilledLines) {
  const auto fillStale = [](double stale) {
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = stale;
  };
  for (double stale : {-1e6, 0.0, 1e6}) {
    const double h = 4400;
    ReqGrad(kFlaps10, Chart::Far, h, 0);
    const double boundary = gs.ChartBoundary;
    const double L8 = 17.9062923 * h - 15314.6, L9 = 17.2005544 * h - 19379;
    ASSERT_LT(boundary, L9);
    for (double d : {boundary, boundary + 500}) {
      fillStale(stale);
      EXPECT_NEAR(ReqGrad(kFlaps10, Chart::Far, h, d), 10 + (L8 - d) / (L8 - L9), 1e-9) << stale;
      for (int k = 10; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], stale) << "left as it was";
    }
    // Close-in chart, 350 ft: a distance short of line 14 of the second set.
    const double hn = 350;
    const double L13 = 9.938095 * hn - 732.3, L14 = 8.8339054 * hn - 481.1;
    ReqGrad(kFlaps10, Chart::Near, hn, 0);
    const double dn = gs.ChartBoundary;
    ASSERT_LT(dn, L14);
    fillStale(stale);
    EXPECT_NEAR(ReqGrad(kFlaps10, Chart::Near, hn, dn), 15 + (L13 - dn) / (L13 - L14), 1e-9)
        << stale;
    for (int k = 15; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], stale) << "left as it was";
  }
}

// For an obstacle only a few feet high the 2.4 % line of a set lies short of the 3 % line;
// beyond both the obstacle needs no more than 2.4 %, however far out it is.
TEST_F(ReqObstacleGradFlaps10Test, LowObstaclesFarOutNeedNoMoreThanTheLeastGradient) {
  for (double h = 0; h <= 40; h += 0.25) {
    for (double d = 16000; d < 70000; d += 1000) {
      EXPECT_LE(ReqGrad(kFlaps10, Chart::Far, h, d), 2.4) << h << " ft at " << d << " ft";
    }
  }
  for (double h = 0; h <= 15; h += 0.25) {
    for (double d = 100; d <= 9500; d += 100) {
      ReqGrad(kFlaps10, Chart::Near, h, d);
      if (d > gs.ChartLine[1] && d > gs.ChartLine[0]) {
        EXPECT_LE(gs.ReqObstacleGrad, 2.4) << h;
      }
    }
  }
  // A 10 ft obstacle 20000 ft out (second set, boundary 16182 ft).
  EXPECT_EQ(ReqGrad(kFlaps10, Chart::Far, 10, 20000), 2.4);
}

// ---- Flaps 20 only -------------------------------------------------------------------------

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

class ReqObstacleGradFlaps20Test : public tarvex::testing::SharedStateTest {};

TEST_F(ReqObstacleGradFlaps20Test, ADistanceOnALineGivesThatLinesGradient) {
  // At 1000 ft lines 0 and 1 lie beyond the boundary (44614.55 ft); lines 2 to 16 are read.
  for (int k = 2; k <= 16; ++k)
    EXPECT_NEAR(ReqGrad(kFlaps20, Chart::Far, 1000, FarShortLine(k, 1000)), k == 0 ? 2.4 : k + 2.0,
                1e-9)
        << "line " << k;
}

// With the long-range set in use and the distance at or inside its last line, the last pair
// of that set extrapolates; the short-range lines are not consulted, even if left in
// ChartLine by an earlier call.
TEST_F(ReqObstacleGradFlaps20Test, LongRangeSetsExtrapolateTheirOwnLastPair) {
  for (double stale : {-1e6, 0.0, 1e6}) {
    // Far chart, 4400 ft: line 9 of the long-range set (56686.4 ft) lies beyond the boundary.
    const double h = 4400;
    const double boundary = BoundaryAt(kFlaps20, Chart::Far, h);
    const double L8 = 19.9390404 * h - 23004.5, L9 = 20.8885745 * h - 35224.6;
    ASSERT_LT(boundary, L9);
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = stale;
    EXPECT_NEAR(ReqGrad(kFlaps20, Chart::Far, h, boundary), 10 + (L8 - boundary) / (L8 - L9), 1e-9);
    for (int k = 10; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], stale) << "left as it was";
    // Close-in chart, 350 ft: a distance at the boundary, short of line 13 of its long set.
    const double hn = 350;
    const double L12 = 10.1747091 * hn - 601.3, L13 = 10.5226959 * hn - 981.5;
    const double dn = BoundaryAt(kFlaps20, Chart::Near, hn);
    ASSERT_LE(dn, L13);
    for (int k = 0; k < 18; ++k) gs.ChartLine[k] = stale;
    EXPECT_NEAR(ReqGrad(kFlaps20, Chart::Near, hn, dn), 14 + (L12 - dn) / (L12 - L13), 1e-9);
    for (int k = 14; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], stale) << "left as it was";
  }
}

TEST_F(ReqObstacleGradFlaps20Test, BoundaryPiecesTakeTheUpperPieceOnABreak) {
  const double h = 590.0746;
  EXPECT_EQ(BoundaryAt(kFlaps20, Chart::Far, h),
            1.347947e-05 * std::pow(h, 3) - 0.048213043 * (h * h) + 66.2068263 * h + 13141.3);
  EXPECT_EQ(BoundaryAt(kFlaps20, Chart::Near, 341.02), -0.7644761 * 341.02 + 2688.3);
  EXPECT_EQ(BoundaryAt(kFlaps20, Chart::Near, 0), 0.0);
}

// For an obstacle only a few feet high the 2.4 % line of a set lies short of the 3 % line
// (far short-range set below 2.9 ft, close-in long-range set below 8.9 ft), and the printed
// search would then interpolate the wrong way, up to absurd gradients (a 1 ft obstacle 10000
// ft out would need 179 %). Beyond both lines the obstacle needs no more than 2.4 %.
TEST_F(ReqObstacleGradFlaps20Test, LowObstaclesFarOutNeedNoMoreThanTheLeastGradient) {
  EXPECT_EQ(ReqGrad(kFlaps20, Chart::Far, 1, 10000), 2.4);
  EXPECT_EQ(ReqGrad(kFlaps20, Chart::Near, 5, 3000), 2.4);
  for (double h = 0; h <= 40; h += 0.25) {
    for (double d = 1000; d < 67000; d += 1000) {
      ReqGrad(kFlaps20, Chart::Far, h, d);
      if (d > gs.ChartLine[0] && d > gs.ChartLine[1]) {
        EXPECT_LE(gs.ReqObstacleGrad, 2.4) << h << " ft at " << d << " ft";
      }
    }
    for (double d = 100; d <= 9500; d += 100) {
      ReqGrad(kFlaps20, Chart::Near, h, d);
      if (d > gs.ChartLine[0] && d > gs.ChartLine[1]) {
        EXPECT_LE(gs.ReqObstacleGrad, 2.4) << h << " ft at " << d << " ft";
      }
    }
  }
}

class ReqObstacleGradFlaps20Shape : public tarvex::testing::SharedStateTest {};

// Within a line set the required gradient falls as the obstacle lies farther out and rises
// as it stands higher, over the obstacles the takeoff computation sends to each chart (close
// in: up to 9500 ft and under the first-segment line, 365 - 0.008 D ft; far: the rest up to
// 67000 ft), from 10 ft up.
TEST_F(ReqObstacleGradFlaps20Shape, FallsWithDistanceAndRisesWithHeightWithinASet) {
  for (Chart chart : {Chart::Far, Chart::Near}) {
    const double dMax = chart == Chart::Far ? 67000 : 9500;
    const double hMax = chart == Chart::Far ? 4000 : 365;
    for (double h = 10; h <= hMax; h += chart == Chart::Far ? 50 : 5) {
      const double boundary = BoundaryAt(kFlaps20, chart, h);
      double previous = NAN;
      bool previousShort = true;
      for (double d = 200; d <= dMax; d += 50) {
        if (chart == Chart::Near && h > 365 - 0.008 * d) break;
        const double g = ReqGrad(kFlaps20, chart, h, d);
        const bool isShort = d < boundary;
        if (!std::isnan(previous) && isShort == previousShort) {
          EXPECT_LE(g, previous + 1e-9) << h << " ft at " << d << " ft";
        }
        previous = g;
        previousShort = isShort;
        // Higher, same distance and same set: steeper.
        if (h + 5 < hMax && (d < BoundaryAt(kFlaps20, chart, h + 5)) == isShort) {
          EXPECT_GE(ReqGrad(kFlaps20, chart, h + 5, d), g - 1e-9) << h << " ft at " << d << " ft";
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarvex
