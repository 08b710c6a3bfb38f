// The shape of the synthesized two-stage charts of both flap settings (V1, Vmbe, second-segment
// gradient; and the final-segment gradient both settings share) across the domain the takeoff
// screen lets through, checked through the real chart procedures: the directions a flight
// manual's chart runs in, lines that keep their order, the joins of every line at every break,
// and corrections that act the documented way. Each flap setting is one row of the table below;
// what only one setting shows (the altitude lines of V1 run opposite ways) is tested after it.
//
// Domain: pressure altitude 0 to 14000 ft; temperature from ISA - 15 (ISA = 15 - 0.00198 PA)
// up to 54 - 0.0023571 PA; weight 20000 to 42200 lb.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/finalseg_tables.h"
#include "charts/flap_settings.h"
#include "charts/flaps10/flaps10.h"
#include "charts/flaps10/generated/secondseg10_tables.h"
#include "charts/flaps10/generated/v1_10_tables.h"
#include "charts/flaps10/generated/vmbe10_tables.h"
#include "charts/flaps20/flaps20.h"
#include "charts/flaps20/generated/secondseg20_tables.h"
#include "charts/flaps20/generated/v1_20_tables.h"
#include "charts/flaps20/generated/vmbe20_tables.h"
#include "charts/lookup/fitted_line.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::SettingName;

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

// ---- One row per flap setting --------------------------------------------------------------

struct TwoStageSetting {
  const char* name;
  void (*v1)();
  void (*vmbe)();
  void (*secondSeg)();
  std::span<const PiecewiseLine> v1Guides;
  // Flaps 10: lines 6 and 7 (120 and 122.5 kt) coincide outside 29436.04 to 35920.72 lb as
  // printed, so the V1 guide lines only never cross; flaps 20: they keep apart.
  bool v1GuidesApart;
  std::span<const PiecewiseLine> vmbeGuides;
  std::span<const PiecewiseLine> secondSegGuides;
  std::array<const PiecewiseLine*, 8> factors;  // V1's and Vmbe's slope and wind factors
  // The second-segment gradient falls with altitude from here up (ft). Flaps 20: below 4000 ft
  // the given lines cross: the 4000 ft line's printed plateau (9.334 %) lies above the
  // sea-level line (9.06 %) when cold, and below it past its earlier corner when hot.
  double secondSegFallsWithAltitudeFrom;
  friend void PrintTo(const TwoStageSetting* s, std::ostream* os) { *os << s->name; }
};

const TwoStageSetting kFlaps10{
    "Flaps10",
    DryV1Flaps10,
    DryVmbeFlaps10,
    SecondSegGradFlaps10,
    v1_10::kGuides,
    false,
    vmbe10::kGuides,
    secondseg10::kGuides,
    {&v1_10::kDownhill, &v1_10::kUphill, &v1_10::kTailwind, &v1_10::kHeadwind, &vmbe10::kDownhill,
     &vmbe10::kUphill, &vmbe10::kTailwind, &vmbe10::kHeadwind},
    0};

const TwoStageSetting kFlaps20{
    "Flaps20",
    DryV1Flaps20,
    DryVmbeFlaps20,
    SecondSegGradFlaps20,
    v1_20::kGuides,
    true,
    vmbe20::kGuides,
    secondseg20::kGuides,
    {&v1_20::kDownhill, &v1_20::kUphill, &v1_20::kTailwind, &v1_20::kHeadwind, &vmbe20::kDownhill,
     &vmbe20::kUphill, &vmbe20::kTailwind, &vmbe20::kHeadwind},
    4000};

const TwoStageSetting* const kSettings[] = {&kFlaps10, &kFlaps20};

double V1At(const TwoStageSetting& s, double w, int ai, double pa, double oat, double slope = 0,
            double wind = 0) {
  gs.CalcWeight = w;
  gs.AntiIce = static_cast<Int16>(ai);
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  s.v1();
  return gs.V1;
}

