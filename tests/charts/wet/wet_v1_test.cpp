// Wet-runway V1 of both flap settings (flaps 20 is also the base V1 of a contaminated runway),
// each setting a row of the table below: the flight manual's worked values and corner
// temperatures, the tie-breaks at the corner and at the reference weight, the anti-ice codes,
// the joins of every line, the chart's shape over the takeoff envelope, and a replay of the
// generators' probe points to the bit; then what only one setting shows (which anti-ice-on
// lines are one line, the constant top pieces of the factors).
//
// Envelope: pressure altitude 0 to 14000 ft; temperature from ISA - 15 (ISA = 15 - 0.00198 PA)
// up to 54 - 0.0023571 PA; weight 20000 to 42200 lb.
#include <gtest/gtest.h>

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
#include "charts/flaps20/flaps20.h"
#include "charts/kinds/two_stage_chart.h"
#include "charts/lookup/fitted_line.h"
#include "charts/v1_chart_run.h"
#include "charts/wet/generated/wetv1_10_probes.h"
#include "charts/wet/generated/wetv1_10_tables.h"
#include "charts/wet/generated/wetv1_20_probes.h"
#include "charts/wet/generated/wetv1_20_tables.h"
#include "charts/wet/wet.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::EveryCase;
using testing::ExpectProbesReplayed;
using testing::RunV1Chart;
using testing::SettingCase;
using testing::SettingName;
using testing::V1Input;

struct WorkedV1 {
  const char* name;
  V1Input in;
  double v1;  // kt, as printed (three decimals)
};

struct CornerCase {
  const char* name;
  int antiIce;
  double pressAlt;
  double corner;  // deg C
};

struct WetV1Setting {
  const char* name;
  void (*wet)();
  void (*dry)();               // the dry V1 of the same flap setting
  const two_stage::Tables* t;  // its generated tables, as the chart reads them
  std::span<const std::array<double, 7>> probes;
  std::span<const WorkedV1> worked;
  std::span<const CornerCase> corners;
  double stageTwoNearRef;  // kt, how near 32000.5 lb reads to 32000 lb (the guide lines' labels)
  double seaLevelNearRef;  // kt, printed at sea level, 15 deg C, read within 0.1 kt at 32000.5 lb
  double factorJoin;       // kt, how near the correction factors' pieces meet at their breaks
  double cornerStep;       // kt, the most V1 steps by switching sets at the corner
  friend void PrintTo(const WetV1Setting* s, std::ostream* os) { *os << s->name; }
};

double RunWetV1(const WetV1Setting& s, const V1Input& in) { return RunV1Chart(s.wet, in); }

double RunDryV1(const WetV1Setting& s, const V1Input& in) { return RunV1Chart(s.dry, in); }

double ColdLimit(double pa) { return -0.00198 * pa; }
double HotLimit(double pa) { return 54 - 0.0023571 * pa; }

constexpr double kNotPrinted = std::numeric_limits<double>::quiet_NaN();

// ---- Flaps 10 ------------------------------------------------------------------------------

constexpr WorkedV1 kFlaps10Worked[] = {
    {"SeaLevel15C", {32000, 0, 0, 15}, 96.373},
    {"Downhill1Percent", {32000, 0, 0, 15, -1, 0}, 93.820},
    {"Tailwind10Kt", {32000, 0, 0, 15, 0, -10}, 91.909},
    {"DownhillThenTailwindAtTheCorrectedValue", {32000, 0, 0, 15, -1, -10}, 89.210},
    {"JustBelowTheSeaLevelCorner", {32000, 0, 0, 33.29}, 96.291},
    {"AtTheSeaLevelCornerTakesTheSetAbove", {32000, 0, 0, 33.3}, 96.308},
    {"MeanOf4000And6000FtBelowTheCorner", {32000, 0, 5000, 5}, 93.020},
    {"AntiIceOnSeaLevel0C", {32000, 1, 0, 0}, 95.851},
    {"AntiIceOn1000Ft3C", {32000, 1, 1000, 3}, 95.851},
    {"AntiIceOn2000FtAtTheConstantPiecesEnd", {32000, 1, 2000, 5.1613}, 95.851},
    {"AntiIceCode2", {32000, 2, 1500, 2}, 95.851}};

