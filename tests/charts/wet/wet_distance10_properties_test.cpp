// The flaps-10 wet takeoff distance over the takeoff screen's whole domain (pressure altitude 0
// to 14000 ft; OAT from ISA - 15 to 54 - 0.0023571 x PA; 20000 to 42200 lb), read through the
// real chart procedures: the generator's mirror agrees to the bit, every join closes, and the
// chart has a flight manual's shape.
//
// The shape the flight manual's own lines give, which these checks keep:
// - In the light-weight set the distance falls a little with weight toward a least value and
//   rises again (the printed 0-ft lines do); in the heavy-weight set it rises steeply.
// - The two sets are separate fits that do not meet at the regime weight (the printed 0-ft sets
//   step by up to 20 ft there), so a change of set may step the distance either way; such steps
//   are measured against a tolerance and never counted as a fall of the smooth chart.
// That the wet distance is longer than the dry field length up to ISA + 20 deg C (the printed
// 0-ft lines lie below it at the hottest temperatures) the generator checks through its mirrors
// of both charts, which the probe tests prove bit-identical to the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetdist10_probes.h"
#include "charts/wet/generated/wetdist10_tables.h"
#include "charts/wet/wet.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

namespace wd = wetdist10;

constexpr double kSetSwitchTolerance = 29.0;  // ft, as the flight manual states
constexpr double kSmoothTolerance = 1e-7;     // ft: rounding only

double IsaMinus15(double pa) { return -0.00198 * pa; }
double TempLimit(double pa) { return 54 - 0.0023571 * pa; }

double LineAt(double altitudeLine, double oat, double weight) {
  gs.OAT = oat;
  gs.CalcWeight = weight;
  WetTOFLLineFlaps10(altitudeLine);
  return gs.ChartResult;
}

// The wet distance at pressure altitude: the takeoff computation's own procedure, which reads
// the two altitude lines around PressAlt and interpolates between them.
double WetAt(double pa, double oat, double weight) {
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  WetTOFLFlaps10();
  return gs.WetTOFL;
}

const std::array<const PiecewiseLine*, 8> kRegime{
    &wd::kRegime0,    &wd::kRegime2000,  &wd::kRegime4000,  &wd::kRegime6000,
    &wd::kRegime8000, &wd::kRegime10000, &wd::kRegime12000, &wd::kRegime14000};

// The set each of the two altitude lines around pa reads: 1 light, 2 heavy, 0 no line.
std::array<int, 2> SetsAt(double pa, double oat, double weight) {
  const int lo = static_cast<int>(std::floor(pa / 2000));
  std::array<int, 2> sets{0, 0};
  for (int i = 0; i < 2; ++i)
    if (lo + i < 8) sets[i] = weight < EvaluateLine(*kRegime[lo + i], oat) ? 1 : 2;
  return sets;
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

std::string Where(double pa, double t, double w) {
  return std::to_string(pa) + " ft, " + std::to_string(t) + " C, " + std::to_string(w) + " lb";
}

// Falls found by a scan, by cause.
struct Falls {
  int smooth = 0;
  double worstSmooth = 0;
  std::string firstSmooth;
  int setSwitch = 0;
  double worstSetSwitch = 0;
  int lightSet = 0;
  void Note(double before, double after, bool switched, bool lightOnly, double pa, double t,
            double w) {
    const double fall = before - after;
    if (fall <= 0) return;
    if (switched) {
      ++setSwitch;
      worstSetSwitch = std::max(worstSetSwitch, fall);
    } else if (lightOnly) {
      ++lightSet;
    } else if (fall > kSmoothTolerance) {
      if (smooth++ == 0) firstSmooth = Where(pa, t, w);
      worstSmooth = std::max(worstSmooth, fall);
    }
  }
};

bool LightOnly(const std::array<int, 2>& sets) { return sets[0] != 2 && sets[1] != 2; }

class WetDistance10Properties : public tarvex::testing::SharedStateTest {};

TEST_F(WetDistance10Properties, GeneratorMirrorAgreesToTheBit) {
  for (const auto& row : wd::kProbes) {
    gs.AntiIce = static_cast<Int16>(row[3]);
    gs.RwySlope = row[4];
    gs.HeadwindKt = row[5];
    EXPECT_EQ(LineAt(row[0], row[1], row[2]), row[6])
        << Where(row[0], row[1], row[2]) << ", anti-ice " << row[3] << ", slope " << row[4]
        << ", wind " << row[5];
  }
}

TEST_F(WetDistance10Properties, EveryLineIsWellFormedAndJoinsAtEveryBreak) {
  for (const auto& check : wd::kJoinChecks) {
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

TEST_F(WetDistance10Properties, RisesWithWeightInTheHeavySetAndWithTemperature) {
  Falls byWeight, byTemperature;
  for (double pa = 0; pa <= 14000; pa += 250) {
    std::vector<double> previous;
    double previousT = 0;
    for (double t : Temperatures(pa, 1.0)) {
      std::vector<double> row;
      for (double w = 20000; w <= 42200; w += 200) row.push_back(WetAt(pa, t, w));
      for (std::size_t i = 1; i < row.size(); ++i) {
        const double w0 = 20000 + 200.0 * (i - 1), w1 = w0 + 200;
        const auto s0 = SetsAt(pa, t, w0), s1 = SetsAt(pa, t, w1);
        byWeight.Note(row[i - 1], row[i], s0 != s1, LightOnly(s0) && LightOnly(s1), pa, t, w1);
      }
      if (!previous.empty()) {
        for (std::size_t i = 0; i < row.size(); ++i) {
          const double w = 20000 + 200.0 * i;
          byTemperature.Note(previous[i], row[i], SetsAt(pa, previousT, w) != SetsAt(pa, t, w),
                             false, pa, t, w);
        }
      }
      previous = row;
      previousT = t;
    }
  }
  EXPECT_EQ(byWeight.smooth, 0) << "worst " << byWeight.worstSmooth << " ft, first at "
                                << byWeight.firstSmooth;
  EXPECT_EQ(byTemperature.smooth, 0)
      << "worst " << byTemperature.worstSmooth << " ft, first at " << byTemperature.firstSmooth;
  EXPECT_LE(byWeight.worstSetSwitch, kSetSwitchTolerance);
  EXPECT_LE(byTemperature.worstSetSwitch, kSetSwitchTolerance);
  EXPECT_GT(byWeight.lightSet, 0);  // the light set's printed shape is kept
  RecordProperty("WeightSetSwitchFalls", byWeight.setSwitch);
  RecordProperty("TemperatureSetSwitchFalls", byTemperature.setSwitch);
}

TEST_F(WetDistance10Properties, RisesWithAltitude) {
  Falls byAltitude;
  for (double pa = 0; pa < 14000; pa += 50) {
    const double next = pa + 50;
    for (double t : Temperatures(pa, 1.0)) {
      if (t < IsaMinus15(next) || t > TempLimit(next)) continue;
      for (double w = 20000; w <= 42200; w += 400) {
        byAltitude.Note(WetAt(pa, t, w), WetAt(next, t, w), SetsAt(pa, t, w) != SetsAt(next, t, w),
                        false, next, t, w);
      }
    }
  }
  EXPECT_EQ(byAltitude.smooth, 0) << "worst " << byAltitude.worstSmooth << " ft, first at "
                                  << byAltitude.firstSmooth;
  EXPECT_LE(byAltitude.worstSetSwitch, kSetSwitchTolerance);
}

TEST_F(WetDistance10Properties, TheTwoSetsMeetWithinTheToleranceAtTheRegimeWeight) {
  for (int i = 0; i < 8; ++i) {
    const double a = 2000.0 * i;
    const double tLo = IsaMinus15(std::min(a + 2000, 14000.0));
    const double tHi = TempLimit(std::max(a - 2000, 0.0));
    for (double t = tLo; t <= tHi; t += 0.25) {
      const double e = EvaluateLine(*kRegime[i], t);
      const double heavy = LineAt(a, t, e);
      const double light = LineAt(a, t, std::nextafter(e, 0.0));
      EXPECT_LE(std::abs(heavy - light), kSetSwitchTolerance) << Where(a, t, e);
    }
  }
}

TEST_F(WetDistance10Properties, HeavyLinesRiseAndLightLinesTurnAtMostTwice) {
  // Over weights every line of the set is read at (the regime weight lies between about 29300
  // and 35900 lb inside the domain); two turns where the printed 0-ft -40 deg C line has two.
  const std::array<std::span<const PiecewiseLine>, 8> light{
      wd::kAlt0LightLines,     wd::kAlt2000LightLines, wd::kAlt4000LightLines,
      wd::kAlt6000LightLines,  wd::kAlt8000LightLines, wd::kAlt10000LightLines,
      wd::kAlt12000LightLines, wd::kAlt14000LightLines};
  const std::array<std::span<const PiecewiseLine>, 8> heavy{
      wd::kAlt0HeavyLines,     wd::kAlt2000HeavyLines, wd::kAlt4000HeavyLines,
      wd::kAlt6000HeavyLines,  wd::kAlt8000HeavyLines, wd::kAlt10000HeavyLines,
      wd::kAlt12000HeavyLines, wd::kAlt14000HeavyLines};
  for (int i = 0; i < 8; ++i) {
    for (std::size_t k = 0; k < light[i].size(); ++k) {
      int turns = 0, direction = 0;
      double previous = EvaluateLine(light[i][k], 20000);
      for (double w = 20010; w <= 29300; w += 10) {
        const double v = EvaluateLine(light[i][k], w);
        const int d = v > previous ? 1 : v < previous ? -1 : 0;
        if (d != 0 && direction != 0 && d != direction) ++turns;
        if (d != 0) direction = d;
        previous = v;
      }
      EXPECT_LE(turns, 2) << 2000 * i << " ft light line " << k + 1;
    }
    for (std::size_t k = 0; k < heavy[i].size(); ++k) {
      double previous = EvaluateLine(heavy[i][k], 35900);
      for (double w = 35910; w <= 42200; w += 10) {
        const double v = EvaluateLine(heavy[i][k], w);
        EXPECT_GE(v, previous) << 2000 * i << " ft heavy line " << k + 1 << " at " << w;
        previous = v;
      }
    }
  }
}

TEST_F(WetDistance10Properties, CorrectionsActTheDocumentedWay) {
  // Over the distances each altitude line gives: an uphill slope and a tailwind lengthen, a
  // headwind shortens, and the corrected distance rises with the distance that enters for every
  // slope and wind the takeoff screen admits (2.5 % either way, 10 kt tail to 50 kt head). The
  // printed 4000-ft downhill factor climbs at 0.43 ft per ft just below 6500 ft, so there the
  // corrected distance rises only for downhill slopes up to 2.3 %; the flight manual's member
  // holds.
  using Member = void (*)();
  const std::array<Member, 8> members{CorrectWetTOFLFlaps10Alt0,     CorrectWetTOFLFlaps10Alt2000,
                                      CorrectWetTOFLFlaps10Alt4000,  CorrectWetTOFLFlaps10Alt6000,
                                      CorrectWetTOFLFlaps10Alt8000,  CorrectWetTOFLFlaps10Alt10000,
                                      CorrectWetTOFLFlaps10Alt12000, CorrectWetTOFLFlaps10Alt14000};
  auto corrected = [](Member m, double d, int antiIce, double slope, double wind) {
    gs.ChartResult = d;
    gs.AntiIce = static_cast<Int16>(antiIce);
    gs.RwySlope = slope;
    gs.HeadwindKt = wind;
    m();
    return gs.ChartResult;
  };
  for (int i = 0; i < 8; ++i) {
    const double lo = 4000 + 300.0 * i, hi = 9000 + 1800.0 * i;  // inside each line's distances
    for (double d = lo; d <= hi; d += 25) {
      EXPECT_GT(corrected(members[i], d, 0, 1, 0), d) << 2000 * i << " ft, uphill at " << d;
      EXPECT_GT(corrected(members[i], d, 0, 0, -5), d) << 2000 * i << " ft, tailwind at " << d;
      EXPECT_LT(corrected(members[i], d, 0, 0, 10), d) << 2000 * i << " ft, headwind at " << d;
      const double steepest = i == 2 ? 2.3 : 2.5;
      for (int antiIce : {0, 1})
        for (double slope : {-steepest, 0.0, steepest})
          for (double wind : {-10.0, 0.0, 50.0})
            EXPECT_LE(corrected(members[i], d, antiIce, slope, wind),
                      corrected(members[i], d + 25, antiIce, slope, wind))
                << 2000 * i << " ft at " << d << ", anti-ice " << antiIce << ", slope " << slope
                << ", wind " << wind;
    }
  }
}

}  // namespace
}  // namespace tarvex