double VmbeAt(const TwoStageSetting& s, double w, double pa, double oat, double slope = 0,
              double wind = 0) {
  gs.CalcWeight = w;
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.RwySlope = slope;
  gs.HeadwindKt = wind;
  s.vmbe();
  return gs.Vmbe;
}

double SecondSegAt(const TwoStageSetting& s, double w, int ai, double pa, double oat) {
  gs.CalcWeight = w;
  gs.AntiIce = static_cast<Int16>(ai);
  gs.ChartPA = pa;
  gs.ChartOAT = oat;
  s.secondSeg();
  return gs.SecondSegGrad;
}

// ---- Joins at every break --------------------------------------------------------------------

struct LineJoins {
  std::string name;
  const PiecewiseLine* line;
  double tolerance;
  std::vector<double> steps;  // expected step (piece above minus piece below) per break; empty = 0
  friend void PrintTo(const LineJoins& c, std::ostream* os) { *os << c.name; }
};

class TwoStageJoins : public ::testing::TestWithParam<LineJoins> {};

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
  // Flaps 10: the pieces meet as fitted.
  const double v1Tol = 0.0014;  // kt
  static const char* kV1Off[] = {"V1Off1", "V1Off2", "V1Off3", "V1Off4",
                                 "V1Off5", "V1Off6", "V1Off7", "V1Off8"};
  static const char* kV1On[] = {"V1On1to4", "V1On5", "V1On6", "V1On7", "V1On8"};
  static const char* kV1Guide[] = {"V1Guide1", "V1Guide2", "V1Guide3", "V1Guide4",
                                   "V1Guide5", "V1Guide6", "V1Guide7", "V1Guide8"};
  for (int k = 0; k < 8; ++k)
    v.push_back({"Flaps10_" + std::string(kV1Off[k]), &v1_10::kOffLines[k], v1Tol, {}});
  v.push_back({"Flaps10_" + std::string(kV1On[0]), &v1_10::kOnLines[0], v1Tol, {}});
  for (int k = 4; k < 8; ++k)
    v.push_back({"Flaps10_" + std::string(kV1On[k - 3]), &v1_10::kOnLines[k], v1Tol, {}});
  for (int k = 0; k < 8; ++k) {
    LineJoins j{"Flaps10_" + std::string(kV1Guide[k]), &v1_10::kGuides[k], v1Tol, {}};
    if (k == 2) j.steps = {0, 0.0126, 0, 0};     // 112.5 kt line steps up at 32000 lb
    if (k == 4) j.steps = {0, 0, 0.0105, 0, 0};  // 117.5 kt line steps up at 32000 lb
    if (!j.steps.empty()) j.tolerance = 1e-9;
    v.push_back(j);
  }
  v.push_back({"Flaps10_V1Downhill", &v1_10::kDownhill, v1Tol, {}});
  v.push_back({"Flaps10_V1Uphill", &v1_10::kUphill, v1Tol, {}});
  v.push_back({"Flaps10_V1Tailwind", &v1_10::kTailwind, v1Tol, {}});
  v.push_back({"Flaps10_V1Headwind", &v1_10::kHeadwind, v1Tol, {}});

  const double vmbeTol = 0.001;  // kt
  static const char* kVmbeLine[] = {"VmbeLine1", "VmbeLine2", "VmbeLine3", "VmbeLine4",
                                    "VmbeLine5", "VmbeLine6", "VmbeLine7", "VmbeLine8"};
  static const char* kVmbeGuide[] = {"VmbeGuide1", "VmbeGuide2", "VmbeGuide3", "VmbeGuide4",
                                     "VmbeGuide5", "VmbeGuide6", "VmbeGuide7"};
  for (int k = 0; k < 8; ++k)
    v.push_back({"Flaps10_" + std::string(kVmbeLine[k]), &vmbe10::kLines[k], vmbeTol, {}});
  for (int k = 0; k < 7; ++k)
    v.push_back({"Flaps10_" + std::string(kVmbeGuide[k]), &vmbe10::kGuides[k], vmbeTol, {}});
  v.push_back({"Flaps10_VmbeDownhill", &vmbe10::kDownhill, vmbeTol, {}});
  v.push_back({"Flaps10_VmbeUphill", &vmbe10::kUphill, vmbeTol, {}});
  v.push_back({"Flaps10_VmbeTailwind", &vmbe10::kTailwind, vmbeTol, {}});
  v.push_back({"Flaps10_VmbeHeadwind", &vmbe10::kHeadwind, vmbeTol, {}});

  const double ssTol = 0.001;  // %
  static const char* kSsOff[] = {"SecondSegOff1", "SecondSegOff2", "SecondSegOff3",
                                 "SecondSegOff4", "SecondSegOff5", "SecondSegOff6",
                                 "SecondSegOff7", "SecondSegOff8"};
  static const char* kSsOn[] = {"SecondSegOn1and2", "SecondSegOn3", "SecondSegOn4", "SecondSegOn5",
                                "SecondSegOn6",     "SecondSegOn7", "SecondSegOn8"};
  static const char* kSsGuide[] = {"SecondSegGuide1", "SecondSegGuide2", "SecondSegGuide3",
                                   "SecondSegGuide4", "SecondSegGuide5", "SecondSegGuide6"};
  for (int k = 0; k < 8; ++k)
    v.push_back({"Flaps10_" + std::string(kSsOff[k]), &secondseg10::kOffLines[k], ssTol, {}});
  for (int k = 1; k < 8; ++k)
    v.push_back({"Flaps10_" + std::string(kSsOn[k - 1]), &secondseg10::kOnLines[k], ssTol, {}});
  for (int k = 0; k < 6; ++k)
    v.push_back({"Flaps10_" + std::string(kSsGuide[k]), &secondseg10::kGuides[k], ssTol, {}});

  // Flaps 20: the pieces meet as the chart states for its pieces.
  const double v1Tol20 = 0.01;  // kt, as the chart states for its pieces
  for (int k = 0; k < 8; ++k)
    v.push_back({"Flaps20_V1Off" + std::to_string(k + 1), &v1_20::kOffLines[k], v1Tol20, {}});
  v.push_back({"Flaps20_V1On1to4", &v1_20::kOnLines[0], v1Tol20, {}});
  for (int k = 4; k < 8; ++k)
    v.push_back({"Flaps20_V1On" + std::to_string(k + 1), &v1_20::kOnLines[k], v1Tol20, {}});
  for (int k = 0; k < 11; ++k)
    v.push_back({"Flaps20_V1Guide" + std::to_string(k + 1), &v1_20::kGuides[k], v1Tol20, {}});
  v.push_back({"Flaps20_V1Downhill", &v1_20::kDownhill, v1Tol20, {}});
  v.push_back({"Flaps20_V1Uphill", &v1_20::kUphill, v1Tol20, {}});
  v.push_back({"Flaps20_V1Tailwind", &v1_20::kTailwind, v1Tol20, {}});
  v.push_back({"Flaps20_V1Headwind", &v1_20::kHeadwind, v1Tol20, {}});

  const double vmbeTol20 = 0.002;  // kt, as the chart states for its pieces
  for (int k = 0; k < 8; ++k)
    v.push_back({"Flaps20_VmbeLine" + std::to_string(k + 1), &vmbe20::kLines[k], vmbeTol20, {}});
  for (int k = 0; k < 7; ++k)
    v.push_back({"Flaps20_VmbeGuide" + std::to_string(k + 1), &vmbe20::kGuides[k], vmbeTol20, {}});
  v.push_back({"Flaps20_VmbeDownhill", &vmbe20::kDownhill, vmbeTol20, {}});
  v.push_back({"Flaps20_VmbeUphill", &vmbe20::kUphill, vmbeTol20, {}});
  v.push_back({"Flaps20_VmbeTailwind", &vmbe20::kTailwind, vmbeTol20, {}});
  v.push_back({"Flaps20_VmbeHeadwind", &vmbe20::kHeadwind, vmbeTol20, {}});

  const double ssTol20 = 0.001;  // %, as the chart states for its pieces
  for (int k = 0; k < 8; ++k)
    v.push_back(
        {"Flaps20_SecondSegOff" + std::to_string(k + 1), &secondseg20::kOffLines[k], ssTol20, {}});
  v.push_back({"Flaps20_SecondSegOn1and2", &secondseg20::kOnLines[0], ssTol20, {}});
  for (int k = 2; k < 8; ++k)
    v.push_back(
        {"Flaps20_SecondSegOn" + std::to_string(k + 1), &secondseg20::kOnLines[k], ssTol20, {}});
  for (int k = 0; k < 6; ++k)
    v.push_back(
        {"Flaps20_SecondSegGuide" + std::to_string(k + 1), &secondseg20::kGuides[k], ssTol20, {}});

  // The final-segment gradient of both settings.
  const double fsTol = 0.001;  // %
  static const char* kFsOff[] = {"FinalSegOff1", "FinalSegOff2", "FinalSegOff3", "FinalSegOff4",
                                 "FinalSegOff5"};
  static const char* kFsOn[] = {"FinalSegOn1", "FinalSegOn2", "FinalSegOn3", "FinalSegOn4",
                                "FinalSegOn5"};
  static const char* kFsGuide[] = {"FinalSegGuide1", "FinalSegGuide2", "FinalSegGuide3",
                                   "FinalSegGuide4", "FinalSegGuide5", "FinalSegGuide6"};
  for (int k = 0; k < 5; ++k)
    v.push_back({std::string(kFsOff[k]), &finalseg::kOffLines[k], fsTol, {}});
  for (int k = 0; k < 5; ++k)
    v.push_back({std::string(kFsOn[k]), &finalseg::kOnLines[k], fsTol, {}});
  for (int k = 0; k < 6; ++k)
    v.push_back({std::string(kFsGuide[k]), &finalseg::kGuides[k], fsTol, {}});
  return v;
}

