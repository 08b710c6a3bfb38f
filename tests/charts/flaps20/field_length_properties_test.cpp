// The flaps-20 dry field length over the takeoff screen's whole domain (pressure altitude 0
// to 14000 ft; OAT from ISA - 15 to 54 - 0.0023571 x PA; 20000 to 42200 lb), read through the
// real chart procedures: the generator's mirror agrees to the bit, every join closes, and the
// chart has a flight manual's shape.
//
// Two lines are printed in the flight manual and hold as printed, shape and all: the sea-level
// 15 deg C line dips by about 76 ft between 20000 and 27500 lb, so the chart falls a little
// with weight below 1000 ft between 0 and 30 deg C where that line is read; and the 14000-ft
// line's lower set has quadratics that turn inside the weights, its sets switch at a curved
// boundary weight, and its -5 and 0 deg C upper lines cross above about 40000 lb, so the
// chart may fall with weight or temperature above 12000 ft, where that line is read. Falls are
// attributed to those printed lines or to the lines we supply, which never fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/fieldlength20_probes.h"
#include "charts/flaps20/generated/fieldlength20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex {
namespace {

namespace fl = fieldlength20;

constexpr double kRounding = 1e-7;  // ft: what a fall of the supplied lines may be

double IsaMinus15(double pa) { return -0.00198 * pa; }
double TempLimit(double pa) { return 54 - 0.0023571 * pa; }

double TOFL(double pa, double oat, double weight, int antiIce = 0, double slope = 0,
            double wind = 0) {
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  DryTOFLFlaps20();
  return gs.TOFL;
}

// Which printed line a step between two points reads, if any.
enum class Source { kSupplied, kSeaLevel15C, kLine14000 };

Source SourceOf(double pa0, double t0, double pa1, double t1) {
  if (std::max(pa0, pa1) > 12000) return Source::kLine14000;
  if (std::min(pa0, pa1) < 1000 && t0 > 0 && t0 < 30 && t1 > 0 && t1 < 30)
    return Source::kSeaLevel15C;
  return Source::kSupplied;
}

struct Falls {
  int supplied = 0;
  double worstSupplied = 0;
  std::string firstSupplied;
  std::array<double, 3> worstBySource{};
  void Note(double before, double after, Source source, double pa, double t, double w) {
    const double fall = before - after;
    if (source == Source::kSupplied) {
      if (fall > kRounding) {
        if (supplied++ == 0)
          firstSupplied =
              std::to_string(pa) + " ft, " + std::to_string(t) + " C, " + std::to_string(w) + " lb";
        worstSupplied = std::max(worstSupplied, fall);
      }
    } else {
      double& worst = worstBySource[static_cast<int>(source)];
      worst = std::max(worst, fall);
    }
  }
  double SeaLevel() const { return worstBySource[1]; }
  double Line14000() const { return worstBySource[2]; }
};

std::vector<double> Temperatures(double pa, double step) {
  std::vector<double> ts;
  for (double t = IsaMinus15(pa); t < TempLimit(pa); t += step) ts.push_back(t);
  ts.push_back(TempLimit(pa));
  for (double k = -40; k <= 55; k += 5)  // every temperature knot inside the domain
    if (k > IsaMinus15(pa) && k < TempLimit(pa)) ts.push_back(k);
  std::sort(ts.begin(), ts.end());
  return ts;
}

class FieldLength20Properties : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedState(); }
};

TEST_F(FieldLength20Properties, GeneratorMirrorAgreesToTheBit) {
  for (const auto& row : fl::kProbes) {
    const double got = TOFL(row[0], row[1], row[2], static_cast<int>(row[3]), row[4], row[5]);
    EXPECT_EQ(got, row[6]) << row[0] << " ft, " << row[1] << " C, " << row[2] << " lb, anti-ice "
                           << row[3] << ", slope " << row[4] << ", wind " << row[5];
  }
}

