// V1mini of a dry and of a wet or contaminated runway (both flap settings), each runway a row
// of the table below: the flight manual's worked values, what plays no part, the joins of every
// line, the chart's shape over the takeoff envelope as its printed lines give it; then each
// chart's own reference-weight tie-break, guide lines and printed cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <span>
#include <string>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/dry_v1mini_tables.h"
#include "charts/flap_settings.h"
#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/wet_v1mini_tables.h"
#include "charts/wet/wet.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::EveryCase;
using testing::SettingCase;
using testing::SettingName;

struct WorkedV1mini {
  const char* name;
  double pressAlt, oat, weight;
  double v1mini;  // kt, as printed
};

// How V1mini falls with temperature and altitude over the envelope.
struct Shape {
  double firstOat;  // deg C from ISA, where the temperature scan starts (after ISA - 15)
  double oatStep;   // deg C
  double rise;      // kt, what may differ in the last bits where a stretch is flat
  double coldest;   // deg C, where the altitude scan starts
  // Between sea level and 2000 ft the printed 2000 ft line lies above the sea-level line in
  // places: by less than this much (kt), and (if it shows) by something.
  double lowRiseBelow;
  bool lowRiseShows;
};

struct V1miniChart {
  const char* name;
  void (*chart)();
  bool wet;
  std::span<const WorkedV1mini> worked;
  double tolerance;  // kt, half a unit of the last printed digit
  const std::array<PiecewiseLine, 8>* altLines;
  const std::array<PiecewiseLine, 5>* guides;
  Shape shape;
  friend void PrintTo(const V1miniChart* s, std::ostream* os) { *os << s->name; }
};

double RunV1mini(const V1miniChart& c, double pressAlt, double oat, double weight) {
  gs.PressAlt = pressAlt;
  gs.OAT = oat;
  gs.CalcWeight = weight;
  c.chart();
  return gs.V1mini;
}

double Isa(double pa) { return 15 - 0.00198 * pa; }
double HottestOat(double pa) { return 54 - 0.0023571 * pa; }

// ---- Dry runway (four printed decimals) ----------------------------------------------------

constexpr WorkedV1mini kDryWorked[] = {
    {"RefWeightSeaLevel", 0, 15, 32000, 102.4714},
    {"SeaLevel38000Lb", 0, 15, 38000, 101.7334},
    {"SeaLevelMTOW", 0, 15, 42200, 101.3358},
    {"SeaLevel22000Lb", 0, 15, 22000, 104.5714},
    {"JustAboveRefWeight", 0, 15, 32000.001, 102.4671},
    {"RefValueBelow100Kt", 14000, 40, 38000, 99.0419},
    {"HotAt14000ft", 14000, 30, 38000, 99.2686},
    {"ColdConstantAt14000ft", 14000, -35, 32000, 100.937},
    {"OnTheColdBreakAt14000ft", 14000, -29.1587, 32000, 100.9366},
    {"Above14000ftExtrapolates", 16000, 0, 32000, 99.999},
};

// V1mini falls with weight, temperature and altitude (the minimum control speed on the ground
// falls as the thrust does, and the guide lines all fall with weight), with one exception of
// the printed data: the 2000 ft line lies above the sea-level line between about -10 and
// 29 deg C, by at most 0.022 kt at 32000 lb, which the guide lines (up to 1.6 kt apart per kt
// of reference value at light weights) carry to at most 0.035 kt; the flight manual's data
// hold there.
const V1miniChart kDry{"Dry",
                       DryV1mini,
                       false,
                       kDryWorked,
                       5e-5,
                       &v1mini::kAltLines,
                       &v1mini::kGuides,
                       {-14.75, 0.25, 0, -45, 0.036, false}};

// ---- Wet or contaminated runway (three printed decimals) -----------------------------------

constexpr WorkedV1mini kWetWorked[] = {
    {"RefWeightSeaLevel", 0, 15, 32000, 102.494},
    {"JustAboveRefWeightNoJump", 0, 15, 32000.5, 102.494},
    {"SeaLevel20000Lb", 0, 15, 20000, 105.214},
    {"SeaLevelMTOW", 0, 15, 42200, 101.334},
    {"MeanOf4000And6000ft", 5000, 30, 32000, 101.073},
    {"At5000ft38000Lb", 5000, 30, 38000, 100.571},
    {"Between99And100KtGuides", 14000, 25, 32000, 99.643},
    {"At14000ft40000Lb", 14000, 25, 40000, 99.368},
};

// V1mini, a ground-control limit, falls with weight, temperature and altitude as the printed
// lines give it. The printed 2000 ft line lies above the sea-level line by up to 0.0015 kt at
// 32000 lb near 16 deg C (102.4830 against 102.4815 kt), which the guide lines carry to about
// 0.002 kt; the flight manual's lines hold there.
const V1miniChart kWet{"Wet",
                       WetV1mini,
                       true,
                       kWetWorked,
                       5e-4,
                       &wet_v1mini::kAltLines,
                       &wet_v1mini::kGuides,
                       {-14.9, 0.1, 1e-9, -43, 0.003, true}};

const V1miniChart* const kCharts[] = {&kDry, &kWet};

// ---- Both runways --------------------------------------------------------------------------

class V1miniWorked
    : public tarvex::testing::SharedStateTestWithParam<SettingCase<V1miniChart, WorkedV1mini>> {};

TEST_P(V1miniWorked, GivesThePrintedDigits) {
  const auto& [s, c] = GetParam();
  EXPECT_NEAR(RunV1mini(*s, c.pressAlt, c.oat, c.weight), c.v1mini, s->tolerance);
  EXPECT_EQ(gs.ChartResult, gs.V1mini);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, V1miniWorked,
    ::testing::ValuesIn(EveryCase<V1miniChart, WorkedV1mini>(kCharts, &V1miniChart::worked)),
    SettingName{});

class V1mini : public tarvex::testing::SharedStateTestWithParam<const V1miniChart*> {};

TEST_P(V1mini, FlapsAntiIceSlopeAndWindPlayNoPart) {
  const V1miniChart& s = *GetParam();
  for (double weight : {32000.0, 38000.0}) {
    const double plain = RunV1mini(s, 0, 15, weight);
    gs.AntiIce = 1;
    gs.RwySlope = -2;
    gs.HeadwindKt = -10;
    if (s.wet) gs.RwyCondition = 5;
    for (Int16 flaps : {1, 2}) {
      gs.FlapsSel = flaps;
      EXPECT_EQ(RunV1mini(s, 0, 15, weight), plain) << weight << " flaps " << flaps;
    }
    ResetSharedState();
  }
  EXPECT_NEAR(RunV1mini(s, 0, 15, 32000), s.worked[0].v1mini, s.tolerance);
}

TEST_P(V1mini, EveryLineIsWellFormedAndItsPiecesMeetWithin0001Kt) {
  const V1miniChart& s = *GetParam();
  auto check = [](const PiecewiseLine& line, const std::string& name) {
    ASSERT_TRUE(IsWellFormed(line)) << name;
    for (std::size_t j = 0; j < line.breaks.size(); ++j) {
      const double b = line.breaks[j];
      EXPECT_NEAR(EvaluatePiece(line.pieces[j], b), EvaluatePiece(line.pieces[j + 1], b), 0.001)
          << name << " at " << b;
      EXPECT_EQ(EvaluateLine(line, b), EvaluatePiece(line.pieces[j + 1], b))
          << name << ": a value on a break takes the piece above";
    }
  };
  for (int k = 0; k < 8; ++k) check((*s.altLines)[k], "altitude line " + std::to_string(k));
  for (int k = 0; k < 5; ++k) check((*s.guides)[k], "guide line " + std::to_string(k + 1));
}

TEST_P(V1mini, AllocatesNothing) {
  const V1miniChart& s = *GetParam();
  const auto count = testing::CountAllocations([&] {
    for (int i = 0; i < 200; ++i) RunV1mini(s, 70.0 * i, -20 + 0.3 * i, 20000.0 + 111 * i);
  });
  EXPECT_EQ(count, 0u);
}

INSTANTIATE_TEST_SUITE_P(Runways, V1mini, ::testing::ValuesIn(kCharts), SettingName{});

// ---- Shape over the takeoff envelope (PA 0 to 14000 ft; ISA - 15 up to the temperature limit;
// 20000 to 42200 lb), through the real procedure.

class V1miniShape : public tarvex::testing::SharedStateTestWithParam<const V1miniChart*> {};

TEST_P(V1miniShape, FallsWithTemperature) {
  const V1miniChart& s = *GetParam();
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double w = 20000; w <= 42200; w += 1100) {
      double previous = RunV1mini(s, pa, Isa(pa) - 15, w);
      for (double oat = Isa(pa) + s.shape.firstOat; oat <= HottestOat(pa); oat += s.shape.oatStep) {
        const double v = RunV1mini(s, pa, oat, w);
        EXPECT_LE(v, previous + s.shape.rise) << "PA " << pa << " OAT " << oat << " W " << w;
        previous = v;
      }
    }
  }
}

// Everywhere but between sea level and 2000 ft V1mini does not rise with altitude.
TEST_P(V1miniShape, FallsWithAltitudeExceptALittleBetweenSeaLevelAnd2000ft) {
  const V1miniChart& s = *GetParam();
  double worstLowRise = 0;
  for (double oat = s.shape.coldest; oat <= 54; oat += 0.5) {
    for (double w = 20000; w <= 42200; w += 1100) {
      double previous = NAN;
      for (double pa = 0; pa <= 14000; pa += 50) {
        if (oat < Isa(pa) - 15 || oat > HottestOat(pa)) {
          previous = NAN;
          continue;
        }
        const double v = RunV1mini(s, pa, oat, w);
        if (!std::isnan(previous)) {
          if (pa <= 2000) {
            worstLowRise = std::max(worstLowRise, v - RunV1mini(s, 0, oat, w));
          } else {
            EXPECT_LE(v, previous + s.shape.rise) << "PA " << pa << " OAT " << oat << " W " << w;
          }
        }
        previous = v;
      }
    }
  }
  if (s.shape.lowRiseShows) {
    EXPECT_GT(worstLowRise, 0.0);
  }
  EXPECT_LT(worstLowRise, s.shape.lowRiseBelow);
}

INSTANTIATE_TEST_SUITE_P(Runways, V1miniShape, ::testing::ValuesIn(kCharts), SettingName{});

// ---- Dry runway only -----------------------------------------------------------------------

class DryV1miniTest : public tarvex::testing::SharedStateTest {};

TEST_F(DryV1miniTest, ReferenceValueOfTheHotHighCase) {
  EXPECT_NEAR(RunV1mini(kDry, 14000, 40, 32000), 99.2147, 5e-5);
  // The 99 and 100 kt guide lines at 38000 lb, between which that reference value is read.
  EXPECT_NEAR(EvaluateLine(v1mini::kGuide1, 38000), 98.8669, 5e-5);
  EXPECT_NEAR(EvaluateLine(v1mini::kGuide2, 38000), 99.6821, 5e-5);
}

TEST_F(DryV1miniTest, GuideLinesPassNearTheirLabelsAtTheReferenceWeight) {
  const double printed[5] = {99.0118, 100.0232, 100.9711, 102.0024, 102.988};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(EvaluateLine(v1mini::kGuides[k], 32000), printed[k], 5e-5) << k + 1;
    EXPECT_NEAR(EvaluateLine(v1mini::kGuides[k], 32000), 99.0 + k, 0.03) << k + 1;
  }
}

TEST_F(DryV1miniTest, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  const double at = RunV1mini(kDry, 0, 15, 32000);
  EXPECT_NE(RunV1mini(kDry, 0, 15, 32000.001), at);
  EXPECT_NE(RunV1mini(kDry, 0, 15, 31999.999), at);
  EXPECT_NEAR(RunV1mini(kDry, 0, 15, 31999.999), RunV1mini(kDry, 0, 15, 32000.001), 1e-6);
}

class DryV1miniShape : public tarvex::testing::SharedStateTest {};

TEST_F(DryV1miniShape, FallsWithWeightApartFromTheStepAtTheReferenceWeight) {
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double oat = Isa(pa) - 15; oat <= HottestOat(pa); oat += 1.5) {
      double previous = RunV1mini(kDry, pa, oat, 20000);
      for (double w = 20100; w <= 42200; w += 100) {
        const double v = RunV1mini(kDry, pa, oat, w);
        // Exactly 32000 lb reads the altitude lines without the guide lines, which pass only
        // near their labels there (a step of up to 0.03 kt each way); compare across it.
        if (w != v1mini::kReferenceWeight) {
          EXPECT_LE(v, previous) << "PA " << pa << " OAT " << oat << " W " << w;
          previous = v;
        }
      }
    }
  }
}

TEST_F(DryV1miniShape, NeighbouringGuideLinesKeepApartAndTheChartStaysNear100Kt) {
  for (double w = 20000; w <= 42200; w += 50)
    for (int k = 0; k < 4; ++k)
      EXPECT_GT(EvaluateLine(v1mini::kGuides[k + 1], w), EvaluateLine(v1mini::kGuides[k], w) + 0.6)
          << "W " << w << " guide " << k + 1;
  for (double pa = 0; pa <= 14000; pa += 1000)
    for (double oat = Isa(pa) - 15; oat <= HottestOat(pa); oat += 3)
      for (double w = 20000; w <= 42200; w += 2220) {
        const double v = RunV1mini(kDry, pa, oat, w);
        EXPECT_GT(v, 99) << pa << " " << oat << " " << w;
        EXPECT_LT(v, 106) << pa << " " << oat << " " << w;
      }
}

// ---- Wet runway only -----------------------------------------------------------------------

class WetV1miniTest : public tarvex::testing::SharedStateTest {};

TEST_F(WetV1miniTest, AltitudeLinesOfTheMeanCase) {
  EXPECT_NEAR(EvaluateLine(wet_v1mini::kAltLines[2], 30), 101.289, 5e-4);
  EXPECT_NEAR(EvaluateLine(wet_v1mini::kAltLines[3], 30), 100.857, 5e-4);
}

TEST_F(WetV1miniTest, ATemperatureOnABreakTakesThePieceAbove) {
  const double t = 13.1016;
  EXPECT_EQ(RunV1mini(kWet, 0, t, 32000), 0.00012725 * (t * t) + -0.016508 * t + 102.713);
}

TEST_F(WetV1miniTest, GuideLinesPassThroughTheirLabelsAtTheReferenceWeight) {
  for (int k = 0; k < 5; ++k) {
    // The 100, 102 and 103 kt lines change piece at 32000 lb: both pieces meet the label.
    const PiecewiseLine& g = wet_v1mini::kGuides[k];
    EXPECT_NEAR(EvaluateLine(g, 32000), 99.0 + k, 5e-4) << k + 1;
    EXPECT_NEAR(EvaluateLine(g, std::nextafter(32000.0, 0.0)), 99.0 + k, 5e-4) << k + 1;
  }
}

TEST_F(WetV1miniTest, OnlyTheReferenceWeightItselfSkipsTheGuideLines) {
  const double at = RunV1mini(kWet, 0, 15, 32000);
  EXPECT_EQ(at, gs.ChartResult);
  EXPECT_NE(RunV1mini(kWet, 0, 15, 32000.001), at);
  EXPECT_NEAR(RunV1mini(kWet, 0, 15, 32000.001), at, 5e-4);
  EXPECT_NEAR(RunV1mini(kWet, 0, 15, 31999.999), at, 5e-4);
}

class WetV1miniShape : public tarvex::testing::SharedStateTest {};

TEST_F(WetV1miniShape, FallsWithWeight) {
  for (double pa = 0; pa <= 14000; pa += 500) {
    for (double oat = Isa(pa) - 15; oat <= HottestOat(pa); oat += 1.5) {
      double previous = RunV1mini(kWet, pa, oat, 20000);
      for (double w = 20050; w <= 42200; w += 50) {
        const double v = RunV1mini(kWet, pa, oat, w);
        EXPECT_LE(v, previous + 1e-9) << "PA " << pa << " OAT " << oat << " W " << w;
        previous = v;
      }
    }
  }
}

TEST_F(WetV1miniShape, NeighbouringGuideLinesKeepApart) {
  for (double w = 20000; w <= 42200; w += 50)
    for (int k = 0; k < 4; ++k)
      EXPECT_GT(EvaluateLine(wet_v1mini::kGuides[k + 1], w),
                EvaluateLine(wet_v1mini::kGuides[k], w))
          << "W " << w << " guide " << k;
}

}  // namespace
}  // namespace tarvex
