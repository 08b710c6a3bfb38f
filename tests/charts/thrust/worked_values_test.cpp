// The thrust setting charts at the values the flight manual states, the lookups' segment
// rules and what the procedures leave in the shared state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/thrust/thrust.h"
#include "read_chart.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using thrust::Chart;

// Keeping `printed` as text lets its number of decimals set the tolerance.
struct StatedValue {
  const char* name;
  Chart chart;
  Int16 antiIce;
  double chartPA;
  double chartOAT;
  const char* printed;  // as the flight manual prints it
};

void PrintTo(const StatedValue& c, std::ostream* os) { *os << c.name; }

// Half a unit of the last printed digit: the stated values are the charts' results to the
// digits printed (the 15-digit coefficients carry noise below that).
double PrintedTolerance(const char* printed) {
  // With no '.', decimals is 0 and the tolerance is 0.5.
  const char* dot = std::strchr(printed, '.');
  const int decimals = dot ? static_cast<int>(std::strlen(dot + 1)) : 0;
  // Examples: "94.1125" has 4 decimals and gives 5e-5; "101.0" gives 0.05; "86.7972674882053" has
  // 13 decimals and is capped at 1e-9.
  return decimals >= 9 ? 1e-9 : 0.5 * std::pow(10.0, -decimals);
}

// From a fresh shared state.
double ReadChart(Chart chart, Int16 antiIce, double pa, double oat) {
  // Resetting first means no ChartLine or earlier result from a previous reading can leak into
  // this one.
  ResetSharedState();
  return testing::ReadChart(chart, antiIce, pa, oat);
}

class StatedValues : public ::testing::TestWithParam<StatedValue> {};

TEST_P(StatedValues, ChartGivesTheStatedValue) {
  const StatedValue& c = GetParam();
  const double got = ReadChart(c.chart, c.antiIce, c.chartPA, c.chartOAT);
  EXPECT_NEAR(got, std::atof(c.printed), PrintedTolerance(c.printed));
  // The compute procedures also leave their result in ChartResult, and the two values must be
  // identical.
  EXPECT_EQ(gs.ChartResult, got);
}

constexpr Chart TO = Chart::Takeoff;
constexpr Chart APR = Chart::TakeoffAPR;
constexpr Chart MCT = Chart::MaxContinuous;

