// The dry field-length data we supply against the data printed in the flight manual, read
// through the real tables and procedures:
//
// - the two weight sets of a flaps-10 altitude line step the right way where they switch: at
//   every temperature knot the heavy set lies at most 3.5 ft below the light one at the boundary
//   weight, and between knots, where the boundary weight is curved but the temperature lookup
//   straight, crossing it never makes the distance fall with rising temperature by more than
//   that printed line does, nor lets the heavy set lie more than 3.5 ft below the light one (the
//   printed flaps-20 14000-ft line, the one two-set line printed in full, steps by 3.48 and
//   12.53 ft);
// - no slope or wind factor we supply, for either flap setting, is more than 10 % steeper than
//   the printed factors of its kind allow: the largest printed factor of that kind within the
//   distances printed, or the printed pieces continued as printed beyond them, out to the
//   longest distance a takeoff on the screen reads it (the 14000-ft line at the temperature
//   limit of 12000 ft, MTOW and 2.5 % uphill: about 20700 ft enter a slope term and 48800 ft,
//   after the slope, a wind term).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "charts/flaps10/generated/fieldlength10_tables.h"
#include "charts/flaps20/generated/fieldlength20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex {
namespace {

namespace f10 = fieldlength10;
namespace f20 = fieldlength20;

constexpr double kHeavyBelowLight = 3.5;        // ft, at the knots and anywhere
constexpr double kFallWithTemperature = 12.55;  // ft, between knots (printed: 12.53)
constexpr double kSteeperThanPrinted = 1.10;

double IsaMinus15(double pa) { return -0.00198 * pa; }
double TempLimit(double pa) { return 54 - 0.0023571 * pa; }

// ---- Set switches ----------------------------------------------------------------------------

struct TwoSetLine {
  double altitude;
  const PiecewiseLine* boundary;
  std::span<const PiecewiseLine> light, heavy;
  const KnotTable* knots;
  double belowBetweenKnots = kHeavyBelowLight;  // ft
  bool everyKnot = true;                        // false: only the knots where the line is read
  friend void PrintTo(const TwoSetLine& l, std::ostream* os) { *os << l.altitude << " ft"; }
};

// The uncorrected distance of one set at oat and weight.
double SetValue(const TwoSetLine& line, std::span<const PiecewiseLine> set, double oat,
                double weight) {
  std::array<double, 18> values{};
  for (std::size_t k = 0; k < set.size(); ++k) values[k + 1] = EvaluateLine(set[k], weight);
  return InterpolateKnots(*line.knots, values.data(), oat);
}

// heavy - light at the boundary weight of oat.
double Step(const TwoSetLine& line, double oat) {
  const double b = EvaluateLine(*line.boundary, oat);
  return SetValue(line, line.heavy, oat, b) - SetValue(line, line.light, oat, b);
}

class SetSwitches : public ::testing::TestWithParam<TwoSetLine> {};

TEST_P(SetSwitches, StepTheRightWayAtAndBetweenTheKnots) {
  const TwoSetLine& line = GetParam();
  // Read from the altitude line below to the one above (14000 ft: from 12000 ft).
  const double below = line.altitude - (line.altitude <= 6000 ? 1000 : 2000);
  const double above = std::min(line.altitude + (line.altitude < 6000 ? 1000 : 2000), 14000.0);
  for (double t : line.knots->knots) {
    if (!line.everyKnot && (t < IsaMinus15(above) || t > TempLimit(below))) continue;
    EXPECT_GE(Step(line, t), -kHeavyBelowLight) << line.altitude << " ft, knot " << t << " C";
  }
  double worstFall = 0, worstFallAt = 0, worstBelow = 0, worstBelowAt = 0;
  for (double t = IsaMinus15(above); t <= TempLimit(below); t += 0.05) {
    const double step = Step(line, t);
    // A rising boundary weight moves a weight from the heavy set to the light one as the
    // temperature rises; a falling one from the light set to the heavy one.
    const bool rising =
        EvaluateLine(*line.boundary, t + 0.01) > EvaluateLine(*line.boundary, t - 0.01);
    const double fall = rising ? step : -step;
    if (fall > worstFall) worstFall = fall, worstFallAt = t;
    if (-step > worstBelow) worstBelow = -step, worstBelowAt = t;
  }
  EXPECT_LE(worstFall, kFallWithTemperature) << "at " << worstFallAt << " C";
  EXPECT_LE(worstBelow, line.belowBetweenKnots) << "at " << worstBelowAt << " C";
}

INSTANTIATE_TEST_SUITE_P(
    Flaps10, SetSwitches,
    ::testing::Values(TwoSetLine{4000, &f10::kBoundary4000, f10::kAlt4000LowerLines,
                                 f10::kAlt4000UpperLines, &knots::kOAT4000},
                      TwoSetLine{6000, &f10::kBoundary6000, f10::kAlt6000LowerLines,
                                 f10::kAlt6000UpperLines, &knots::kOAT5000},
                      TwoSetLine{8000, &f10::kBoundary8000, f10::kAlt8000LowerLines,
                                 f10::kAlt8000UpperLines, &knots::kOAT8000},
                      TwoSetLine{10000, &f10::kBoundary10000, f10::kAlt10000LowerLines,
                                 f10::kAlt10000UpperLines, &knots::kOAT10000},
                      TwoSetLine{12000, &f10::kBoundary12000, f10::kAlt12000LowerLines,
                                 f10::kAlt12000UpperLines, &knots::kOAT12000},
                      TwoSetLine{14000, &f10::kBoundary14000, f10::kAlt14000LowerLines,
                                 f10::kAlt14000UpperLines, &knots::kOAT14000}),
    [](const auto& info) {
      return "At" + std::to_string(static_cast<int>(info.param.altitude)) + "ft";
    });

// The printed flaps-20 14000-ft line, whose steps set the tolerances, keeps to them as well (at
// the knots where it is read); between its knots its heavy set lies as far below its light one
// as the fall with temperature.
INSTANTIATE_TEST_SUITE_P(Flaps20Printed, SetSwitches,
                         ::testing::Values(TwoSetLine{14000, &f20::kBoundary14000,
                                                      f20::kAlt14000LowerLines,
                                                      f20::kAlt14000UpperLines, &knots::kOAT14000,
                                                      kFallWithTemperature, false}),
                         [](const auto&) { return std::string("At14000ft"); });

// ---- Slope and wind factors ------------------------------------------------------------------

enum class Kind { kDownhill, kUphill, kTailwind, kHeadwind };

// The printed factors of each kind: the flaps-10 3000-ft and the flaps-20 0-2000-ft terms in
// full, and the flaps-20 pieces printed alone (the 10000-12000-ft and 14000-ft plateaus).
struct Printed {
  std::array<const PiecewiseLine*, 2> lines;
  std::vector<double> plateaus;
};

Printed PrintedOf(Kind kind) {
  switch (kind) {
    case Kind::kDownhill:
      return {{&f10::kAlt3000Downhill, &f20::kAlt0to2000Downhill}, {804.135, 802.4845}};
    case Kind::kUphill:
      return {{&f10::kAlt3000Uphill, &f20::kAlt0to2000Uphill}, {1907, 1901.43}};
    case Kind::kTailwind:
      return {{&f10::kAlt3000Tailwind, &f20::kAlt0to2000Tailwind}, {-93.025, -312.644, -311.975}};
    case Kind::kHeadwind:
      return {{&f10::kAlt3000Headwind, &f20::kAlt0to2000Headwind}, {-40.00216, -40.03726}};
  }
  return {};
}

constexpr double kShortest = 2000;       // ft, the shortest distance a correction reads
constexpr double kLongestSlope = 22000;  // ft, beyond the longest a slope term reads on the screen
constexpr double kLongestWind = 50000;   // ft, beyond the longest a wind term reads on the screen

// The largest printed factor of a kind within the distances printed (magnitude).
double Largest(const Printed& printed) {
  double largest = 0;
  for (double p : printed.plateaus) largest = std::max(largest, std::abs(p));
  for (const PiecewiseLine* line : printed.lines)
    for (double d = kShortest; d <= line->breaks.back(); d += 10)
      largest = std::max(largest, std::abs(EvaluateLine(*line, d)));
  return largest;
}

// What the printed factors of a kind allow at distance x (magnitude, before the 10 %): the
// largest within the distances printed, or a printed line continued beyond its last break.
double Allowed(const Printed& printed, double largest, double x) {
  for (const PiecewiseLine* line : printed.lines)
    if (x > line->breaks.back()) largest = std::max(largest, std::abs(EvaluateLine(*line, x)));
  return largest;
}

struct Supplied {
  const char* name;
  const PiecewiseLine* line;
  Kind kind;
  friend void PrintTo(const Supplied& s, std::ostream* os) { *os << s.name; }
};

class SuppliedFactors : public ::testing::TestWithParam<Supplied> {};

TEST_P(SuppliedFactors, AreNoSteeperThanThePrintedOnesAllow) {
  const Supplied& s = GetParam();
  const Printed printed = PrintedOf(s.kind);
  const double largest = Largest(printed);
  const bool slope = s.kind == Kind::kDownhill || s.kind == Kind::kUphill;
  double worst = 0, worstAt = 0;
  for (double x = kShortest; x <= (slope ? kLongestSlope : kLongestWind); x += 50) {
    const double share =
        std::abs(EvaluateLine(*s.line, x)) / (kSteeperThanPrinted * Allowed(printed, largest, x));
    if (share > worst) worst = share, worstAt = x;
  }
  EXPECT_LE(worst, 1.0) << s.name << " at " << worstAt << " ft";
}

#define TARVEX_SUPPLIED(ns, member)                                                               \
  Supplied{#ns "_" #member "Downhill", &ns::k##member##Downhill, Kind::kDownhill},                \
      Supplied{#ns "_" #member "Uphill", &ns::k##member##Uphill, Kind::kUphill},                  \
      Supplied{#ns "_" #member "Tailwind", &ns::k##member##Tailwind, Kind::kTailwind}, Supplied { \
#ns "_" #member "Headwind", &ns::k##member##Headwind, Kind::kHeadwind                         \
  }

INSTANTIATE_TEST_SUITE_P(
    BothFlapSettings, SuppliedFactors,
    ::testing::Values(TARVEX_SUPPLIED(f10, Alt4000), TARVEX_SUPPLIED(f10, Alt5000),
                      TARVEX_SUPPLIED(f10, Alt6000), TARVEX_SUPPLIED(f10, Alt8000),
                      TARVEX_SUPPLIED(f10, Alt10000to12000), TARVEX_SUPPLIED(f10, Alt14000),
                      TARVEX_SUPPLIED(f20, Alt3000to4000), TARVEX_SUPPLIED(f20, Alt5000),
                      TARVEX_SUPPLIED(f20, Alt6000to8000), TARVEX_SUPPLIED(f20, Alt10000to12000),
                      TARVEX_SUPPLIED(f20, Alt14000)),
    [](const auto& info) { return std::string(info.param.name); });

#undef TARVEX_SUPPLIED

}  // namespace
}  // namespace tarvex
