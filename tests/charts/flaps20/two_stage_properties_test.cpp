// The shape of the synthesized flaps-20 two-stage charts (V1, Vmbe, second-segment gradient)
// across the domain the takeoff screen lets through, checked through the real chart procedures:
// the directions a flight manual's chart runs in, lines that keep their order, the joins of
// every line at every break, and corrections that act the documented way.
//
// Domain: pressure altitude 0 to 14000 ft; temperature from ISA - 15 (ISA = 15 - 0.00198 PA)
// up to 54 - 0.0023571 PA; weight 20000 to 42200 lb.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/secondseg20_tables.h"
#include "charts/flaps20/generated/v1_20_tables.h"
#include "charts/flaps20/generated/vmbe20_tables.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {
namespace {

constexpr double kMinWeight = 20000;
constexpr double kMaxWeight = 42200;

double ColdLimit(double pa) { return 15 - 0.00198 * pa - 15; }
double HotLimit(double pa) { return 54 - 0.0023571 * pa; }

// Calls f(pa, oat) over a grid of the domain: altitudes by `paStep`, `nT` temperatures.
void ForEachAltitudeTemperature(double paStep, int nT,
                                const std::function<void(double, double)>& f) {
  for (double pa = 0; pa <= 14000; pa += paStep)
    for (int i = 0; i < nT; ++i)
      f(pa, ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / (nT - 1));
}

// Temperatures at which altitude line k (1 to 8, 2000 x (k - 1) ft) is read: those of the
// altitudes from the line below to the line above.
double LineColdEnd(int k) { return ColdLimit(k == 8 ? 14000 : 2000.0 * k); }
double LineHotEnd(int k) { return HotLimit(k == 1 ? 0 : 2000.0 * (k - 2)); }

// ---- Joins at every break --------------------------------------------------------------------

struct LineJoins {
  std::string name;
  const PiecewiseLine* line;
  double tolerance;
  friend void PrintTo(const LineJoins& c, std::ostream* os) { *os << c.name; }
};

class Flaps20TwoStageJoins : public ::testing::TestWithParam<LineJoins> {};

TEST_P(Flaps20TwoStageJoins, PiecesMeetAtEveryBreak) {
  const auto& c = GetParam();
  ASSERT_TRUE(IsWellFormed(*c.line));
  const auto& br = c.line->breaks;
  for (std::size_t j = 0; j < br.size(); ++j) {
    const double below = EvaluatePiece(c.line->pieces[j], br[j]);
    const double above = EvaluatePiece(c.line->pieces[j + 1], br[j]);
    EXPECT_NEAR(above, below, c.tolerance) << "break " << br[j];
  }
}

std::vector<LineJoins> AllLines() {
  std::vector<LineJoins> v;
  const double v1Tol = 0.01;  // kt, as the chart states for its pieces
  for (int k = 0; k < 8; ++k)
    v.push_back({"V1Off" + std::to_string(k + 1), &v1_20::kOffLines[k], v1Tol});
  v.push_back({"V1On1to4", &v1_20::kOnLines[0], v1Tol});
  for (int k = 4; k < 8; ++k)
    v.push_back({"V1On" + std::to_string(k + 1), &v1_20::kOnLines[k], v1Tol});
  for (int k = 0; k < 11; ++k)
    v.push_back({"V1Guide" + std::to_string(k + 1), &v1_20::kGuides[k], v1Tol});
  v.push_back({"V1Downhill", &v1_20::kDownhill, v1Tol});
  v.push_back({"V1Uphill", &v1_20::kUphill, v1Tol});
  v.push_back({"V1Tailwind", &v1_20::kTailwind, v1Tol});
  v.push_back({"V1Headwind", &v1_20::kHeadwind, v1Tol});

  const double vmbeTol = 0.002;  // kt, as the chart states for its pieces
  for (int k = 0; k < 8; ++k)
    v.push_back({"VmbeLine" + std::to_string(k + 1), &vmbe20::kLines[k], vmbeTol});
  for (int k = 0; k < 7; ++k)
    v.push_back({"VmbeGuide" + std::to_string(k + 1), &vmbe20::kGuides[k], vmbeTol});
  v.push_back({"VmbeDownhill", &vmbe20::kDownhill, vmbeTol});
  v.push_back({"VmbeUphill", &vmbe20::kUphill, vmbeTol});
  v.push_back({"VmbeTailwind", &vmbe20::kTailwind, vmbeTol});
  v.push_back({"VmbeHeadwind", &vmbe20::kHeadwind, vmbeTol});

  const double ssTol = 0.001;  // %, as the chart states for its pieces
  for (int k = 0; k < 8; ++k)
    v.push_back({"SecondSegOff" + std::to_string(k + 1), &secondseg20::kOffLines[k], ssTol});
  v.push_back({"SecondSegOn1and2", &secondseg20::kOnLines[0], ssTol});
  for (int k = 2; k < 8; ++k)
    v.push_back({"SecondSegOn" + std::to_string(k + 1), &secondseg20::kOnLines[k], ssTol});
  for (int k = 0; k < 6; ++k)
    v.push_back({"SecondSegGuide" + std::to_string(k + 1), &secondseg20::kGuides[k], ssTol});
  return v;
}

INSTANTIATE_TEST_SUITE_P(AllTables, Flaps20TwoStageJoins, ::testing::ValuesIn(AllLines()),
                         [](const auto& info) { return info.param.name; });

// ---- V1 ------------------------------------------------------------------------------------

double V1At(double w, int ai, double pa, double oat, double slope = 0, double wind = 0) {
  gs.CalcWeight = w;
  gs.AntiIce = static_cast<Int16>(ai);
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  DryV1Flaps20();
  return gs.V1;
}

TEST(DryV1Flaps20Shape, RisesWithWeightEverywhere) {
  ResetSharedState();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
      double prev = V1At(kMinWeight, ai, pa, oat);
      for (double w = kMinWeight + 100; w <= kMaxWeight; w += 100) {
        const double v = V1At(w, ai, pa, oat);
        violations += v < prev;
        prev = v;
      }
    });
  EXPECT_EQ(violations, 0);
}

