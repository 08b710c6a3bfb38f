// The shape of the synthesized two-stage charts (V1, Vmbe, second- and final-segment
// gradients) across the domain the takeoff screen lets through, checked through the real chart
// procedures: the directions a flight manual's chart runs in, lines that keep their order, the
// joins of every line at every break, and corrections that act the documented way.
//
// Domain: pressure altitude 0 to 14000 ft; temperature from ISA - 15 (ISA = 15 - 0.00198 PA)
// up to 54 - 0.0023571 PA; weight 20000 to 42200 lb.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/finalseg_tables.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/secondseg10_tables.h"
#include "charts/flaps10/generated/v1_10_tables.h"
#include "charts/flaps10/generated/vmbe10_tables.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {
namespace {

constexpr double kMinWeight = 20000;
constexpr double kMaxWeight = 42200;

// This is ISA - 15 written out, which reduces to -0.00198 x PA: 0 at sea level, -27.72 deg C at
// 14000 ft.
double ColdLimit(double pa) { return 15 - 0.00198 * pa - 15; }
// The hot limit runs from 54 deg C at sea level to 21.0006 deg C at 14000 ft.
double HotLimit(double pa) { return 54 - 0.0023571 * pa; }

// Calls f(pa, oat) over a grid of the domain: altitudes by `paStep`, `nT` temperatures.
void ForEachAltitudeTemperature(double paStep, int nT,
                                const std::function<void(double, double)>& f) {
  // Temperatures are spaced evenly from the cold to the hot limit, both included. nT must be at
  // least 2, or the spacing divides by zero. With 21 at sea level the step is 2.7 deg C.
  for (double pa = 0; pa <= 14000; pa += paStep)
    for (int i = 0; i < nT; ++i)
      f(pa, ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / (nT - 1));
}

// ---- Joins at every break --------------------------------------------------------------------

struct LineJoins {
  const char* name;
  const PiecewiseLine* line;
  double tolerance;
  // Entry j is the expected value of the piece above minus the piece below at break j. An empty
  // vector means every join must meet within tolerance.
  std::vector<double> steps;  // expected step (piece above minus piece below) per break; empty = 0
  friend void PrintTo(const LineJoins& c, std::ostream* os) { *os << c.name; }
};

class TwoStageJoins : public ::testing::TestWithParam<LineJoins> {};

// Pieces j and j+1 are both evaluated at break j. The IsWellFormed assertion stops the case before
// pieces[j + 1] is indexed on a malformed line.
TEST_P(TwoStageJoins, PiecesMeetAtEveryBreak) {
  const auto& c = GetParam();
  ASSERT_TRUE(IsWellFormed(*c.line));
  const auto& br = c.line->breaks;
  for (std::size_t j = 0; j < br.size(); ++j) {
    const double below = EvaluatePiece(c.line->pieces[j], br[j]);
    const double above = EvaluatePiece(c.line->pieces[j + 1], br[j]);
    const double step = c.steps.empty() ? 0.0 : c.steps[j];
    EXPECT_NEAR(above - below, step, c.tolerance) << "break " << br[j];
  }
}

std::vector<LineJoins> AllLines() {
  std::vector<LineJoins> v;
  // This join tolerance is in knots; the gradient tolerances below are in percent.
  const double v1Tol = 0.0014;  // kt
  static const char* kV1Off[] = {"V1Off1", "V1Off2", "V1Off3", "V1Off4",
                                 "V1Off5", "V1Off6", "V1Off7", "V1Off8"};
  static const char* kV1On[] = {"V1On1to4", "V1On5", "V1On6", "V1On7", "V1On8"};
  static const char* kV1Guide[] = {"V1Guide1", "V1Guide2", "V1Guide3", "V1Guide4",
                                   "V1Guide5", "V1Guide6", "V1Guide7", "V1Guide8"};
  for (int k = 0; k < 8; ++k) v.push_back({kV1Off[k], &v1_10::kOffLines[k], v1Tol, {}});
  v.push_back({kV1On[0], &v1_10::kOnLines[0], v1Tol, {}});
  for (int k = 4; k < 8; ++k) v.push_back({kV1On[k - 3], &v1_10::kOnLines[k], v1Tol, {}});
  for (int k = 0; k < 8; ++k) {
    LineJoins j{kV1Guide[k], &v1_10::kGuides[k], v1Tol, {}};
    // Guides 3 and 5 each carry one intended step at the 32000 lb break. For these lines the
    // tolerance tightens to 1e-9, so every join, stepped or not, must be exact.
    if (k == 2) j.steps = {0, 0.0126, 0, 0};     // 112.5 kt line steps up at 32000 lb
    if (k == 4) j.steps = {0, 0, 0.0105, 0, 0};  // 117.5 kt line steps up at 32000 lb
    if (!j.steps.empty()) j.tolerance = 1e-9;
    v.push_back(j);
  }
  v.push_back({"V1Downhill", &v1_10::kDownhill, v1Tol, {}});
  v.push_back({"V1Uphill", &v1_10::kUphill, v1Tol, {}});
  v.push_back({"V1Tailwind", &v1_10::kTailwind, v1Tol, {}});
  v.push_back({"V1Headwind", &v1_10::kHeadwind, v1Tol, {}});

  const double vmbeTol = 0.001;  // kt
  static const char* kVmbeLine[] = {"VmbeLine1", "VmbeLine2", "VmbeLine3", "VmbeLine4",
                                    "VmbeLine5", "VmbeLine6", "VmbeLine7", "VmbeLine8"};
  static const char* kVmbeGuide[] = {"VmbeGuide1", "VmbeGuide2", "VmbeGuide3", "VmbeGuide4",
                                     "VmbeGuide5", "VmbeGuide6", "VmbeGuide7"};
  for (int k = 0; k < 8; ++k) v.push_back({kVmbeLine[k], &vmbe10::kLines[k], vmbeTol, {}});
  for (int k = 0; k < 7; ++k) v.push_back({kVmbeGuide[k], &vmbe10::kGuides[k], vmbeTol, {}});
  v.push_back({"VmbeDownhill", &vmbe10::kDownhill, vmbeTol, {}});
  v.push_back({"VmbeUphill", &vmbe10::kUphill, vmbeTol, {}});
  v.push_back({"VmbeTailwind", &vmbe10::kTailwind, vmbeTol, {}});
  v.push_back({"VmbeHeadwind", &vmbe10::kHeadwind, vmbeTol, {}});

  const double ssTol = 0.001;  // %
  static const char* kSsOff[] = {"SecondSegOff1", "SecondSegOff2", "SecondSegOff3",
                                 "SecondSegOff4", "SecondSegOff5", "SecondSegOff6",
                                 "SecondSegOff7", "SecondSegOff8"};
  static const char* kSsOn[] = {"SecondSegOn1and2", "SecondSegOn3", "SecondSegOn4", "SecondSegOn5",
                                "SecondSegOn6",     "SecondSegOn7", "SecondSegOn8"};
  static const char* kSsGuide[] = {"SecondSegGuide1", "SecondSegGuide2", "SecondSegGuide3",
                                   "SecondSegGuide4", "SecondSegGuide5", "SecondSegGuide6"};
  for (int k = 0; k < 8; ++k) v.push_back({kSsOff[k], &secondseg10::kOffLines[k], ssTol, {}});
  // Index 0 of the anti-ice-on set is named SecondSegOn1and2, so the loop starts at 1 and shifts
  // the name index down by one.
  for (int k = 1; k < 8; ++k) v.push_back({kSsOn[k - 1], &secondseg10::kOnLines[k], ssTol, {}});
  for (int k = 0; k < 6; ++k) v.push_back({kSsGuide[k], &secondseg10::kGuides[k], ssTol, {}});

  const double fsTol = 0.001;  // %
  static const char* kFsOff[] = {"FinalSegOff1", "FinalSegOff2", "FinalSegOff3", "FinalSegOff4",
                                 "FinalSegOff5"};
  static const char* kFsOn[] = {"FinalSegOn1", "FinalSegOn2", "FinalSegOn3", "FinalSegOn4",
                                "FinalSegOn5"};
  static const char* kFsGuide[] = {"FinalSegGuide1", "FinalSegGuide2", "FinalSegGuide3",
                                   "FinalSegGuide4", "FinalSegGuide5", "FinalSegGuide6"};
  for (int k = 0; k < 5; ++k) v.push_back({kFsOff[k], &finalseg::kOffLines[k], fsTol, {}});
  for (int k = 0; k < 5; ++k) v.push_back({kFsOn[k], &finalseg::kOnLines[k], fsTol, {}});
  for (int k = 0; k < 6; ++k) v.push_back({kFsGuide[k], &finalseg::kGuides[k], fsTol, {}});
  return v;
}

// ValuesIn takes the vector built by AllLines at registration; the names come from each case's
// name field.
INSTANTIATE_TEST_SUITE_P(AllTables, TwoStageJoins, ::testing::ValuesIn(AllLines()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Correction factors stay positive -------------------------------------------------------

TEST(TwoStageFactors, ArePositiveFrom50To220Kt) {
  // A factor at or below zero anywhere from 50 to 220 kt fails; each is checked in 0.25 kt steps.
  const PiecewiseLine* factors[] = {&v1_10::kDownhill,  &v1_10::kUphill,    &v1_10::kTailwind,
                                    &v1_10::kHeadwind,  &vmbe10::kDownhill, &vmbe10::kUphill,
                                    &vmbe10::kTailwind, &vmbe10::kHeadwind};
  for (const auto* f : factors)
    for (double v = 50; v <= 220; v += 0.25) EXPECT_GT(EvaluateLine(*f, v), 0.0) << v;
}

// ---- V1 ------------------------------------------------------------------------------------

double V1At(double w, int ai, double pa, double oat, double slope = 0, double wind = 0) {
  // V1At reads PressAlt and OAT, not the chart inputs. Slope and headwind default to 0, the
  // uncorrected reading.
  gs.CalcWeight = w;
  gs.AntiIce = static_cast<Int16>(ai);
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  DryV1Flaps10();
  return gs.V1;
}

// For each anti-ice state and grid point, V1 must not fall across 100 lb weight steps. Equal
// readings pass.
TEST(DryV1Shape, RisesWithWeightEverywhere) {
  ResetSharedState();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
      double prev = V1At(kMinWeight, ai, pa, oat);
      for (double w = kMinWeight + 100; w <= kMaxWeight; w += 100) {
        const double v = V1At(w, ai, pa, oat);
        if (v < prev) ++violations;
        prev = v;
      }
    });
  EXPECT_EQ(violations, 0);
}

TEST(DryV1Shape, AltitudeLinesKeepTheirOrderWhereRead) {
  // V1 at 32000 lb does not rise from one altitude line to the next (the given sea-level line
  // and the printed values at 2000 to 6000 ft fall with altitude; the lines fan in when hot).
  for (const auto* set : {&v1_10::kOffLines, &v1_10::kOnLines})
    for (int k = 1; k < 8; ++k) {
      // Line k-1 is at 2000(k-1) ft and line k at 2000k ft. Temperatures run only where both
      // altitudes are in the domain: for k = 1, from -3.96 deg C (cold at 2000 ft) to 54 deg C
      // (hot at sea level).
      const double paLow = 2000.0 * (k - 1), paHigh = 2000.0 * k;
      for (double t = ColdLimit(paHigh); t <= HotLimit(paLow); t += 0.25)
        EXPECT_GE(EvaluateLine((*set)[k - 1], t), EvaluateLine((*set)[k], t)) << k << " " << t;
    }
}

TEST(DryV1Shape, GuideLinesKeepTheirOrder) {
  // Lines 6 and 7 (120 and 122.5 kt) coincide outside 29436.04 to 35920.72 lb as printed.
  for (int k = 1; k < 8; ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25)
      EXPECT_GE(EvaluateLine(v1_10::kGuides[k], w), EvaluateLine(v1_10::kGuides[k - 1], w))
          << k << " " << w;
}

// This covers 8 altitudes, 7 temperatures and 11 weights (20000 to 42000 lb). Downhill and
// tailwind must lower V1, uphill and headwind raise it.
TEST(DryV1Shape, SlopeAndWindActTheDocumentedWay) {
  ResetSharedState();
  int wrong = 0;
  ForEachAltitudeTemperature(2000, 7, [&](double pa, double oat) {
    for (double w = kMinWeight; w <= kMaxWeight; w += 2200) {
      const double plain = V1At(w, 0, pa, oat);
      // Each comparison is strict, so a correction that leaves V1 unchanged also counts as wrong.
      wrong += !(V1At(w, 0, pa, oat, -1.5) < plain);
      wrong += !(V1At(w, 0, pa, oat, 1.5) > plain);
      wrong += !(V1At(w, 0, pa, oat, 0, -7) < plain);
      wrong += !(V1At(w, 0, pa, oat, 0, 12) > plain);
    }
  });
  EXPECT_EQ(wrong, 0);
}

// ---- Vmbe ----------------------------------------------------------------------------------

double VmbeAt(double w, double pa, double oat, double slope = 0, double wind = 0) {
  // Vmbe takes no anti-ice input here; weight, altitude, temperature, slope and wind are all it is
  // given.
  gs.CalcWeight = w;
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  DryVmbeFlaps10();
  return gs.Vmbe;
}

TEST(DryVmbeShape, FallsWithWeight) {
  ResetSharedState();
  int violations = 0;
  ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
    double prev = VmbeAt(kMinWeight, pa, oat);
    for (double w = kMinWeight + 100; w <= kMaxWeight; w += 100) {
      const double v = VmbeAt(w, pa, oat);
      if (v > prev) ++violations;
      prev = v;
    }
  });
  EXPECT_EQ(violations, 0);
}

