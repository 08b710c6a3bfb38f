// The wet takeoff distances of both flap settings against what ties them to the aircraft: the
// corrections never turn the corrected distance the wrong way, a synthesized slope or wind
// factor is no steeper than the flight manual's printed factors of its kind allow, the light and
// heavy sets meet within the flight manual's 29 ft at every temperature (not only at the
// temperature knots) and, once corrected, within -3.5 to 29 ft, the synthesized light sets fall
// with weight no faster than the printed sea-level ones, and the wet distance rises wherever the
// dry field length of the same flap setting rises with temperature or altitude. Read through
// the real chart procedures and the generated tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps20/flaps20.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetdist10_tables.h"
#include "charts/wet/generated/wetdist20_tables.h"
#include "charts/wet/wet.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

namespace w10 = wetdist10;
namespace w20 = wetdist20;

constexpr double kSetSwitchLimit = 29.0;  // ft, as the flight manual states
constexpr double kSteepness = 1.10;       // a synthesized factor at most 10 % beyond the printed
constexpr double kRounding = 1e-7;        // ft

double IsaMinus15(double pa) { return -0.00198 * pa; }
double TempLimit(double pa) { return 54 - 0.0023571 * pa; }

// The slope and wind factors of one correction member.
struct Member {
  double altitude;
  const PiecewiseLine* downhill;
  const PiecewiseLine* uphill;
  const PiecewiseLine* tailwind;
  const PiecewiseLine* headwind;
};

struct Chart {
  int flaps;
  void (*wet)();
  void (*line)(const double&);
  void (*dry)();
  std::array<const PiecewiseLine*, 8> regime;
  std::array<Member, 8> members;
  double lowestStep;  // ft: the set switch steps down no further (6.4 ft on printed lines)
  // The largest factor of each kind the flight manual prints: the printed 4000-ft member within
  // its distances and the printed constant end pieces (downhill, uphill ft per %; tailwind,
  // headwind ft per kt).
  std::array<double, 4> printedLargest;
};

const Chart kFlaps10{
    10,
    WetTOFLFlaps10,
    WetTOFLLineFlaps10,
    DryTOFLFlaps10,
    {&w10::kRegime0, &w10::kRegime2000, &w10::kRegime4000, &w10::kRegime6000, &w10::kRegime8000,
     &w10::kRegime10000, &w10::kRegime12000, &w10::kRegime14000},
    {{{0, &w10::kAlt0Downhill, &w10::kAlt0Uphill, &w10::kAlt0Tailwind, &w10::kAlt0Headwind},
      {2000, &w10::kAlt2000Downhill, &w10::kAlt2000Uphill, &w10::kAlt2000Tailwind,
       &w10::kAlt2000Headwind},
      {4000, &w10::kAlt4000Downhill, &w10::kAlt4000Uphill, &w10::kAlt4000Tailwind,
       &w10::kAlt4000Headwind},
      {6000, &w10::kAlt6000Downhill, &w10::kAlt6000Uphill, &w10::kAlt6000Tailwind,
       &w10::kAlt6000Headwind},
      {8000, &w10::kAlt8000Downhill, &w10::kAlt8000Uphill, &w10::kAlt8000Tailwind,
       &w10::kAlt8000Headwind},
      {10000, &w10::kAlt10000Downhill, &w10::kAlt10000Uphill, &w10::kAlt10000Tailwind,
       &w10::kAlt10000Headwind},
      {12000, &w10::kAlt12000Downhill, &w10::kAlt12000Uphill, &w10::kAlt12000Tailwind,
       &w10::kAlt12000Headwind},
      {14000, &w10::kAlt14000Downhill, &w10::kAlt14000Uphill, &w10::kAlt14000Tailwind,
       &w10::kAlt14000Headwind}}},
    -6.5,
    {921.1, 1370.0, 204.553, 76.0}};

