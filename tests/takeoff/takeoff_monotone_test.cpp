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
#include "charts/chart_table.h"
#include "clearance_check.h"
#include "support/shared_state_test.h"
#include "takeoff/takeoff.h"
#include "takeoff/takeoff_steps.h"
#include "takeoff_case.h"

namespace tarvex {
namespace {

using Case = testing::TakeoffCase;
using testing::Describe;

struct Limits {
  bool climbOnChart = false;  // the climb limit reached MinTOW: the other weights were computed
  double field = 0, climb = 0, obstacle = 0, takeoff = 0;
  // At the SID/obstacle-limited weight the obstacle lies beyond the obstacle charts (or above
  // them): the net flight path, not the charts, gave that weight.
  bool byFlightPath = false;
};

// Where the obstacle stands at the SID/obstacle-limited weight, as the searches place it.
bool ObstacleBeyondTheCharts(const Case& c, double weight) {
  const double height = c.height + (c.condition >= 2 ? 20 : 0);
  if (height > 4500) return true;
  const double fieldLength = testing::ShownFieldLength(weight);
  SetFlightPathChartLength();
  return ToInt16(gs.RwyLength - fieldLength) + c.distance >= gs.FlightPathChartLength;
}

Limits Run(const Case& c) {
  testing::RunTakeoffCase(c);
  Limits l;
  l.climbOnChart = gs.TOclimbLimitWeight >= gs.MinTOW;
  l.field = gs.TOfieldLimitWeight;
  l.climb = gs.TOclimbLimitWeight;
  l.obstacle = gs.TOobstacleLimitWeight;
  l.takeoff = gs.OffChartFlag == 0 ? gs.CalcWeight : 0;
  if (c.mode != 0 && l.climbOnChart && l.obstacle >= gs.MinTOW) {
    l.byFlightPath = ObstacleBeyondTheCharts(c, l.obstacle);
  }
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
  int sweeps = 0, failed = 0;
};

// Runs the case at each value of the swept input and expects every limit weight not to fall
// from one to the next; reports the first fall of a sweep and counts the sweep as failed.
// Where the obstacle passes from the charts' reach to beyond it, the SID/obstacle-limited and
// the takeoff weight may step down: the flight path the charts hand over to asks more of the
// same obstacle than the charts do at their end, and the lighter weight stands.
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
      const std::array<std::tuple<const char*, double, double>, 4> pairs{{
          {"field-length", previous.field, now.field},
          {"climb", previous.climb, now.climb},
          {"SID/obstacle", previous.obstacle, now.obstacle},
          {"takeoff", previous.takeoff, now.takeoff},
      }};
      const bool handedOver = !previous.byFlightPath && now.byFlightPath;
      for (const auto& [name, before, after] : pairs) {
        if (after >= before - kSearchSlack) continue;
        if (handedOver && (name == std::string("SID/obstacle") || name == std::string("takeoff"))) {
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

class TakeoffMonotone : public tarvex::testing::SharedStateTest {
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
  EXPECT_EQ(t.failed, 0) << "of " << t.sweeps << " runway sweeps";
}

TEST_F(TakeoffMonotone, StrongerHeadwindNeverLowersALimitWeight) {
  const std::vector<double> winds{-10, -7, -4, -1, 0, 2, 5, 10, 15, 20, 25, 30, 35, 40};
  Tally t;
  for (const Case& c : SampleCases(kCases)) {
    ExpectNeverFalls(
        c, winds, [](Case& k, double v) { k.headwind = v; }, "headwind", t);
  }
  RecordProperty("failed_sweeps", t.failed);
  EXPECT_EQ(t.failed, 0) << "of " << t.sweeps << " headwind sweeps";
}

// Runway sweeps by 50 ft across the places where the required-gradient charts ask more of an
// obstacle a little farther out than of the same obstacle a little nearer: the long-range lines
// taking over at the second-segment reach, the flaps-10 lookup leaving the extended band below
// line 9 for the band above line 8, the end of the close-in area. Each case lost weight there as
// the runway grew (up to several hundred pounds) before the search asked of an obstacle what
// the charts ask of it farther out.
TEST_F(TakeoffMonotone, LongerRunwayNeverLowersTheWeightWhereTheObstacleChartsStepUp) {
  struct StepCase {
    const char* where;
    Case c;
    double fromRwy, toRwy;
  };
  auto obstacle = [](Int16 flaps, Int16 condition, double pressAlt, double oat, double slope,
                     double wind, Int16 antiIce, Int16 stdPath, double height, double distance) {
    Case c;
    c.flaps = flaps;
    c.condition = condition;
    c.mode = 2;
    c.pressAlt = pressAlt;
    c.oat = oat;
    c.slope = slope;
    c.headwind = wind;
    c.antiIce = antiIce;
    c.stdFlightPath = stdPath;
    c.height = height;
    c.distance = distance;
    return c;
  };
  Case sid = obstacle(1, 1, 723, 1, -0.1, 7, 1, 0, 4000, 4000 * 6076.115 / 500);
  sid.mode = 1;
  const std::vector<StepCase> cases{
      {"flaps 10, reach of a 580 ft obstacle",
       obstacle(1, 1, 10803, 14, -0.7, 23, 0, 0, 580, 35900), 9500, 10400},
      {"flaps 20, reach of a 621 ft obstacle", obstacle(2, 0, 10067, 3, 0.7, 7, 0, 1, 621, 35200),
       13400, 14200},
      {"flaps 20, reach of a 2531 ft obstacle", obstacle(2, 1, 10330, 9, 2.0, 4, 0, 1, 2531, 49600),
       9800, 11000},
      {"flaps 10, reach of a SID's 4000 ft equivalent obstacle", sid, 9500, 11500},
      {"flaps 10, line 8 of a 1181 ft obstacle",
       obstacle(1, 0, 4891, -1, -1.6, 39, 0, 0, 1181, 13623), 5200, 6200},
      {"flaps 10, line 8 of a 1038 ft obstacle", obstacle(1, 1, 333, 0, 1.5, 6, 0, 0, 1038, 12374),
       5500, 6600},
      {"flaps 10, close-in line 11 of a 275 ft obstacle",
       obstacle(1, 0, 1243, 4, -0.9, 30, 0, 0, 275, 611), 4100, 5100},
  };
  for (const StepCase& s : cases) {
    SCOPED_TRACE(s.where);
    std::vector<double> runways;
    for (double l = s.fromRwy; l <= s.toRwy; l += 50) runways.push_back(l);
    Tally t;
    ExpectNeverFalls(
        s.c, runways, [](Case& k, double v) { k.rwy = v; }, "runway length", t);
  }
}

// The gradient the required-gradient search asks, over the obstacle's distance from the end of
// the field length (by 5 ft out to the end of the charts), obstacles 3-4500 ft high, both flap
// settings: it never rises as the obstacle lies farther out, and it never falls below the
// chart's own gradient there. Where the charts step, it takes the gradient beyond the step: the
// flaps-10 lookup asks 9.8855 % just short of line 8 of a 1000 ft obstacle (13632.30 ft) and
// 10 % just beyond it.
TEST_F(TakeoffMonotone, SearchAsksNoLessOfANearerObstacle) {
  SetCountsAndLimits();
  for (Int16 flaps : {1, 2}) {
    gs.FlapsSel = flaps;
    const double end = flaps == 1 ? 70000 : 67000;
    for (double h = 3; h <= 4500; h += h < 400 ? 23.7 : 211.3) {
      gs.ObstacleHeight = h;
      double previous = 1e300;
      int rises = 0, belowChart = 0;
      for (double d = 0; d < end; d += 5) {
        gs.ObstacleRefDist = d;
        ComputeReqObstacleGrad();
        const double chart = std::floor(100 * gs.ReqObstacleGrad + 0.5) / 100;
        ComputeReqObstacleGradRnd();
        const double asked = gs.ReqObstacleGradRnd;
        if (asked > previous && rises++ == 0) {
          ADD_FAILURE() << "flaps " << (flaps == 1 ? 10 : 20) << ", " << h << " ft: " << asked
                        << " % asked at " << d << " ft, " << previous << " % 5 ft nearer";
        }
        if (asked < chart && belowChart++ == 0) {
          ADD_FAILURE() << "flaps " << (flaps == 1 ? 10 : 20) << ", " << h << " ft at " << d
                        << " ft: " << asked << " % asked, the chart " << chart << " %";
        }
        previous = asked;
      }
    }
  }

  gs.FlapsSel = 1;
  gs.ObstacleHeight = 1000;
  gs.ObstacleRefDist = 13632.29;
  ComputeReqObstacleGrad();
  EXPECT_NEAR(gs.ReqObstacleGrad, 9.8855, 0.0001);
  ComputeReqObstacleGradRnd();
  EXPECT_EQ(gs.ReqObstacleGradRnd, 10.0);
  EXPECT_EQ(gs.ReqObstacleGrad, gs.ReqObstacleGradRnd);
  EXPECT_EQ(gs.ObstacleRefDist, 13632.29);  // the obstacle stays where it was placed
  gs.ObstacleRefDist = 20000;               // no step farther out: the chart's own gradient
  ComputeReqObstacleGradRnd();
  EXPECT_EQ(gs.ReqObstacleGradRnd, 6.98);
}

// The measured case of the hand-over: flaps 20, 10000 ft, 30 C, 40 kt headwind, a SID
// of 300 ft/nm to 3000 ft above the field. Its equivalent obstacle crosses the end of the
// obstacle charts as the runway grows: the SID-limited weight rises with the runway on either
// side and steps down once, where the flight path takes over, to a weight whose net path
// clears the equivalent obstacle.
TEST_F(TakeoffMonotone, SIDLimitedWeightStepsDownOnlyWhereTheObstacleLeavesTheCharts) {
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

  int handOvers = 0;
  bool before = false;
  for (double rwy : runways) {
    c.rwy = rwy;
    const Limits l = tarvex::Run(c);
    ASSERT_GE(l.obstacle, gs.MinTOW) << Describe(c);
    if (l.byFlightPath && !before) {
      ++handOvers;
      tarvex::Run(c);
      const testing::Clearance clear = testing::CheckClearance(l.obstacle, c.height);
      EXPECT_TRUE(clear.NetPathClears()) << clear.netHeight << " ft, " << Describe(c);
    }
    before = l.byFlightPath;
  }
  EXPECT_EQ(handOvers, 1);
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
        Charts().ReqObstacleGradFlaps10();
      } else {
        Charts().ReqObstacleGradFlaps20();
      }
      gs.SecondSegGrad = std::floor(100 * gs.ReqObstacleGrad + 0.5) / 100;
      ComputeLevelOffPoint();
      const double netLevelOff = gs.LevelOffHeight - 0.008 * gs.SecondSegDist - 35;
      Charts().AccelSegDistChart();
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
