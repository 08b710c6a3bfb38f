// The flaps-10 dry field length over the takeoff screen's whole domain (pressure altitude 0
// to 14000 ft; OAT from ISA - 15 to 54 - 0.0023571 x PA; 20000 to 42200 lb), read through the
// real chart procedures: the generator's mirror agrees to the bit, every join closes, and the
// chart has a flight manual's shape.
//
// Where a falling step is found it is attributed: to the smooth part of the chart (never
// allowed) or to a switch between the light and heavy weight sets of an altitude line. The two
// sets meet at the boundary weight only at the temperature knots; between knots the boundary
// is curved while the temperature lookup interpolates straight, so the switch may step. The
// printed boundary weights (their hump between -20 and 0 deg C at 6000 and 8000 ft, where the
// light lines are read past their knee and the heavy lines short of theirs) force steps of up
// to about 29 ft there; 30 ft is the agreed tolerance, 25 ft at the knots.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/fieldlength10_probes.h"
#include "charts/flaps10/generated/fieldlength10_tables.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {
namespace {

namespace fl = fieldlength10;

constexpr double kSetSwitchTolerance = 30.0;       // ft, anywhere between knots
constexpr double kSetSwitchAtKnotsTolerance = 25.0;  // ft
constexpr double kSmoothTolerance = 1e-7;           // ft: rounding only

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
  DryTOFLFlaps10();
  return gs.TOFL;
}

struct TwoSetLine {
  double altitude;
  const PiecewiseLine* boundary;
  std::span<const PiecewiseLine> light, heavy;
  const KnotTable* knots;
};

const std::array<TwoSetLine, 6> kTwoSetLines{{
    {4000, &fl::kBoundary4000, fl::kAlt4000LowerLines, fl::kAlt4000UpperLines, &knots::kOAT4000},
    {6000, &fl::kBoundary6000, fl::kAlt6000LowerLines, fl::kAlt6000UpperLines, &knots::kOAT5000},
    {8000, &fl::kBoundary8000, fl::kAlt8000LowerLines, fl::kAlt8000UpperLines, &knots::kOAT8000},
    {10000, &fl::kBoundary10000, fl::kAlt10000LowerLines, fl::kAlt10000UpperLines,
     &knots::kOAT10000},
    {12000, &fl::kBoundary12000, fl::kAlt12000LowerLines, fl::kAlt12000UpperLines,
     &knots::kOAT12000},
    {14000, &fl::kBoundary14000, fl::kAlt14000LowerLines, fl::kAlt14000UpperLines,
     &knots::kOAT14000},
}};

// Which set each of the two altitude lines around pa reads: 0 one set, 1 light, 2 heavy.
std::array<int, 2> SetsAt(double pa, double oat, double weight) {
  const double step = pa < 6000 ? 1000.0 : 2000.0;
  const double lo = std::floor(pa / step) * step;
  std::array<int, 2> sets{0, 0};
  for (int i = 0; i < 2; ++i) {
    const double a = lo + i * step;
    for (const auto& line : kTwoSetLines)
      if (line.altitude == a) sets[i] = weight < EvaluateLine(*line.boundary, oat) ? 1 : 2;
  }
  return sets;
}

// The uncorrected distance of one set of a two-set altitude line at oat and weight.
double SetValue(const TwoSetLine& line, std::span<const PiecewiseLine> set, double oat,
                double weight) {
  std::array<double, 18> values{};
  for (std::size_t k = 0; k < set.size(); ++k) values[k + 1] = EvaluateLine(set[k], weight);
  return InterpolateKnots(*line.knots, values.data(), oat);
}

// Falls found by a scan, by cause.
struct Falls {
  int smooth = 0;
  double worstSmooth = 0;
  int setSwitch = 0;
  double worstSetSwitch = 0;
  std::string firstSmooth;
  // A step from `before` to `after`, ending at (pa, t, w); `switched` when a set changed.
  void Note(double before, double after, bool switched, double pa, double t, double w);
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

std::string Where(double pa, double t, double w) {
  return std::to_string(pa) + " ft, " + std::to_string(t) + " C, " + std::to_string(w) + " lb";
}

void Falls::Note(double before, double after, bool switched, double pa, double t, double w) {
  const double fall = before - after;
  if (switched) {
    if (fall > 0) {
      ++setSwitch;
      worstSetSwitch = std::max(worstSetSwitch, fall);
    }
  } else if (fall > kSmoothTolerance) {
    if (smooth++ == 0) firstSmooth = Where(pa, t, w);
    worstSmooth = std::max(worstSmooth, fall);
  }
}

class FieldLengthProperties : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedState(); }
};

TEST_F(FieldLengthProperties, GeneratorMirrorAgreesToTheBit) {
  for (const auto& row : fl::kProbes) {
    const double got = TOFL(row[0], row[1], row[2], static_cast<int>(row[3]), row[4], row[5]);
    EXPECT_EQ(got, row[6]) << Where(row[0], row[1], row[2]) << ", anti-ice " << row[3]
                           << ", slope " << row[4] << ", wind " << row[5];
  }
}

TEST_F(FieldLengthProperties, EveryLineIsWellFormedAndJoinsAtEveryBreak) {
  for (const auto& check : fl::kJoinChecks) {
    const PiecewiseLine& line = *check.line;
    ASSERT_TRUE(IsWellFormed(line)) << check.name;
    for (std::size_t j = 0; j < line.breaks.size(); ++j) {
      const double b = line.breaks[j];
      const double gap = std::abs(EvaluatePiece(line.pieces[j], b) - EvaluatePiece(line.pieces[j + 1], b));
      EXPECT_LE(gap, check.tolerance) << check.name << " at " << b;
    }
  }
}

TEST_F(FieldLengthProperties, RisesWithWeightAndTemperatureOverTheDomain) {
  Falls byWeight, byTemperature;
  for (double pa = 0; pa <= 14000; pa += 100) {
    const std::vector<double> ts = Temperatures(pa, 0.5);
    std::vector<double> previous;
    double previousT = 0;
    for (double t : ts) {
      std::vector<double> row;
      for (double w = 20000; w <= 42200; w += 100) row.push_back(TOFL(pa, t, w));
      for (std::size_t i = 1; i < row.size(); ++i) {
        const double w0 = 20000 + 100.0 * (i - 1), w1 = w0 + 100;
        byWeight.Note(row[i - 1], row[i], SetsAt(pa, t, w0) != SetsAt(pa, t, w1), pa, t, w1);
      }
      if (!previous.empty()) {
        for (std::size_t i = 0; i < row.size(); ++i) {
          const double w = 20000 + 100.0 * i;
          byTemperature.Note(previous[i], row[i], SetsAt(pa, previousT, w) != SetsAt(pa, t, w),
                             pa, t, w);
        }
      }
      previous = row;
      previousT = t;
    }
  }
  EXPECT_EQ(byWeight.smooth, 0) << "worst " << byWeight.worstSmooth << " ft, first at "
                                << byWeight.firstSmooth;
  EXPECT_EQ(byTemperature.smooth, 0) << "worst " << byTemperature.worstSmooth
                                     << " ft, first at " << byTemperature.firstSmooth;
  EXPECT_LE(byWeight.worstSetSwitch, kSetSwitchTolerance);
  EXPECT_LE(byTemperature.worstSetSwitch, kSetSwitchTolerance);
  RecordProperty("WeightSetSwitchFalls", byWeight.setSwitch);
  RecordProperty("TemperatureSetSwitchFalls", byTemperature.setSwitch);
  RecordProperty("WorstTemperatureSetSwitchFall", std::to_string(byTemperature.worstSetSwitch));
}

TEST_F(FieldLengthProperties, RisesWithAltitudeOverTheDomain) {
  Falls byAltitude;
  for (double pa = 0; pa < 14000; pa += 50) {
    const double next = pa + 50;
    for (double t : Temperatures(pa, 0.5)) {
      if (t < IsaMinus15(next) || t > TempLimit(next)) continue;
      for (double w = 20000; w <= 42200; w += 200) {
        byAltitude.Note(TOFL(pa, t, w), TOFL(next, t, w), SetsAt(pa, t, w) != SetsAt(next, t, w),
                        next, t, w);
      }
    }
  }
  EXPECT_EQ(byAltitude.smooth, 0) << "worst " << byAltitude.worstSmooth << " ft, first at "
                                  << byAltitude.firstSmooth;
  EXPECT_LE(byAltitude.worstSetSwitch, kSetSwitchTolerance);
}

TEST_F(FieldLengthProperties, SetsMeetAtTheBoundaryWeight) {
  for (const auto& line : kTwoSetLines) {
    // The line is read from the altitude line below it up to the one above it.
    const double below = line.altitude - (line.altitude <= 6000 ? 1000 : 2000);
    const double above = std::min(line.altitude + (line.altitude < 6000 ? 1000 : 2000), 14000.0);
    const double lo = IsaMinus15(above);
    const double hi = TempLimit(below);
    for (double t = lo; t <= hi; t += 0.05) {
      const double b = EvaluateLine(*line.boundary, t);
      const double jump = SetValue(line, line.heavy, t, b) - SetValue(line, line.light, t, b);
      EXPECT_LE(std::abs(jump), kSetSwitchTolerance) << line.altitude << " ft, " << t << " C";
    }
    for (double t : line.knots->knots) {
      const double b = EvaluateLine(*line.boundary, t);
      const double jump = SetValue(line, line.heavy, t, b) - SetValue(line, line.light, t, b);
      EXPECT_LE(std::abs(jump), kSetSwitchAtKnotsTolerance) << line.altitude << " ft, " << t << " C";
    }
  }
}