// Two sweeps: 81 temperatures at each 250 ft altitude, then altitudes in 100 ft steps at a fixed
// temperature.
TEST(DryVmbeShape, FallsWithTemperatureAndAltitude) {
  ResetSharedState();
  int violations = 0;
  for (double w = kMinWeight; w <= kMaxWeight; w += 1110) {
    for (double pa = 0; pa <= 14000; pa += 250) {
      double prev = VmbeAt(w, pa, ColdLimit(pa));
      for (int i = 1; i <= 80; ++i) {
        const double v = VmbeAt(w, pa, ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 80);
        if (v > prev) ++violations;
        prev = v;
      }
    }
    for (double oat = -27; oat <= 54; oat += 1.5) {
      // The 1e9 start lets the first in-domain point pass without a comparison.
      double prev = 1e9;
      for (double pa = 0; pa <= 14000; pa += 100) {
        // Both limits fall linearly with altitude, so the points in the domain for one temperature
        // form a single run. Skipped points lie only at its ends and never split a comparison.
        if (oat < ColdLimit(pa) || oat > HotLimit(pa)) continue;
        const double v = VmbeAt(w, pa, oat);
        if (v > prev) ++violations;
        prev = v;
      }
    }
  }
  EXPECT_EQ(violations, 0);
}