TEST_F(FieldLength20Properties, EveryLineIsWellFormedAndJoinsAtEveryBreak) {
  for (const auto& check : fl::kJoinChecks) {
    const PiecewiseLine& line = *check.line;
    ASSERT_TRUE(IsWellFormed(line)) << check.name;
    for (std::size_t j = 0; j < line.breaks.size(); ++j) {
      const double b = line.breaks[j];
      const double gap =
          std::abs(EvaluatePiece(line.pieces[j], b) - EvaluatePiece(line.pieces[j + 1], b));
      EXPECT_LE(gap, check.tolerance) << check.name << " at " << b;
    }
  }
}

TEST_F(FieldLength20Properties, RisesWithWeightAndTemperatureOverTheDomain) {
  Falls byWeight, byTemperature;
  for (double pa = 0; pa <= 14000; pa += 100) {
    std::vector<double> previous;
    double previousT = 0;
    for (double t : Temperatures(pa, 0.5)) {
      std::vector<double> row;
      for (double w = 20000; w <= 42200; w += 100) row.push_back(TOFL(pa, t, w));
      const Source source = SourceOf(pa, t, pa, t);
      for (std::size_t i = 1; i < row.size(); ++i)
        byWeight.Note(row[i - 1], row[i], source, pa, t, 20000 + 100.0 * i);
      if (!previous.empty())
        for (std::size_t i = 0; i < row.size(); ++i)
          byTemperature.Note(previous[i], row[i], SourceOf(pa, previousT, pa, t), pa, t,
                             20000 + 100.0 * i);
      previous = row;
      previousT = t;
    }
  }
  EXPECT_EQ(byWeight.supplied, 0) << "worst " << byWeight.worstSupplied << " ft, first at "
                                  << byWeight.firstSupplied;
  EXPECT_EQ(byTemperature.supplied, 0)
      << "worst " << byTemperature.worstSupplied << " ft, first at " << byTemperature.firstSupplied;
  // The printed lines' own falls, no deeper than they are printed.
  EXPECT_LE(byWeight.SeaLevel(), 77.0);
  EXPECT_LE(byTemperature.SeaLevel(), kRounding);
  EXPECT_LE(byWeight.Line14000(), 40.0);
  EXPECT_LE(byTemperature.Line14000(), 400.0);
  RecordProperty("WorstWeightFallSeaLevel15C", std::to_string(byWeight.SeaLevel()));
  RecordProperty("WorstWeightFall14000", std::to_string(byWeight.Line14000()));
  RecordProperty("WorstTemperatureFall14000", std::to_string(byTemperature.Line14000()));
}

TEST_F(FieldLength20Properties, RisesWithAltitudeOverTheDomain) {
  Falls byAltitude;
  for (double pa = 0; pa < 14000; pa += 50) {
    const double next = pa + 50;
    for (double t : Temperatures(pa, 0.5)) {
      if (t < IsaMinus15(next) || t > TempLimit(next)) continue;
      for (double w = 20000; w <= 42200; w += 200)
        byAltitude.Note(TOFL(pa, t, w), TOFL(next, t, w), SourceOf(pa, t, next, t), next, t, w);
    }
  }
  EXPECT_EQ(byAltitude.supplied, 0)
      << "worst " << byAltitude.worstSupplied << " ft, first at " << byAltitude.firstSupplied;
  EXPECT_LE(byAltitude.Line14000(), kRounding);
}