const Chart kFlaps20{
    20,
    WetTOFLFlaps20,
    WetTOFLLineFlaps20,
    DryTOFLFlaps20,
    {&w20::kRegime0, &w20::kRegime2000, &w20::kRegime4000, &w20::kRegime6000, &w20::kRegime8000,
     &w20::kRegime10000, &w20::kRegime12000, &w20::kRegime14000},
    {{{0, &w20::kAlt0Downhill, &w20::kAlt0Uphill, &w20::kAlt0Tailwind, &w20::kAlt0Headwind},
      {2000, &w20::kAlt2000Downhill, &w20::kAlt2000Uphill, &w20::kAlt2000Tailwind,
       &w20::kAlt2000Headwind},
      {4000, &w20::kAlt4000Downhill, &w20::kAlt4000Uphill, &w20::kAlt4000Tailwind,
       &w20::kAlt4000Headwind},
      {6000, &w20::kAlt6000Downhill, &w20::kAlt6000Uphill, &w20::kAlt6000Tailwind,
       &w20::kAlt6000Headwind},
      {8000, &w20::kAlt8000Downhill, &w20::kAlt8000Uphill, &w20::kAlt8000Tailwind,
       &w20::kAlt8000Headwind},
      {10000, &w20::kAlt10000Downhill, &w20::kAlt10000Uphill, &w20::kAlt10000Tailwind,
       &w20::kAlt10000Headwind},
      {12000, &w20::kAlt12000Downhill, &w20::kAlt12000Uphill, &w20::kAlt12000Tailwind,
       &w20::kAlt12000Headwind},
      {14000, &w20::kAlt14000Downhill, &w20::kAlt14000Uphill, &w20::kAlt14000Tailwind,
       &w20::kAlt14000Headwind}}},
    -6.5,  // no further down than the printed flaps-10 sea-level sets step
    {561.6, 818.63, 268.0, 54.93396}};

const std::array<const Chart*, 2> kCharts{&kFlaps10, &kFlaps20};

void SetCase(int antiIce, double slope, double wind) {
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
}

double Wet(const Chart& c, double pa, double oat, double weight) {
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  c.wet();
  return gs.WetTOFL;
}

double Dry(const Chart& c, double pa, double oat, double weight) {
  gs.PressAlt = pa;
  gs.ChartPA = std::floor(pa);
  gs.OAT = oat;
  gs.CalcWeight = weight;
  c.dry();
  return gs.TOFL;
}

double Line(const Chart& c, double altitude, double oat, double weight) {
  gs.OAT = oat;
  gs.CalcWeight = weight;
  c.line(altitude);
  return gs.ChartResult;
}

// Which set each of the two altitude lines around pa reads: bit 0 the lower line heavy, bit 1
// the upper.
int Sets(const Chart& c, double pa, double oat, double weight) {
  const int lo = static_cast<int>(std::floor(pa / 2000.0));
  int sets = 0;
  for (int i = 0; i < 2 && lo + i < 8; ++i) {
    if (!(weight < EvaluateLine(*c.regime[lo + i], oat))) sets |= 1 << i;
  }
  return sets;
}

// The printed 4000-ft downhill factor climbs faster than 0.4 ft per ft in places, so that a
// steep downhill slope turns a longer chart distance into a shorter corrected one there: the
// flight manual's own fall, read at pressure altitudes between 2000 and 6000 ft.
bool ReadsThePrinted4000FtDownhill(double pa, double slope) {
  return slope < -1.0 && pa > 2000 && pa < 6000;
}

// Both pressure altitudes read the same two altitude lines (the step between bands reads other
// lines and is checked by the generator's report).
bool SameBand(double pa, double up) {
  return up <= 14000 && std::floor(pa / 2000.0) == std::floor(up / 2000.0);
}

std::string Where(const Chart& c, double pa, double oat, double w) {
  return "flaps " + std::to_string(c.flaps) + ", " + std::to_string(pa) + " ft, " +
         std::to_string(oat) + " C, " + std::to_string(w) + " lb";
}

class WetDistanceRelations : public tarvex::testing::SharedStateTest {};

// d + slope x F(d) and d + wind x F(d) must rise with d for every slope (2.5 % either way) and
// wind (10 kt tail to 50 kt head) the takeoff screen admits, or a longer chart distance would
// come out as a shorter corrected one. The printed 4000-ft member is the flight manual's own.
TEST_F(WetDistanceRelations, SynthesizedFactorsKeepTheCorrectedDistanceRising) {
  for (const Chart* c : kCharts) {
    for (const Member& m : c->members) {
      if (m.altitude == 4000) continue;
      const struct {
        const char* term;
        const PiecewiseLine* factor;
        double amount;
      } terms[] = {{"downhill", m.downhill, -2.5},
                   {"uphill", m.uphill, 2.5},
                   {"tailwind", m.tailwind, -10},
                   {"headwind", m.headwind, 50}};
      for (const auto& t : terms) {
        double prev = -std::numeric_limits<double>::infinity(), worst = 0, at = 0;
        for (double d = 2500; d <= 30000; d += 5) {
          const double corrected = d + t.amount * EvaluateLine(*t.factor, d);
          if (prev - corrected > worst) worst = prev - corrected, at = d;
          prev = corrected;
        }
        EXPECT_LE(worst, 1e-9) << "flaps " << c->flaps << " " << m.altitude << " ft " << t.term
                               << " falls by " << worst << " ft at " << at << " ft";
      }
    }
  }
}

// Over the running distances each term reads: the slope terms up to the longest distance the
// altitude line gives (at the heaviest weight and hottest temperature it is read at) with the
// anti-ice term's growth, the wind terms that much more the steepest uphill correction.
TEST_F(WetDistanceRelations, SynthesizedFactorsAreNoSteeperThanThePrintedOnes) {
  SetCase(0, 0, 0);
  for (const Chart* c : kCharts) {
    for (const Member& m : c->members) {
      if (m.altitude == 4000) continue;
      const double longest =
          1.12 * Line(*c, m.altitude, TempLimit(std::max(m.altitude - 2000, 0.0)), 42200);
      const double windLongest = longest + 2.5 * EvaluateLine(*m.uphill, longest);
      const std::array<const PiecewiseLine*, 4> factors{m.downhill, m.uphill, m.tailwind,
                                                        m.headwind};
      for (std::size_t k = 0; k < factors.size(); ++k) {
        double worst = 0, at = 0;
        for (double d = 3000; d <= (k < 2 ? longest : windLongest); d += 10) {
          const double v = std::abs(EvaluateLine(*factors[k], d));
          if (v > worst) worst = v, at = d;
        }
        EXPECT_LE(worst, kSteepness * c->printedLargest[k])
            << "flaps " << c->flaps << " " << m.altitude << " ft, factor " << k << " at " << at
            << " ft";
      }
    }
  }
}

// Between temperature knots the regime weight is curved while the lookup interpolates straight,
// so the switch from the light to the heavy set reads lines beyond their own regime weight; the
// step must stay within the flight manual's 29 ft there too, and step down no further than the
// printed sea-level sets do.
TEST_F(WetDistanceRelations, SetSwitchStaysWithin29FeetAtEveryTemperature) {
  SetCase(0, 0, 0);
  for (const Chart* c : kCharts) {
    for (int i = 0; i < 8; ++i) {
      const double a = 2000.0 * i;
      const double tLo = IsaMinus15(std::min(a + 2000, 14000.0));
      const double tHi = TempLimit(std::max(a - 2000, 0.0));
      double highest = -1e9, lowest = 1e9, tHighest = 0, tLowest = 0;
      for (double t = tLo; t <= tHi; t += 0.05) {
        const double e = EvaluateLine(*c->regime[i], t);
        const double step = Line(*c, a, t, e) - Line(*c, a, t, std::nextafter(e, 0.0));
        if (step > highest) highest = step, tHighest = t;
        if (step < lowest) lowest = step, tLowest = t;
      }
      EXPECT_LE(highest, kSetSwitchLimit)
          << "flaps " << c->flaps << " " << a << " ft at " << tHighest << " C";
      EXPECT_GE(lowest, c->lowestStep)
          << "flaps " << c->flaps << " " << a << " ft at " << tLowest << " C";
    }
  }
}

// Flaps 20, sea level, 28 deg C, 2.5 % downhill: the heavy set's distance grows with weight,
// and the downhill correction must not turn that into a fall (it gave 5468 ft at 38500 lb and
// 5330 ft at 40450 lb, the limiting figure).
TEST_F(WetDistanceRelations, DownhillDistanceRisesWithWeightAtSeaLevel) {
  SetCase(0, -2.5, 0);
  double prev = Wet(kFlaps20, 0, 28, 38500);
  for (double w = 38550; w <= 40450; w += 50) {
    const double d = Wet(kFlaps20, 0, 28, w);
    EXPECT_GE(d, prev - kRounding) << w << " lb";
    prev = d;
  }
}

// Over the domain, on the steepest slopes and winds, with anti-ice off and on: where both
// altitude lines read their heavy set the corrected distance rises with weight, and away from a
// set switch it rises with temperature and altitude (the dry field length of the same flap
// setting rises with both).
TEST_F(WetDistanceRelations, CorrectedDistanceRisesOnEverySlopeAndWind) {
  const struct {
    int antiIce;
    double slope, wind;
  } cases[] = {{0, -2.5, -10}, {1, -2.5, 50}, {0, 2.5, 50}, {1, 2.5, -10}, {0, -1, 10}};
  for (const Chart* c : kCharts) {
    for (const auto& k : cases) {
      SetCase(k.antiIce, k.slope, k.wind);
      for (double pa = 0; pa <= 14000; pa += 1000) {
        if (ReadsThePrinted4000FtDownhill(pa, k.slope)) continue;
        for (double oat = IsaMinus15(pa); oat <= TempLimit(pa); oat += 3) {
          double prev = Wet(*c, pa, oat, 20000);
          int prevSets = Sets(*c, pa, oat, 20000);
          for (double w = 20100; w <= 42200; w += 100) {
            const double d = Wet(*c, pa, oat, w);
            const int sets = Sets(*c, pa, oat, w);
            const bool heavy = sets == prevSets && sets == (pa >= 14000 ? 1 : 3);
            if (heavy) {
              EXPECT_GE(d, prev - kRounding) << "weight, " << Where(*c, pa, oat, w);
            }
            if (static_cast<int>(w) % 2000 == 0) {
              if (oat + 0.5 <= TempLimit(pa) && Sets(*c, pa, oat + 0.5, w) == sets) {
                EXPECT_GE(Wet(*c, pa, oat + 0.5, w), d - kRounding)
                    << "temperature, " << Where(*c, pa, oat, w);
              }
              const double up = pa + 250;
              if (SameBand(pa, up) && oat >= IsaMinus15(up) && oat <= TempLimit(up) &&
                  Sets(*c, up, oat, w) == sets) {
                EXPECT_GE(Wet(*c, up, oat, w), d - kRounding)
                    << "altitude, " << Where(*c, pa, oat, w);
              }
            }
            prev = d;
            prevSets = sets;
          }
        }
      }
    }
  }
}

// Where the dry field length rises with temperature or altitude, the wet one of the same flap
// setting rises too (no corrections; set switches aside, sampled every 0.5 deg C and 250 ft).
TEST_F(WetDistanceRelations, WetRisesWhereTheDryFieldLengthRises) {
  SetCase(0, 0, 0);
  for (const Chart* c : kCharts) {
    for (double pa = 0; pa <= 13750; pa += 250) {
      for (double w : {24000.0, 31000.0, 36000.0, 40000.0, 42200.0}) {
        for (double oat = IsaMinus15(pa); oat + 0.5 <= TempLimit(pa); oat += 0.5) {
          const int sets = Sets(*c, pa, oat, w);
          if (Sets(*c, pa, oat + 0.5, w) == sets &&
              Dry(*c, pa, oat + 0.5, w) > Dry(*c, pa, oat, w)) {
            EXPECT_GE(Wet(*c, pa, oat + 0.5, w), Wet(*c, pa, oat, w) - kRounding)
                << "temperature, " << Where(*c, pa, oat, w);
          }
          const double up = pa + 250;
          if (SameBand(pa, up) && oat >= IsaMinus15(up) && oat <= TempLimit(up) &&
              Sets(*c, up, oat, w) == sets && Dry(*c, up, oat, w) > Dry(*c, pa, oat, w)) {
            EXPECT_GE(Wet(*c, up, oat, w), Wet(*c, pa, oat, w) - kRounding)
                << "altitude, " << Where(*c, pa, oat, w);
          }
        }
      }
    }
  }
}

// The temperature knots of each altitude line's lookup (both flap settings).
const std::array<std::vector<double>, 8> kKnots{{{-40, -20, 0, 15, 30, 35, 40, 45, 50},
                                                 {-40, -20, 0, 15, 25, 30, 35, 40, 45, 50},
                                                 {-40, -20, 0, 15, 20, 25, 30, 35, 40, 45, 50},
                                                 {-40, -20, 0, 10, 15, 20, 25, 30, 35, 40, 45},
                                                 {-40, -20, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40},
                                                 {-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35},
                                                 {-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30},
                                                 {-40, -20, -10, -5, 0, 5, 10, 15, 20, 25}}};

// The temperatures altitude line i is read at over the pressure altitudes it serves.
double LineTLo(int i) { return IsaMinus15(std::min(2000.0 * i + 2000, 14000.0)); }
double LineTHi(int i) { return TempLimit(std::max(2000.0 * i - 2000, 0.0)); }

// The steepest fall with weight per 100 lb of altitude line i in its light set, every 1 deg C
// it is read at, in the case set in the shared state.
double SteepestLightFall(const Chart& c, int i) {
  const double a = 2000.0 * i;
  double worst = 0;
  for (double t = LineTLo(i); t <= LineTHi(i); t += 1) {
    const double e = EvaluateLine(*c.regime[i], t);
    double prev = Line(c, a, t, 20000);
    for (double w = 20100; w < e; w += 100) {
      const double d = Line(c, a, t, w);
      worst = std::max(worst, prev - d);
      prev = d;
    }
  }
  return worst;
}

struct Case {
  int antiIce;
  double slope, wind;
};
// Level, and the slopes and winds that make the most of a fall or a step.
const Case kCases[] = {{0, 0, 0},   {0, 2.5, -10}, {1, 2.5, -10}, {1, -2.5, -10},
                       {0, 2.5, 0}, {1, 0, 50},    {0, -2.5, 50}};

// The light sets of the synthesized altitude lines fall toward their least value no faster
// than the printed sea-level light lines do, level and once corrected for slope, wind and
// anti-ice (they fell by up to 11.3 ft per 100 lb level against 5.0 ft printed, flaps 20 at
// 12000 ft, and 4.7 against 2.5 flaps 10, more with the corrections).
TEST_F(WetDistanceRelations, LightSetsFallNoFasterThanThePrintedOnes) {
  for (const Chart* c : kCharts) {
    for (const Case& k : kCases) {
      SetCase(k.antiIce, k.slope, k.wind);
      const double printed = SteepestLightFall(*c, 0);
      for (int i = 1; i < 8; ++i) {
        // Flaps 20 prints the 4000-ft -20 deg C light line in full: its own fall is the
        // flight manual's.
        if (c->flaps == 20 && i == 2) continue;
        EXPECT_LE(SteepestLightFall(*c, i), printed + kRounding)
            << "flaps " << c->flaps << " " << 2000 * i << " ft, anti-ice " << k.antiIce
            << ", slope " << k.slope << ", wind " << k.wind;
      }
    }
  }
}

// How far the regime weight at t lies above the straight line between its values at the two
// lookup knots around t (lb): between knots the lookup reads each knot's lines this far off
// their own regime weight.
double RegimeBend(const Chart& c, int i, double t) {
  const std::vector<double>& k = kKnots[static_cast<std::size_t>(i)];
  std::size_t hi = k.size() - 1;
  for (std::size_t j = 1; j + 1 < k.size(); ++j) {
    if (t < k[j]) {
      hi = j;
      break;
    }
  }
  const double e0 = EvaluateLine(*c.regime[i], k[hi - 1]);
  const double e1 = EvaluateLine(*c.regime[i], k[hi]);
  return EvaluateLine(*c.regime[i], t) - (e0 + (t - k[hi - 1]) / (k[hi] - k[hi - 1]) * (e1 - e0));
}

bool RegimeRises(const Chart& c, int i, double t) {
  return EvaluateLine(*c.regime[i], t + 0.025) > EvaluateLine(*c.regime[i], t - 0.025);
}

// Heavy minus light at the regime weight, in the case set in the shared state.
double SwitchStep(const Chart& c, int i, double t) {
  const double e = EvaluateLine(*c.regime[i], t);
  return Line(c, 2000.0 * i, t, e) - Line(c, 2000.0 * i, t, std::nextafter(e, 0.0));
}

// The set switch of the synthesized altitude lines once corrected, on the steepest slopes and
// winds: the heavy set never more than 3.5 ft below the light one, and, wherever the printed
// regime weight runs straight between its knots (bent by no more than 2 lb), never more than
// 29 ft above it; where the regime weight rises with temperature a step up is a fall with
// rising temperature, no larger there than the printed sea-level line's own step. Where the
// regime weight bends, the heavy lines' rise from their knee makes the step between knots,
// which the generator's report shows with its figures (and the test below bounds). (Flaps 20 at
// 14000 ft stepped 44.7 ft at -2.7 deg C with a 2.5 % downhill slope and a 10 kt tailwind;
// flaps 10 at 2000 ft 7.3 ft down with 2.5 % uphill; flaps 20 at 6000 ft 10.1 ft down just below
// 0 deg C with anti-ice on and 2.5 % uphill, its knots set 5 ft down to make room for the step
// between 0 and 10 deg C.)
TEST_F(WetDistanceRelations, CorrectedSetSwitchStaysWithinItsLimits) {
  for (const Chart* c : kCharts) {
    SetCase(0, 0, 0);
    double printedRise = 0;
    for (double t = LineTLo(0); t <= LineTHi(0); t += 0.05) {
      if (RegimeRises(*c, 0, t)) printedRise = std::max(printedRise, SwitchStep(*c, 0, t));
    }
    for (const Case& k : kCases) {
      SetCase(k.antiIce, k.slope, k.wind);
      for (int i = 1; i < 8; ++i) {
        for (double t = LineTLo(i); t <= LineTHi(i); t += 0.05) {
          const double step = SwitchStep(*c, i, t);
          const std::string where = "flaps " + std::to_string(c->flaps) + " " +
                                    std::to_string(2000 * i) + " ft at " + std::to_string(t) +
                                    " C, anti-ice " + std::to_string(k.antiIce) + ", slope " +
                                    std::to_string(k.slope) + ", wind " + std::to_string(k.wind);
          EXPECT_GE(step, -3.5) << where;
          if (std::abs(RegimeBend(*c, i, t)) <= 2.0) {
            EXPECT_LE(step, kSetSwitchLimit) << where;
            if (RegimeRises(*c, i, t)) {
              EXPECT_LE(step, printedRise) << where;
            }
          }
        }
      }
    }
  }
}

// The printed sea-level lines step up between the sets where their regime weight rises with
// temperature (8.35 ft flaps 20, 8.88 ft flaps 10): a fall of the distance with rising
// temperature that the printed lines force. Once corrected, on every slope and wind the takeoff
// screen admits (2.5 % either way, 10 kt tail to 50 kt head), the synthesized sea-level
// corrections add no more than that step again. (Flaps 20 on a 2.5 % downhill slope into a 50
// kt headwind stepped 19.4 ft: the sea-level headwind factor, bounded in its slope, rose from
// 4550 to 5180 ft and took the step 1.42 times larger.)
TEST_F(WetDistanceRelations, PrintedSeaLevelStepGrowsNoMoreThanItselfOnceCorrected) {
  for (const Chart* c : kCharts) {
    SetCase(0, 0, 0);
    double printed = 0;
    for (double t = LineTLo(0); t <= LineTHi(0); t += 0.05) {
      if (RegimeRises(*c, 0, t)) printed = std::max(printed, SwitchStep(*c, 0, t));
    }
    ASSERT_GT(printed, 8.0) << "flaps " << c->flaps;
    for (int antiIce : {0, 1}) {
      for (double slope : {-2.5, -1.0, 0.0, 1.0, 2.5}) {
        for (double wind : {-10.0, 0.0, 10.0, 40.0, 50.0}) {
          SetCase(antiIce, slope, wind);
          for (double t = LineTLo(0); t <= LineTHi(0); t += 0.05) {
            if (!RegimeRises(*c, 0, t)) continue;
            EXPECT_LE(SwitchStep(*c, 0, t) - printed, printed)
                << "flaps " << c->flaps << " at " << t << " C, slope " << slope << ", wind "
                << wind;
          }
        }
      }
    }
  }
}

// Between two knots the lookup reads the colder knot's lines at the regime weight below their
// knee and the warmer knot's above it, where the printed regime weight bends above the straight
// line between the knots (6000 ft, 0 to 10 deg C: 102 lb flaps 20, 93 lb flaps 10). The step
// between the sets there exceeds the knots' own steps, interpolated, by the bend times the
// heavy lines' rise over the light ones from their knee: no more than the chart's knee slope
// (the generator's model, as its check report states) allows. The synthesized heavy lines' first
// pieces rose faster and took the step 7.4 ft (flaps 20) and 5.5 ft (flaps 10) beyond that.
TEST_F(WetDistanceRelations, StepBetweenKnotsIsNoMoreThanTheRegimeWeightsBendForces) {
  const struct {
    const Chart* chart;
    int line;
    double t0, t1;
    double kneeSlope;  // ft per lb
  } bends[] = {{&kFlaps20, 3, 0, 10, 0.2603}, {&kFlaps10, 3, 0, 10, 0.2524}};
  SetCase(0, 0, 0);
  for (const auto& b : bends) {
    const double g0 = SwitchStep(*b.chart, b.line, b.t0);
    const double g1 = SwitchStep(*b.chart, b.line, b.t1);
    for (double t = b.t0 + 0.25; t < b.t1; t += 0.25) {
      const double f = (t - b.t0) / (b.t1 - b.t0);
      const double beyondKnots = SwitchStep(*b.chart, b.line, t) - ((1 - f) * g0 + f * g1);
      EXPECT_LE(beyondKnots, b.kneeSlope * RegimeBend(*b.chart, b.line, t) + 0.01)
          << "flaps " << b.chart->flaps << " " << 2000 * b.line << " ft at " << t << " C";
    }
  }
}

// The wet distance at pressure altitude interpolates the corrected distances of the two
// altitude lines around it at the same temperature and weight, so it rises with altitude
// exactly where the upper line's corrected distance lies above the lower one's. Every
// temperature read between them by 0.5 deg C and every weight by 100 lb, on the steepest slopes
// and winds with anti-ice off and on. (Flaps 20 fell 0.18 ft per 250 ft between 0 and 2000 ft
// at 0.5 deg C, 37300 lb, 2.5 % downhill and a 40 kt headwind: the sea-level downhill factor
// lengthened the distance by 723 ft, the 2000-ft one by 479 ft.)
TEST_F(WetDistanceRelations, CorrectedDistanceRisesFromEachAltitudeLineToTheNext) {
  for (const Chart* c : kCharts) {
    for (int antiIce : {0, 1}) {
      for (double slope : {-2.5, 0.0, 2.5}) {
        for (double wind : {-10.0, 0.0, 50.0}) {
          SetCase(antiIce, slope, wind);
          for (int i = 0; i < 7; ++i) {
            const double a = 2000.0 * i;
            double least = std::numeric_limits<double>::infinity(), tAt = 0, wAt = 0;
            for (double t = std::ceil(2 * IsaMinus15(a + 2000)) / 2; t <= TempLimit(a); t += 0.5) {
              for (double w = 20000; w <= 42200; w += 100) {
                const double rise = Line(*c, a + 2000, t, w) - Line(*c, a, t, w);
                if (rise < least) least = rise, tAt = t, wAt = w;
              }
            }
            EXPECT_GT(least, 0.0) << "flaps " << c->flaps << ", " << a << " to " << a + 2000
                                  << " ft at " << tAt << " C, " << wAt << " lb, anti-ice "
                                  << antiIce << ", slope " << slope << ", wind " << wind;
          }
        }
      }
    }
  }
}

// Where the printed regime weight rises with temperature, a weight just above it reads the heavy
// set at one temperature and the light set at the next: the step between the sets becomes a
// fall of the distance as the temperature rises. Through the wet distance at pressure altitude,
// every 0.5 deg C and 50 lb around the places it fell (flaps 10 at 2000 ft, 3 deg C, 35000 lb
// with 2.5 % uphill and a 10 kt tailwind: 12.9 ft).
TEST_F(WetDistanceRelations, DistanceKeepsRisingWithTemperatureAcrossTheSetSwitch) {
  const struct {
    const Chart* chart;
    double pa, tLo, tHi, wLo, wHi;
    Case k;
  } places[] = {
      {&kFlaps10, 2000, -7.5, 8.5, 34900, 35200, {0, 2.5, -10}},
      {&kFlaps10, 2000, -7.5, 8.5, 34900, 35200, {1, 2.5, 0}},
      {&kFlaps10, 3000, -7.5, 8.5, 34900, 35300, {0, 2.5, -10}},
  };
  for (const auto& p : places) {
    SetCase(p.k.antiIce, p.k.slope, p.k.wind);
    for (double w = p.wLo; w <= p.wHi; w += 50) {
      for (double t = p.tLo; t + 0.5 <= p.tHi; t += 0.5) {
        EXPECT_GE(Wet(*p.chart, p.pa, t + 0.5, w), Wet(*p.chart, p.pa, t, w) - kRounding)
            << Where(*p.chart, p.pa, t, w) << ", slope " << p.k.slope << ", wind " << p.k.wind;
      }
    }
  }
}

}  // namespace
}  // namespace tarvex