// Strict GT: unlike the V1 guides, no two Vmbe guides may touch anywhere from 20000 to 42200 lb.
TEST(DryVmbeShape, GuideLinesKeepTheirOrder) {
  for (int k = 1; k < 7; ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25)
      EXPECT_GT(EvaluateLine(vmbe10::kGuides[k], w), EvaluateLine(vmbe10::kGuides[k - 1], w))
          << k << " " << w;
}

TEST(DryVmbeShape, SlopeAndWindActTheDocumentedWay) {
  ResetSharedState();
  int wrong = 0;
  ForEachAltitudeTemperature(2000, 7, [&](double pa, double oat) {
    for (double w = kMinWeight; w <= kMaxWeight; w += 2200) {
      const double plain = VmbeAt(w, pa, oat);
      wrong += !(VmbeAt(w, pa, oat, -1.5) < plain);
      wrong += !(VmbeAt(w, pa, oat, 1.5) > plain);
      wrong += !(VmbeAt(w, pa, oat, 0, -7) < plain);
      wrong += !(VmbeAt(w, pa, oat, 0, 12) > plain);
    }
  });
  EXPECT_EQ(wrong, 0);
}

// ---- Second segment --------------------------------------------------------------------------

double SecondSegAt(double w, int ai, double pa, double oat) {
  // The second segment reads ChartPA and ChartOAT rather than PressAlt and OAT.
  gs.CalcWeight = w;
  gs.AntiIce = static_cast<Int16>(ai);
  gs.ChartPA = pa;
  gs.ChartOAT = oat;
  SecondSegGradFlaps10();
  return gs.SecondSegGrad;
}