TEST_F(FieldLength20Properties, SuppliedLinesRiseWithWeightAndDoNotCross) {
  struct Set {
    double altitude;
    std::span<const PiecewiseLine> lines;
  };
  const std::array<Set, 10> sets{{{0, fl::kAlt0Lines},
                                  {1000, fl::kAlt1000Lines},
                                  {2000, fl::kAlt2000Lines},
                                  {3000, fl::kAlt3000Lines},
                                  {4000, fl::kAlt4000Lines},
                                  {5000, fl::kAlt5000Lines},
                                  {6000, fl::kAlt6000Lines},
                                  {8000, fl::kAlt8000Lines},
                                  {10000, fl::kAlt10000Lines},
                                  {12000, fl::kAlt12000Lines}}};
  for (const auto& set : sets) {
    for (std::size_t k = 0; k < set.lines.size(); ++k) {
      const bool printed = set.altitude == 0 && k == 3;  // the sea-level 15 deg C line
      double previous = EvaluateLine(set.lines[k], 20000);
      for (double w = 20010; w <= 42200; w += 10) {
        const double v = EvaluateLine(set.lines[k], w);
        if (!printed) {
          EXPECT_GE(v, previous - kRounding)
              << set.altitude << " ft, line " << k + 1 << " at " << w;
        }
        previous = v;
        if (k + 1 < set.lines.size()) {
          EXPECT_GT(EvaluateLine(set.lines[k + 1], w), v)
              << set.altitude << " ft, lines " << k + 1 << " and " << k + 2 << " at " << w;
        }
      }
    }
  }
}

TEST_F(FieldLength20Properties, The12000ftLineLiesBelowThePrinted14000ftLine) {
  for (double t = IsaMinus15(14000); t <= TempLimit(12000); t += 0.25) {
    for (double w = 20000; w <= 42200; w += 50) {
      gs.OAT = t;
      gs.CalcWeight = w;
      DryTOFLLineFlaps20(12000);
      const double below = gs.ChartResult;
      DryTOFLLineFlaps20(14000);
      EXPECT_GT(gs.ChartResult, below) << t << " C, " << w << " lb";
    }
  }
}

struct CorrectedCase {
  const char* name;
  int antiIce;
  double slope, wind;
  friend void PrintTo(const CorrectedCase& c, std::ostream* os) { *os << c.name; }
};

class FieldLength20CorrectedProperties : public ::testing::TestWithParam<CorrectedCase> {
 protected:
  void SetUp() override { ResetSharedState(); }
};

// The corrections keep the chart's shape in weight, temperature and altitude for every slope
// and wind the screen lets through, and act the documented way against the uncorrected chart.
TEST_P(FieldLength20CorrectedProperties, KeepTheShapeAndActTheDocumentedWay) {
  const auto& c = GetParam();
  Falls byWeight, byTemperature;
  int wrongWay = 0;
  std::string firstWrong;
  for (double pa = 0; pa <= 14000; pa += 250) {
    std::vector<double> previous;
    double previousT = 0;
    for (double t : Temperatures(pa, 1.0)) {
      std::vector<double> row;
      for (double w = 20000; w <= 42200; w += 200) {
        row.push_back(TOFL(pa, t, w, c.antiIce, c.slope, c.wind));
        const double d = row.back() - TOFL(pa, t, w);
        // A tailwind, or an uphill slope without a headwind, lengthens; a headwind alone
        // shortens; an uphill slope against a headwind may go either way.
        const bool ok = (c.wind < 0 || (c.slope > 0 && c.wind == 0)) ? d > 0
                        : (c.wind > 0 && c.slope == 0)               ? d < 0
                                                                     : true;
        if (!ok && wrongWay++ == 0)
          firstWrong =
              std::to_string(pa) + " ft, " + std::to_string(t) + " C, " + std::to_string(w) + " lb";
      }
      const Source source = SourceOf(pa, t, pa, t);
      for (std::size_t i = 1; i < row.size(); ++i)
        byWeight.Note(row[i - 1], row[i], source, pa, t, 20000 + 200.0 * i);
      if (!previous.empty())
        for (std::size_t i = 0; i < row.size(); ++i)
          byTemperature.Note(previous[i], row[i], SourceOf(pa, previousT, pa, t), pa, t,
                             20000 + 200.0 * i);
      previous = row;
      previousT = t;
    }
  }
  EXPECT_EQ(byWeight.supplied, 0) << "worst " << byWeight.worstSupplied << " at "
                                  << byWeight.firstSupplied;
  EXPECT_EQ(byTemperature.supplied, 0)
      << "worst " << byTemperature.worstSupplied << " at " << byTemperature.firstSupplied;
  EXPECT_EQ(wrongWay, 0) << "first at " << firstWrong;

  Falls byAltitude;
  for (double pa = 0; pa < 14000; pa += 100) {
    const double next = pa + 100;
    for (double t : Temperatures(pa, 1.0)) {
      if (t < IsaMinus15(next) || t > TempLimit(next)) continue;
      for (double w = 20000; w <= 42200; w += 400)
        byAltitude.Note(TOFL(pa, t, w, c.antiIce, c.slope, c.wind),
                        TOFL(next, t, w, c.antiIce, c.slope, c.wind), SourceOf(pa, t, next, t),
                        next, t, w);
    }
  }
  EXPECT_EQ(byAltitude.supplied, 0)
      << "worst " << byAltitude.worstSupplied << " at " << byAltitude.firstSupplied;
  // Between the 12000-ft and the printed 14000-ft lines as well: the 14000-ft factors lie on the
  // longer side of the 12000-ft ones wherever the two lines are read.
  EXPECT_LE(byAltitude.Line14000(), kRounding);
}

