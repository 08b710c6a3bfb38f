// Wet-runway takeoff distance at the pressure altitude: the two altitude lines 2000 ft apart
// around PressAlt, each corrected, interpolated linearly; the flight manual's worked values
// for flaps 20, and the same scheme for flaps 10.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/chart_table.h"
#include "charts/wet/wet.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

void SetCase(double pa, double oat, double weight) {
  gs.PressAlt = pa;
  gs.OAT = oat;
  gs.CalcWeight = weight;
}

double Line(void (*lineChart)(const double&), double altitude) {
  lineChart(altitude);
  return gs.ChartResult;
}

class WetDistance : public tarvex::testing::SharedStateTest {};

// ---- Flaps 20: worked values (anti-ice off, level runway, no wind) --------------------------

struct WorkedValue {
  const char* name;
  double pressAlt, oat, weight;
  double expected;  // ft, as printed to the tenth
  friend void PrintTo(const WorkedValue& c, std::ostream* os) { *os << c.name; }
};

class WetDistanceWorkedValues : public tarvex::testing::SharedStateTestWithParam<WorkedValue> {};

TEST_P(WetDistanceWorkedValues, MatchThePrintedDistance) {
  const auto& c = GetParam();
  SetCase(c.pressAlt, c.oat, c.weight);
  WetTOFLFlaps20();
  // The printed digits, as the screens round to the tenth (half up).
  EXPECT_EQ(RoundHalfUpTenth(gs.WetTOFL), c.expected) << std::setprecision(17) << gs.WetTOFL;
  EXPECT_EQ(gs.ChartResult, gs.WetTOFL);
}

INSTANTIATE_TEST_SUITE_P(Printed, WetDistanceWorkedValues,
                         ::testing::Values(
                             // Halfway between the 0-ft (5378.2) and 2000-ft (5747.9) lines.
                             WorkedValue{"At1000ft15C40000Halfway", 1000, 15, 40000, 5563.1},
                             // At 14000 ft the 16000-ft call gives 0 and gets no weight.
                             WorkedValue{"At14000ft0C34000", 14000, 0, 34000, 8684.1},
                             // 12000-ft line 7731.4, 14000-ft line 8684.1, f = 0.9995.
                             WorkedValue{"At13999ft0C34000", 13999, 0, 34000, 8683.6},
                             WorkedValue{"At2000ftTheUpperLineHasNoWeight", 2000, 15, 40000,
                                         5747.9},
                             WorkedValue{"AtSeaLevelTheSeaLevelLine", 0, 15, 40000, 5378.2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The interpolation, for both flap settings ----------------------------------------------

struct Wrapper {
  const char* name;
  void (*chart)();
  void (*line)(const double&);
};

struct AltitudeCase {
  const char* name;
  double pressAlt;
  double lo, hi, f;
};

struct InterpolationCase {
  Wrapper wrapper;
  AltitudeCase altitude;
  friend void PrintTo(const InterpolationCase& c, std::ostream* os) {
    *os << c.wrapper.name << "_" << c.altitude.name;
  }
};

class WetDistanceInterpolation
    : public tarvex::testing::SharedStateTestWithParam<InterpolationCase> {};

TEST_P(WetDistanceInterpolation, ReadsTheTwoCorrectedLinesAround) {
  const auto& [w, a] = GetParam();
  gs.AntiIce = 1;  // the lines are corrected before they are interpolated
  gs.RwySlope = 1.2;
  gs.HeadwindKt = -4;
  SetCase(a.pressAlt, 12, 37000);
  const double yLo = Line(w.line, a.lo);
  const double yHi = Line(w.line, a.hi);
  const double boundaryHi = gs.ChartBoundary;
  w.chart();
  EXPECT_NEAR(gs.WetTOFL, yLo + a.f * (yHi - yLo), 1e-9);
  EXPECT_EQ(gs.ChartResult, gs.WetTOFL);
  // The upper line's evaluation runs last: its values stay in ChartLine and ChartBoundary.
  EXPECT_EQ(gs.ChartBoundary, boundaryHi);
}

constexpr Wrapper kFlaps20{"Flaps20", WetTOFLFlaps20, WetTOFLLineFlaps20};
constexpr Wrapper kFlaps10{"Flaps10", WetTOFLFlaps10, WetTOFLLineFlaps10};
constexpr AltitudeCase kAltitudes[] = {{"AtZero", 0, 0, 2000, 0},
                                       {"At1000", 1000, 0, 2000, 0.5},
                                       {"At5999", 5999, 4000, 6000, 0.9995},
                                       {"At6000", 6000, 6000, 8000, 0},
                                       {"At9500", 9500, 8000, 10000, 0.75},
                                       {"At13999", 13999, 12000, 14000, 0.9995}};

std::vector<InterpolationCase> InterpolationCases() {
  std::vector<InterpolationCase> out;
  for (const auto& w : {kFlaps20, kFlaps10})
    for (const auto& a : kAltitudes) out.push_back({w, a});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Steps, WetDistanceInterpolation, ::testing::ValuesIn(InterpolationCases()),
                         [](const auto& info) {
                           return std::string(info.param.wrapper.name) + "_" +
                                  info.param.altitude.name;
                         });

TEST_F(WetDistance, At14000TheLineAboveIsNotTabulatedAndGetsNoWeight) {
  for (const auto& w : {kFlaps20, kFlaps10}) {
    SetCase(14000, 10, 38000);
    gs.AntiIce = 1;
    const double top = Line(w.line, 14000);
    const double boundary = gs.ChartBoundary;
    EXPECT_EQ(Line(w.line, 16000), 0.0) << w.name;
    w.chart();
    EXPECT_EQ(gs.WetTOFL, top) << w.name;
    // The 16000-ft call touches nothing: the 14000-ft line's values stand.
    EXPECT_EQ(gs.ChartBoundary, boundary) << w.name;
  }
}

TEST_F(WetDistance, BothChartsAreNamedInTheWetChartTable) {
  EXPECT_EQ(ProgramCharts().WetTOFLFlaps20, &WetTOFLFlaps20);
  EXPECT_EQ(ProgramCharts().WetTOFLFlaps10, &WetTOFLFlaps10);
}

TEST_F(WetDistance, AllocatesNothing) {
  gs.AntiIce = 1;
  gs.RwySlope = -0.5;
  gs.HeadwindKt = 12;
  EXPECT_EQ(testing::CountAllocations([] {
              for (double pa = 0; pa <= 14000; pa += 700) {
                SetCase(pa, 10, 36000);
                WetTOFLFlaps20();
                WetTOFLFlaps10();
              }
            }),
            0u);
}

}  // namespace
}  // namespace tarvex