// Anti-ice codes 1, 2 and 3 give the same values as each other, so every nonzero code selects the
// anti-ice-on set. Worked altitudes: 500 ft gives 94.7125, halfway between 94.1125 and 95.3125.
// -500 ft continues the same 0.6 per 500 ft down to 93.5125. 11000 ft is the mean of 97.4875 and
// 97.3625, which is 97.425.
INSTANTIATE_TEST_SUITE_P(
    Thrust, StatedValues,
    ::testing::Values(
        StatedValue{"TakeoffSeaLevel15C", TO, 0, 0, 15, "94.1125"},
        StatedValue{"TakeoffSeaLevel15CAntiIce1", TO, 1, 0, 15, "94.05"},
        StatedValue{"TakeoffSeaLevel15CAntiIce2", TO, 2, 0, 15, "94.05"},
        StatedValue{"TakeoffSeaLevel15CAntiIce3", TO, 3, 0, 15, "94.05"},
        StatedValue{"TakeoffHalfwayTo1000ft", TO, 0, 500, 15, "94.7125"},
        StatedValue{"TakeoffBelowSeaLevelExtrapolates", TO, 0, -500, 15, "93.5125"},
        StatedValue{"TakeoffAt1000ftTakesThatLine", TO, 0, 1000, 15, "95.3125"},
        StatedValue{"TakeoffAt11000ftMeanOfItsLines", TO, 0, 11000, 5, "97.425"},
        StatedValue{"Takeoff10000ftLine", TO, 0, 10000, 5, "97.4875"},
        StatedValue{"Takeoff12000ftLine", TO, 0, 12000, 5, "97.3625"},
        StatedValue{"TakeoffAt14000ftTakesTheTopLine", TO, 0, 14000, -20, "101.0"},
        StatedValue{"TakeoffAbove14000ftExtrapolates", TO, 0, 15000, -20, "100.9"},
        StatedValue{"TakeoffBreakTakesTheColderBand", TO, 0, 0, -28, "86.7972674882053"},
        StatedValue{"TakeoffSplitTakesTheColdHalf", TO, 0, 0, 0, "91.6"},
        StatedValue{"TakeoffTopBandContinues", TO, 0, 0, 60, "91.4"},
        StatedValue{"TakeoffBottomBandContinues", TO, 0, 0, -60, "81.2"},
        StatedValue{"TakeoffAntiIceBottomBandContinues", TO, 1, 0, -40, "84.4"},
        StatedValue{"Takeoff37C", TO, 0, 0, 37, "95.45"},
        StatedValue{"Takeoff5000ft30C", TO, 0, 5000, 30, "95.4"},
        StatedValue{"AprSeaLevel15C", APR, 0, 0, 15, "94.08125"},
        StatedValue{"AprConstantBand37C", APR, 0, 0, 37, "97.5"},
        StatedValue{"Apr5000ft30C", APR, 0, 5000, 30, "97.5"},
        StatedValue{"AprAntiIce1Minus40C", APR, 1, 0, -40, "84.6"},
        StatedValue{"AprAntiIce2Minus40C", APR, 2, 0, -40, "84.6"},
        StatedValue{"AprAntiIceSplitTakesTheColdHalf", APR, 1, 0, -24, "87.5"},
        StatedValue{"AprBreakTakesTheColderBand", APR, 0, 0, -34, "85.7000009216168"},
        StatedValue{"Apr10000ftFlatAtMinus4C", APR, 0, 10000, -4, "100.8"},
        StatedValue{"Apr10000ftFlatAtMinus3C", APR, 0, 10000, -3, "100.8"},
        StatedValue{"Apr10000ftFlatAtMinus1C", APR, 0, 10000, -1.5, "100.8"},
        StatedValue{"Apr10000ftFlatAt0C", APR, 0, 10000, 0, "100.8"},
        StatedValue{"AprTopBandContinues", APR, 0, 0, 60, "94.2"},
        StatedValue{"AprBottomBandContinues", APR, 0, 0, -60, "81.2"},
        StatedValue{"AprAntiIceBottomBandContinues", APR, 1, 0, -60, "81.2"},
        StatedValue{"MctSeaLevel15C", MCT, 0, 0, 15, "93.55"},
        StatedValue{"MctSeaLevel15CAntiIce1", MCT, 1, 0, 15, "93.45"},
        StatedValue{"MctSeaLevel15CAntiIce2", MCT, 2, 0, 15, "93.45"},
        StatedValue{"MctSeaLevel15CAntiIce3", MCT, 3, 0, 15, "93.45"},
        StatedValue{"MctSplitTakesTheColdHalf", MCT, 0, 0, 10, "92.7"},
        StatedValue{"MctAntiIceSplitTakesTheColdHalf", MCT, 1, 0, -18, "88.0"},
        StatedValue{"MctBreakMinus40TakesTheColderBand", MCT, 0, 0, -40, "84.1000017"},
        StatedValue{"MctBreakMinus10TakesTheColderBand", MCT, 0, 0, -10, "89.4009524"},
        StatedValue{"MctQuarticBand", MCT, 0, 0, -25, "86.8004274"},
        StatedValue{"MctTopBandContinues", MCT, 0, 0, 60, "90.6"},
        StatedValue{"MctCubicBottomBandContinues", MCT, 0, 0, -60, "88.6"},
        StatedValue{"MctAntiIceTopBandContinues", MCT, 1, 0, 60, "100.2"},
        StatedValue{"MctAntiIceBottomBandContinues", MCT, 1, 0, -60, "80.3"}),
    [](const ::testing::TestParamInfo<StatedValue>& info) { return std::string(info.param.name); });

TEST(MaxContinuousN1, JustAboveTheSplitTheWarmHalfAgrees) {
  // The MCT splits lie at 10 deg C (anti-ice off) and -18 deg C (anti-ice on). Reading 1e-9 above
  // each one switches to the warm half, which must agree with the cold half's value at the split.
  EXPECT_NEAR(ReadChart(MCT, 0, 0, 10 + 1e-9), ReadChart(MCT, 0, 0, 10), 1e-4);
  EXPECT_NEAR(ReadChart(MCT, 1, 0, -18 + 1e-9), ReadChart(MCT, 1, 0, -18), 1e-4);
}

// Lines at their knots' value plus k^2, so that every segment has its own slope.
void FillTestLines(int n) {
  // ChartLine is 1-based. Neighbouring lines differ by 3, 5, 7 and so on, so reading a wrong
  // segment would give a different value.
  for (int k = 1; k <= n; ++k) gs.ChartLine[k] = 90.0 + k * k;
}

double Segment(double lo, double hi, double lineLo, double lineHi, double pa) {
  return lineHi - (hi - pa) / (hi - lo) * (lineHi - lineLo);
}

class TakeoffN1Lookup : public tarvex::testing::SharedStateTest {};

TEST_F(TakeoffN1Lookup, ChoosesSegmentsByStrictTestsAndExtrapolates) {
  FillTestLines(13);
  const auto& L = gs.ChartLine;
  struct Case {
    double pa, lo, hi;
    int kLo;
  };
  // The takeoff knots run every 1000 ft up to 10000, then 12000 and 14000. A pressure altitude on
  // a knot takes the segment above it (1000 goes to 1000..2000). Below 0 ft the first segment is
  // extrapolated, and above 14000 ft the top segment is.
  for (const Case c :
       {Case{-500, 0, 1000, 1}, Case{999.5, 0, 1000, 1}, Case{1000, 1000, 2000, 2},
        Case{9999, 9000, 10000, 10}, Case{10000, 10000, 12000, 11}, Case{11000, 10000, 12000, 11},
        Case{12000, 12000, 14000, 12}, Case{15000, 12000, 14000, 12}}) {
    gs.ChartPA = c.pa;
    LookupTON1ByChartPA();
    EXPECT_EQ(gs.ChartResult, Segment(c.lo, c.hi, L[c.kLo], L[c.kLo + 1], c.pa)) << c.pa;
  }
  gs.ChartPA = 1000;
  LookupTON1ByChartPA();
  // On a knot the result is that line itself: 99 - (99 - 94) = 94.
  EXPECT_EQ(gs.ChartResult, L[2]);
}

class MaxContinuousN1Lookup : public tarvex::testing::SharedStateTest {};

TEST_F(MaxContinuousN1Lookup, ChoosesSegmentsByStrictTestsAndExtrapolates) {
  FillTestLines(8);
  const auto& L = gs.ChartLine;
  gs.ChartPA = 2000;
  LookupMCTN1ByChartPA();
  // The knots behind these cases are 0 to 10000 ft every 2000 ft, then 15000 and 20000 ft.
  EXPECT_EQ(gs.ChartResult, L[2]);
  gs.ChartPA = 400;
  LookupMCTN1ByChartPA();
  EXPECT_DOUBLE_EQ(gs.ChartResult, L[1] + 0.2 * (L[2] - L[1]));
  gs.ChartPA = 12500;
  LookupMCTN1ByChartPA();
  EXPECT_EQ(gs.ChartResult, Segment(10000, 15000, L[6], L[7], 12500));
  gs.ChartPA = 25000;
  LookupMCTN1ByChartPA();
  EXPECT_EQ(gs.ChartResult, Segment(15000, 20000, L[7], L[8], 25000));
  gs.ChartPA = -300;
  LookupMCTN1ByChartPA();
  EXPECT_EQ(gs.ChartResult, Segment(0, 2000, L[1], L[2], -300));
}

class TakeoffN1s : public tarvex::testing::SharedStateTest {};

TEST_F(TakeoffN1s, LeavesBothResultsAndTheAprLinesInTheScratch) {
  gs.AntiIce = 0;
  gs.ChartPA = 3700;
  gs.ChartOAT = 22.5;
  gs.ChartLine[14] = -1;  // beyond the thirteen lines: untouched
  ComputeTakeoffN1s();
  const double takeoff = gs.TakeoffN1;
  const double apr = gs.TakeoffN1APR;
  // The APR result matches ChartResult, so APR is read after takeoff and its 13 lines stay in
  // ChartLine.
  EXPECT_EQ(gs.ChartResult, apr);
  const auto& set = thrust::Lines(APR, false);
  // 22.5 deg C lies above the APR split, so the scratch lines come from the warm half.
  for (int k = 1; k <= 13; ++k)
    EXPECT_EQ(gs.ChartLine[k], EvaluateLine(set.warm[k - 1], 22.5)) << "line " << k;
  EXPECT_EQ(gs.ChartLine[14], -1);
  // The combined procedure must match separate fresh readings bit for bit.
  EXPECT_EQ(ReadChart(TO, 0, 3700, 22.5), takeoff);
  EXPECT_EQ(ReadChart(APR, 0, 3700, 22.5), apr);
}

TEST(MaxContinuousN1, FillsItsEightLinesAndChoosesTheSetByAntiIce) {
  for (const Int16 antiIce : {Int16{0}, Int16{1}, Int16{2}, Int16{3}}) {
    ResetSharedState();
    gs.AntiIce = antiIce;
    gs.ChartPA = 5400;
    gs.ChartOAT = -20.5;
    gs.ChartLine[9] = -1;
    ComputeMCTN1();
    // Every nonzero anti-ice code selects the anti-ice-on set.
    const auto& set = thrust::Lines(MCT, antiIce != 0);
    // -20.5 deg C lies below both splits: the cold halves.
    for (int k = 1; k <= 8; ++k)
      EXPECT_EQ(gs.ChartLine[k], EvaluateLine(set.cold[k - 1], -20.5)) << "line " << k;
    EXPECT_EQ(gs.ChartLine[9], -1);
    EXPECT_EQ(gs.MCTN1, gs.ChartResult);
    const double viaEntry = gs.MCTN1;
    // The per-setting procedures run on the ChartPA and ChartOAT that are still set and must
    // reproduce the entry point's result.
    if (antiIce == 0)
      ComputeMCTN1AIoff();
    else
      ComputeMCTN1AIon();
    EXPECT_EQ(gs.MCTN1, viaEntry);
  }
}

}  // namespace
}  // namespace tarvex