constexpr CornerCase kFlaps10Corners[] = {
    {"Off0Ft", 0, 0, 33.3},
    {"Off5000Ft", 0, 5000, 8.25},
    {"Off14000Ft", 0, 14000, -18},
    {"On0Ft", 1, 0, 10},
    {"On3000Ft", 1, 3000, 3},
    {"On5000Ft", 1, 5000, -4},
    {"On14000Ft", 1, 14000, -20},
    // On a break the band above applies; the functions are continuous.
    {"Off2000FtOnTheBreak", 0, 2000, 24},
    {"Off10000FtOnTheBreak", 0, 10000, -17.5},
    {"On8000FtOnTheBreak", 1, 8000, -16},
    {"On12000FtOnTheBreak", 1, 12000, -20},
};

const WetV1Setting kFlaps10{"Flaps10",
                            WetV1Flaps10,
                            DryV1Flaps10,
                            &wetv1_10::kTables,
                            wetv1_10::kProbes,
                            kFlaps10Worked,
                            kFlaps10Corners,
                            0.12,
                            96.373,
                            0.01,
                            0.035};

// ---- Flaps 20 ------------------------------------------------------------------------------

constexpr WorkedV1 kFlaps20Worked[] = {
    {"SeaLevel15C", {32000, 0, 0, 15}, 91.548},
    {"Downhill1Percent", {32000, 0, 0, 15, -1, 0}, 89.068},
    {"Tailwind10Kt", {32000, 0, 0, 15, 0, -10}, 87.153},
    {"DownhillThenTailwindAtTheCorrectedValue", {32000, 0, 0, 15, -1, -10}, 84.371},
    {"JustBelowTheSeaLevelCorner", {32000, 0, 0, 34.49}, 91.547},
    {"AtTheSeaLevelCornerTakesTheSetAbove", {32000, 0, 0, 34.5}, 91.585},
    {"Halfway2000And4000FtBelowTheCorner", {32000, 0, 3000, 15}, 89.103},
    {"AntiIceOnBelowTheCorner", {32000, 1, 1000, 5}, 90.959},
    {"AntiIceOnAboveTheCorner", {32000, 1, 1000, 15}, 90.847},
    {"AntiIceCode3", {32000, 3, 1000, 15}, 90.847},
    {"JustAboveTheReferenceWeightRunsStageTwo", {32000.5, 0, 0, 15}, 91.553}};

constexpr CornerCase kFlaps20Corners[] = {
    {"Off0Ft", 0, 0, 34.5},
    {"Off3000Ft", 0, 3000, 17.875},
    {"Off5000Ft", 0, 5000, 8.5},
    {"On0Ft", 1, 0, 10},
    {"On4000Ft", 1, 4000, 0},
    {"On5000Ft", 1, 5000, 0},
    {"On6000Ft", 1, 6000, 0},
    {"On7000Ft", 1, 7000, -9.25},
    {"On12000Ft", 1, 12000, -20},
    {"On14000Ft", 1, 14000, -20},
    // On a break the band above applies; the functions are continuous.
    {"Off2000FtOnTheBreak", 0, 2000, 22.75},
    {"Off10000FtOnTheBreak", 0, 10000, -17.5},
    {"On8000FtOnTheBreak", 1, 8000, -18.5},
};

const WetV1Setting kFlaps20{"Flaps20",
                            WetV1Flaps20,
                            DryV1Flaps20,
                            &wetv1_20::kTables,
                            wetv1_20::kProbes,
                            kFlaps20Worked,
                            kFlaps20Corners,
                            0.09,
                            kNotPrinted,
                            0.05,
                            0.07};

const WetV1Setting* const kSettings[] = {&kFlaps10, &kFlaps20};

// ---- Worked values and corner temperatures -------------------------------------------------

class WetV1Worked
    : public tarvex::testing::SharedStateTestWithParam<SettingCase<WetV1Setting, WorkedV1>> {};

TEST_P(WetV1Worked, GivesThePrintedDigits) {
  const auto& [s, c] = GetParam();
  EXPECT_NEAR(RunWetV1(*s, c.in), c.v1, 5e-4);
  EXPECT_EQ(gs.ChartResult, gs.V1);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, WetV1Worked,
    ::testing::ValuesIn(EveryCase<WetV1Setting, WorkedV1>(kSettings, &WetV1Setting::worked)),
    SettingName{});

class WetV1Corner
    : public tarvex::testing::SharedStateTestWithParam<SettingCase<WetV1Setting, CornerCase>> {};

