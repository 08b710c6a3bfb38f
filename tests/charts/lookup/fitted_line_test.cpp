/*
 * Checks a piecewise chart line built from breakpoints and fitted polynomial pieces. The tests
 * cover which piece a weight falls in under ascending and descending break tests, the value a
 * printed fit gives, each polynomial degree, the well-formedness check and allocation-free
 * evaluation.
 */
#include "charts/lookup/fitted_line.h"

#include <gtest/gtest.h>

#include <array>

#include "support/alloc_counter.h"

namespace tarvex {
namespace {

// The 0 ft, 15 deg C field-length line, flaps 10: a line as the charts print it.
constexpr std::array<double, 5> kBreaks{24211.05, 29395.64, 30000, 38000, 42000};
// Six pieces for five breaks. Piece k applies between break k-1 and break k, and the end pieces
// cover everything below the first break and above the last.
constexpr std::array<Piece, 6> kPieces{
    Linear(0.00767792599904501, 2954.635),
    Quadratic(6.26938229357387E-07, -0.0166042315110233, 3175.036),
    Linear(0.126275729697725, -483.272),
    Quadratic(3.4375000000093E-06, -0.040625000000637, 1430),
    Quadratic(3.7500000007575E-06, -0.0700000000606146, 2095),
    Linear(0.265, -5360)};
constexpr PiecewiseLine kAscending{kBreaks, kPieces};
// Same table, but a value exactly on a break goes to the piece below instead of the piece above.
constexpr PiecewiseLine kDescending{kBreaks, kPieces, BreakTest::Descending};

TEST(PiecewiseLine, AscendingTestsPutABreakIntoThePieceAbove) {
  EXPECT_EQ(PieceIndex(kAscending, 20000), 0u);
  EXPECT_EQ(PieceIndex(kAscending, 24211.05), 1u);
  EXPECT_EQ(PieceIndex(kAscending, 30000), 3u);
  EXPECT_EQ(PieceIndex(kAscending, 29999.999), 2u);
  EXPECT_EQ(PieceIndex(kAscending, 42000), 5u);
  EXPECT_EQ(PieceIndex(kAscending, 60000), 5u);
}

TEST(PiecewiseLine, DescendingTestsPutABreakIntoThePieceBelow) {
  EXPECT_EQ(PieceIndex(kDescending, 20000), 0u);
  EXPECT_EQ(PieceIndex(kDescending, 24211.05), 0u);
  EXPECT_EQ(PieceIndex(kDescending, 30000), 2u);
  EXPECT_EQ(PieceIndex(kDescending, 30000.001), 3u);
  EXPECT_EQ(PieceIndex(kDescending, 42000), 4u);
  EXPECT_EQ(PieceIndex(kDescending, 42000.5), 5u);
}

TEST(PiecewiseLine, EvaluatesThePrintedFit) {
  // 3.4375000000093E-06 x 35000^2 - 0.040625000000637 x 35000 + 1430 = 4219.06 ft
  EXPECT_NEAR(EvaluateLine(kAscending, 35000), 4219.0625, 1e-6);
  // At the 30000 lb break the quadratic above applies: 3305.00 ft.
  EXPECT_NEAR(EvaluateLine(kAscending, 30000), 3305.0, 1e-6);
  // End pieces continue without limit.
  EXPECT_NEAR(EvaluateLine(kAscending, 50000), 0.265 * 50000 - 5360, 1e-9);
}

// Coefficients run from the highest power down. For example, Linear(2, 1) at 1.5 is 2 x 1.5 + 1 =
// 4.
TEST(PiecewiseLine, EvaluatesEveryDegree) {
  const double x = 1.5;
  EXPECT_EQ(EvaluatePiece(Constant(7), x), 7);
  EXPECT_DOUBLE_EQ(EvaluatePiece(Linear(2, 1), x), 4);
  EXPECT_DOUBLE_EQ(EvaluatePiece(Quadratic(1, 0, -1), x), 1.25);
  EXPECT_DOUBLE_EQ(EvaluatePiece(Cubic(1, 0, 0, 0), x), 3.375);
  EXPECT_DOUBLE_EQ(EvaluatePiece(Quartic(1, 1, 1, 1, 1), x), 5.0625 + 3.375 + 2.25 + 1.5 + 1);
}

// Breaks given as 2 then 1 are rejected both with the matching three pieces and with only two
// pieces.
TEST(PiecewiseLine, WellFormedTablesAreRecognised) {
  EXPECT_TRUE(IsWellFormed(kAscending));
  constexpr std::array<double, 2> unordered{2, 1};
  constexpr std::array<Piece, 3> three{Constant(1), Constant(2), Constant(3)};
  EXPECT_FALSE(IsWellFormed(PiecewiseLine{unordered, three}));
  constexpr std::array<Piece, 2> two{Constant(1), Constant(2)};
  EXPECT_FALSE(IsWellFormed(PiecewiseLine{unordered, two}));
}

// Stepping by 7 lb from 20000 to 45000 crosses all five breaks, so every piece is evaluated. The
// volatile sink keeps the calls from being dropped.
TEST(PiecewiseLine, AllocatesNothing) {
  volatile double sink = 0;
  EXPECT_EQ(testing::CountAllocations([&] {
              for (int w = 20000; w < 45000; w += 7) sink = sink + EvaluateLine(kAscending, w);
            }),
            0u);
}

}  // namespace
}  // namespace tarvex