TEST(DryV1Flaps20Shape, AltitudeLinesRiseFromLineToLineWhereRead) {
  // With flaps 20, V1 at 32000 lb rises with altitude: the worked rows put the 12000 and
  // 14000 ft lines 2.2 and 4.4 kt above the sea-level line at -10 deg C. (With anti-ice on the
  // 0 to 6000 ft lines are one line.)
  for (const auto* set : {&v1_20::kOffLines, &v1_20::kOnLines})
    for (int k = 1; k < 8; ++k) {
      if (set == &v1_20::kOnLines && k < 4) continue;
      for (double t = LineColdEnd(k + 1); t <= LineHotEnd(k + 1) && t <= LineHotEnd(k); t += 0.25)
        EXPECT_GT(EvaluateLine((*set)[k], t), EvaluateLine((*set)[k - 1], t)) << k << " " << t;
    }
}

TEST(DryV1Flaps20Shape, ReferenceValueDoesNotFallWithTemperatureAboveTheSeaLevelLow) {
  // The given sea-level line dips by 0.15 kt to a low at 2.9 deg C; above it no line falls.
  ResetSharedState();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 250) {
      const double from = ColdLimit(pa) > 2.9 ? ColdLimit(pa) : 2.9;
      double prev = V1At(32000, ai, pa, from);
      for (double t = from + 0.25; t <= HotLimit(pa); t += 0.25) {
        const double v = V1At(32000, ai, pa, t);
        violations += v < prev - 1e-12;
        prev = v;
      }
    }
  EXPECT_EQ(violations, 0);
}

TEST(DryV1Flaps20Shape, GuideLinesKeepTheirOrder) {
  for (int k = 1; k < 11; ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25)
      EXPECT_GT(EvaluateLine(v1_20::kGuides[k], w), EvaluateLine(v1_20::kGuides[k - 1], w))
          << k << " " << w;
}

TEST(DryV1Flaps20Shape, SlopeAndWindActTheDocumentedWay) {
  ResetSharedState();
  int wrong = 0;
  ForEachAltitudeTemperature(2000, 7, [&](double pa, double oat) {
    for (double w = kMinWeight; w <= kMaxWeight; w += 2200) {
      const double plain = V1At(w, 0, pa, oat);
      wrong += !(V1At(w, 0, pa, oat, -1.5) < plain);
      wrong += !(V1At(w, 0, pa, oat, 1.5) > plain);
      wrong += !(V1At(w, 0, pa, oat, 0, -7) < plain);
      wrong += !(V1At(w, 0, pa, oat, 0, 12) > plain);
    }
  });
  EXPECT_EQ(wrong, 0);
}

// ---- Correction factors stay positive -------------------------------------------------------

TEST(Flaps20TwoStageFactors, ArePositiveFrom50To220Kt) {
  const PiecewiseLine* factors[] = {&v1_20::kDownhill,  &v1_20::kUphill,    &v1_20::kTailwind,
                                    &v1_20::kHeadwind,  &vmbe20::kDownhill, &vmbe20::kUphill,
                                    &vmbe20::kTailwind, &vmbe20::kHeadwind};
  for (const auto* f : factors)
    for (double v = 50; v <= 220; v += 0.25) EXPECT_GT(EvaluateLine(*f, v), 0.0) << v;
}

// ---- Vmbe ----------------------------------------------------------------------------------

double VmbeAt(double w, double pa, double oat, double slope = 0, double wind = 0) {
  gs.CalcWeight = w;
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  DryVmbeFlaps20();
  return gs.Vmbe;
}

TEST(DryVmbeFlaps20Shape, FallsWithWeight) {
  ResetSharedState();
  int violations = 0;
  ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
    double prev = VmbeAt(kMinWeight, pa, oat);
    for (double w = kMinWeight + 100; w <= kMaxWeight; w += 100) {
      const double v = VmbeAt(w, pa, oat);
      violations += v > prev;
      prev = v;
    }
  });
  EXPECT_EQ(violations, 0);
}

