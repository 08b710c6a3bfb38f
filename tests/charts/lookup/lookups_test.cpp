/*
 * Checks the chart lookups that read one input from the shared state, interpolate between
 * gs.ChartLine[1..n] by a knot table, and write gs.ChartResult. Parameterised cases put the input
 * below, on, inside and beyond each table's knots. Further tests check equal lines, the table
 * sizes and that lookups allocate nothing.
 */
#include "charts/lookup/lookups.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/shared_state.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

// Lines whose values are easy to see through: line k holds 10 k + k^2 (not linear in k, so a
// wrong band shows).
void FillLines(int n) {
  for (int k = 1; k <= n; ++k) gs.ChartLine[k] = 10.0 * k + k * k;
}
// Recomputes the same values so expectations never depend on what a lookup left in gs.
double L(int k) { return 10.0 * k + k * k; }

struct LookupCase {
  const char* name;
  std::function<void()> lookup;
  // Shared-state field the case writes x into before calling lookup.
  double* input;
  // Number of lines filled, matching the knot count of the table behind lookup.
  int n;
  double x;
  double expected;
  friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }
};

class Lookups : public tarvex::testing::SharedStateTestWithParam<LookupCase> {};

TEST_P(Lookups, InterpolateByTheBandRule) {
  const auto& c = GetParam();
  FillLines(c.n);
  *c.input = c.x;
  c.lookup();
  EXPECT_NEAR(gs.ChartResult, c.expected, 1e-9);
  // A lookup may only read the lines, so every filled line is checked after the call.
  for (int k = 1; k <= c.n; ++k) EXPECT_EQ(gs.ChartLine[k], L(k)) << "lines are left unchanged";
}

// The expected values follow the band rule. On a knot the result is that knot's line, inside a
// band it is a linear blend, and outside the table it is the end band extended. For example,
// PAInside at 3000 ft gives (24 + 39) / 2 = 31.5, and OAT0InUnevenBand gives 56 + (75 - 56) / 3 =
// 62.33.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Lookups,
    ::testing::Values(
        LookupCase{"PAAtZero", LookupByPA, &gs.PressAlt, 8, 0, L(1)},
        LookupCase{"PAAtTop", LookupByPA, &gs.PressAlt, 8, 14000, L(8)},
        LookupCase{"PAAbove", LookupByPA, &gs.PressAlt, 8, 15000, L(8) + 0.5 * (L(8) - L(7))},
        LookupCase{"PAInside", LookupByPA, &gs.PressAlt, 8, 3000, (L(2) + L(3)) / 2},
        LookupCase{"PAAtInnerKnot", LookupByPA, &gs.PressAlt, 8, 2000, L(2)},
        LookupCase{"PAAt12000TakesLastBand", LookupByPA, &gs.PressAlt, 8, 12000, L(7)},
        LookupCase{"PABelow", LookupByPA, &gs.PressAlt, 8, -1000, L(1) - 0.5 * (L(2) - L(1))},
        LookupCase{"ChartPAInside", LookupByChartPA, &gs.ChartPA, 8, 9000, (L(5) + L(6)) / 2},
        LookupCase{"OAT0Below", LookupByOAT0, &gs.OAT, 9, -50, L(1) - 0.5 * (L(2) - L(1))},
        LookupCase{"OAT0Above", LookupByOAT0, &gs.OAT, 9, 55, L(9) + (L(9) - L(8))},
        LookupCase{"OAT0InUnevenBand", LookupByOAT0, &gs.OAT, 9, 20, L(4) + (L(5) - L(4)) / 3},
        LookupCase{"OAT2000AtKnot", LookupByOAT2000, &gs.OAT, 10, 25, L(5)},
        LookupCase{"OAT4000Inside", LookupByOAT4000, &gs.OAT, 11, 17.5, (L(4) + L(5)) / 2},
        LookupCase{"OAT5000AtTop", LookupByOAT5000, &gs.OAT, 11, 45, L(11)},
        LookupCase{"OAT8000Inside", LookupByOAT8000, &gs.OAT, 12, -2.5, (L(3) + L(4)) / 2},
        LookupCase{"OAT10000Below", LookupByOAT10000, &gs.OAT, 11, -60, L(1) - (L(2) - L(1))},
        LookupCase{"OAT12000Above", LookupByOAT12000, &gs.OAT, 11, 35, L(11) + (L(11) - L(10))},
        LookupCase{"OAT14000AtInner", LookupByOAT14000, &gs.OAT, 10, 20, L(9)},
        LookupCase{"V1miniHalf", LookupV1miniByRef, &gs.ChartResult, 5, 99.5, (L(1) + L(2)) / 2},
        LookupCase{"V1miniBelow", LookupV1miniByRef, &gs.ChartResult, 5, 98, L(1) - (L(2) - L(1))},
        LookupCase{"SecondSeg10LastBandHalf", LookupSecondSegByGradFlaps10, &gs.ChartResult, 6,
                   10.5, (L(5) + L(6)) / 2},
        LookupCase{"SecondSeg10Above", LookupSecondSegByGradFlaps10, &gs.ChartResult, 6, 12,
                   L(6) + (L(6) - L(5))},
        LookupCase{"SecondSeg20Negative", LookupSecondSegByGradFlaps20, &gs.ChartResult, 6, -1,
                   L(1) - 0.5 * (L(2) - L(1))},
        LookupCase{"DryV1Ref20AtLabel", LookupDryV1ByRefFlaps20, &gs.ChartResult, 11, 112.5, L(6)},
        LookupCase{"DryV1Ref10Inside", LookupDryV1ByRefFlaps10, &gs.ChartResult, 8, 108.75,
                   (L(1) + L(2)) / 2},
        LookupCase{"DryVmbeRefAbove", LookupDryVmbeByRef, &gs.ChartResult, 7, 170,
                   L(7) + (L(7) - L(6))}),
    [](const auto& info) { return std::string(info.param.name); });

class LookupsTest : public tarvex::testing::SharedStateTest {};

TEST_F(LookupsTest, EqualLinesGiveTheirValueEverywhere) {
  // With every line equal, even extrapolation to -100 or 90 must return 3567.25 exactly. Twelve
  // lines cover kOAT8000.
  for (int k = 1; k <= 12; ++k) gs.ChartLine[k] = 3567.25;
  for (double x : {-100.0, -40.0, 0.0, 17.3, 50.0, 90.0}) {
    gs.OAT = x;
    LookupByOAT8000();
    EXPECT_EQ(gs.ChartResult, 3567.25);
  }
}

TEST_F(LookupsTest, KnotTablesHaveTheirSizes) {
  EXPECT_EQ(knots::kPA.knots.size(), 8u);
  EXPECT_EQ(knots::kDryV1RefFlaps20.knots.size(), 11u);
  EXPECT_EQ(knots::kDryV1RefFlaps10.knots.size(), 8u);
  EXPECT_EQ(knots::kV1miniRef.knots.size(), 5u);
  EXPECT_EQ(knots::kDryVmbeRef.knots.size(), 7u);
  // The last band of this table is 1 wide, which is why SecondSeg10Above at 12 extends L(6) by one
  // full band, L(6) - L(5).
  EXPECT_EQ(knots::kSecondSegGradFlaps10.widths[5], 1.0);
  EXPECT_EQ(knots::kOAT0.knots.size(), 9u);
  EXPECT_EQ(knots::kOAT8000.knots.size(), 12u);
  EXPECT_EQ(knots::kOAT14000.knots.size(), 10u);
}

TEST_F(LookupsTest, AllocateNothing) {
  FillLines(12);
  const auto count = testing::CountAllocations([] {
    // Pressure altitude runs from 0 to 14850 ft, past the 14000 ft top knot, so the PA lookup
    // extrapolates as well as interpolates. OAT runs from -50 to 49.
    for (int i = 0; i < 100; ++i) {
      gs.PressAlt = i * 150.0;
      LookupByPA();
      gs.OAT = i - 50.0;
      LookupByOAT8000();
    }
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
