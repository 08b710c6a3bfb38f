// Shape of the landing results over the landing envelope: pressure altitude 0 to 14000 ft,
// the temperatures the landing window accepts (the window raises a temperature below
// ISA - 30 to ISA - 30 and below -40 to -40, refuses one above ISA + 40, and with anti-ice
// on refuses one above 10 deg C), weights 20000 to 42200 lb and winds from 10 kt tailwind to
// 50 kt headwind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/landing/landing_charts.h"
#include "landing/landing.h"

namespace tarvex {
namespace {

double LowestOAT(double pa) { return std::max(-40.0, -0.00198 * pa); }  // ISA - 30
double HighestOAT(double pa, Int16 antiIce) { return antiIce ? 10.0 : 55 - 0.00198 * pa; }

void Reset() {
  ResetSharedState();
  SetCountsAndLimits();
  gs.UnitSystem = "US";
}

struct Condition {
  const char* name;
  Int16 condition;
  Int16 withTR;
  double depth;
  Int16 vrefIncrement;
  friend void PrintTo(const Condition& c, std::ostream* os) { *os << c.name; }
};

double Distance(const Condition& c, double w, double pa, double headwind) {
  gs.RwyCondition = c.condition;
  gs.WithTR = c.withTR;
  gs.ContamDepth = c.depth;
  gs.VrefIncrement = c.vrefIncrement;
  gs.CalcWeight = w;
  gs.PressAlt = pa;
  gs.HeadwindKt = headwind;
  if (c.condition >= 2) {
    ComputeContamLandingDist();
  } else {
    ComputeDryWetLandingDist();
  }
  return gs.LandingDist;
}

class LandingDistanceShape : public ::testing::TestWithParam<Condition> {};

// The landing distance has no temperature input: it is the same at every temperature, which
// satisfies "grows with temperature" trivially. The grid's steps are 50 lb, 500 ft and 2 kt.
TEST_P(LandingDistanceShape, GrowsWithWeightAltitudeAndTailwind) {
  const Condition& c = GetParam();
  Reset();
  int failures = 0;
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double hw = -10; hw <= 50; hw += 2) {
      for (double w = 20000; w <= 42200; w += 50) {
        const double d = Distance(c, w, pa, hw);
        const bool heavier = w + 50 > 42200 || Distance(c, w + 50, pa, hw) >= d;
        const bool higher = pa + 500 > 14000 || Distance(c, w, pa + 500, hw) >= d;
        const bool moreTailwind = hw - 2 < -10 || Distance(c, w, pa, hw - 2) >= d;
        if (!(heavier && higher && moreTailwind) && ++failures <= 5) {
          ADD_FAILURE() << w << " lb, " << pa << " ft, " << hw << " kt: heavier " << heavier
                        << ", higher " << higher << ", more tailwind " << moreTailwind;
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
  gs.OAT = -20;
  const double cold = Distance(c, 35000, 5000, -5);
  gs.OAT = 40;
  EXPECT_EQ(Distance(c, 35000, 5000, -5), cold);
}

INSTANTIATE_TEST_SUITE_P(RunwayConditions, LandingDistanceShape,
                         ::testing::Values(Condition{"Dry", 0, 1, 0, 0},
                                           Condition{"Wet", 1, 0, 0, 0},
                                           Condition{"StandingWaterWithTR", 2, 1, 0.3, 0},
                                           Condition{"SlushNoTRVref5", 3, 0, 0.2, 5},
                                           Condition{"WetSnowWithTR", 4, 1, 0.05, 10},
                                           Condition{"DrySnowNoTR", 5, 0, 0.4, 0},
                                           Condition{"CompactedSnowVref15", 6, 1, 0, 15},
                                           Condition{"IceNoTRVref20", 7, 0, 0, 20}));

// The climb gradients fall with weight everywhere. They fall with altitude and temperature
// too, except where the given curves themselves rise a little:
// - on one side of the corner temperature, by up to 0.05 % a step: the cold-side lines climb
//   slowly with temperature (0.000124 % a degree on the 0 ft landing-climb line, up to
//   0.0094 % a degree on the coldest approach lines), and near the approach chart's sea-level
//   corner the 2000 ft cold line lies up to 0.04 % above the 0 ft line;
// - where the reading crosses the corner temperature between two altitude lines: the corner
//   is interpolated straight in altitude, while each line's warm side meets its cold side
//   only at that line's own corner, so the stage-1 gradient steps up there, by up to 0.42 %
//   (landing climb, anti-ice off), 0.81 % (landing climb, anti-ice on), 0.26 % (approach,
//   off) and 0.07 % (approach, on).
struct GradientChart {
  const char* name;
  void (*chart)();
  Int16 antiIce;
  double sameSideRise;  // largest rise allowed with both readings on one side of the corner
  double cornerStep;    // largest rise allowed where the two readings straddle the corner
  friend void PrintTo(const GradientChart& c, std::ostream* os) { *os << c.name; }
};

class ClimbGradientShape : public ::testing::TestWithParam<GradientChart> {};

TEST_P(ClimbGradientShape, FallsWithWeightAltitudeAndTemperature) {
  const GradientChart& c = GetParam();
  Reset();
  gs.AntiIce = c.antiIce;
  auto gradient = [&](double w, double pa, double t, bool& warm) {
    gs.CalcWeight = w;
    gs.PressAlt = pa;
    gs.OAT = t;
    c.chart();
    warm = gs.OAT > gs.ChartBoundary;
    return gs.ChartResult;
  };
  int failures = 0;
  auto check = [&](double rise, bool sameSide, double w, double pa, double t, const char* what) {
    const double allowed = sameSide ? c.sameSideRise : c.cornerStep;
    if (rise > allowed && ++failures <= 5) {
      ADD_FAILURE() << what << " rises " << rise << " % at " << w << " lb, " << pa << " ft, " << t
                    << " deg C";
    }
  };
  for (double pa = 0; pa <= 14000; pa += 250) {
    const double hi = HighestOAT(pa, c.antiIce);
    for (double t = LowestOAT(pa); t <= hi; t += 0.25) {
      for (double w = 20000; w <= 42200; w += 2220) {
        bool warm = false, other = false;
        const double g = gradient(w, pa, t, warm);
        if (w + 2220 <= 42200 && gradient(w + 2220, pa, t, other) > g && ++failures <= 5) {
          ADD_FAILURE() << "rises with weight at " << w << " lb, " << pa << " ft, " << t
                        << " deg C";
        }
        if (pa + 250 <= 14000) {
          const double up = gradient(w, pa + 250, t, other) - g;
          check(up, other == warm, w, pa, t, "with altitude");
        }
        if (t + 0.25 <= hi) {
          const double up = gradient(w, pa, t + 0.25, other) - g;
          check(up, other == warm, w, pa, t, "with temperature");
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Landing, ClimbGradientShape,
    ::testing::Values(
        GradientChart{"LandingClimbAntiIceOff", ComputeLDclimbGradient, 0, 0.05, 0.42},
        GradientChart{"LandingClimbAntiIceOn", ComputeLDclimbGradient, 1, 0.05, 0.81},
        GradientChart{"ApproachClimbAntiIceOff", ComputeApprClimbGradient, 0, 0.05, 0.26},
        GradientChart{"ApproachClimbAntiIceOn", ComputeApprClimbGradient, 1, 0.05, 0.07}));

// Every distance-limited weight that ComputeLanding reports satisfies its limit to the
// resolution of the search: the bisection ends within 0.6 lb of the crossing (on either side
// of it) and the result is then rounded to a whole pound, so a weight 1.5 lb lighter lands
// within the runway and one 1.5 lb heavier does not land shorter than it. MLW is reported
// only when MLW fits, 0 (with the off-chart flag for the landing distance) only when even
// MinLDW does not.
TEST_P(LandingDistanceShape, LimitWeightsSatisfyTheirLimits) {
  const Condition& c = GetParam();
  int failures = 0;
  for (double pa = 0; pa <= 14000; pa += 2000) {
    for (double hw : {-10.0, -4.0, 0.0, 12.0, 50.0}) {
      for (double length = 1500; length <= 12000; length += 350) {
        Reset();
        gs.PressAlt = pa;
        gs.OAT = 15 - 0.00198 * pa;
        gs.HeadwindKt = hw;
        gs.RwyLength = length;
        gs.RwyCondition = c.condition;
        gs.WithTR = c.withTR;
        gs.ContamDepth = c.depth;
        gs.VrefIncrement = c.vrefIncrement;
        ComputeLanding();
        const double distLimit = gs.LDdistLimitWeight;
        const double factoredLimit = gs.LDfactoredLimitWeight;
        const Int16 flag = gs.OffChartFlag;
        auto factored = [&](double w) {
          const double d = Distance(c, w, pa, hw);
          return std::floor((c.condition >= 2 ? d * 1.15 : d / 0.6) + 0.5);
        };
        auto dist = [&](double w) { return Distance(c, w, pa, hw); };
        auto satisfies = [&](double limit, auto&& d) {
          if (limit == 39300) return d(39300.0) <= length;
          if (limit == 0) return d(20000.0) > length;
          return d(limit - 1.5) <= length && d(limit + 1.5) >= length;
        };
        const bool ok = satisfies(distLimit, dist) && satisfies(factoredLimit, factored) &&
                        (flag == -1) == (distLimit == 0) && factoredLimit <= distLimit;
        if (!ok && ++failures <= 5) {
          ADD_FAILURE() << pa << " ft, " << hw << " kt, " << length << " ft: " << distLimit << " / "
                        << factoredLimit << " lb, flag " << flag;
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace tarvex