TEST(SecondSegShape, FallsWithWeightAltitudeAndTemperature) {
  // The given sea-level line falls gently below its 36 deg C corner too, and the synthesized
  // lines follow it, so the gradient never rises with temperature.
  ResetSharedState();
  // Separate counters name which direction failed: rising with weight, with temperature or with
  // altitude.
  int weight = 0, temperature = 0, altitude = 0;
  for (int ai = 0; ai <= 1; ++ai) {
    ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
      double prev = SecondSegAt(kMinWeight, ai, pa, oat);
      for (double w = kMinWeight + 100; w <= kMaxWeight; w += 100) {
        const double g = SecondSegAt(w, ai, pa, oat);
        weight += g > prev;
        prev = g;
      }
    });
    for (double w = kMinWeight; w <= kMaxWeight; w += 1110) {
      for (double pa = 0; pa <= 14000; pa += 250) {
        double prev = SecondSegAt(w, ai, pa, ColdLimit(pa));
        for (int i = 1; i <= 80; ++i) {
          const double g =
              SecondSegAt(w, ai, pa, ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 80);
          temperature += g > prev;
          prev = g;
        }
      }
      for (double oat = -27; oat <= 54; oat += 1.5) {
        double prev = 1e9;
        for (double pa = 0; pa <= 14000; pa += 100) {
          if (oat < ColdLimit(pa) || oat > HotLimit(pa)) continue;
          const double g = SecondSegAt(w, ai, pa, oat);
          altitude += g > prev;
          prev = g;
        }
      }
    }
  }
  EXPECT_EQ(weight, 0);
  EXPECT_EQ(temperature, 0);
  EXPECT_EQ(altitude, 0);
}

TEST(SecondSegShape, GuideLinesKeepTheirOrder) {
  for (int k = 1; k < 6; ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25)
      EXPECT_GT(EvaluateLine(secondseg10::kGuides[k], w),
                EvaluateLine(secondseg10::kGuides[k - 1], w))
          << k << " " << w;
}

// ---- Final segment ---------------------------------------------------------------------------
// Read at the field plus 1500 ft and higher on the flight path, 3 deg C below the field's
// temperature and 2 deg C cooler per 1000 ft of climb: altitudes 1500 to 20000 ft, temperatures
// from 3 deg C below ISA - 15 to 54.54 - 0.0023571 x altitude.

double FinalSegAt(double w, int ai, double t, double alt) {
  // Temperature and altitude go in as arguments; only weight and anti-ice pass through gs.
  gs.CalcWeight = w;
  gs.AntiIce = static_cast<Int16>(ai);
  FinalSegGradChart(t, alt);
  return gs.NetFinalSegGrad;
}

// At 1500 ft the cold limit is -6.0 deg C and the hot limit 51.0 deg C; at 20000 ft they are
// -42.63 and 7.40 deg C.
double FinalSegCold(double alt) { return -0.00198 * alt - 3.03; }
double FinalSegHot(double alt) { return 54.54 - 0.0023571 * alt; }

TEST(FinalSegShape, FallsWithWeightAndAltitude) {
  ResetSharedState();
  int weight = 0, altitude = 0;
  for (int ai = 0; ai <= 1; ++ai) {
    for (double alt = 1500; alt <= 20000; alt += 500)
      for (int i = 0; i < 21; ++i) {
        const double t = FinalSegCold(alt) + (FinalSegHot(alt) - FinalSegCold(alt)) * i / 20;
        double prev = FinalSegAt(kMinWeight, ai, t, alt);
        for (double w = kMinWeight + 100; w <= kMaxWeight; w += 100) {
          const double g = FinalSegAt(w, ai, t, alt);
          weight += g > prev;
          prev = g;
        }
      }
    for (double w = kMinWeight; w <= kMaxWeight; w += 1110)
      for (double t = -45; t <= 54; t += 1.5) {
        double prev = 1e9;
        for (double alt = 1500; alt <= 20000; alt += 100) {
          if (t < FinalSegCold(alt) || t > FinalSegHot(alt)) continue;
          const double g = FinalSegAt(w, ai, t, alt);
          altitude += g > prev;
          prev = g;
        }
      }
  }
  EXPECT_EQ(weight, 0);
  EXPECT_EQ(altitude, 0);
}

TEST(FinalSegShape, FallsWithTemperatureAboveTheFlatRatingCorner) {
  // The corner (model of the synthesized lines): ISA + 12.4 deg C with anti-ice off (the given
  // sea-level line's 27.41 deg C), 3 deg C at sea level and 1.1 deg C lower per 1000 ft with
  // anti-ice on; each rounded over 4 or 5 deg C.
  ResetSharedState();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double w = kMinWeight; w <= kMaxWeight; w += 1110)
      for (double alt = 1500; alt <= 20000; alt += 250) {
        // With anti-ice off at 1500 ft the corner is 27.4081 - 2.97 + 4 = 28.44 deg C; with it on,
        // 3 - 1.65 + 5 = 6.35 deg C. Below the corner the gradient may rise with temperature and
        // is not checked.
        const double corner = ai == 0 ? 27.4081 - 1.98 * alt / 1000 + 4 : 3 - 1.1 * alt / 1000 + 5;
        // Taking the larger of corner and cold limit keeps the sweep from starting below the
        // domain.
        const double from = corner > FinalSegCold(alt) ? corner : FinalSegCold(alt);
        double prev = FinalSegAt(w, ai, from, alt);
        for (double t = from + 0.5; t <= FinalSegHot(alt); t += 0.5) {
          const double g = FinalSegAt(w, ai, t, alt);
          violations += g > prev;
          prev = g;
        }
      }
  EXPECT_EQ(violations, 0);
}

// Strict GT over 25 lb steps: adjacent final-segment guides must never meet between 20000 and
// 42200 lb.
TEST(FinalSegShape, GuideLinesKeepTheirOrder) {
  for (int k = 1; k < 6; ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25)
      EXPECT_GT(EvaluateLine(finalseg::kGuides[k], w), EvaluateLine(finalseg::kGuides[k - 1], w))
          << k << " " << w;
}

}  // namespace
}  // namespace tarvex