TEST_P(WetV1Corner, IsLeftInChartBoundary) {
  const auto& [s, c] = GetParam();
  RunWetV1(*s, {36000, c.antiIce, c.pressAlt, 10});
  EXPECT_NEAR(gs.ChartBoundary, c.corner, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, WetV1Corner,
    ::testing::ValuesIn(EveryCase<WetV1Setting, CornerCase>(kSettings, &WetV1Setting::corners)),
    SettingName{});

// ---- Selection, reference weight, anti-ice codes, joins ------------------------------------

class WetV1 : public tarvex::testing::SharedStateTestWithParam<const WetV1Setting*> {};

TEST_P(WetV1, ZeroSlopeAndWindApplyNoTermAndEachTermActsItsWay) {
  const WetV1Setting& s = *GetParam();
  const double plain = RunWetV1(s, {36000, 0, 4000, 20});
  EXPECT_EQ(RunWetV1(s, {36000, 0, 4000, 20, 0.0, 0.0}), plain);
  EXPECT_LT(RunWetV1(s, {36000, 0, 4000, 20, -0.5, 0}), plain);
  EXPECT_GT(RunWetV1(s, {36000, 0, 4000, 20, 0.5, 0}), plain);
  EXPECT_LT(RunWetV1(s, {36000, 0, 4000, 20, 0, -5}), plain);
  EXPECT_GT(RunWetV1(s, {36000, 0, 4000, 20, 0, 5}), plain);
}

TEST_P(WetV1, AntiIceCodesAboveZeroTakeTheAntiIceOnSets) {
  const WetV1Setting& s = *GetParam();
  for (const double w : {32000.0, 38000.0})
    for (const double oat : {-25.0, 0.0, 20.0}) {
      const double on = RunWetV1(s, {w, 1, 9000, oat, 0.5, -3});
      EXPECT_EQ(RunWetV1(s, {w, 2, 9000, oat, 0.5, -3}), on);
      EXPECT_EQ(RunWetV1(s, {w, 3, 9000, oat, 0.5, -3}), on);
      // No screen gives a negative code; it reads as anti-ice on rather than leaving a stale value.
      EXPECT_EQ(RunWetV1(s, {w, -1, 9000, oat, 0.5, -3}), on);
      EXPECT_NE(RunWetV1(s, {w, 0, 9000, oat, 0.5, -3}), on);
    }
}

TEST_P(WetV1, CornerFunctionsAreContinuousAtTheirBreaks) {
  const WetV1Setting& s = *GetParam();
  for (const auto* line : {s.t->antiIceOff.corner, s.t->antiIceOn.corner})
    for (std::size_t j = 0; j < line->breaks.size(); ++j)
      EXPECT_NEAR(EvaluatePiece(line->pieces[j], line->breaks[j]),
                  EvaluatePiece(line->pieces[j + 1], line->breaks[j]), 1e-9);
}

TEST_P(WetV1, ReplaysTheGeneratorsProbePointsToTheBit) {
  const WetV1Setting& s = *GetParam();
  ExpectProbesReplayed(s.wet, s.probes);
}

TEST_P(WetV1, AllocatesNothing) {
  const WetV1Setting& s = *GetParam();
  const auto count = testing::CountAllocations([&] {
    for (int i = 0; i < 200; ++i)
      RunWetV1(s, {20000.0 + 111 * i, i % 2, 70.0 * i, -20 + 0.3 * i, -1, -5});
  });
  EXPECT_EQ(count, 0u);
}

TEST_P(WetV1, AtTheReferenceWeightStageOneStandsAndTheAltitudeLinesStayInChartLine) {
  const WetV1Setting& s = *GetParam();
  RunWetV1(s, {32000, 0, 7000, -20});
  for (int k = 1; k <= 8; ++k)
    EXPECT_EQ(gs.ChartLine[k], EvaluateLine(s.t->antiIceOff.lines[k - 1], -20.0));
  const double atRef = gs.V1;
  // 32000.5 lb runs the second stage; the guide lines meet their labels only to about 0.12 kt
  // (flaps 10) and 0.09 kt (flaps 20).
  EXPECT_NE(RunWetV1(s, {32000.5, 0, 7000, -20}), atRef);
  EXPECT_NEAR(RunWetV1(s, {32000.5, 0, 7000, -20}), atRef, s.stageTwoNearRef);
  if (!std::isnan(s.seaLevelNearRef)) {
    EXPECT_NEAR(RunWetV1(s, {32000.5, 0, 0, 15}), s.seaLevelNearRef, 0.1);
  }
}

TEST_P(WetV1, PiecesMeetAtEveryBreak) {
  const WetV1Setting& s = *GetParam();
  // Lines within 0.01 kt; the correction factors within the setting's factorJoin.
  std::vector<std::pair<const PiecewiseLine*, double>> lines;
  for (const auto* set : {&s.t->antiIceOff.lines, &s.t->antiIceOff.aboveCorner,
                          &s.t->antiIceOn.lines, &s.t->antiIceOn.aboveCorner, &s.t->guides})
    for (const auto& line : *set) lines.emplace_back(&line, 0.01);
  for (const auto* f : {&s.t->corrections->downhill, &s.t->corrections->uphill,
                        &s.t->corrections->tailwind, &s.t->corrections->headwind})
    lines.emplace_back(f, s.factorJoin);
  for (const auto& [line, tolerance] : lines) {
    ASSERT_TRUE(IsWellFormed(*line));
    for (std::size_t j = 0; j < line->breaks.size(); ++j)
      EXPECT_NEAR(EvaluatePiece(line->pieces[j], line->breaks[j]),
                  EvaluatePiece(line->pieces[j + 1], line->breaks[j]), tolerance)
          << "break " << line->breaks[j];
  }
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, WetV1, ::testing::ValuesIn(kSettings), SettingName{});

// ---- Shape over the envelope ---------------------------------------------------------------

class WetV1Shape : public tarvex::testing::SharedStateTestWithParam<const WetV1Setting*> {};

TEST_P(WetV1Shape, RisesWithWeightEverywhere) {
  const WetV1Setting& s = *GetParam();
  int violations = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 500)
      for (int i = 0; i <= 20; ++i) {
        const double oat = ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 20;
        double prev = RunWetV1(s, {20000, ai, pa, oat});
        for (double w = 20100; w <= 42200; w += 100) {
          const double v = RunWetV1(s, {w, ai, pa, oat});
          violations += v < prev;
          prev = v;
        }
      }
  EXPECT_EQ(violations, 0);
}