INSTANTIATE_TEST_SUITE_P(AllTables, TwoStageJoins, ::testing::ValuesIn(AllLines()),
                         [](const auto& info) { return info.param.name; });

// ---- Both settings -------------------------------------------------------------------------

class TwoStageFactors : public ::testing::TestWithParam<const TwoStageSetting*> {};

TEST_P(TwoStageFactors, ArePositiveFrom50To220Kt) {
  for (const auto* f : GetParam()->factors)
    for (double v = 50; v <= 220; v += 0.25) EXPECT_GT(EvaluateLine(*f, v), 0.0) << v;
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, TwoStageFactors, ::testing::ValuesIn(kSettings),
                         SettingName{});

class DryV1Shape : public tarvex::testing::SharedStateTestWithParam<const TwoStageSetting*> {};

TEST_P(DryV1Shape, RisesWithWeightEverywhere) {
  const TwoStageSetting& s = *GetParam();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
      double prev = V1At(s, kMinWeight, ai, pa, oat);
      for (double w = kMinWeight + 100; w <= kMaxWeight; w += 100) {
        const double v = V1At(s, w, ai, pa, oat);
        violations += v < prev;
        prev = v;
      }
    });
  EXPECT_EQ(violations, 0);
}

TEST_P(DryV1Shape, GuideLinesKeepTheirOrder) {
  const TwoStageSetting& s = *GetParam();
  for (std::size_t k = 1; k < s.v1Guides.size(); ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25) {
      const double above = EvaluateLine(s.v1Guides[k], w);
      const double below = EvaluateLine(s.v1Guides[k - 1], w);
      if (s.v1GuidesApart)
        EXPECT_GT(above, below) << k << " " << w;
      else
        EXPECT_GE(above, below) << k << " " << w;
    }
}