// High-altitude slope and wind factors climb to the plateaus the manual prints for them. A term
// moves a fall of the distance entering it by its carry, 1 + s f'(d), so the climbs are spread
// evenly between the printed levels: the least steepness those levels force.
struct Climb {
  const char* name;
  const PiecewiseLine* line;
  double from, fromLevel;  // ft, and the factor there
  double to, plateau;      // ft, and the printed plateau from there
  // Steepness of the even climb, per ft of distance.
  double Even() const { return std::abs(plateau - fromLevel) / (to - from); }
};

// The 14000-ft factors' first band is ours, so they climb from the printed sea-level factor at
// 2000 ft, the shortest distance a correction reads; the 10000-12000-ft tailwind factor from
// its printed -93.025 ft per kt below 4500 ft.
std::array<Climb, 3> Climbs() {
  return {
      {{"Alt10000to12000Tailwind", &fl::kAlt10000to12000Tailwind, 4500, -93.025, 8000, -312.644},
       {"Alt14000Tailwind", &fl::kAlt14000Tailwind, 2000,
        EvaluateLine(fl::kAlt0to2000Tailwind, 2000), 8000, -311.975},
       {"Alt14000Uphill", &fl::kAlt14000Uphill, 2000, EvaluateLine(fl::kAlt0to2000Uphill, 2000),
        7000, 1901.43}}};
}

// Steepest rise of a factor's magnitude per ft of distance between lo and hi.
double SteepestClimb(const PiecewiseLine& line, double lo, double hi) {
  double worst = 0;
  for (double x = lo; x < hi; x += 5)
    worst = std::max(worst,
                     (std::abs(EvaluateLine(line, x + 5)) - std::abs(EvaluateLine(line, x))) / 5);
  return worst;
}

