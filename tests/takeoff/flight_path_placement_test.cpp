// Where the figures at the takeoff weight place the obstacle, and when the standard flight path
// may give the obstacle-limited weight. The aircraft is airborne at the end of the field length
// the takeoff shows (on a contaminated runway the longer one it needs there), so the figures
// measure the obstacle from there, as the weight searches do; and the standard flight path
// serves only an obstacle that lies beyond the charts from there at the weight it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "clearance_check.h"
#include "takeoff/takeoff_steps.h"
#include "takeoff_case.h"

namespace tarvex {
namespace {

using Case = testing::TakeoffCase;
using testing::Describe;

// What a takeoff just run showed.
struct Shown {
  double weight, fieldLength, obstacleLimit, obstacleRefDist, levelOffHeight;
  Int16 stdFlightPathUsed;
};

Shown RunAndRead(const Case& c) {
  testing::RunTakeoffCase(c);
  return {gs.CalcWeight,      gs.TOFL,           gs.TOobstacleLimitWeight,
          gs.ObstacleRefDist, gs.LevelOffHeight, gs.StdFlightPathUsed};
}

// The obstacle's distance from the end of the field length the takeoff shows at `weight` (the
// field length before it is held at the runway's length, as the searches place the obstacle).
double DistanceFromShownFieldLength(double weight) {
  const double obstacleDist = gs.ObstacleDist;
  return ToInt16(gs.RwyLength - testing::ShownFieldLength(weight)) + obstacleDist;
}

double ChartLength(const Case& c) { return c.flaps == 1 ? 70000 : 67000; }

// The figures of a result just shown place the obstacle from the end of its field length, and a
// standard-flight-path weight stands only for an obstacle beyond the charts from there. Returns
// false (after reporting) when either does not hold. Works on the shared state ComputeTakeoff
// left.
bool PlacementHolds(const Case& c, const Shown& s) {
  bool ok = true;
  const double shownLength = testing::ShownFieldLength(s.weight);
  // (A field-length-limited weight on a dry or wet runway shows the whole runway.)
  if (c.condition >= 2 && std::min(shownLength, gs.RwyLength) != s.fieldLength) {
    ADD_FAILURE() << "field length " << s.fieldLength << " ft shown, " << shownLength
                  << " ft at the weight; " << Describe(c);
    ok = false;
  }
  const double expected = DistanceFromShownFieldLength(s.weight);
  if (s.obstacleRefDist != expected) {
    ADD_FAILURE() << "the figures place the obstacle " << s.obstacleRefDist << " ft from the end "
                  << "of the field length, " << expected << " ft from the one shown; "
                  << Describe(c);
    ok = false;
  }
  if (s.stdFlightPathUsed == 1) {
    const double atLimit = DistanceFromShownFieldLength(s.obstacleLimit);
    if (atLimit < ChartLength(c)) {
      ADD_FAILURE() << "standard-flight-path weight " << s.obstacleLimit << " lb for an obstacle "
                    << atLimit << " ft from the end of its field length, within the charts; "
                    << Describe(c);
      ok = false;
    }
  }
  return ok;
}

TEST(FlightPathPlacement, MeasuredCases) {
  // Compacted snow, flaps 20: 35,167 lb with a 5,346-ft field length; the figures placed the
  // obstacle 15,415 ft from the end of the dry field length, 14,654 ft from the one shown.
  const Case snow{.flaps = 2,
                  .condition = 8,
                  .mode = 2,
                  .pressAlt = 5000,
                  .oat = 0,
                  .slope = 1,
                  .headwind = 20,
                  .rwy = 8000,
                  .height = 800,
                  .distance = 12000};
  const Shown s = RunAndRead(snow);
  ASSERT_EQ(gs.OffChartFlag, 0) << Describe(snow);
  EXPECT_NEAR(s.weight, 35167, 1);
  EXPECT_NEAR(s.fieldLength, 5346, 1);
  // 0.008 x 14,654 + 820 + 35 (the obstacle 20 ft higher on a contaminated runway)
  EXPECT_NEAR(s.levelOffHeight, 0.008 * s.obstacleRefDist + 855, 1e-9);
  EXPECT_TRUE(PlacementHolds(snow, s));
}

TEST(FlightPathPlacement, StandardPathOnlyBeyondTheChartsAtItsWeight) {
  struct Row {
    const char* what;
    Case c;
    double weight;  // lb, with the option off and on alike
  };
  const std::vector<Row> rows{
      // The standard path gave 37,429.9 lb for an obstacle 64,519 ft from the end of the field
      // length that weight needs, within the flaps-20 charts.
      {"compacted snow",
       Case{.flaps = 2,
            .condition = 8,
            .mode = 2,
            .pressAlt = 10544,
            .oat = -1.24,
            .slope = 2.19,
            .headwind = 46.2,
            .rwy = 13342,
            .withTR = 1,
            .height = 2329,
            .distance = 60650},
       35244.4},
      // The standard path gave 29,554.9 lb, the obstacle 66,999 ft from the end of the field
      // length at that weight: the charts ask more there than it climbs, and the net path
      // passes about 500 ft too low.
      {"dry runway",
       Case{.flaps = 2,
            .condition = 0,
            .mode = 2,
            .pressAlt = 7910.31,
            .oat = 30.7661,
            .slope = 0.306672,
            .headwind = 42.3205,
            .rwy = 8280.53,
            .withTR = 0,
            .height = 3119.09,
            .distance = 63751},
       28226.8},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Case off = r.c;
    off.stdFlightPath = 0;
    const Shown withoutOption = RunAndRead(off);
    ASSERT_EQ(gs.OffChartFlag, 0) << Describe(off);
    EXPECT_NEAR(withoutOption.weight, r.weight, 0.05);

    Case on = r.c;
    on.stdFlightPath = 1;
    const Shown withOption = RunAndRead(on);
    ASSERT_EQ(gs.OffChartFlag, 0) << Describe(on);
    EXPECT_EQ(withOption.weight, withoutOption.weight);
    EXPECT_EQ(withOption.stdFlightPathUsed, 0);
    EXPECT_TRUE(PlacementHolds(on, withOption));
  }
}

// Every contaminant, both flap settings, the option off and on, a SID and obstacles within,
// across and beyond the charts' far end, in air from sea level to 12,000 ft: the figures place
// the obstacle from the end of the field length shown, and a standard-flight-path weight is
// shown only with the obstacle beyond the charts from there. Dry and wet runways on the same
// grid for the standard path.
TEST(FlightPathPlacement, EveryResultMeasuresFromTheFieldLengthShown) {
  struct Air {
    double pressAlt, oat, slope, headwind;
    Int16 antiIce;
  };
  struct Obstacle {
    double mode, height, distance;
  };
  const std::vector<Air> airs{{0, 20, 1.5, 10, 0}, {6000, -5, -1, 30, 1}, {12000, -10, 2, 45, 0}};
  const std::vector<double> runways{6000, 12000};
  const std::vector<Obstacle> obstacles{{1, 1500, 25000}, {2, 400, 4000},   {2, 1800, 40000},
                                        {2, 2300, 60000}, {2, 2900, 64000}, {2, 3500, 69000}};
  int shown = 0, standardPath = 0, failed = 0;
  for (Int16 condition = 0; condition <= 9; ++condition) {
    for (Int16 flaps : {1, 2}) {
      for (Int16 option : {0, 1}) {
        if (condition < 2 && option == 0) continue;  // nothing changed there
        for (const Air& a : airs) {
          for (double rwy : runways) {
            for (const Obstacle& o : obstacles) {
              const Case c{.flaps = flaps,
                           .condition = condition,
                           .mode = o.mode,
                           .pressAlt = a.pressAlt,
                           .oat = a.oat,
                           .slope = a.slope,
                           .headwind = a.headwind,
                           .rwy = rwy,
                           .antiIce = a.antiIce,
                           .withTR = static_cast<Int16>(condition % 2),
                           .stdFlightPath = option,
                           .height = o.height,
                           .distance = o.distance};
              const Shown s = RunAndRead(c);
              if (gs.OffChartFlag != 0) continue;
              ++shown;
              if (s.stdFlightPathUsed == 1) ++standardPath;
              if (!PlacementHolds(c, s) && ++failed >= 10) FAIL() << "stopping after 10 failures";
            }
          }
        }
      }
    }
  }
  RecordProperty("shown", shown);
  RecordProperty("standardPath", standardPath);
  EXPECT_GT(shown, 500);
  EXPECT_GT(standardPath, 10);
}

}  // namespace
}  // namespace tarvex
