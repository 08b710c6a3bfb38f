// Whole takeoffs on the program's own charts: a longer runway or a stronger headwind never
// lowers a limit weight (field length, climb, SID/obstacle) or the takeoff weight, with no
// SID or obstacle, with a SID gradient and with an obstacle, flaps 10 and 20, dry and wet.
//
// The cases are drawn from the takeoff screen's domain with a fixed seed: pressure altitude
// 0-14000 ft, temperature from ISA - 15 to the temperature limit, slopes -2.5..2.5 %, winds
// -10..40 kt, SIDs and obstacles of several heights and distances (many of them near the end
// of the obstacle charts, where the required-gradient search hands over to the flight path).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "charts/flaps20/flaps20.h"
#include "takeoff/chart_table.h"
#include "takeoff/takeoff.h"
#include "takeoff/takeoff_steps.h"

namespace tarvex {
namespace {

struct Case {
  Int16 flaps = 1;
  Int16 condition = 0;
  double mode = 0;  // 0 none, 1 SID, 2 obstacle
  double pressAlt = 0, oat = 15, slope = 0, headwind = 0, rwy = 8000;
  Int16 antiIce = 0;
  Int16 stdFlightPath = 0;          // the standard-flight-path option
  double height = 0, distance = 0;  // equivalent obstacle (a SID's as the screen forms it)
};

std::string Describe(const Case& c) {
  std::ostringstream os;
  os << "flaps " << (c.flaps == 1 ? 10 : 20) << " runway condition " << c.condition << " mode "
     << c.mode << " PA " << c.pressAlt << " OAT " << c.oat << " slope " << c.slope << " wind "
     << c.headwind << " rwy " << c.rwy << " anti-ice " << c.antiIce << " standard path "
     << c.stdFlightPath << " obstacle " << c.height << " ft at " << c.distance << " ft";
  return os.str();
}

struct Limits {
  bool climbOnChart = false;  // the climb limit reached MinTOW: the other weights were computed
  double field = 0, climb = 0, obstacle = 0, takeoff = 0;
  bool obstacleInGap = false;  // see ObstacleInFlaps10Gap
};

// The flaps-10 required-gradient charts never read the band between their lines 8 and 9 (the
// close-in chart: 11 and 12) below the boundary distance: an obstacle there takes the band of
// the next pair extended, which asks up to about 0.2 % less than the line it has just left.
// As the runway grows and the obstacle passes that line, the required gradient steps up and
// the weight falls with it; the charts' lookup is printed so, and that fall is not counted.
// Such a fall is about 0.2 % of gradient, some 200 lb at most.
constexpr double kLargestPrintedStep = 250;  // lb

// True when the obstacle, placed at `weight`, lies in that band.
bool ObstacleInFlaps10Gap(double weight) {
  if (gs.FlapsSel != 1 || gs.ObstacleSIDMode == 0 || weight < gs.MinTOW) return false;
  gs.CalcWeight = weight;
  if (gs.RwyCondition < 2) {
    ComputeTOFL();
  } else {
    FindContamTOFL();
  }
  gs.ObstacleRefDist = ToInt16(gs.RwyLength - gs.TOFL) + gs.ObstacleDist;
  const double d = gs.ObstacleRefDist;
  const bool closeIn = d <= 9500 && gs.ObstacleHeight <= 365 - 0.008 * d;
  if (closeIn) {
    TakeoffCharts().ReqObstacleGradNearFlaps10();
  } else {
    TakeoffCharts().ReqObstacleGradFlaps10();
  }
  const std::size_t m = closeIn ? 12 : 9;
  return d < gs.ChartBoundary && d > gs.ChartLine[m] && d <= gs.ChartLine[m - 1];
}

Limits Run(const Case& c) {
  ResetSharedState();
  SetCountsAndLimits();
  gs.FlapsSel = c.flaps;
  gs.RwyCondition = c.condition;
  gs.WithTR = 1;
  gs.PressAlt = c.pressAlt;
  gs.FieldElevation = c.pressAlt;
  gs.OAT = c.oat;
  gs.ISATemp = 15 - 0.00198 * c.pressAlt;
  gs.RwyLength = c.rwy;
  gs.RwySlope = c.slope;
  gs.HeadwindKt = c.headwind;
  gs.AntiIce = c.antiIce;
  gs.StdFlightPathOption = c.stdFlightPath;
  gs.ObstacleSIDMode = c.mode;
  gs.ObstacleHeight = c.height;
  gs.ObstacleDist = c.distance;
  gs.SIDAltitude = c.pressAlt + c.height;
  gs.Vmbe = 0;
  ComputeTakeoff();
  Limits l;
  l.climbOnChart = gs.TOclimbLimitWeight >= gs.MinTOW;
  l.field = gs.TOfieldLimitWeight;
  l.climb = gs.TOclimbLimitWeight;
  l.obstacle = gs.TOobstacleLimitWeight;
  l.takeoff = gs.OffChartFlag == 0 ? gs.CalcWeight : 0;
  l.obstacleInGap = ObstacleInFlaps10Gap(l.obstacle);
  return l;
}

// A small deterministic generator, the same on every platform.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  double Uniform(double lo, double hi) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return lo + (hi - lo) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  template <typename T, std::size_t N>
  T Pick(const std::array<T, N>& from) {
    return from[std::min<std::size_t>(N - 1, static_cast<std::size_t>(Uniform(0, N)))];
  }