TEST_P(DryV1Shape, SlopeAndWindActTheDocumentedWay) {
  const TwoStageSetting& s = *GetParam();
  int wrong = 0;
  ForEachAltitudeTemperature(2000, 7, [&](double pa, double oat) {
    for (double w = kMinWeight; w <= kMaxWeight; w += 2200) {
      const double plain = V1At(s, w, 0, pa, oat);
      wrong += !(V1At(s, w, 0, pa, oat, -1.5) < plain);
      wrong += !(V1At(s, w, 0, pa, oat, 1.5) > plain);
      wrong += !(V1At(s, w, 0, pa, oat, 0, -7) < plain);
      wrong += !(V1At(s, w, 0, pa, oat, 0, 12) > plain);
    }
  });
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, DryV1Shape, ::testing::ValuesIn(kSettings), SettingName{});

class DryVmbeShape : public tarvex::testing::SharedStateTestWithParam<const TwoStageSetting*> {};

TEST_P(DryVmbeShape, FallsWithWeight) {
  const TwoStageSetting& s = *GetParam();
  int violations = 0;
  ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
    double prev = VmbeAt(s, kMinWeight, pa, oat);
    for (double w = kMinWeight + 100; w <= kMaxWeight; w += 100) {
      const double v = VmbeAt(s, w, pa, oat);
      violations += v > prev;
      prev = v;
    }
  });
  EXPECT_EQ(violations, 0);
}