TEST_P(WetV1Shape, AntiIceOffRisesWithTemperatureAboveTheCorner) {
  const WetV1Setting& s = *GetParam();
  int violations = 0;
  for (double pa = 0; pa <= 14000; pa += 250) {
    RunWetV1(s, {32000, 0, pa, 0});
    double prev = RunWetV1(s, {32000, 0, pa, gs.ChartBoundary});
    for (double t = gs.ChartBoundary + 0.25; t <= HotLimit(pa); t += 0.25) {
      const double v = RunWetV1(s, {32000, 0, pa, t});
      violations += v < prev - 1e-9;  // a flat stretch may differ in the last bits
      prev = v;
    }
  }
  EXPECT_EQ(violations, 0);
}

TEST_P(WetV1Shape, SitsBelowTheDryV1OfTheSameCase) {
  const WetV1Setting& s = *GetParam();
  int above = 0;
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 1000)
      for (int i = 0; i <= 10; ++i) {
        const double oat = ColdLimit(pa) + (HotLimit(pa) - ColdLimit(pa)) * i / 10;
        for (double w = 20000; w <= 42200; w += 1850)
          for (const auto& [slope, wd] :
               {std::pair{0.0, 0.0}, {-2.0, -10.0}, {2.0, 20.0}, {2.0, -10.0}, {-2.0, 20.0}}) {
            const V1Input in{w, ai, pa, oat, slope, wd};
            above += RunWetV1(s, in) >= RunDryV1(s, in);
          }
      }
  EXPECT_EQ(above, 0);
}

TEST_P(WetV1Shape, SwitchingSetsAtTheCornerStepsByHundredthsOfAKnotAtMost) {
  const WetV1Setting& s = *GetParam();
  // Each line above the corner runs straight through the corners of the neighbouring
  // altitudes, so the switch is nearly smooth at every altitude, not only at the lines.
  for (int ai = 0; ai <= 1; ++ai)
    for (double pa = 0; pa <= 14000; pa += 25) {
      RunWetV1(s, {32000, ai, pa, 0});
      const double corner = gs.ChartBoundary;
      const double above = RunWetV1(s, {32000, ai, pa, corner});
      const double below = RunWetV1(s, {32000, ai, pa, std::nextafter(corner, -100.0)});
      EXPECT_NEAR(above, below, s.cornerStep) << "AI " << ai << " PA " << pa;
    }
}

