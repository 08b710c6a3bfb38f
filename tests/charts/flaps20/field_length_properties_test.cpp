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
        const bool ok = (c.wind < 0 || c.slope > 0)    ? d > 0
                        : (c.wind > 0 && c.slope == 0) ? d < 0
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
}

// The printed 14000-ft line's light set falls a little with weight where its quadratics turn
// inside the weights (up to 3.3 ft per 100 lb at the lightest weights, read at 4900 to 5600 ft).
// The corrections we supply must not multiply that fall: the 14000-ft uphill factor climbs to
// its printed 1901.43 ft per % plateau gently where the light set is read, so that with a 2.5 %
// uphill slope, a 10 kt tailwind and anti-ice on the corrected distance falls at most 2.5 times
// as deep as the printed line does.
TEST_F(FieldLength20Properties, At14000ftTheCorrectionsCarryTheLightSetsFallsLittle) {
  const auto worstFall = [](const CorrectedCase& c) {
    double worst = 0;
    for (double t = IsaMinus15(14000); t <= TempLimit(14000); t += 0.5) {
      if (c.antiIce == 1 && t > 10) continue;  // the screen takes anti-ice up to 10 deg C
      const double boundary = EvaluateLine(fl::kBoundary14000, t);
      double previous = TOFL(14000, t, 20000, c.antiIce, c.slope, c.wind);
      for (double w = 20100; w < boundary; w += 100) {
        const double d = TOFL(14000, t, w, c.antiIce, c.slope, c.wind);
        worst = std::max(worst, previous - d);
        previous = d;
      }
    }
    return worst;
  };
  const double printed = worstFall({"Level", 0, 0, 0});
  EXPECT_GT(printed, 3.0);
  EXPECT_LT(printed, 3.5);
  for (const CorrectedCase& c :
       {CorrectedCase{"Uphill", 0, 2.5, 0}, CorrectedCase{"UphillTailwind", 0, 2.5, -10},
        CorrectedCase{"AntiIceUphillTailwind", 1, 2.5, -10}})
    EXPECT_LE(worstFall(c), 2.5 * printed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Corrections, FieldLength20CorrectedProperties,
                         ::testing::Values(CorrectedCase{"AntiIceOn", 1, 0, 0},
                                           CorrectedCase{"TailwindTen", 0, 0, -10},
                                           CorrectedCase{"HeadwindFifty", 0, 0, 50},
                                           CorrectedCase{"UphillTwoAndAHalf", 0, 2.5, 0},
                                           CorrectedCase{"DownhillTwoAndAHalf", 0, -2.5, 0},
                                           CorrectedCase{"AntiIceUphill", 1, 2.5, 0},
                                           CorrectedCase{"AntiIceUphillTailwind", 1, 2.5, -10},
                                           CorrectedCase{"AntiIceDownhillHeadwind", 1, -2.5, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex
