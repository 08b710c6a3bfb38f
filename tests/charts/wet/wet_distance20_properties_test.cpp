// The flaps-20 wet distance over the takeoff screen's whole domain (pressure altitude 0 to
// 14000 ft; OAT from ISA - 15 to 54 - 0.0023571 x PA; 20000 to 42200 lb), read through the
// real chart procedures: the generator's mirror agrees to the bit, every join closes, and the
// chart has a flight manual's shape.
//
// The distance rises with temperature and altitude everywhere, and with weight in the heavy
// set. In the light set it falls with weight toward a low point and rises beyond it, as the
// printed sea-level lines do (4779.9 ft at 20000 lb, 4558.4 ft at 30000 lb at 15 deg C); those
// falls are allowed. Where the light and heavy sets meet at the regime weight the printed
// lines step by up to 18.4 ft at their own temperature (the flight manual allows 29 ft), and
// further between temperature knots, where the regime weight is curved while the lookup
// interpolates straight.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <span>
#include <string>

#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wetdist20_probes.h"
#include "charts/wet/generated/wetdist20_tables.h"
#include "charts/wet/wet.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

namespace wd = wetdist20;

constexpr double kSetSwitchAtKnotsTolerance = 29.0;  // ft, as the flight manual states
constexpr double kLightSetFallPer400Lb = 50.0;       // ft
constexpr double kRounding = 1e-7;                   // ft

double IsaMinus15(double pa) { return -0.00198 * pa; }
double TempLimit(double pa) { return 54 - 0.0023571 * pa; }

double WetTOFL(double pa, double oat, double weight, int antiIce = 0, double slope = 0,
               double wind = 0) {
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  gs.AntiIce = static_cast<Int16>(antiIce);
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  WetTOFLFlaps20();
  return gs.WetTOFL;
}

struct RegimeTable {
  double altitude;
  const PiecewiseLine* regime;
};
constexpr std::array<RegimeTable, 8> kRegimes{{{0, &wd::kRegime0},
                                               {2000, &wd::kRegime2000},
                                               {4000, &wd::kRegime4000},
                                               {6000, &wd::kRegime6000},
                                               {8000, &wd::kRegime8000},
                                               {10000, &wd::kRegime10000},
                                               {12000, &wd::kRegime12000},
                                               {14000, &wd::kRegime14000}}};

// Which sets the two altitude lines around pa read at (oat, weight): bit 0 the lower line
// heavy, bit 1 the upper line heavy.
int Sets(double pa, double oat, double weight) {
  const int lo = static_cast<int>(std::floor(pa / 2000.0));
  int sets = 0;
  for (int i = 0; i < 2; ++i) {
    if (lo + i > 7) continue;
    if (!(weight < EvaluateLine(*kRegimes[lo + i].regime, oat))) sets |= 1 << i;
  }
  return sets;
}

class WetDistance20Properties : public tarvex::testing::SharedStateTest {};

TEST_F(WetDistance20Properties, GeneratorMirrorAgreesToTheBit) {
  for (const auto& row : wd::kProbes) {
    const double d = WetTOFL(row[0], row[1], row[2], static_cast<int>(row[3]), row[4], row[5]);
    ASSERT_EQ(d, row[6]) << "PA " << row[0] << " OAT " << row[1] << " W " << row[2] << " AI "
                         << row[3] << " slope " << row[4] << " wind " << row[5];
  }
}

TEST_F(WetDistance20Properties, EveryLineIsWellFormedAndJoinsAtEveryBreak) {
  for (const auto& check : wd::kJoinChecks) {
    const PiecewiseLine& line = *check.line;
    ASSERT_TRUE(IsWellFormed(line)) << check.name;
    for (std::size_t j = 0; j < line.breaks.size(); ++j) {
      const double b = line.breaks[j];
      EXPECT_LE(std::abs(EvaluatePiece(line.pieces[j], b) - EvaluatePiece(line.pieces[j + 1], b)),
                check.tolerance)
          << check.name << " at " << b;
    }
  }
}

TEST_F(WetDistance20Properties, RisesWithTemperatureAltitudeAndHeavyWeightOverTheDomain) {
  int checked = 0;
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double t = IsaMinus15(pa);; t += 2) {
      const double oat = std::min(t, TempLimit(pa));
      double prev = WetTOFL(pa, oat, 20000);
      for (double w = 20400; w <= 42200; w += 400) {
        const double d = WetTOFL(pa, oat, w);
        const int before = Sets(pa, oat, w - 400), after = Sets(pa, oat, w);
        if (before == after && before == 0) {
          EXPECT_GT(d, prev - kLightSetFallPer400Lb) << pa << " ft " << oat << " C " << w;
        } else if (before == after) {
          EXPECT_GT(d, prev - kRounding) << pa << " ft " << oat << " C " << w;
        } else {
          EXPECT_GT(d, prev - kSetSwitchAtKnotsTolerance) << pa << " ft " << oat << " C " << w;
        }
        if (oat + 2 <= TempLimit(pa)) {
          const double hotter = WetTOFL(pa, oat + 2, w);
          const double tol = Sets(pa, oat + 2, w) == after ? kRounding : kSetSwitchAtKnotsTolerance;
          EXPECT_GT(hotter, d - tol) << pa << " ft " << oat << " C " << w;
        }
        if (pa + 500 <= 14000 && oat <= TempLimit(pa + 500) && oat >= IsaMinus15(pa + 500)) {
          const double higher = WetTOFL(pa + 500, oat, w);
          const double tol =
              Sets(pa + 500, oat, w) == after ? kRounding : kSetSwitchAtKnotsTolerance;
          EXPECT_GT(higher, d - tol) << pa << " ft " << oat << " C " << w;
        }
        prev = d;
        ++checked;
      }
      if (oat >= TempLimit(pa)) break;
    }
  }
  EXPECT_GT(checked, 40000);
}

TEST_F(WetDistance20Properties, SetsMeetAtTheRegimeWeightOfEachLinesTemperature) {
  struct Lines {
    double altitude;
    std::span<const PiecewiseLine> light, heavy;
    const PiecewiseLine* regime;
    std::span<const double> knots;
  };
  static constexpr std::array<double, 9> k0{-40, -20, 0, 15, 30, 35, 40, 45, 50};
  static constexpr std::array<double, 10> k2{-40, -20, 0, 15, 25, 30, 35, 40, 45, 50};
  static constexpr std::array<double, 11> k4{-40, -20, 0, 15, 20, 25, 30, 35, 40, 45, 50};
  static constexpr std::array<double, 11> k6{-40, -20, 0, 10, 15, 20, 25, 30, 35, 40, 45};
  static constexpr std::array<double, 12> k8{-40, -20, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40};
  static constexpr std::array<double, 12> k10{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35};
  static constexpr std::array<double, 11> k12{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25, 30};
  static constexpr std::array<double, 10> k14{-40, -20, -10, -5, 0, 5, 10, 15, 20, 25};
  const std::array<Lines, 8> all{{
      {0, wd::kAlt0LightLines, wd::kAlt0HeavyLines, &wd::kRegime0, k0},
      {2000, wd::kAlt2000LightLines, wd::kAlt2000HeavyLines, &wd::kRegime2000, k2},
      {4000, wd::kAlt4000LightLines, wd::kAlt4000HeavyLines, &wd::kRegime4000, k4},
      {6000, wd::kAlt6000LightLines, wd::kAlt6000HeavyLines, &wd::kRegime6000, k6},
      {8000, wd::kAlt8000LightLines, wd::kAlt8000HeavyLines, &wd::kRegime8000, k8},
      {10000, wd::kAlt10000LightLines, wd::kAlt10000HeavyLines, &wd::kRegime10000, k10},
      {12000, wd::kAlt12000LightLines, wd::kAlt12000HeavyLines, &wd::kRegime12000, k12},
      {14000, wd::kAlt14000LightLines, wd::kAlt14000HeavyLines, &wd::kRegime14000, k14},
  }};
  for (const auto& a : all) {
    for (std::size_t k = 0; k < a.knots.size(); ++k) {
      const double e = EvaluateLine(*a.regime, a.knots[k]);
      const double step = EvaluateLine(a.heavy[k], e) - EvaluateLine(a.light[k], e);
      EXPECT_LE(std::abs(step), kSetSwitchAtKnotsTolerance) << a.altitude << " ft " << a.knots[k];
    }
  }
}

TEST_F(WetDistance20Properties, LongerThanTheDryFieldLengthAtItsReferencePoints) {
  // The flaps-20 dry field length printed at 15 deg C and 32000 lb on each altitude line.
  struct Dry {
    double pa, tofl;
  };
  constexpr std::array<Dry, 11> kDry{{{0, 3456.85},
                                      {1000, 3554.70},
                                      {2000, 3664.97},
                                      {3000, 3793.38},
                                      {4000, 4128.03},
                                      {5000, 4209.34},
                                      {6000, 4496.81},
                                      {8000, 5153.41},
                                      {10000, 5934.17},
                                      {12000, 7055.88},
                                      {14000, 8730.75}}};
  for (const auto& d : kDry) EXPECT_GT(WetTOFL(d.pa, 15, 32000), d.tofl) << d.pa;
}

TEST_F(WetDistance20Properties, CorrectionsActTheDocumentedWay) {
  for (double pa = 0; pa <= 14000; pa += 1000) {
    for (double oat = IsaMinus15(pa); oat <= TempLimit(pa); oat += 4) {
      for (double w = 20000; w <= 42200; w += 1100) {
        const double d = WetTOFL(pa, oat, w);
        EXPECT_LT(WetTOFL(pa, oat, w, 0, 0, 10), d) << "headwind " << pa << " " << oat << " " << w;
        EXPECT_GT(WetTOFL(pa, oat, w, 0, 0, -5), d) << "tailwind " << pa << " " << oat << " " << w;
        EXPECT_GT(WetTOFL(pa, oat, w, 0, 1, 0), d) << "uphill " << pa << " " << oat << " " << w;
        // The printed first anti-ice bands shorten some distances a little (1.15 d - 975 at
        // 12000 ft, equal to d at 6500 ft).
        EXPECT_GT(WetTOFL(pa, oat, w, 1, 0, 0), d - 15) << "anti-ice " << pa << " " << oat;
      }
    }
  }
}

// On a downhill slope the wet distance must still rise with weight in the heavy set and with
// temperature: the downhill factor may not climb so steeply with distance that a longer chart
// distance comes out shorter (sea level, 28 deg C, 2.5 % downhill once fell from 5468 ft at
// 38500 lb to 5330 ft at 40450 lb). Between 2000 and 6000 ft the printed 4000-ft downhill factor
// does climb that steeply in places under the steepest slope; there only 1 % is tried.
TEST_F(WetDistance20Properties, DownhillSlopeKeepsTheDistanceRising) {
  int checked = 0;
  for (double slope : {-2.5, -1.0}) {
    for (double pa = 0; pa <= 14000; pa += 500) {
      if (slope < -1 && pa > 2000 && pa < 6000) continue;
      for (double oat = IsaMinus15(pa); oat <= TempLimit(pa); oat += 2) {
        double prev = WetTOFL(pa, oat, 20000, 0, slope);
        for (double w = 20200; w <= 42200; w += 200) {
          const double d = WetTOFL(pa, oat, w, 0, slope);
          const int sets = Sets(pa, oat, w);
          if (sets == Sets(pa, oat, w - 200) && sets == (pa >= 14000 ? 1 : 3)) {
            EXPECT_GE(d, prev - kRounding) << slope << " % " << pa << " ft " << oat << " C " << w;
            ++checked;
          }
          if (oat + 2 <= TempLimit(pa) && Sets(pa, oat + 2, w) == sets) {
            EXPECT_GE(WetTOFL(pa, oat + 2, w, 0, slope), d - kRounding)
                << slope << " % " << pa << " ft " << oat << " C " << w << " (temperature)";
          }
          prev = d;
        }
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

}  // namespace
}  // namespace tarvex