TEST_P(DryVmbeShape, FallsWithTemperatureAndAltitude) {
  const TwoStageSetting& s = *GetParam();
  int temperature = 0, altitude = 0;
  for (double w = kMinWeight; w <= kMaxWeight; w += 1110) {
    for (double pa = 0; pa <= 14000; pa += 250) {
      double prev = VmbeAt(s, w, pa, ColdLimit(pa));
      for (int i = 1; i <= 80; ++i) {
        const double v = VmbeAt(s, w, pa, ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 80);
        temperature += v > prev;
        prev = v;
      }
    }
    for (double oat = -27; oat <= 54; oat += 1.5) {
      double prev = 1e9;
      for (double pa = 0; pa <= 14000; pa += 100) {
        if (oat < ColdLimit(pa) || oat > HotLimit(pa)) continue;
        const double v = VmbeAt(s, w, pa, oat);
        altitude += v > prev;
        prev = v;
      }
    }
  }
  EXPECT_EQ(temperature, 0);
  EXPECT_EQ(altitude, 0);
}

TEST_P(DryVmbeShape, GuideLinesKeepTheirOrder) {
  const TwoStageSetting& s = *GetParam();
  for (std::size_t k = 1; k < s.vmbeGuides.size(); ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25)
      EXPECT_GT(EvaluateLine(s.vmbeGuides[k], w), EvaluateLine(s.vmbeGuides[k - 1], w))
          << k << " " << w;
}

TEST_P(DryVmbeShape, SlopeAndWindActTheDocumentedWay) {
  const TwoStageSetting& s = *GetParam();
  int wrong = 0;
  ForEachAltitudeTemperature(2000, 7, [&](double pa, double oat) {
    for (double w = kMinWeight; w <= kMaxWeight; w += 2200) {
      const double plain = VmbeAt(s, w, pa, oat);
      wrong += !(VmbeAt(s, w, pa, oat, -1.5) < plain);
      wrong += !(VmbeAt(s, w, pa, oat, 1.5) > plain);
      wrong += !(VmbeAt(s, w, pa, oat, 0, -7) < plain);
      wrong += !(VmbeAt(s, w, pa, oat, 0, 12) > plain);
    }
  });
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, DryVmbeShape, ::testing::ValuesIn(kSettings), SettingName{});

class SecondSegShape : public tarvex::testing::SharedStateTestWithParam<const TwoStageSetting*> {};

TEST_P(SecondSegShape, FallsWithWeight) {
  const TwoStageSetting& s = *GetParam();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
      double prev = SecondSegAt(s, kMinWeight, ai, pa, oat);
      for (double w = kMinWeight + 100; w <= kMaxWeight; w += 100) {
        const double g = SecondSegAt(s, w, ai, pa, oat);
        violations += g > prev;
        prev = g;
      }
    });
  EXPECT_EQ(violations, 0);
}

