// Venr, second-segment distance and acceleration-segment distance.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// Each helper sets only the inputs its chart reads in these tests, runs the chart on the shared
// state gs and reads back that chart's own output field. Anything else in gs carries over from
// earlier calls within a test.
double Venr(double weight) {
  gs.CalcWeight = weight;
  VenrChart();
  return gs.Venr;
}
// FlapsSel picks the coefficient set. The reference points below show that 2 reads the flaps-20
// fits and any other value (0, 1, 3, -1) reads the flaps-10 fits.
double SecondSegDist(int flaps, double grad) {
  gs.FlapsSel = static_cast<Int16>(flaps);
  gs.SecondSegGrad = grad;
  SecondSegDistChart();
  return gs.SecondSegDist;
}
// Same inputs as SecondSegDist, but it runs AccelSegDistChart, whose fits and breaks differ.
double AccelSegDist(int flaps, double grad) {
  gs.FlapsSel = static_cast<Int16>(flaps);
  gs.SecondSegGrad = grad;
  AccelSegDistChart();
  return gs.AccelSegDist;
}

enum class Chart { Venr, SecondSeg, AccelSeg };

// Any value that is neither Venr nor SecondSeg reaches the default branch and reads the
// acceleration-segment chart.
double Read(Chart chart, int flaps, double x) {
  switch (chart) {
    case Chart::Venr:
      return Venr(x);
    case Chart::SecondSeg:
      return SecondSegDist(flaps, x);
    default:
      return AccelSegDist(flaps, x);
  }
}

// A single row serves all three charts. For Venr, x is a weight and flaps is not read; for the
// other two, x is a gradient in percent.
struct ReferencePoint {
  const char* name;
  Chart chart;
  int flaps;  // FlapsSel
  double x;   // CalcWeight (lb) or SecondSegGrad (%)
  double expected;
  double tolerance;  // half a unit of the last printed digit
  friend void PrintTo(const ReferencePoint& c, std::ostream* os) { *os << c.name; }
};

class SegmentReferencePoints : public tarvex::testing::SharedStateTestWithParam<ReferencePoint> {};

// Each row is checked with its own tolerance, which is half a unit of the last printed digit.
TEST_P(SegmentReferencePoints, MatchThePrintedValue) {
  const auto& c = GetParam();
  EXPECT_NEAR(Read(c.chart, c.flaps, c.x), c.expected, c.tolerance);
}

// Weights on either side of 24000 lb show a break that takes the piece above. At 24000 the
// quadratic gives 137.0005, while 23999.99 lb on the linear piece gives 136.99997. Worked check,
// flaps 10 at 10 %: 134952.33 - 7385.85 x 10 = 61093.83.
INSTANTIATE_TEST_SUITE_P(
    Charts, SegmentReferencePoints,
    ::testing::Values(
        ReferencePoint{"Venr20000", Chart::Venr, 1, 20000, 125, 1e-9},
        ReferencePoint{"Venr30000", Chart::Venr, 1, 30000, 153.0005, 5e-5},
        ReferencePoint{"Venr38000", Chart::Venr, 1, 38000, 172.0003, 5e-5},
        ReferencePoint{"Venr42200", Chart::Venr, 1, 42200, 181.1003, 5e-5},
        // A weight on a break takes the piece above: the quadratic at 24000 lb.
        ReferencePoint{"Venr24000TakesQuadratic", Chart::Venr, 1, 24000, 137.0005, 5e-5},
        ReferencePoint{"VenrJustBelow24000IsLinear", Chart::Venr, 1, 23999.99, 136.99997, 5e-6},
        ReferencePoint{"SecondSegFlaps20At10", Chart::SecondSeg, 2, 10, 62026.08, 0.005},
        ReferencePoint{"SecondSegFlaps10At10", Chart::SecondSeg, 1, 10, 61093.83, 0.005},
        ReferencePoint{"SecondSegFlaps20At18", Chart::SecondSeg, 2, 18, 35947.84, 0.005},
        ReferencePoint{"SecondSegFlaps10At18", Chart::SecondSeg, 1, 18, 35845.46, 0.005},
        // The 12-14 % piece at 13 %: 60.1800000025237 x 169 - 4914.73000006566 x 13 + 101504.42.
        // (47221.7 ft, sometimes quoted for this point, is the 14-16 % piece read at 13 %,
        // which would break the join at 12 % by about 1040 ft.)
        ReferencePoint{"SecondSegFlaps20At13", Chart::SecondSeg, 2, 13, 47783.35, 0.005},
        ReferencePoint{"SecondSegFlaps10At13", Chart::SecondSeg, 1, 13, 47405.9, 0.05},
        ReferencePoint{"AccelSegFlaps20At2_4", Chart::AccelSeg, 2, 2.4, 33683.6, 0.05},
        ReferencePoint{"AccelSegFlaps10At2_4", Chart::AccelSeg, 1, 2.4, 40333.5, 0.05},
        ReferencePoint{"AccelSegFlaps20At8", Chart::AccelSeg, 2, 8, 11753.8, 0.05},
        ReferencePoint{"AccelSegFlaps10At8", Chart::AccelSeg, 1, 8, 12081.4, 0.05},
        ReferencePoint{"AccelSegFlaps20At12", Chart::AccelSeg, 2, 12, 10378.5, 0.05},
        ReferencePoint{"AccelSegFlaps10At12", Chart::AccelSeg, 1, 12, 7964.1, 0.05},
        // Any FlapsSel other than 2 reads the flaps-10 sets.
        ReferencePoint{"SecondSegFlapsSel0ReadsFlaps10", Chart::SecondSeg, 0, 18, 35845.46, 0.005},
        ReferencePoint{"SecondSegFlapsSel3ReadsFlaps10", Chart::SecondSeg, 3, 10, 61093.83, 0.005},
        ReferencePoint{"AccelSegFlapsSel0ReadsFlaps10", Chart::AccelSeg, 0, 8, 12081.4, 0.05},
        ReferencePoint{"AccelSegFlapsSelMinus1ReadsFlaps10", Chart::AccelSeg, -1, 12, 7964.1,
                       0.05}),
    [](const auto& info) { return std::string(info.param.name); });

// The printed pieces evaluated by hand, to see which piece a gradient on a break takes.
double Poly(double a2, double a1, double a0, double g) { return a2 * (g * g) + a1 * g + a0; }

// Both fixtures only reset the shared state between tests; the helpers above do the driving.
class SecondSegDistChartTest : public tarvex::testing::SharedStateTest {};

// In this chart a gradient on a break takes the piece below, which is the opposite of Venr at
// 24000 lb. For example, flaps 10 at 16 % must equal the lower piece read at 16, not the piece
// that starts there.
TEST_F(SecondSegDistChartTest, AGradientOnABreakTakesThePieceBelow) {
  EXPECT_DOUBLE_EQ(SecondSegDist(1, 16), Poly(-20.0650000068107, -1906.83499979559, 75184.38, 16));
  EXPECT_DOUBLE_EQ(SecondSegDist(2, 16), Poly(100.3000000097, -5436.28000029115, 100942.6, 16));
  EXPECT_DOUBLE_EQ(SecondSegDist(1, 12), Poly(963.380000004076, -26252.0600000898, 227276.43, 12));
  EXPECT_DOUBLE_EQ(SecondSegDist(1, 10), Poly(0, -7385.85000000009, 134952.33, 10));
  EXPECT_DOUBLE_EQ(SecondSegDist(1, 18), Poly(40.1399999868534, -3211.21999955278, 80642.06, 18));
}

// Flaps 20 at 10 % is the exception. The quadratic gives 156469 - 398394.3 + 303951.38 = 62026.08,
// and the linear piece just below gives 131835.48 - 69809.4 = 62026.08. The two values agree.
TEST_F(SecondSegDistChartTest, Flaps20TakesTheQuadraticFromExactly10Percent) {
  EXPECT_DOUBLE_EQ(SecondSegDist(2, 10), Poly(1564.69000000762, -39839.4300001678, 303951.38, 10));
  // nextafter(10.0, 0.0) is the largest double below 10, so this reads the linear piece as close
  // to the break as a double allows.
  const double below = std::nextafter(10.0, 0.0);
  EXPECT_DOUBLE_EQ(SecondSegDist(2, below), Poly(0, -6980.93999999994, 131835.48, below));
}

// The second-segment fits are made to join: the value just below and just above
// each break agree to the printed hundredth of a foot.
TEST_F(SecondSegDistChartTest, PiecesJoinAtEveryBreak) {
  for (int flaps : {1, 2}) {
    for (double b : {10.0, 12.0, 14.0, 16.0, 18.0}) {
      // The neighbours of b toward 0 and toward 100 land on the pieces either side of b. The check
      // therefore does not depend on which piece b itself takes.
      const double below = SecondSegDist(flaps, std::nextafter(b, 0.0));
      const double above = SecondSegDist(flaps, std::nextafter(b, 100.0));
      EXPECT_NEAR(below, above, 0.01) << "flaps set " << flaps << " at " << b << " %";
    }
  }
}

// Each set is checked for strict decrease from 2 % up to 45 %, far past the printed chart, in
// steps of 0.05.
TEST_F(SecondSegDistChartTest, FallsWithGradientAndHasNoClamp) {
  for (int flaps : {1, 2}) {
    double previous = SecondSegDist(flaps, 2);
    for (double g = 2.05; g <= 45; g += 0.05) {
      const double d = SecondSegDist(flaps, g);
      EXPECT_LT(d, previous) << "flaps set " << flaps << " at " << g << " %";
      previous = d;
    }
  }
  // Far above the chart both sets run on linearly and turn negative.
  EXPECT_GT(SecondSegDist(1, 42.0), 0);
  // Each sign change is bracketed within 0.2 % for flaps 10 and 0.1 % for flaps 20. This shows the
  // result runs below zero rather than stopping at zero.
  EXPECT_LT(SecondSegDist(1, 42.2), 0);
  EXPECT_GT(SecondSegDist(2, 38.8), 0);
  EXPECT_LT(SecondSegDist(2, 38.9), 0);
}

class AccelSegDistChartTest : public tarvex::testing::SharedStateTest {};

// The steps are a hundredth of a percent, finer than in the second-segment test because the
// acceleration breaks lie at uneven four-digit gradients.
TEST_F(AccelSegDistChartTest, FallsWithGradientAndJoinsClosely) {
  for (int flaps : {1, 2}) {
    double previous = AccelSegDist(flaps, 1);
    for (double g = 1.01; g <= 25; g += 0.01) {
      const double d = AccelSegDist(flaps, g);
      EXPECT_LT(d, previous) << "flaps set " << flaps << " at " << g << " %";
      previous = d;
    }
  }
  // The fits meet at every break to within a thousandth of a foot; a slip in any printed
  // coefficient shows here.
  for (double b : {2.528, 3.2239, 4.4219, 6.7209, 9.1873, 12.2967, 15.9875, 16.8507})
    EXPECT_NEAR(AccelSegDist(2, std::nextafter(b, 0.0)), AccelSegDist(2, b), 0.01) << b;
  // Flaps 10 has ten breaks and flaps 20 has eight. Each comparison sets the value just below b
  // against whatever piece b itself takes.
  for (double b :
       {2.4928, 3.1182, 4.1488, 5.6639, 7.6722, 9.9801, 11.8299, 13.5916, 15.8642, 17.5378})
    EXPECT_NEAR(AccelSegDist(1, std::nextafter(b, 0.0)), AccelSegDist(1, b), 0.01) << b;
}

class VenrChartTest : public tarvex::testing::SharedStateTest {};

// The check runs 15000 to 50000 lb in 10 lb steps, well past the heaviest reference point at 42200
// lb. Every step must rise strictly.
TEST_F(VenrChartTest, RisesWithWeight) {
  double previous = Venr(15000);
  for (double w = 15010; w <= 50000; w += 10) {
    const double v = Venr(w);
    EXPECT_GT(v, previous) << w << " lb";
    previous = v;
  }
}

class SegmentCharts : public tarvex::testing::SharedStateTest {};

// ChartResult is first set to a sentinel that no chart produces here. The second-segment chart
// leaves it alone for both flap sets, while the acceleration and Venr charts copy their own result
// into it.
TEST_F(SegmentCharts, ChartResultIsLeftOnlyBySecondSegDist) {
  gs.ChartResult = 1234.5;
  SecondSegDist(1, 12);
  EXPECT_EQ(gs.ChartResult, 1234.5);
  SecondSegDist(2, 12);
  EXPECT_EQ(gs.ChartResult, 1234.5);

  AccelSegDist(1, 12);
  EXPECT_EQ(gs.ChartResult, gs.AccelSegDist);
  Venr(30000);
  EXPECT_EQ(gs.ChartResult, gs.Venr);
}

TEST_F(SegmentCharts, AllocateNothing) {
  // Writing through volatile keeps the chart calls from being dropped as unused inside the counted
  // lambda.
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (double g = 0; g < 30; g += 0.1) {
                sink = sink + SecondSegDist(1, g) + SecondSegDist(2, g) + AccelSegDist(1, g) +
                       AccelSegDist(2, g);
                // Weights run from 20000 to about 49900 lb, alongside gradients 0 to 30 %.
                sink = sink + Venr(20000 + 1000 * g);
              }
            }),
            0u);
}

}  // namespace
}  // namespace tarvex
