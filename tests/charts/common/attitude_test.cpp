// Recommended takeoff attitude for both flap settings and its two weight lookups.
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

double Attitude(int flaps, double weight, double grad) {
  gs.CalcWeight = weight;
  gs.SecondSegGrad = grad;
  if (flaps == 10)
    AttitudeFlaps10();
  else
    AttitudeFlaps20();
  return gs.RecommendedAttitude;
}

struct AttitudePoint {
  const char* name;
  int flaps;
  double weight;    // lb
  double grad;      // %
  double expected;  // deg
  double tolerance;
  friend void PrintTo(const AttitudePoint& c, std::ostream* os) { *os << c.name; }
};

class AttitudeReferencePoints : public tarvex::testing::SharedStateTestWithParam<AttitudePoint> {};

TEST_P(AttitudeReferencePoints, MatchThePrintedValue) {
  const auto& c = GetParam();
  EXPECT_NEAR(Attitude(c.flaps, c.weight, c.grad), c.expected, c.tolerance);
  EXPECT_EQ(gs.ChartResult, gs.RecommendedAttitude);
}

INSTANTIATE_TEST_SUITE_P(
    BothFlaps, AttitudeReferencePoints,
    ::testing::Values(
        AttitudePoint{"Flaps10TopLine", 10, 30000, 10, 14.2637, 5e-5},
        AttitudePoint{"Flaps10HalfwayLines2And3", 10, 23000, 5, 10.6953, 5e-5},
        AttitudePoint{"Flaps10CappedAt16", 10, 30000, 14, 16, 0},
        AttitudePoint{"Flaps20TopLine", 20, 30000, 8, 12.3273, 5e-5},
        AttitudePoint{"Flaps20NotCapped", 20, 30000, 16, 16.6573, 5e-5},
        // Held at the top line from the top knot up.
        AttitudePoint{"Flaps10AtTopKnot", 10, 25400, 10, 14.2637, 5e-5},
        AttitudePoint{"Flaps10AtMTOW", 10, 42200, 10, 14.2637, 5e-5},
        AttitudePoint{"Flaps20AtTopKnot", 20, 27400, 8, 12.3273, 5e-5},
        // Below the lowest line the first band extrapolates.
        AttitudePoint{"Flaps10Below20000", 10, 19000, 5, 8.8955, 5e-5},
        // A gradient on a break takes the piece above (flaps 20, top line at 9 %).
        AttitudePoint{"Flaps20Line5At9TakesUpperPiece", 20, 30000, 9, 0.543891221755646 * 9 + 7.955,
                      1e-12},
        // Inner knots give their line exactly.
        AttitudePoint{"Flaps10At22000IsLine2", 10, 22000, 5, 0.527380323951878 * 5 + 7.5898, 1e-12},
        AttitudePoint{"Flaps20At24000IsLine3", 20, 24000, 5, 0.542993009510665 * 5 + 6.551, 1e-12}),
    [](const auto& info) { return std::string(info.param.name); });

class AttitudeFlaps10Test : public tarvex::testing::SharedStateTest {};

TEST_F(AttitudeFlaps10Test, StopsAt16DegreesFromAbout13_29PercentOnTheTopLine) {
  const double below = Attitude(10, 30000, 13.28);
  EXPECT_LT(below, 16);
  EXPECT_GT(below, 15.99);
  EXPECT_EQ(Attitude(10, 30000, 13.29), 16);
  // At 14 % the top line reads 16.3764 deg; the cap leaves 16.
  EXPECT_EQ(Attitude(10, 30000, 14), 16);
  EXPECT_NEAR(gs.ChartLine[4], 16.3764, 5e-5);
  EXPECT_EQ(Attitude(10, 30000, 25), 16);
  // Flaps 20 keeps rising.
  EXPECT_GT(Attitude(20, 30000, 25), Attitude(20, 30000, 20));
}

class AttitudeTest : public tarvex::testing::SharedStateTest {};

// The lines rise with the gradient and lie in order of weight, so the attitude rises with
// both up to the top weight (and, with flaps 10, up to the cap).
TEST_F(AttitudeTest, RisesWithGradientAndWeight) {
  for (int flaps : {10, 20}) {
    for (double w = 19000; w <= 28000; w += 250) {
      double previous = Attitude(flaps, w, 1);
      for (double g = 1.05; g <= 20; g += 0.05) {
        const double a = Attitude(flaps, w, g);
        if (flaps == 10 && a == 16) {
          EXPECT_GE(a, previous);
        } else {
          EXPECT_GT(a, previous) << "flaps " << flaps << ", " << w << " lb, " << g << " %";
        }
        previous = a;
      }
    }
    for (double g = 2; g <= 12; g += 0.5) {
      double previous = Attitude(flaps, 18000, g);
      for (double w = 18100; w <= 30000; w += 100) {
        const double a = Attitude(flaps, w, g);
        EXPECT_GE(a, previous) << "flaps " << flaps << ", " << w << " lb, " << g << " %";
        previous = a;
      }
    }
  }
}

// The pieces of each line meet at their breaks to within a thousandth of a degree. Read at
// a weight on the line's own knot, where the lookup gives that line exactly.
TEST_F(AttitudeTest, LinePiecesMeetAtTheirBreaks) {
  struct Break {
    int flaps;
    double weight;
    double grad;
  };
  for (const Break& b : {Break{20, 20000, 14.1547}, Break{20, 22000, 12.4834},
                         Break{20, 24000, 11.4844}, Break{20, 26000, 6}, Break{20, 26000, 9.7746},
                         Break{20, 27400, 9}, Break{10, 25400, 8.1843}}) {
    const double below = Attitude(b.flaps, b.weight, std::nextafter(b.grad, 0.0));
    const double above = Attitude(b.flaps, b.weight, b.grad);
    EXPECT_NEAR(below, above, 0.001) << "flaps " << b.flaps << ", " << b.weight << " lb";
  }
}

// The weight lookups on lines easy to see through: line k holds 10 k + k^2.
double L(int k) { return 10.0 * k + k * k; }

struct WeightLookupCase {
  const char* name;
  int flaps;
  double weight;
  double expected;
  friend void PrintTo(const WeightLookupCase& c, std::ostream* os) { *os << c.name; }
};

class AttitudeWeightLookups : public tarvex::testing::SharedStateTestWithParam<WeightLookupCase> {};

TEST_P(AttitudeWeightLookups, InterpolateBelowTheTopKnotAndHoldAbove) {
  const auto& c = GetParam();
  const int n = c.flaps == 10 ? 4 : 5;
  for (int k = 1; k <= n; ++k) gs.ChartLine[k] = L(k);
  gs.CalcWeight = c.weight;
  if (c.flaps == 10)
    LookupAttitudeByWeightFlaps10();
  else
    LookupAttitudeByWeightFlaps20();
  EXPECT_NEAR(gs.ChartResult, c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    BandRule, AttitudeWeightLookups,
    ::testing::Values(
        WeightLookupCase{"Flaps10BelowFirstKnot", 10, 19000, L(1) - 0.5 * (L(2) - L(1))},
        WeightLookupCase{"Flaps10AtFirstKnot", 10, 20000, L(1)},
        WeightLookupCase{"Flaps10InnerKnot", 10, 24000, L(3)},
        WeightLookupCase{"Flaps10LastBandIs1400Wide", 10, 24700, (L(3) + L(4)) / 2},
        WeightLookupCase{"Flaps10AtTopKnot", 10, 25400, L(4)},
        WeightLookupCase{"Flaps10HeldAboveTopKnot", 10, 42200, L(4)},
        WeightLookupCase{"Flaps20BelowFirstKnot", 20, 16000, L(1) - 2 * (L(2) - L(1))},
        WeightLookupCase{"Flaps20Inside", 20, 25000, (L(3) + L(4)) / 2},
        WeightLookupCase{"Flaps20LastBandIs1400Wide", 20, 26700, (L(4) + L(5)) / 2},
        WeightLookupCase{"Flaps20JustBelowTopKnot", 20, 27399, L(5) - (1.0 / 1400) * (L(5) - L(4))},
        WeightLookupCase{"Flaps20HeldAboveTopKnot", 20, 40000, L(5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttitudeTest, AllocatesNothing) {
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (double g = 0; g < 20; g += 0.1)
                sink = sink + Attitude(10, 20000 + 1000 * g, g) + Attitude(20, 42200 - 1000 * g, g);
            }),
            0u);
}

}  // namespace
}  // namespace tarvex