TEST_P(SecondSegShape, FallsWithAltitude) {
  const TwoStageSetting& s = *GetParam();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double w = kMinWeight; w <= kMaxWeight; w += 1110)
      for (double oat = -27; oat <= 54; oat += 1.5) {
        double prev = 1e9;
        for (double pa = s.secondSegFallsWithAltitudeFrom; pa <= 14000; pa += 100) {
          if (oat < ColdLimit(pa) || oat > HotLimit(pa)) continue;
          const double g = SecondSegAt(s, w, ai, pa, oat);
          violations += g > prev;
          prev = g;
        }
      }
  EXPECT_EQ(violations, 0);
}

TEST_P(SecondSegShape, GuideLinesKeepTheirOrder) {
  const TwoStageSetting& s = *GetParam();
  for (std::size_t k = 1; k < s.secondSegGuides.size(); ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25)
      EXPECT_GT(EvaluateLine(s.secondSegGuides[k], w), EvaluateLine(s.secondSegGuides[k - 1], w))
          << k << " " << w;
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, SecondSegShape, ::testing::ValuesIn(kSettings),
                         SettingName{});

// ---- Flaps 10 only -------------------------------------------------------------------------

TEST(DryV1Flaps10Shape, AltitudeLinesKeepTheirOrderWhereRead) {
  // V1 at 32000 lb does not rise from one altitude line to the next (the given sea-level line
  // and the printed values at 2000 to 6000 ft fall with altitude; the lines fan in when hot).
  for (const auto* set : {&v1_10::kOffLines, &v1_10::kOnLines})
    for (int k = 1; k < 8; ++k) {
      const double paLow = 2000.0 * (k - 1), paHigh = 2000.0 * k;
      for (double t = ColdLimit(paHigh); t <= HotLimit(paLow); t += 0.25)
        EXPECT_GE(EvaluateLine((*set)[k - 1], t), EvaluateLine((*set)[k], t)) << k << " " << t;
    }
}

class SecondSegFlaps10Shape : public tarvex::testing::SharedStateTest {};

// The given sea-level line falls gently below its 36 deg C corner too, and the synthesized
// lines follow it, so the gradient never rises with temperature.
TEST_F(SecondSegFlaps10Shape, FallsWithTemperature) {
  int temperature = 0;
  for (int ai = 0; ai <= 1; ++ai) {
    for (double w = kMinWeight; w <= kMaxWeight; w += 1110) {
      for (double pa = 0; pa <= 14000; pa += 250) {
        double prev = SecondSegAt(kFlaps10, w, ai, pa, ColdLimit(pa));
        for (int i = 1; i <= 80; ++i) {
          const double g = SecondSegAt(kFlaps10, w, ai, pa,
                                       ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 80);
          temperature += g > prev;
          prev = g;
        }
      }
    }
  }
  EXPECT_EQ(temperature, 0);
}

// ---- Flaps 20 only -------------------------------------------------------------------------

class DryV1Flaps20Shape : public tarvex::testing::SharedStateTest {};

TEST_F(DryV1Flaps20Shape, AltitudeLinesRiseFromLineToLineWhereRead) {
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

TEST_F(DryV1Flaps20Shape, ReferenceValueDoesNotFallWithTemperatureAboveTheSeaLevelLow) {
  // The given sea-level line dips by 0.15 kt to a low at 2.9 deg C; above it no line falls.
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 250) {
      const double from = ColdLimit(pa) > 2.9 ? ColdLimit(pa) : 2.9;
      double prev = V1At(kFlaps20, 32000, ai, pa, from);
      for (double t = from + 0.25; t <= HotLimit(pa); t += 0.25) {
        const double v = V1At(kFlaps20, 32000, ai, pa, t);
        violations += v < prev - 1e-12;
        prev = v;
      }
    }
  EXPECT_EQ(violations, 0);
}

class SecondSegFlaps20Shape : public tarvex::testing::SharedStateTest {};

TEST_F(SecondSegFlaps20Shape, FallsWithTemperatureAboveTheSeaLevelLinesHump) {
  // The given sea-level lines rise gently with temperature on the cold side, up to 6.1 deg C
  // (anti-ice off) and 7.21 deg C (anti-ice on); above that no line rises.
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double w = kMinWeight; w <= kMaxWeight; w += 1110)
      for (double pa = 0; pa <= 14000; pa += 250) {
        const double hump = ai == 0 ? 6.1 : 7.21;
        const double from = ColdLimit(pa) > hump ? ColdLimit(pa) : hump;
        double prev = SecondSegAt(kFlaps20, w, ai, pa, from);
        for (double t = from + 0.5; t <= HotLimit(pa); t += 0.5) {
          const double g = SecondSegAt(kFlaps20, w, ai, pa, t);
          violations += g > prev;
          prev = g;
        }
      }
  EXPECT_EQ(violations, 0);
}

TEST_F(SecondSegFlaps20Shape, AntiIceNeverRaisesTheGradient) {
  int violations = 0;
  ForEachAltitudeTemperature(500, 21, [&](double pa, double oat) {
    violations +=
        SecondSegAt(kFlaps20, 32000, 1, pa, oat) > SecondSegAt(kFlaps20, 32000, 0, pa, oat);
  });
  EXPECT_EQ(violations, 0);
}

TEST(DryVmbeFlaps20Shape, LinesKeepTheirOrder) {
  for (int k = 1; k < 8; ++k)
    for (double t = LineColdEnd(k + 1); t <= LineHotEnd(k + 1) && t <= LineHotEnd(k); t += 0.25)
      EXPECT_GT(EvaluateLine(vmbe20::kLines[k - 1], t), EvaluateLine(vmbe20::kLines[k], t))
          << k << " " << t;
}

// ---- Final segment ---------------------------------------------------------------------------
// Read at the field plus 1500 ft and higher on the flight path, 3 deg C below the field's
// temperature and 2 deg C cooler per 1000 ft of climb: altitudes 1500 to 20000 ft, temperatures
// from 3 deg C below ISA - 15 to 54.54 - 0.0023571 x altitude.

double FinalSegAt(double w, int ai, double t, double alt) {
  gs.CalcWeight = w;
  gs.AntiIce = static_cast<Int16>(ai);
  FinalSegGradChart(t, alt);
  return gs.NetFinalSegGrad;
}

double FinalSegCold(double alt) { return -0.00198 * alt - 3.03; }
double FinalSegHot(double alt) { return 54.54 - 0.0023571 * alt; }

class FinalSegShape : public tarvex::testing::SharedStateTest {};

TEST_F(FinalSegShape, FallsWithWeightAndAltitude) {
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

TEST_F(FinalSegShape, FallsWithTemperatureAboveTheFlatRatingCorner) {
  // The corner (model of the synthesized lines): ISA + 12.4 deg C with anti-ice off (the given
  // sea-level line's 27.41 deg C), 3 deg C at sea level and 1.1 deg C lower per 1000 ft with
  // anti-ice on; each rounded over 4 or 5 deg C.
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double w = kMinWeight; w <= kMaxWeight; w += 1110)
      for (double alt = 1500; alt <= 20000; alt += 250) {
        const double corner = ai == 0 ? 27.4081 - 1.98 * alt / 1000 + 4 : 3 - 1.1 * alt / 1000 + 5;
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

TEST_F(FinalSegShape, GuideLinesKeepTheirOrder) {
  for (int k = 1; k < 6; ++k)
    for (double w = kMinWeight; w <= kMaxWeight; w += 25)
      EXPECT_GT(EvaluateLine(finalseg::kGuides[k], w), EvaluateLine(finalseg::kGuides[k - 1], w))
          << k << " " << w;
}

}  // namespace
}  // namespace tarvex