TEST(DryVmbeFlaps20Shape, FallsWithTemperatureAndAltitude) {
  ResetSharedState();
  int temperature = 0, altitude = 0;
  for (double w = kMinWeight; w <= kMaxWeight; w += 1110) {
    for (double pa = 0; pa <= 14000; pa += 250) {
      double prev = VmbeAt(w, pa, ColdLimit(pa));
      for (int i = 1; i <= 80; ++i) {
        const double v = VmbeAt(w, pa, ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 80);
        temperature += v > prev;
        prev = v;
      }
    }
    for (double oat = -27; oat <= 54; oat += 1.5) {
      double prev = 1e9;
      for (double pa = 0; pa <= 14000; pa += 100) {
        if (oat < ColdLimit(pa) || oat > HotLimit(pa)) continue;
        const double v = VmbeAt(w, pa, oat);
        altitude += v > prev;
        prev = v;
      }
    }
  }
  EXPECT_EQ(temperature, 0);
  EXPECT_EQ(altitude, 0);
}

TEST(DryVmbeFlaps20Shape, LinesAndGuideLinesKeepTheirOrder) {
  for (int k = 1; k < 8; ++k)
    for (double t = LineColdEnd(k + 1); t <= LineHotEnd(k + 1) && t <= LineHotEnd(k); t += 0.25)
      EXPECT_GT(EvaluateLine(vmbe20::kLines[k - 1], t), EvaluateLine(vmbe20::kLines[k], t))
          << k << " " << t;
  for (int k = 1; k < 7; ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25)
      EXPECT_GT(EvaluateLine(vmbe20::kGuides[k], w), EvaluateLine(vmbe20::kGuides[k - 1], w))
          << k << " " << w;
}

TEST(DryVmbeFlaps20Shape, SlopeAndWindActTheDocumentedWay) {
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
  gs.CalcWeight = w;
  gs.AntiIce = static_cast<Int16>(ai);
  gs.ChartPA = pa;
  gs.ChartOAT = oat;
  SecondSegGradFlaps20();
  return gs.SecondSegGrad;
}

TEST(SecondSegFlaps20Shape, FallsWithWeight) {
  ResetSharedState();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
      double prev = SecondSegAt(kMinWeight, ai, pa, oat);
      for (double w = kMinWeight + 100; w <= kMaxWeight; w += 100) {
        const double g = SecondSegAt(w, ai, pa, oat);
        violations += g > prev;
        prev = g;
      }
    });
  EXPECT_EQ(violations, 0);
}

TEST(SecondSegFlaps20Shape, FallsWithTemperatureAboveTheSeaLevelLinesHump) {
  // The given sea-level lines rise gently with temperature on the cold side, up to 6.1 deg C
  // (anti-ice off) and 7.21 deg C (anti-ice on); above that no line rises.
  ResetSharedState();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double w = kMinWeight; w <= kMaxWeight; w += 1110)
      for (double pa = 0; pa <= 14000; pa += 250) {
        const double hump = ai == 0 ? 6.1 : 7.21;
        const double from = ColdLimit(pa) > hump ? ColdLimit(pa) : hump;
        double prev = SecondSegAt(w, ai, pa, from);
        for (double t = from + 0.5; t <= HotLimit(pa); t += 0.5) {
          const double g = SecondSegAt(w, ai, pa, t);
          violations += g > prev;
          prev = g;
        }
      }
  EXPECT_EQ(violations, 0);
}

TEST(SecondSegFlaps20Shape, FallsWithAltitudeFrom4000FtUp) {
  // Below 4000 ft the given lines cross: the 4000 ft line's printed plateau (9.334 %) lies above
  // the sea-level line (9.06 %) when cold, and below it past its earlier corner when hot.
  ResetSharedState();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double w = kMinWeight; w <= kMaxWeight; w += 1110)
      for (double oat = -27; oat <= 54; oat += 1.5) {
        double prev = 1e9;
        for (double pa = 4000; pa <= 14000; pa += 100) {
          if (oat < ColdLimit(pa) || oat > HotLimit(pa)) continue;
          const double g = SecondSegAt(w, ai, pa, oat);
          violations += g > prev;
          prev = g;
        }
      }
  EXPECT_EQ(violations, 0);
}

TEST(SecondSegFlaps20Shape, AntiIceNeverRaisesTheGradient) {
  ResetSharedState();
  int violations = 0;
  ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
    violations += SecondSegAt(32000, 1, pa, oat) > SecondSegAt(32000, 0, pa, oat);
  });
  EXPECT_EQ(violations, 0);
}

TEST(SecondSegFlaps20Shape, GuideLinesKeepTheirOrder) {
  for (int k = 1; k < 6; ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25)
      EXPECT_GT(EvaluateLine(secondseg20::kGuides[k], w),
                EvaluateLine(secondseg20::kGuides[k - 1], w))
          << k << " " << w;
}

}  // namespace
}  // namespace tarvex