TEST_F(FieldLength20Properties, HighAltitudeFactorsClimbNoSteeperThanThePrintedLevelsForce) {
  const double printedTailwind = SteepestClimb(fl::kAlt0to2000Tailwind, 2000, 9000);
  const double printedUphill = SteepestClimb(fl::kAlt0to2000Uphill, 2000, 7000);
  EXPECT_NEAR(printedTailwind, 0.0218, 0.0005);
  EXPECT_NEAR(printedUphill, 1.41, 0.01);
  for (const Climb& c : Climbs()) {
    const double printed = c.plateau > 0 ? printedUphill : printedTailwind;
    EXPECT_LE(SteepestClimb(*c.line, 2000, 30000), std::max(printed, c.Even()) * (1 + 1e-6))
        << c.name << ", even climb " << c.Even();
    EXPECT_NEAR(EvaluateLine(*c.line, c.to), c.plateau, 1e-9) << c.name;
  }
  // Every supplied uphill factor, the ones that run into a printed plateau included, climbs no
  // steeper than the printed one does.
  const std::array<std::pair<const char*, const PiecewiseLine*>, 5> uphill{
      {{"Alt3000to4000", &fl::kAlt3000to4000Uphill},
       {"Alt5000", &fl::kAlt5000Uphill},
       {"Alt6000to8000", &fl::kAlt6000to8000Uphill},
       {"Alt10000to12000", &fl::kAlt10000to12000Uphill},
       {"Alt14000", &fl::kAlt14000Uphill}}};
  for (const auto& [name, line] : uphill)
    EXPECT_LE(SteepestClimb(*line, 2000, 30000), printedUphill) << name;
}

// The printed 14000-ft line falls a little with weight in two places: its light set's
// quadratics turn inside the weights (up to 3.3 ft per 100 lb at the lightest weights, read at
// 4900 to 5600 ft), and at its set boundary between the temperature knots the heavy set lies
// up to 12.5 ft below the light one (a step the other way, below -20 deg C, where the boundary
// weight rises with temperature, is a fall with temperature). With slope and wind the
// corrected fall may be at most the printed one times the least carry the printed data force:
// the even climbs above for an uphill slope and a tailwind, the steepest printed linear
// anti-ice piece (1.019568) with anti-ice on, the steepest fall of a printed linear downhill piece
// (0.011765 ft per % per ft) for a downhill slope, none above 1 for a headwind (to 50 kt, the
// screen's limit; a term is linear in its slope or wind, so the screen's limits bound the rest).
class FieldLength20CarriedFalls : public ::testing::TestWithParam<CorrectedCase> {
 protected:
  void SetUp() override { ResetSharedState(); }
  static double LeastCarry(const CorrectedCase& c) {
    const auto climbs = Climbs();
    double carry = c.antiIce == 1 ? 1.019568 : 1.0;
    if (c.slope > 0) carry *= 1 + c.slope * climbs[2].Even();
    if (c.wind < 0) carry *= 1 - c.wind * climbs[1].Even();
    // The printed sea-level downhill factor falls along its 3000-4000-ft and 9000-9500-ft bands.
    if (c.slope < 0) carry *= 1 - c.slope * 0.011765;
    return carry;
  }
  // Corrected field length at 14000 ft, level and with the case's corrections.
  static std::array<double, 2> At14000(const CorrectedCase& c, double t, double w) {
    return {TOFL(14000, t, w), TOFL(14000, t, w, c.antiIce, c.slope, c.wind)};
  }
};

TEST_P(FieldLength20CarriedFalls, LightSetFallsCarryNoMoreThanThePrintedLevelsForce) {
  const auto& c = GetParam();
  const double carry = LeastCarry(c);
  double worstShare = 0;
  for (double t = IsaMinus15(14000); t <= TempLimit(14000); t += 0.5) {
    if (c.antiIce == 1 && t > 10) continue;  // the screen takes anti-ice up to 10 deg C
    const double boundary = EvaluateLine(fl::kBoundary14000, t);
    auto previous = At14000(c, t, 20000);
    for (double w = 20100; w < boundary; w += 100) {
      const auto d = At14000(c, t, w);
      const double fall = previous[1] - d[1];
      if (fall > kRounding) {
        const double bound = std::max(previous[0] - d[0], 0.0) * carry;
        EXPECT_LE(fall, bound + 1e-6) << t << " C, " << w << " lb";
        worstShare = std::max(worstShare, fall / bound);
      }
      previous = d;
    }
  }
  RecordProperty("WorstShareOfBound", std::to_string(worstShare));
}