TEST_P(WetV1Shape, GuideLinesKeepTheirOrder) {
  const WetV1Setting& s = *GetParam();
  for (int k = 1; k < 8; ++k)
    for (double w = 20000; w <= 42200; w += 25)
      EXPECT_GT(EvaluateLine(s.t->guides[k], w), EvaluateLine(s.t->guides[k - 1], w))
          << k << " " << w;
}

TEST_P(WetV1Shape, FactorsArePositiveWhereWetV1IsRead) {
  const WetV1Setting& s = *GetParam();
  // (Flaps 10: the given tailwind factor's top piece reaches zero at 162.6 kt, far above any
  // wet V1.)
  for (const auto* f : {&s.t->corrections->downhill, &s.t->corrections->uphill,
                        &s.t->corrections->tailwind, &s.t->corrections->headwind})
    for (double v = 60; v <= 160; v += 0.25) EXPECT_GT(EvaluateLine(*f, v), 0.0) << v;
}

INSTANTIATE_TEST_SUITE_P(FlapSettings, WetV1Shape, ::testing::ValuesIn(kSettings), SettingName{});

// ---- Flaps 10 only -------------------------------------------------------------------------

TEST(WetV1Flaps10, AntiIceOnLinesFor0And2000FtAnd4000And6000FtAreOneLineInBothSets) {
  for (int k : {0, 1, 2, 3}) {
    const int first = k < 2 ? 0 : 2;
    for (double t = -45; t <= 55; t += 0.5) {
      EXPECT_EQ(EvaluateLine(wetv1_10::kOnBelowLines[k], t),
                EvaluateLine(wetv1_10::kOnBelowLines[first], t));
      EXPECT_EQ(EvaluateLine(wetv1_10::kOnAboveLines[k], t),
                EvaluateLine(wetv1_10::kOnBelowLines[k], t));
    }
  }
}

TEST(WetV1Flaps10, HeadwindFactorHoldsItsTopValueFrom125Kt) {
  EXPECT_NEAR(EvaluateLine(wetv1_10::kHeadwind, 125.0), 0.09883, 1e-12);
  EXPECT_NEAR(EvaluateLine(wetv1_10::kHeadwind, 160.0), 0.09883, 1e-12);
  EXPECT_EQ(wetv1_10::kHeadwindPieces.back().c[1], -1.13686837721616e-15);
}

// ---- Flaps 20 only -------------------------------------------------------------------------

TEST(WetV1Flaps20, AntiIceOnLinesFor0And2000FtAreOneLineInBothSetsAnd4000And6000FtOneLineInEach) {
  for (double t = -45; t <= 55; t += 0.5) {
    EXPECT_EQ(EvaluateLine(wetv1_20::kOnBelowLines[1], t),
              EvaluateLine(wetv1_20::kOnBelowLines[0], t));
    EXPECT_EQ(EvaluateLine(wetv1_20::kOnAboveLines[0], t),
              EvaluateLine(wetv1_20::kOnBelowLines[0], t));
    EXPECT_EQ(EvaluateLine(wetv1_20::kOnAboveLines[1], t),
              EvaluateLine(wetv1_20::kOnBelowLines[0], t));
    EXPECT_EQ(EvaluateLine(wetv1_20::kOnBelowLines[3], t),
              EvaluateLine(wetv1_20::kOnBelowLines[2], t));
    EXPECT_EQ(EvaluateLine(wetv1_20::kOnAboveLines[3], t),
              EvaluateLine(wetv1_20::kOnAboveLines[2], t));
  }
}

TEST(WetV1Flaps20, TopFactorPiecesHoldTheirConstants) {
  EXPECT_EQ(EvaluateLine(wetv1_20::kUphill, 117.5), 4.8083);
  EXPECT_EQ(EvaluateLine(wetv1_20::kUphill, 150.0), 4.8083);
  EXPECT_NEAR(EvaluateLine(wetv1_20::kDownhill, 140.0), 3.31155, 1e-11);
  EXPECT_NEAR(EvaluateLine(wetv1_20::kTailwind, 140.0), 0.32002, 1e-12);
}

}  // namespace
}  // namespace tarvex
