// Whole takeoffs on the program's own charts: the weight the takeoff finds clears the obstacle it
// was computed for, as the searches judge it, and fits the runway it was computed on; a proposed
// weight below it is shown as entered. Beyond the obstacle charts, and for
// obstacles higher than they reach, the net flight path decides, measured where the obstacle
// stands; within the charts the required gradient does. A weight that needs more runway than
// there is, or an obstacle no weight clears, is off the chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/formulas.h"
#include "app/numbers.h"
#include "app/shared_state.h"
#include "app/startup.h"
#include "clearance_check.h"
#include "takeoff/takeoff.h"
#include "takeoff/takeoff_steps.h"
#include "takeoff_case.h"

namespace tarvex {
namespace {

using Case = testing::TakeoffCase;
using testing::Describe;

// An obstacle takeoff.
void RunTakeoff(Case c) {
  c.mode = 2;
  testing::RunTakeoffCase(c);
}

// The air and the runway's slope and wind of a sweep's cases.
struct Air {
  double pressAlt, aboveIsa, slope, headwind;
  Int16 antiIce;
};

// A case in that air (temperature from ISA at its altitude) on a runway of `rwy` ft.
Case InAir(const Air& a, Int16 flaps, Int16 condition, double rwy) {
  Case c;
  c.flaps = flaps;
  c.condition = condition;
  c.pressAlt = a.pressAlt;
  c.oat = 15 - 0.00198 * a.pressAlt + a.aboveIsa;
  c.slope = a.slope;
  c.headwind = a.headwind;
  c.antiIce = a.antiIce;
  c.rwy = rwy;
  return c;
}

// The field-length search interpolates between its last two trials, a fine step apart; a weight
// in that bracket fits by the search's own reckoning.
bool FitsTheRunway(double weight) {
  const double fine = gs.RwyCondition >= 2 ? 55.5 : 111;
  if (weight >= gs.TOfieldLimitWeight - fine) return true;
  return testing::FieldLengthExcess(weight) <= 0;
}

// Checks the shown weight; returns false (after reporting) when it does not hold.
bool ShownWeightHolds(const Case& c) {
  if (gs.OffChartFlag != 0) return true;
  const double weight = gs.CalcWeight;
  const testing::Clearance clear = testing::CheckClearance(weight, c.height);
  bool ok = true;
  if (!(clear.withinCharts && clear.chartsClear) && !clear.NetPathClears() &&
      !clear.StdPathClears()) {
    ADD_FAILURE() << weight << " lb shown does not clear the obstacle: net path " << clear.netHeight
                  << " ft where " << clear.needed << " ft are needed, " << clear.obstacleDistance
                  << " ft from the end of the field length; " << Describe(c);
    ok = false;
  }
  if (!FitsTheRunway(weight)) {
    ADD_FAILURE() << weight << " lb shown needs " << testing::FieldLengthExcess(weight)
                  << " ft more than the runway; " << Describe(c);
    ok = false;
  }
  return ok;
}

// Measured cases, each one where a weight the aircraft cannot fly could be shown, or an
// off-chart result could flip.
TEST(TakeoffClearance, MeasuredCases) {
  enum class Expect { ClearsAt, OffChart, OnChartAt };
  struct Row {
    const char* what;
    Case c;
    Expect expect;
    double weight;  // the weight expected (ClearsAt: at most this, within the display's 0.1 lb)
  };
  const double isa13500 = 15 - 0.00198 * 13500;
  const std::vector<Row> rows{
      // Beyond the charts the flight path's weight stands (the charts' end would give
      // 42164.3 lb, whose net path is 2023 ft high where 2535 ft are needed).
      {"2500 ft obstacle just beyond the flaps-10 charts",
       Case{.flaps = 1, .rwy = 8000, .height = 2500, .distance = 69000}, Expect::ClearsAt, 40024.4},
      // No weight from 20000 lb up climbs over it (not 20449.9 lb).
      {"4450 ft obstacle beyond the flaps-20 charts, 6000 ft runway",
       Case{.flaps = 2,
            .pressAlt = 13500,
            .oat = isa13500 + 30,
            .rwy = 6000,
            .height = 4450,
            .distance = 68000},
       Expect::OffChart, 0},
      {"4450 ft obstacle beyond the flaps-20 charts, 8000 ft runway",
       Case{.flaps = 2,
            .pressAlt = 13500,
            .oat = isa13500 + 30,
            .rwy = 8000,
            .height = 4450,
            .distance = 68000},
       Expect::OffChart, 0},
      // Higher than the charts and in the second segment: measured where it stands, where the
      // net path is about 1100 ft high (not 21580.6 and 20879.1 lb).
      {"4501 ft obstacle right after the runway, flaps 10",
       Case{.flaps = 1, .rwy = 8000, .height = 4501, .distance = 2985}, Expect::OffChart, 0},
      {"4501 ft obstacle right after the runway, flaps 20",
       Case{.flaps = 2, .rwy = 8000, .height = 4501, .distance = 2985}, Expect::OffChart, 0},
      // Obstacle-limited at 21823.1 lb, whose wet distance is 257 ft longer than the runway;
      // lighter weights need more still.
      {"wet runway, light obstacle-limited weight longer than the runway",
       Case{.flaps = 2,
            .condition = 1,
            .pressAlt = 95,
            .oat = 13.6,
            .slope = 1.9,
            .headwind = 1,
            .rwy = 5200,
            .height = 2737,
            .distance = 21100},
       Expect::OffChart, 0},
      // The searches' last coarse trial lands on 20000 lb exactly, not a hair below: the
      // required-gradient search, and the flight-path search over an obstacle above the charts.
      {"within the charts, limited at exactly the lowest takeoff weight",
       Case{.flaps = 1,
            .pressAlt = 9771,
            .oat = 14.8,
            .slope = -2.1,
            .headwind = 19,
            .rwy = 10000,
            .height = 4425,
            .distance = 31000},
       Expect::OnChartAt, 20000},
      {"above the charts, limited at exactly the lowest takeoff weight",
       Case{.flaps = 2,
            .condition = 1,
            .pressAlt = 5511,
            .oat = 21.6,
            .slope = -2.3,
            .headwind = 8,
            .rwy = 10400,
            .height = 5322,
            .distance = 45700},
       Expect::OnChartAt, 20000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    RunTakeoff(r.c);
    switch (r.expect) {
      case Expect::ClearsAt:
        ASSERT_EQ(gs.OffChartFlag, 0) << Describe(r.c);
        EXPECT_LE(gs.CalcWeight, r.weight + 0.05) << Describe(r.c);
        EXPECT_GE(gs.CalcWeight, r.weight - 0.05) << Describe(r.c);
        break;
      case Expect::OffChart:
        EXPECT_EQ(gs.OffChartFlag, -1) << gs.CalcWeight << " lb shown; " << Describe(r.c);
        break;
      case Expect::OnChartAt:
        ASSERT_EQ(gs.OffChartFlag, 0) << Describe(r.c);
        EXPECT_EQ(gs.CalcWeight, r.weight) << Describe(r.c);
        break;
    }
    ShownWeightHolds(r.c);
  }
}

// 6000 ft, ISA, 2 % uphill on compacted snow, a 6500 ft obstacle 57500 ft out: the limit weight
// lies on 20000 lb, where the field length is too long for the shorter runways. Off the chart
// or not, a runway 50 ft longer never puts the takeoff off the chart again once it is on it.
TEST(TakeoffClearance, OffChartDoesNotAlternateAsTheRunwayGrows) {
  Case c;
  c.flaps = 2;
  c.condition = 8;
  c.pressAlt = 6000;
  c.oat = 15 - 0.00198 * 6000;
  c.slope = 2;
  c.height = 6500;
  c.distance = 57500;
  bool onChart = false;
  for (double rwy = 6500; rwy <= 7600; rwy += 50) {
    c.rwy = rwy;
    RunTakeoff(c);
    if (onChart) {
      EXPECT_EQ(gs.OffChartFlag, 0) << Describe(c);
    }
    onChart = onChart || gs.OffChartFlag == 0;
    ShownWeightHolds(c);
  }
  EXPECT_TRUE(onChart);
}

// The contaminated field length is the shortest runway whose equivalent wet length, to the foot,
// exceeds the wet distance to the foot: ice, sea level, 10 C, 8000 ft, 30000 lb.
TEST(TakeoffClearance, ContaminatedFieldLengthComparesWholeFeet) {
  Case c;
  c.flaps = 2;
  c.condition = 9;
  c.oat = 10;
  c.rwy = 8000;
  RunTakeoff(c);
  gs.CalcWeight = 30000;
  FindContamTOFL();
  EXPECT_NEAR(gs.TOFL, 7968.6, 1e-6);
}

// Deep dry snow, anti-ice off, 6000 ft, 39.5 C: the printed contaminant lines there lie above
// the climb limit (38598.1 lb against 36746.9 lb). The takeoff keeps the climb limit: a heavier
// weight would not make the second-segment gradient, whatever the runway.
TEST(TakeoffClearance, ADeepContaminantNeverLiftsTheWeightAboveTheClimbLimit) {
  Case c;
  c.flaps = 2;
  c.pressAlt = 6000;
  c.oat = 39.5;
  c.rwy = 14000;
  RunTakeoff(c);  // dry: the climb limit alone
  ASSERT_EQ(gs.OffChartFlag, 0);
  const double climbLimit = gs.TOclimbLimitWeight;
  c.condition = 7;
  RunTakeoff(c);
  ASSERT_EQ(gs.OffChartFlag, 0);
  ASSERT_GT(gs.TOcontamLimitWeight, climbLimit + 1000);
  EXPECT_EQ(gs.TOclimbLimitWeight, climbLimit);
  EXPECT_LE(gs.CalcWeight, climbLimit);
}

// Every weight shown over runway lengths, obstacle distances (within the charts, across their
// end, well beyond) and heights (up to and above the charts' 4500 ft), both flap settings, dry,
// wet and contaminated, cool and hot, at sea level and at altitude.
TEST(TakeoffClearance, EveryShownWeightClearsTheObstacleAndFitsTheRunway) {
  struct Setting {
    Int16 flaps, condition;
  };
  const std::vector<Setting> settings{{1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 3}, {2, 8}};
  const std::vector<Air> airs{{0, 0, 0, 0, 0}, {6000, 20, 1.0, -5, 0}, {11000, -5, -1.5, 30, 1}};
  const std::vector<double> runways{4500, 6500, 9000, 12000};
  const std::vector<double> distances{0, 3000, 12000, 30000, 55000, 64000, 68000, 71000, 85000};
  const std::vector<double> heights{150, 900, 2200, 3400, 4300, 4490, 4501, 5500, 6800};
  int shown = 0, failed = 0;
  for (const Setting& s : settings) {
    for (const Air& a : airs) {
      for (double rwy : runways) {
        for (double d : distances) {
          for (double h : heights) {
            Case c = InAir(a, s.flaps, s.condition, rwy);
            c.height = h;
            c.distance = d;
            RunTakeoff(c);
            if (gs.OffChartFlag != 0) continue;
            ++shown;
            if (!ShownWeightHolds(c) && ++failed >= 10) FAIL() << "stopping after 10 failures";
          }
        }
      }
    }
  }
  RecordProperty("shown", shown);
  EXPECT_GT(shown, 1000);
}

// ---- Proposed weights ----------------------------------------------------------------------
// A proposed weight at or below the weight the takeoff finds without one is the takeoff weight,
// as entered, and every figure is computed at it; a heavier one changes nothing. A lighter
// aircraft climbs at least as well and needs less runway: wherever a weight clears, every
// lighter weight does. (Judged from the end of its own, shorter field length, a lighter weight
// can carry the obstacle past the charts' end, where the net flight path asks for more than the
// charts do; the searches' weight is the limit, and every weight below it stands.)

// 3346 ft at 29.92 in-Hg, runway 096, 9912 ft, -1.8 %, 32 C, wind 052 at 12 kt, flaps 10,
// anti-ice off, dry, reversers on, an obstacle 3015 ft high 65451 ft out: obstacle limited at
// 35886.3 lb, its obstacle 69951 ft from the end of the field length, within the charts.
Case MeasuredObstacleCase() {
  return Case{.flaps = 1,
              .mode = 2,
              .pressAlt = ComputePressAlt(3346, 29.92),
              .oat = 32,
              .slope = -1.8,
              .headwind = ComputeHeadwind(52, 12, 96),
              .rwy = 9912,
              .height = 3015,
              .distance = 65451};
}

// The four limit weights of the takeoff just computed.
struct LimitWeights {
  double climb, brake, field, obstacle;
  static LimitWeights Now() {
    return {gs.TOclimbLimitWeight, gs.TObrakeLimitWeight, gs.TOfieldLimitWeight,
            gs.TOobstacleLimitWeight};
  }
  bool operator==(const LimitWeights&) const = default;
};

// The field length and VR the takeoff shows are those of its takeoff weight.
void ExpectFiguresAtTheTakeoffWeight() {
  const double weight = gs.CalcWeight, tofl = gs.TOFL, vr = gs.VR;
  ComputeTOFL();
  EXPECT_EQ(tofl, std::min(gs.TOFL, gs.RwyLength)) << weight << " lb";
  ComputeVR();
  EXPECT_EQ(vr, gs.VR) << weight << " lb";
}

TEST(TakeoffProposedWeight, MeasuredObstacleCaseShowsEachProposedWeightAsEntered) {
  struct Row {
    double proposed;  // lb, 0 none
    Int16 stdFlightPath;
    double shown;  // lb
  };
  // Below 35886.3 lb the obstacle lies past the charts' end from the end of the field length
  // (70002 ft at 35686 lb), where the net flight path would not clear it; the weight stands.
  const std::vector<Row> rows{
      {0, 0, 35886.3},   {36500, 0, 35886.3}, {35886, 0, 35886}, {35696, 0, 35696},
      {35694, 0, 35694}, {35690, 0, 35690},   {35688, 0, 35688}, {35686, 0, 35686},
      {35686, 1, 35686}, {35676, 1, 35676},   {30000, 0, 30000},
  };
  RunTakeoff(MeasuredObstacleCase());
  ASSERT_EQ(gs.OffChartFlag, 0);
  const LimitWeights limits = LimitWeights::Now();
  EXPECT_NEAR(limits.obstacle, 35886.3, 0.05);
  for (const Row& r : rows) {
    Case c = MeasuredObstacleCase();
    c.proposed = r.proposed;
    c.stdFlightPath = r.stdFlightPath;
    SCOPED_TRACE(Describe(c));
    testing::RunTakeoffCase(c);
    ASSERT_EQ(gs.OffChartFlag, 0);
    EXPECT_NEAR(gs.CalcWeight, r.shown, 0.05);
    if (r.proposed != 0 && r.proposed <= limits.obstacle) {
      EXPECT_EQ(gs.CalcWeight, r.proposed);
    }
    if (r.stdFlightPath == 0) {
      EXPECT_TRUE(LimitWeights::Now() == limits);
    }
    ExpectFiguresAtTheTakeoffWeight();
  }
}

// A small, fixed-seed generator whose draws are the same on every platform.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : state_(seed) {}
  double Uniform() {  // [0, 1)
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
  }
  double Between(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  std::uint64_t state_;
};

// Obstacle and SID takeoffs on every runway condition, both flap settings, the standard-flight-
// path option off and on, obstacles mostly near the charts' far end (some above the charts),
// each computed again with proposed weights below and above the weight it shows: the limit
// weights are those found without a proposal, and the takeoff weight is exactly the lesser of
// the proposed weight and that shown, so a heavier proposal never shows a lighter weight. Only
// the light-weight end of the charts may put a lighter weight off the chart (a longer field
// length, or VR below V1mini).
TEST(TakeoffProposedWeight, TheTakeoffWeightIsTheLesserOfTheProposedWeightAndTheLimit) {
  Draws draw(20261216);
  int proposals = 0, failed = 0;
  for (int i = 0; i < 4000; ++i) {
    Case c;
    c.condition = static_cast<Int16>(i % 10);
    c.flaps = c.condition >= 2 || (i / 10) % 2 == 0 ? 2 : 1;
    c.stdFlightPath = static_cast<Int16>((i / 20) % 2);
    c.mode = draw.Uniform() < 0.75 ? 2 : 1;
    c.pressAlt = std::floor(draw.Between(0, 12000));
    const double isa = 15 - 0.00198 * c.pressAlt;
    c.oat = draw.Between(isa - 15, 54 - 0.0023571 * c.pressAlt);
    c.slope = draw.Between(-2, 2);
    c.headwind = draw.Between(-10, 50);
    c.rwy = draw.Between(4000, 14000);
    c.antiIce = draw.Uniform() < 0.3 ? 1 : 0;
    c.withTR = draw.Uniform() < 0.7 ? 1 : 0;
    c.height = draw.Uniform() < 0.1 ? draw.Between(4400, 7000) : draw.Between(50, 4450);
    const double chartLength = c.flaps == 1 ? 70000 : 67000;
    c.distance =
        draw.Uniform() < 0.7 ? chartLength - draw.Between(0, c.rwy) : draw.Between(0, 90000);
    testing::RunTakeoffCase(c);
    if (gs.OffChartFlag != 0) continue;
    // The weight found clears as the searches judge it (the standard flight path's weight is
    // interpolated between two trials of its own search, which the check here does not follow).
    if (c.stdFlightPath == 0 && !ShownWeightHolds(c) && ++failed >= 10) {
      FAIL() << "stopping after 10 failures";
    }
    const double limit = gs.CalcWeight;
    const LimitWeights limits = LimitWeights::Now();
    const double offsets[] = {draw.Between(0, 300), draw.Between(0, 3000), draw.Between(0, 6000),
                              -draw.Between(1, 2000)};
    for (double offset : offsets) {
      Case p = c;
      p.proposed = std::floor(limit - offset);
      if (p.proposed < 20000) continue;
      testing::RunTakeoffCase(p);
      ++proposals;
      SCOPED_TRACE(Describe(p));
      if (gs.OffChartFlag != 0) {
        // At light weights the distances fall as the weight rises, and the minimum speeds
        // rule: a lighter weight may need more runway than there is, or have VR below V1mini.
        const bool slow = gs.VR < gs.V1mini;
        EXPECT_TRUE(slow || testing::FieldLengthExcess(p.proposed) > 0);
        continue;
      }
      const double expected = std::min(limit, p.proposed);
      if (gs.CalcWeight != expected || !(LimitWeights::Now() == limits)) {
        ADD_FAILURE() << gs.CalcWeight << " lb shown where " << expected
                      << " lb were expected (obstacle limit " << gs.TOobstacleLimitWeight
                      << " lb, without the proposal " << limits.obstacle << " lb)";
        if (++failed >= 10) FAIL() << "stopping after 10 failures";
      }
    }
  }
  RecordProperty("proposals", proposals);
  EXPECT_GT(proposals, 9000);
}

// ---- Contaminated runways ----------------------------------------------------------------
// The runway must hold the dry field length on every condition: on a contaminated runway the
// field length shown is the contaminated one, but never shorter than the dry field length at
// the weight shown; the net flight path starts at its end.

// The dry field length at the weight just shown (ComputeTakeoff leaves the inputs).
double DryFieldLengthAt(double weight) {
  gs.CalcWeight = weight;
  ComputeTOFL();  // on a contaminated runway TOFL keeps the dry field length
  return gs.TOFL;
}

// Measured cases, each one where the field length shown could be shorter than the dry one.
TEST(ContaminatedTakeoff, FieldLengthIsNeverShorterThanTheDryFieldLength) {
  struct Row {
    const char* what;
    Case c;
    double weight;     // lb shown
    double dryLength;  // ft, the dry field length at that weight
  };
  const std::vector<Row> rows{
      // Not 6597 ft.
      {"compacted snow, 8000 ft runway, 5000 ft, 0 C",
       Case{.flaps = 2,
            .condition = 8,
            .pressAlt = 5000,
            .oat = 0,
            .slope = 1,
            .headwind = 20,
            .rwy = 8000},
       42200, 7415},
      // Not 9551 ft (the entries as measured, to the digits given here).
      {"compacted snow, 14882 ft runway, 13379 ft, -19.87 C",
       Case{.flaps = 2,
            .condition = 8,
            .pressAlt = 13379,
            .oat = -19.87,
            .slope = 2.21,
            .headwind = 51.6,
            .rwy = 14882},
       41271.2, 12974.44},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    testing::RunTakeoffCase(r.c);
    ASSERT_EQ(gs.OffChartFlag, 0) << Describe(r.c);
    const double weight = gs.CalcWeight;
    const double shown = gs.TOFL;
    EXPECT_NEAR(weight, r.weight, 0.05);
    const double dry = DryFieldLengthAt(weight);
    EXPECT_NEAR(dry, r.dryLength, 0.5);
    EXPECT_GE(shown, dry) << Describe(r.c);
  }
}

// Placed from the end of the contaminated field length the weight would be 35579.3 lb, whose
// net path started at the end of the longer dry field length is 1533 ft high at the obstacle,
// where 1630 ft are needed.
TEST(ContaminatedTakeoff, ObstacleClearsFromTheEndOfTheFieldLengthShown) {
  const Case c{.flaps = 2,
               .condition = 8,
               .mode = 2,
               .pressAlt = 12173,
               .oat = 0.79,
               .slope = 2.40,
               .headwind = 35.1,
               .rwy = 12793,
               .height = 1575,
               .distance = 67137};
  testing::RunTakeoffCase(c);
  ASSERT_EQ(gs.OffChartFlag, 0) << Describe(c);
  EXPECT_LT(gs.CalcWeight, 35579.3 - 100);
  ShownWeightHolds(c);
}

// Every contaminant, with and without reversers, up- and downhill, tailwind to a 50 kt
// headwind, without an obstacle, with a SID and with obstacles within, across and beyond the
// charts: the field length shown holds the dry field length at the weight shown, and the
// obstacle clears from its end.
TEST(ContaminatedTakeoff, EveryShownWeightHoldsTheDryFieldLengthAndClearsFromItsEnd) {
  struct Obstacle {
    double mode, height, distance;
  };
  const std::vector<Air> airs{{0, 10, 2.5, 50, 0},
                              {5000, -15, 1, 20, 1},
                              {9000, 25, -2.5, -10, 0},
                              {13000, -20, 2.2, 45, 1}};
  const std::vector<double> runways{6500, 9500, 14000};
  const std::vector<Obstacle> obstacles{{0, 0, 0},        {1, 1200, 30000}, {2, 400, 3000},
                                        {2, 2500, 60000}, {2, 1600, 66000}, {2, 3900, 90000}};
  int shown = 0, failed = 0;
  for (Int16 condition = 2; condition <= 9; ++condition) {
    for (Int16 reversers : {0, 1}) {
      for (const Air& a : airs) {
        for (double rwy : runways) {
          for (const Obstacle& o : obstacles) {
            Case c = InAir(a, 2, condition, rwy);
            c.withTR = reversers;
            c.mode = o.mode;
            c.height = o.height;
            c.distance = o.distance;
            testing::RunTakeoffCase(c);
            if (gs.OffChartFlag != 0) continue;
            ++shown;
            const double weight = gs.CalcWeight;
            const double fieldLength = gs.TOFL;
            bool ok = true;
            const double dry = DryFieldLengthAt(weight);
            if (dry > fieldLength && fieldLength < gs.RwyLength) {
              ADD_FAILURE() << fieldLength << " ft shown at " << weight << " lb, the dry field "
                            << "length is " << dry << " ft; " << Describe(c);
              ok = false;
            }
            if (c.mode != 0) ok = ShownWeightHolds(c) && ok;
            if (!ok && ++failed >= 10) FAIL() << "stopping after 10 failures";
          }
        }
      }
    }
  }
  RecordProperty("shown", shown);
  EXPECT_GT(shown, 500);
}

}  // namespace
}  // namespace tarvex