TEST_P(FieldLength20CarriedFalls, SetBoundaryStepsCarryNoMoreThanThePrintedLevelsForce) {
  const auto& c = GetParam();
  const double carry = LeastCarry(c);
  for (double t = IsaMinus15(14000); t <= TempLimit(14000); t += 0.05) {
    if (c.antiIce == 1 && t > 10) continue;
    const double boundary = EvaluateLine(fl::kBoundary14000, t);
    const auto heavy = At14000(c, t, boundary);
    const auto light = At14000(c, t, std::nextafter(boundary, 0.0));
    const double printed = heavy[0] - light[0], corrected = heavy[1] - light[1];
    // The corrections keep the step's sign and grow it by at most the least carry.
    EXPECT_GE(corrected * printed, 0.0) << t << " C";
    EXPECT_LE(std::abs(corrected), std::abs(printed) * carry + 1e-6)
        << t << " C: printed " << printed << " ft, corrected " << corrected << " ft";
  }
}

INSTANTIATE_TEST_SUITE_P(Corrections, FieldLength20CarriedFalls,
                         ::testing::Values(CorrectedCase{"Uphill", 0, 2.5, 0},
                                           CorrectedCase{"Tailwind", 0, 0, -10},
                                           CorrectedCase{"UphillOneTailwind", 0, 1, -10},
                                           CorrectedCase{"UphillTailwind", 0, 2.5, -10},
                                           CorrectedCase{"Headwind", 0, 0, 50},
                                           CorrectedCase{"UphillHeadwind", 0, 2.5, 50},
                                           CorrectedCase{"DownhillHeadwind", 0, -2.5, 50},
                                           CorrectedCase{"DownhillTailwind", 0, -2.5, -10},
                                           CorrectedCase{"AntiIceUphillOneTailwind", 1, 1, -10},
                                           CorrectedCase{"AntiIceUphillTailwind", 1, 2.5, -10},
                                           CorrectedCase{"AntiIceHeadwind", 1, 0, 50},
                                           CorrectedCase{"AntiIceDownhillHeadwind", 1, -2.5, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 18.5 deg C the printed heavy set lies 11.66 ft below the light one at the boundary weight;
// with a 1 % uphill slope and a 10 kt tailwind the corrected step is no deeper than that times
// the least carry, 1.3626 x 1.4126 (22.4 ft).
TEST_F(FieldLength20Properties, SetBoundaryStepAt18AndAHalfDegreesWithUphillAndTailwind) {
  const double boundary = EvaluateLine(fl::kBoundary14000, 18.5);
  const double step =
      TOFL(14000, 18.5, boundary) - TOFL(14000, 18.5, std::nextafter(boundary, 0.0));
  const double corrected = TOFL(14000, 18.5, boundary, 0, 1, -10) -
                           TOFL(14000, 18.5, std::nextafter(boundary, 0.0), 0, 1, -10);
  EXPECT_NEAR(step, -11.66, 0.01);
  EXPECT_LT(corrected, 0.0);
  EXPECT_GE(corrected, -22.45);
}

INSTANTIATE_TEST_SUITE_P(Corrections, FieldLength20CorrectedProperties,
                         ::testing::Values(CorrectedCase{"AntiIceOn", 1, 0, 0},
                                           CorrectedCase{"TailwindTen", 0, 0, -10},
                                           CorrectedCase{"HeadwindFifty", 0, 0, 50},
                                           CorrectedCase{"UphillTwoAndAHalf", 0, 2.5, 0},
                                           CorrectedCase{"DownhillTwoAndAHalf", 0, -2.5, 0},
                                           CorrectedCase{"AntiIceUphill", 1, 2.5, 0},
                                           CorrectedCase{"AntiIceUphillTailwind", 1, 2.5, -10},
                                           CorrectedCase{"AntiIceDownhillHeadwind", 1, -2.5, 50},
                                           CorrectedCase{"UphillHeadwind", 0, 2.5, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex
