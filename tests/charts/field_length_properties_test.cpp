// The dry field length of both flap settings over the takeoff screen's whole domain (pressure
// altitude 0 to 14000 ft; OAT from ISA - 15 to 54 - 0.0023571 x PA; 20000 to 42200 lb), read
// through the real chart procedures: the generators' mirrors agree to the bit, every join
// closes, and the chart has a flight manual's shape. Each flap setting is one row of the table
// below.
//
// Where the chart falls the fall is laid to a cause: to the part of the chart that must never
// fall (rounding only), or to one of the setting's own causes, each bounded as the row says.
//
// Flaps 10: a switch between the light and heavy weight sets of an altitude line. The two sets
// meet at the boundary weight only at the temperature knots; between knots the boundary is
// curved while the temperature lookup interpolates straight, so the switch may step. The
// printed boundary weights (their hump between -20 and 0 deg C at 6000 and 8000 ft, where the
// light lines are read past their knee and the heavy lines short of theirs) force steps of up
// to about 29 ft there; 30 ft is the agreed tolerance, 25 ft at the knots.
//
// Flaps 20: two lines are printed in the flight manual and hold as printed, shape and all: the
// sea-level 15 deg C line dips by about 76 ft between 20000 and 27500 lb, so the chart falls a
// little with weight below 1000 ft between 0 and 30 deg C where that line is read; and the
// 14000-ft line's lower set has quadratics that turn inside the weights, its sets switch at a
// curved boundary weight, and its -5 and 0 deg C upper lines cross above about 40000 lb, so the
// chart may fall with weight or temperature above 12000 ft, where that line is read. Falls are
// laid to those printed lines or to the lines we supply, which never fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/shared_state.h"
#include "charts/flap_settings.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/fieldlength10_probes.h"
#include "charts/flaps10/generated/fieldlength10_tables.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/fieldlength20_probes.h"
#include "charts/flaps20/generated/fieldlength20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

namespace fl10 = fieldlength10;
namespace fl20 = fieldlength20;

using testing::EveryCase;
using testing::SettingCase;
using testing::SettingName;

constexpr double kRounding = 1e-7;  // ft: what a fall that must never be may be
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

double IsaMinus15(double pa) { return -0.00198 * pa; }
double TempLimit(double pa) { return 54 - 0.0023571 * pa; }

std::string Where(double pa, double t, double w) {
  return std::to_string(pa) + " ft, " + std::to_string(t) + " C, " + std::to_string(w) + " lb";
}

std::vector<double> Temperatures(double pa, double step) {
  std::vector<double> ts;
  for (double t = IsaMinus15(pa); t < TempLimit(pa); t += step) ts.push_back(t);
  ts.push_back(TempLimit(pa));
  for (double k = -40; k <= 55; k += 5)  // every temperature knot inside the domain
    if (k > IsaMinus15(pa) && k < TempLimit(pa)) ts.push_back(k);
  std::sort(ts.begin(), ts.end());
  return ts;
}

// Falls found by a scan, by cause: 0 the part that must never fall, 1 and 2 the setting's own.
struct Falls {
  int smooth = 0;
  double worstSmooth = 0;
  std::string firstSmooth;
  std::array<double, 3> worst{};
  // A step from `before` to `after`, ending at (pa, t, w).
  void Note(double before, double after, int cause, double pa, double t, double w) {
    const double fall = before - after;
    if (cause == 0) {
      if (fall > kRounding) {
        if (smooth++ == 0) firstSmooth = Where(pa, t, w);
        worstSmooth = std::max(worstSmooth, fall);
      }
    } else {
      worst[cause] = std::max(worst[cause], fall);
    }
  }
};

// The deepest fall (ft) allowed for each of a setting's own causes.
using Bounds = std::array<double, 2>;

struct CorrectedCase {
  const char* name;
  int antiIce;
  double slope, wind;
  friend void PrintTo(const CorrectedCase& c, std::ostream* os) { *os << c.name; }
};

struct FieldLengthSetting {
  const char* name;
  void (*tofl)();
  void (*joins)();  // checks every line of the tables and its joins
  std::span<const std::array<double, 7>> probes;
  // The cause of a step from (pa0, t0, w0) to (pa1, t1, w1).
  int (*cause)(double pa0, double t0, double w0, double pa1, double t1, double w1);
  Bounds weight, temperature, altitude;  // the level chart
  std::span<const CorrectedCase> corrected;
  Bounds correctedWeight, correctedTemperature, correctedAltitude;
  friend void PrintTo(const FieldLengthSetting* s, std::ostream* os) { *os << s->name; }
};

double TOFL(const FieldLengthSetting& s, double pa, double oat, double weight, int antiIce = 0,
            double slope = 0, double wind = 0) {
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  s.tofl();
  return gs.TOFL;
}

template <const auto& kChecks>
void ExpectEveryLineWellFormedAndJoined() {
  for (const auto& check : kChecks) {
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

// ---- Flaps 10: weight-set switches -----------------------------------------------------------

struct TwoSetLine {
  double altitude;
  const PiecewiseLine* boundary;
  std::span<const PiecewiseLine> light, heavy;
  const KnotTable* knots;
};

const std::array<TwoSetLine, 6> kTwoSetLines{{
    {4000, &fl10::kBoundary4000, fl10::kAlt4000LowerLines, fl10::kAlt4000UpperLines,
     &knots::kOAT4000},
    {6000, &fl10::kBoundary6000, fl10::kAlt6000LowerLines, fl10::kAlt6000UpperLines,
     &knots::kOAT5000},
    {8000, &fl10::kBoundary8000, fl10::kAlt8000LowerLines, fl10::kAlt8000UpperLines,
     &knots::kOAT8000},
    {10000, &fl10::kBoundary10000, fl10::kAlt10000LowerLines, fl10::kAlt10000UpperLines,
     &knots::kOAT10000},
    {12000, &fl10::kBoundary12000, fl10::kAlt12000LowerLines, fl10::kAlt12000UpperLines,
     &knots::kOAT12000},
    {14000, &fl10::kBoundary14000, fl10::kAlt14000LowerLines, fl10::kAlt14000UpperLines,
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

int Flaps10Cause(double pa0, double t0, double w0, double pa1, double t1, double w1) {
  return SetsAt(pa0, t0, w0) != SetsAt(pa1, t1, w1) ? 1 : 0;
}

constexpr double kSetSwitchTolerance = 30.0;         // ft, anywhere between knots
constexpr double kSetSwitchAtKnotsTolerance = 25.0;  // ft

constexpr CorrectedCase kFlaps10Corrected[] = {
    {"AntiIceOn", 1, 0, 0},
    {"TailwindTen", 0, 0, -10},
    {"HeadwindFifty", 0, 0, 50},
    {"UphillTwoAndAHalf", 0, 2.5, 0},
    {"DownhillTwoAndAHalf", 0, -2.5, 0},
    {"AntiIceUphillTailwind", 1, 2.5, -10},
    {"AntiIceDownhillHeadwind", 1, -2.5, 50},
    {"UphillHeadwind", 0, 2.5, 50},
};

const FieldLengthSetting kFlaps10{"Flaps10",
                                  DryTOFLFlaps10,
                                  ExpectEveryLineWellFormedAndJoined<fl10::kJoinChecks>,
                                  fl10::kProbes,
                                  Flaps10Cause,
                                  {kSetSwitchTolerance, kUnbounded},
                                  {kSetSwitchTolerance, kUnbounded},
                                  {kSetSwitchTolerance, kUnbounded},
                                  kFlaps10Corrected,
                                  {2 * kSetSwitchTolerance, kUnbounded},
                                  {2 * kSetSwitchTolerance, kUnbounded},
                                  {2 * kSetSwitchTolerance, kUnbounded}};

// ---- Flaps 20: the printed lines -------------------------------------------------------------

// Which printed line a step between two points reads: 1 the sea-level 15 deg C line, 2 the
// 14000-ft line, 0 none (the lines we supply).
int Flaps20Cause(double pa0, double t0, double, double pa1, double t1, double) {
  if (std::max(pa0, pa1) > 12000) return 2;
  if (std::min(pa0, pa1) < 1000 && t0 > 0 && t0 < 30 && t1 > 0 && t1 < 30) return 1;
  return 0;
}

constexpr CorrectedCase kFlaps20Corrected[] = {
    {"AntiIceOn", 1, 0, 0},
    {"TailwindTen", 0, 0, -10},
    {"HeadwindFifty", 0, 0, 50},
    {"UphillTwoAndAHalf", 0, 2.5, 0},
    {"DownhillTwoAndAHalf", 0, -2.5, 0},
    {"AntiIceUphill", 1, 2.5, 0},
    {"AntiIceUphillTailwind", 1, 2.5, -10},
    {"AntiIceDownhillHeadwind", 1, -2.5, 50},
    {"UphillHeadwind", 0, 2.5, 50},
};

// The printed lines' own falls, no deeper than they are printed; with slope, wind or anti-ice
// the 14000-ft line too keeps to rounding between the 12000-ft and the 14000-ft lines (the
// 14000-ft factors lie on the longer side of the 12000-ft ones wherever the two lines are read).
const FieldLengthSetting kFlaps20{"Flaps20",
                                  DryTOFLFlaps20,
                                  ExpectEveryLineWellFormedAndJoined<fl20::kJoinChecks>,
                                  fl20::kProbes,
                                  Flaps20Cause,
                                  {77.0, 40.0},
                                  {kRounding, 400.0},
                                  {kUnbounded, kRounding},
                                  kFlaps20Corrected,
                                  {kUnbounded, kUnbounded},
                                  {kUnbounded, kUnbounded},
                                  {kUnbounded, kRounding}};

const FieldLengthSetting* const kSettings[] = {&kFlaps10, &kFlaps20};

// ---- Both settings -------------------------------------------------------------------------

void ExpectWithin(const Falls& falls, const Bounds& bounds, const char* what) {
  EXPECT_EQ(falls.smooth, 0) << what << ": worst " << falls.worstSmooth << " ft, first at "
                             << falls.firstSmooth;
  EXPECT_LE(falls.worst[1], bounds[0]) << what;
  EXPECT_LE(falls.worst[2], bounds[1]) << what;
}

class FieldLengthProperties
    : public tarvex::testing::SharedStateTestWithParam<const FieldLengthSetting*> {};

TEST_P(FieldLengthProperties, GeneratorMirrorAgreesToTheBit) {
  const FieldLengthSetting& s = *GetParam();
  for (const auto& row : s.probes) {
    const double got = TOFL(s, row[0], row[1], row[2], static_cast<int>(row[3]), row[4], row[5]);
    EXPECT_EQ(got, row[6]) << Where(row[0], row[1], row[2]) << ", anti-ice " << row[3] << ", slope "
                           << row[4] << ", wind " << row[5];
  }
}

TEST_P(FieldLengthProperties, EveryLineIsWellFormedAndJoinsAtEveryBreak) { GetParam()->joins(); }

TEST_P(FieldLengthProperties, RisesWithWeightAndTemperatureOverTheDomain) {
  const FieldLengthSetting& s = *GetParam();
  Falls byWeight, byTemperature;
  for (double pa = 0; pa <= 14000; pa += 100) {
    std::vector<double> previous;
    double previousT = 0;
    for (double t : Temperatures(pa, 0.5)) {
      std::vector<double> row;
      for (double w = 20000; w <= 42200; w += 100) row.push_back(TOFL(s, pa, t, w));
      for (std::size_t i = 1; i < row.size(); ++i) {
        const double w0 = 20000 + 100.0 * (i - 1), w1 = w0 + 100;
        byWeight.Note(row[i - 1], row[i], s.cause(pa, t, w0, pa, t, w1), pa, t, w1);
      }
      if (!previous.empty()) {
        for (std::size_t i = 0; i < row.size(); ++i) {
          const double w = 20000 + 100.0 * i;
          byTemperature.Note(previous[i], row[i], s.cause(pa, previousT, w, pa, t, w), pa, t, w);
        }
      }
      previous = row;
      previousT = t;
    }
  }
  ExpectWithin(byWeight, s.weight, "with weight");
  ExpectWithin(byTemperature, s.temperature, "with temperature");
  for (int cause : {1, 2}) {
    RecordProperty("WorstWeightFall" + std::to_string(cause),
                   std::to_string(byWeight.worst[cause]));
    RecordProperty("WorstTemperatureFall" + std::to_string(cause),
                   std::to_string(byTemperature.worst[cause]));
  }
}

TEST_P(FieldLengthProperties, RisesWithAltitudeOverTheDomain) {
  const FieldLengthSetting& s = *GetParam();
  Falls byAltitude;
  for (double pa = 0; pa < 14000; pa += 50) {
    const double next = pa + 50;
    for (double t : Temperatures(pa, 0.5)) {
      if (t < IsaMinus15(next) || t > TempLimit(next)) continue;
      for (double w = 20000; w <= 42200; w += 200)
        byAltitude.Note(TOFL(s, pa, t, w), TOFL(s, next, t, w), s.cause(pa, t, w, next, t, w), next,
                        t, w);
    }
  }
  ExpectWithin(byAltitude, s.altitude, "with altitude");
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, FieldLengthProperties, ::testing::ValuesIn(kSettings),
                         SettingName{});

class FieldLengthCorrectedProperties : public tarvex::testing::SharedStateTestWithParam<
                                           SettingCase<FieldLengthSetting, CorrectedCase>> {};

// The corrections keep the chart's shape in weight, temperature and altitude for every slope
// and wind the screen lets through (flaps 10: they are rising functions of the distance), and
// act the documented way against the uncorrected chart.
TEST_P(FieldLengthCorrectedProperties, KeepTheShapeAndActTheDocumentedWay) {
  const auto& [setting, c] = GetParam();
  const FieldLengthSetting& s = *setting;
  Falls byWeight, byTemperature;
  int wrongWay = 0;
  std::string firstWrong;
  for (double pa = 0; pa <= 14000; pa += 250) {
    std::vector<double> previous;
    double previousT = 0;
    for (double t : Temperatures(pa, 1.0)) {
      std::vector<double> row;
      for (double w = 20000; w <= 42200; w += 200) {
        row.push_back(TOFL(s, pa, t, w, c.antiIce, c.slope, c.wind));
        const double d = row.back() - TOFL(s, pa, t, w);
        // A tailwind, or an uphill slope without a headwind, lengthens; a headwind alone
        // shortens; an uphill slope against a headwind may go either way.
        const bool ok = (c.wind < 0 || (c.slope > 0 && c.wind == 0)) ? d > 0
                        : (c.wind > 0 && c.slope == 0)               ? d < 0
                                                                     : true;
        if (!ok && wrongWay++ == 0) firstWrong = Where(pa, t, w);
      }
      for (std::size_t i = 1; i < row.size(); ++i) {
        const double w0 = 20000 + 200.0 * (i - 1), w1 = w0 + 200;
        byWeight.Note(row[i - 1], row[i], s.cause(pa, t, w0, pa, t, w1), pa, t, w1);
      }
      if (!previous.empty())
        for (std::size_t i = 0; i < row.size(); ++i) {
          const double w = 20000 + 200.0 * i;
          byTemperature.Note(previous[i], row[i], s.cause(pa, previousT, w, pa, t, w), pa, t, w);
        }
      previous = row;
      previousT = t;
    }
  }
  ExpectWithin(byWeight, s.correctedWeight, "with weight");
  ExpectWithin(byTemperature, s.correctedTemperature, "with temperature");
  EXPECT_EQ(wrongWay, 0) << "first at " << firstWrong;

  Falls byAltitude;
  for (double pa = 0; pa < 14000; pa += 100) {
    const double next = pa + 100;
    for (double t : Temperatures(pa, 1.0)) {
      if (t < IsaMinus15(next) || t > TempLimit(next)) continue;
      for (double w = 20000; w <= 42200; w += 400)
        byAltitude.Note(TOFL(s, pa, t, w, c.antiIce, c.slope, c.wind),
                        TOFL(s, next, t, w, c.antiIce, c.slope, c.wind),
                        s.cause(pa, t, w, next, t, w), next, t, w);
    }
  }
  ExpectWithin(byAltitude, s.correctedAltitude, "with altitude");
}

INSTANTIATE_TEST_SUITE_P(Corrections, FieldLengthCorrectedProperties,
                         ::testing::ValuesIn(EveryCase<FieldLengthSetting, CorrectedCase>(
                             kSettings, &FieldLengthSetting::corrected)),
                         SettingName{});

// ---- Flaps 10 only -------------------------------------------------------------------------

class FieldLengthFlaps10Properties : public tarvex::testing::SharedStateTest {};

TEST_F(FieldLengthFlaps10Properties, SetsMeetAtTheBoundaryWeight) {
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
      EXPECT_LE(std::abs(jump), kSetSwitchAtKnotsTolerance)
          << line.altitude << " ft, " << t << " C";
    }
  }
}

TEST_F(FieldLengthFlaps10Properties, OneSetLinesRiseWithWeightAndDoNotCross) {
  const std::array<std::span<const PiecewiseLine>, 5> oneSet{
      fl10::kAlt0Lines, fl10::kAlt1000Lines, fl10::kAlt2000Lines, fl10::kAlt3000Lines,
      fl10::kAlt5000Lines};
  for (std::size_t a = 0; a < oneSet.size(); ++a) {
    const auto& lines = oneSet[a];
    for (std::size_t k = 0; k < lines.size(); ++k) {
      double previous = EvaluateLine(lines[k], 20000);
      for (double w = 20010; w <= 42200; w += 10) {
        const double v = EvaluateLine(lines[k], w);
        EXPECT_GE(v, previous - kRounding)
            << "altitude line " << a << ", line " << k + 1 << " at " << w;
        previous = v;
        if (k + 1 < lines.size()) {
          EXPECT_GT(EvaluateLine(lines[k + 1], w), v)
              << "lines " << k + 1 << " and " << k + 2 << " at " << w;
        }
      }
    }
  }
}

// ---- Flaps 20 only -------------------------------------------------------------------------

class FieldLengthFlaps20Properties : public tarvex::testing::SharedStateTest {};

TEST_F(FieldLengthFlaps20Properties, SuppliedLinesRiseWithWeightAndDoNotCross) {
  struct Set {
    double altitude;
    std::span<const PiecewiseLine> lines;
  };
  const std::array<Set, 10> sets{{{0, fl20::kAlt0Lines},
                                  {1000, fl20::kAlt1000Lines},
                                  {2000, fl20::kAlt2000Lines},
                                  {3000, fl20::kAlt3000Lines},
                                  {4000, fl20::kAlt4000Lines},
                                  {5000, fl20::kAlt5000Lines},
                                  {6000, fl20::kAlt6000Lines},
                                  {8000, fl20::kAlt8000Lines},
                                  {10000, fl20::kAlt10000Lines},
                                  {12000, fl20::kAlt12000Lines}}};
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

TEST_F(FieldLengthFlaps20Properties, The12000ftLineLiesBelowThePrinted14000ftLine) {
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
      {{"Alt10000to12000Tailwind", &fl20::kAlt10000to12000Tailwind, 4500, -93.025, 8000, -312.644},
       {"Alt14000Tailwind", &fl20::kAlt14000Tailwind, 2000,
        EvaluateLine(fl20::kAlt0to2000Tailwind, 2000), 8000, -311.975},
       {"Alt14000Uphill", &fl20::kAlt14000Uphill, 2000, EvaluateLine(fl20::kAlt0to2000Uphill, 2000),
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

TEST_F(FieldLengthFlaps20Properties, HighAltitudeFactorsClimbNoSteeperThanThePrintedLevelsForce) {
  const double printedTailwind = SteepestClimb(fl20::kAlt0to2000Tailwind, 2000, 9000);
  const double printedUphill = SteepestClimb(fl20::kAlt0to2000Uphill, 2000, 7000);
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
      {{"Alt3000to4000", &fl20::kAlt3000to4000Uphill},
       {"Alt5000", &fl20::kAlt5000Uphill},
       {"Alt6000to8000", &fl20::kAlt6000to8000Uphill},
       {"Alt10000to12000", &fl20::kAlt10000to12000Uphill},
       {"Alt14000", &fl20::kAlt14000Uphill}}};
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
class FieldLengthFlaps20CarriedFalls
    : public tarvex::testing::SharedStateTestWithParam<CorrectedCase> {
 protected:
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
    return {TOFL(kFlaps20, 14000, t, w), TOFL(kFlaps20, 14000, t, w, c.antiIce, c.slope, c.wind)};
  }
};

TEST_P(FieldLengthFlaps20CarriedFalls, LightSetFallsCarryNoMoreThanThePrintedLevelsForce) {
  const auto& c = GetParam();
  const double carry = LeastCarry(c);
  double worstShare = 0;
  for (double t = IsaMinus15(14000); t <= TempLimit(14000); t += 0.5) {
    if (c.antiIce == 1 && t > 10) continue;  // the screen takes anti-ice up to 10 deg C
    const double boundary = EvaluateLine(fl20::kBoundary14000, t);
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

TEST_P(FieldLengthFlaps20CarriedFalls, SetBoundaryStepsCarryNoMoreThanThePrintedLevelsForce) {
  const auto& c = GetParam();
  const double carry = LeastCarry(c);
  for (double t = IsaMinus15(14000); t <= TempLimit(14000); t += 0.05) {
    if (c.antiIce == 1 && t > 10) continue;
    const double boundary = EvaluateLine(fl20::kBoundary14000, t);
    const auto heavy = At14000(c, t, boundary);
    const auto light = At14000(c, t, std::nextafter(boundary, 0.0));
    const double printed = heavy[0] - light[0], corrected = heavy[1] - light[1];
    // The corrections keep the step's sign and grow it by at most the least carry.
    EXPECT_GE(corrected * printed, 0.0) << t << " C";
    EXPECT_LE(std::abs(corrected), std::abs(printed) * carry + 1e-6)
        << t << " C: printed " << printed << " ft, corrected " << corrected << " ft";
  }
}

INSTANTIATE_TEST_SUITE_P(Corrections, FieldLengthFlaps20CarriedFalls,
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
TEST_F(FieldLengthFlaps20Properties, SetBoundaryStepAt18AndAHalfDegreesWithUphillAndTailwind) {
  const double boundary = EvaluateLine(fl20::kBoundary14000, 18.5);
  const double step = TOFL(kFlaps20, 14000, 18.5, boundary) -
                      TOFL(kFlaps20, 14000, 18.5, std::nextafter(boundary, 0.0));
  const double corrected = TOFL(kFlaps20, 14000, 18.5, boundary, 0, 1, -10) -
                           TOFL(kFlaps20, 14000, 18.5, std::nextafter(boundary, 0.0), 0, 1, -10);
  EXPECT_NEAR(step, -11.66, 0.01);
  EXPECT_LT(corrected, 0.0);
  EXPECT_GE(corrected, -22.45);
}

}  // namespace
}  // namespace tarvex