 private:
  std::uint64_t state_;
};

// Base cases: every mode, both flap settings, dry and wet in turn; SIDs of 200 to 500 ft/nm
// up to 1000-4000 ft, obstacles 100-4400 ft high from 2000 ft to 75000 ft out.
std::vector<Case> SampleCases(int count) {
  Draw draw(20261214);
  std::vector<Case> cases;
  for (int i = 0; i < count; ++i) {
    Case c;
    c.flaps = static_cast<Int16>(1 + i % 2);
    c.mode = (i / 2) % 3;
    // Dry, then wet one case in four; with flaps 20 one in eight contaminated (2 to 9).
    const int surface = (i / 6) % 8;
    c.condition = static_cast<Int16>(surface == 3 ? 1 : 0);
    if (surface == 7) {
      c.condition = static_cast<Int16>(c.flaps == 2 ? 2 + (i / 48) % 8 : 1);
    }
    c.pressAlt = std::floor(draw.Uniform(0, 14000));
    const double isa = 15 - 0.00198 * c.pressAlt;
    c.oat = std::round(draw.Uniform(isa - 15, 54 - 0.0023571 * c.pressAlt));
    c.slope = std::round(draw.Uniform(-2.5, 2.5) * 10) / 10;
    c.antiIce = draw.Uniform(0, 1) < 0.25 ? 1 : 0;
    c.headwind = std::round(draw.Uniform(-10, 40));
    c.rwy = std::round(draw.Uniform(4000, 12000) / 100) * 100;
    if (c.mode == 1) {
      c.height = draw.Pick(std::array<double, 4>{1000, 2000, 3000, 4000});
      const double gradient = draw.Pick(std::array<double, 4>{200, 300, 400, 500});  // ft/nm
      c.distance = c.height * 6076.115 / gradient;
    } else if (c.mode == 2) {
      c.height = std::round(draw.Uniform(100, 4400));
      c.distance = std::round(draw.Uniform(2000, 75000) / 100) * 100;
    }
    c.stdFlightPath = (i / 3) % 3 == 2 ? 1 : 0;
    cases.push_back(c);
  }
  return cases;
}

// The searches step in whole fine steps (a fiftieth of a fiftieth of their range, under 9 lb)
// and interpolate between them: a weight may waver by that much as the runway grows.
constexpr double kSearchSlack = 10;  // lb

constexpr int kCases = 300;  // base cases per sweep; each sweep runs 14 or 27 takeoffs

struct Tally {
  int sweeps = 0, failed = 0, printedSteps = 0;
  double largestPrintedStep = 0;  // lb
};

// Runs the case at each value of the swept input and expects every limit weight not to fall
// from one to the next; reports the first fall of a sweep and counts the sweep as failed.
template <typename Set>
void ExpectNeverFalls(const Case& base, const std::vector<double>& values, Set set,
                      const char* what, Tally& tally) {
  ++tally.sweeps;
  Limits previous;
  double previousValue = 0;
  bool first = true;
  for (double v : values) {
    Case c = base;
    set(c, v);
    const Limits now = Run(c);
    if (!now.climbOnChart) return;  // nothing else is computed, at any value
    if (!first) {
      const bool takeoffIsObstacle = previous.takeoff == previous.obstacle;
      const std::array<std::tuple<const char*, double, double, bool>, 4> pairs{{
          {"field-length", previous.field, now.field, false},
          {"climb", previous.climb, now.climb, false},
          {"SID/obstacle", previous.obstacle, now.obstacle, true},
          {"takeoff", previous.takeoff, now.takeoff, takeoffIsObstacle},
      }};
      for (const auto& [name, before, after, byObstacle] : pairs) {
        if (after >= before - kSearchSlack) continue;
        if (byObstacle && previous.obstacleInGap) {
          ++tally.printedSteps;
          tally.largestPrintedStep = std::max(tally.largestPrintedStep, before - after);
          continue;
        }
        ADD_FAILURE() << name << " limit weight falls from " << before << " to " << after
                      << " lb as the " << what << " goes from " << previousValue << " to " << v
                      << ": " << Describe(c);
        ++tally.failed;
        return;
      }
    }
    previous = now;
    previousValue = v;
    first = false;
  }
}

class TakeoffMonotone : public ::testing::Test {
 protected:
  static std::vector<double> Runways() {
    std::vector<double> r;
    for (double l = 3000; l <= 16000; l += 500) r.push_back(l);
    return r;
  }
};

TEST_F(TakeoffMonotone, LongerRunwayNeverLowersALimitWeight) {
  Tally t;
  for (const Case& c : SampleCases(kCases)) {
    ExpectNeverFalls(
        c, Runways(), [](Case& k, double v) { k.rwy = v; }, "runway length", t);
  }
  RecordProperty("failed_sweeps", t.failed);
  RecordProperty("printed_steps", t.printedSteps);
  RecordProperty("largest_printed_step_lb", static_cast<int>(t.largestPrintedStep));
  EXPECT_EQ(t.failed, 0) << "of " << t.sweeps << " runway sweeps";
  EXPECT_LE(t.largestPrintedStep, kLargestPrintedStep);
}

TEST_F(TakeoffMonotone, StrongerHeadwindNeverLowersALimitWeight) {
  const std::vector<double> winds{-10, -7, -4, -1, 0, 2, 5, 10, 15, 20, 25, 30, 35, 40};
  Tally t;
  for (const Case& c : SampleCases(kCases)) {
    ExpectNeverFalls(
        c, winds, [](Case& k, double v) { k.headwind = v; }, "headwind", t);
  }
  RecordProperty("failed_sweeps", t.failed);
  RecordProperty("printed_steps", t.printedSteps);
  RecordProperty("largest_printed_step_lb", static_cast<int>(t.largestPrintedStep));
  EXPECT_EQ(t.failed, 0) << "of " << t.sweeps << " headwind sweeps";
  EXPECT_LE(t.largestPrintedStep, kLargestPrintedStep);
}

// The case of the hand-over as it was found: flaps 20, 10000 ft, 30 C, 40 kt headwind, a SID
// of 300 ft/nm to 3000 ft above the field. Its equivalent obstacle crosses the end of the
// obstacle charts as the runway grows.
TEST_F(TakeoffMonotone, SIDLimitedWeightDoesNotDropWhereTheObstacleLeavesTheCharts) {
  Case c;
  c.flaps = 2;
  c.mode = 1;
  c.pressAlt = 10000;
  c.oat = 30;
  c.headwind = 40;
  c.height = 3000;
  c.distance = 3000 * 6076.115 / 300;
  std::vector<double> runways;
  for (double l = 9000; l <= 17000; l += 100) runways.push_back(l);
  Tally t;
  ExpectNeverFalls(
      c, runways, [](Case& k, double v) { k.rwy = v; }, "runway length", t);
  EXPECT_EQ(t.printedSteps, 0);
}

// Why the flight path cannot take over from the obstacle charts without a step: with the
// gradient the charts ask at their end, the given level-off and acceleration figures leave the
// net path short of an obstacle of 2500 ft and more by more than a final segment of 19 % (the
// most the wind correction gives) can climb before the charts' end, or level it off beyond.
TEST_F(TakeoffMonotone, GivenFlightPathFiguresLieBelowTheObstacleChartsAtTheirEnd) {
  for (Int16 flaps : {1, 2}) {
    for (double height : {2500.0, 3000.0, 3500.0, 4000.0}) {
      ResetSharedState();
      SetCountsAndLimits();
      gs.FlapsSel = flaps;
      gs.ObstacleHeight = height;
      SetFlightPathChartLength();
      const double end = gs.FlightPathChartLength;
      gs.ObstacleRefDist = end;
      if (flaps == 1) {
        TakeoffCharts().ReqObstacleGradFlaps10();
      } else {
        Flaps20Charts().ReqObstacleGradFlaps20();
      }
      gs.SecondSegGrad = std::floor(100 * gs.ReqObstacleGrad + 0.5) / 100;
      ComputeLevelOffPoint();
      const double netLevelOff = gs.LevelOffHeight - 0.008 * gs.SecondSegDist - 35;
      TakeoffCharts().AccelSegDistChart();
      const double finalStart = gs.SecondSegDist + gs.AccelSegDist;
      const std::string where =
          "flaps " + std::to_string(flaps == 1 ? 10 : 20) + ", " + std::to_string(height) + " ft";
      EXPECT_LT(netLevelOff, height) << where;
      if (finalStart < end) {
        EXPECT_GT((height - netLevelOff) * 100 / (end - finalStart), 19) << where;
      }
    }
  }
}

}  // namespace
}  // namespace tarvex