TEST_F(FieldLengthProperties, OneSetLinesRiseWithWeightAndDoNotCross) {
  const std::array<std::span<const PiecewiseLine>, 5> oneSet{
      fl::kAlt0Lines, fl::kAlt1000Lines, fl::kAlt2000Lines, fl::kAlt3000Lines, fl::kAlt5000Lines};
  for (std::size_t a = 0; a < oneSet.size(); ++a) {
    const auto& lines = oneSet[a];
    for (std::size_t k = 0; k < lines.size(); ++k) {
      double previous = EvaluateLine(lines[k], 20000);
      for (double w = 20010; w <= 42200; w += 10) {
        const double v = EvaluateLine(lines[k], w);
        EXPECT_GE(v, previous - kSmoothTolerance) << "altitude line " << a << ", line " << k + 1 << " at " << w;
        previous = v;
        if (k + 1 < lines.size()) {
          EXPECT_GT(EvaluateLine(lines[k + 1], w), v)
              << "lines " << k + 1 << " and " << k + 2 << " at " << w;
        }
      }
    }
  }
}

struct CorrectedCase {
  const char* name;
  int antiIce;
  double slope, wind;
  friend void PrintTo(const CorrectedCase& c, std::ostream* os) { *os << c.name; }
};

class FieldLengthCorrectedProperties : public ::testing::TestWithParam<CorrectedCase> {
 protected:
  void SetUp() override { ResetSharedState(); }
};

// The corrections are rising functions of the distance for every slope and wind the screen lets
// through, so the corrected chart keeps its shape in weight and temperature; and they act the
// documented way against the uncorrected chart.
TEST_P(FieldLengthCorrectedProperties, KeepTheShapeAndActTheDocumentedWay) {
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
        const double plain = TOFL(pa, t, w);
        const double d = row.back() - plain;
        // A tailwind, or an uphill slope without a headwind, lengthens; a headwind alone
        // shortens; an uphill slope against a headwind may go either way.
        const bool ok = (c.wind < 0 || (c.slope > 0 && c.wind == 0)) ? d > 0
                        : (c.wind > 0 && c.slope == 0)               ? d < 0
                                                                     : true;
        if (!ok && wrongWay++ == 0) firstWrong = Where(pa, t, w);
      }
      for (std::size_t i = 1; i < row.size(); ++i) {
        const double w0 = 20000 + 200.0 * (i - 1), w1 = w0 + 200;
        byWeight.Note(row[i - 1], row[i], SetsAt(pa, t, w0) != SetsAt(pa, t, w1), pa, t, w1);
      }
      if (!previous.empty())
        for (std::size_t i = 0; i < row.size(); ++i) {
          const double w = 20000 + 200.0 * i;
          byTemperature.Note(previous[i], row[i], SetsAt(pa, previousT, w) != SetsAt(pa, t, w),
                             pa, t, w);
        }
      previous = row;
      previousT = t;
    }
  }
  EXPECT_EQ(byWeight.smooth, 0) << "worst " << byWeight.worstSmooth << " at " << byWeight.firstSmooth;
  EXPECT_EQ(byTemperature.smooth, 0) << "worst " << byTemperature.worstSmooth << " at "
                                     << byTemperature.firstSmooth;
  EXPECT_LE(byWeight.worstSetSwitch, 2 * kSetSwitchTolerance);
  EXPECT_LE(byTemperature.worstSetSwitch, 2 * kSetSwitchTolerance);
  EXPECT_EQ(wrongWay, 0) << "first at " << firstWrong;

  Falls byAltitude;
  for (double pa = 0; pa < 14000; pa += 100) {
    const double next = pa + 100;
    for (double t : Temperatures(pa, 1.0)) {
      if (t < IsaMinus15(next) || t > TempLimit(next)) continue;
      for (double w = 20000; w <= 42200; w += 400)
        byAltitude.Note(TOFL(pa, t, w, c.antiIce, c.slope, c.wind),
                        TOFL(next, t, w, c.antiIce, c.slope, c.wind),
                        SetsAt(pa, t, w) != SetsAt(next, t, w), next, t, w);
    }
  }
  EXPECT_EQ(byAltitude.smooth, 0) << "worst " << byAltitude.worstSmooth << " at "
                                  << byAltitude.firstSmooth;
  EXPECT_LE(byAltitude.worstSetSwitch, 2 * kSetSwitchTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, FieldLengthCorrectedProperties,
    ::testing::Values(CorrectedCase{"AntiIceOn", 1, 0, 0},
                      CorrectedCase{"TailwindTen", 0, 0, -10},
                      CorrectedCase{"HeadwindFifty", 0, 0, 50},
                      CorrectedCase{"UphillTwoAndAHalf", 0, 2.5, 0},
                      CorrectedCase{"DownhillTwoAndAHalf", 0, -2.5, 0},
                      CorrectedCase{"AntiIceUphillTailwind", 1, 2.5, -10},
                      CorrectedCase{"AntiIceDownhillHeadwind", 1, -2.5, 50},
                      CorrectedCase{"UphillHeadwind", 0, 2.5, 50}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex
