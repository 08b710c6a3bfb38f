// The wet runway length equivalent to a contaminated runway: the flight manual's worked values
// and its break rule (a length on a break takes the piece above), the reversers code, the
// runway conditions the chart leaves alone, and how closely neighbouring pieces join.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/wet/generated/equiv_wet_length_tables.h"
#include "charts/wet/wet.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

double EquivLength(Int16 condition, Int16 withTR, double length) {
  gs.RwyCondition = condition;
  gs.WithTR = withTR;
  gs.ChartResult = length;
  EquivWetLengthChart();
  return gs.ChartResult;
}

struct EquivCase {
  std::string name;
  Int16 condition;
  Int16 withTR;
  double length;
  double expected;
};
void PrintTo(const EquivCase& c, std::ostream* os) { *os << c.name; }

class EquivWetLengthChartCase : public tarvex::testing::SharedStateTestWithParam<EquivCase> {};

TEST_P(EquivWetLengthChartCase, GivesThePrintedLength) {
  const EquivCase& c = GetParam();
  EXPECT_NEAR(EquivLength(c.condition, c.withTR, c.length), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EquivWetLengthChartCase,
    ::testing::Values(
        EquivCase{"ShallowWaterNoTR", 2, 0, 8000, 5495.995},
        EquivCase{"ShallowWaterTR", 2, 1, 8000, 6300.964},
        EquivCase{"IceNoTR", 9, 0, 8000, 4500.262}, EquivCase{"IceTR", 9, 1, 8000, 4500.262},
        EquivCase{"BreakTakesThePieceAbove", 2, 0, 5591.673, 0.713523 * 5591.673 - 212.008},
        EquivCase{"CompactedTRAtBreak", 8, 1, 4360, 1.043445 * 4360 - 549.36},
        EquivCase{"AnyTRCodeIsWithTR", 2, 2, 8000, 6300.964},
        EquivCase{"DeepDrySnowLongRunway", 7, 0, 15000, 0.724977 * 15000 - 317.045},
        EquivCase{"DeepWaterShortRunwayFirstPiece", 3, 0, 3000, 0.564971 * 3000 + 365.805},
        EquivCase{"DryRunwayLeavesTheLength", 0, 0, 8000, 8000},
        EquivCase{"WetRunwayLeavesTheLength", 1, 1, 8000, 8000},
        EquivCase{"UnknownConditionLeavesTheLength", 10, 0, 8000, 8000}),
    [](const auto& info) { return info.param.name; });

class EquivWetLengthChartLines : public tarvex::testing::SharedStateTest {};

TEST_F(EquivWetLengthChartLines, PiecesJoinWithinTwoFeet) {
  for (Int16 condition = 2; condition <= 9; ++condition) {
    for (Int16 tr : {0, 1}) {
      double previous = -1e9;
      for (double length = 2000; length <= 16000; length += 0.5) {
        const double equiv = EquivLength(condition, tr, length);
        // Rising with length; a piece change moves it by at most about 2 ft.
        EXPECT_GT(equiv, previous - 2.1) << condition << " " << tr << " " << length;
        previous = equiv;
      }
    }
  }
}

// The contaminated field-length search halves its 100-ft and 10-ft steps instead of trying each
// in turn: it relies on a runway 10 ft longer always having the longer equivalent length. Every
// piece is straight and rises at least `least` ft per ft, so 10 ft anywhere add at least
// 10 x least, less whatever the line drops where it changes piece; the sum of all its drops
// stays below.
TEST_F(EquivWetLengthChartLines, TenFeetMoreRunwayAlwaysGiveALongerEquivalentLength) {
  for (const auto* lines :
       {&equiv_wet_length::kWithoutReversers, &equiv_wet_length::kWithReversers}) {
    for (std::size_t condition = 2; condition <= 9; ++condition) {
      const PiecewiseLine& line = (*lines)[condition];
      SCOPED_TRACE(::testing::Message() << "condition " << condition << ", reversers "
                                        << (lines == &equiv_wet_length::kWithReversers));
      ASSERT_EQ(line.test, BreakTest::Ascending);
      double least = 1e300;
      for (const Piece& p : line.pieces) {
        ASSERT_EQ(p.degree, 1);
        least = std::min(least, p.c[1]);
      }
      double drops = 0;
      for (std::size_t k = 0; k < line.breaks.size(); ++k) {
        const double b = line.breaks[k];
        drops +=
            std::max(0.0, EvaluatePiece(line.pieces[k], b) - EvaluatePiece(line.pieces[k + 1], b));
      }
      EXPECT_GT(least, 0);
      EXPECT_GT(10 * least, drops + 1);
    }
  }
}

TEST_F(EquivWetLengthChartLines, AllocatesNothing) {
  const std::size_t n = testing::CountAllocations([] { EquivLength(5, 1, 9000); });
  EXPECT_EQ(n, 0u);
}

}  // namespace
}  // namespace tarvex
