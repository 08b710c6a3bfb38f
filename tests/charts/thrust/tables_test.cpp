// The thrust charts' line tables: structure, joins, the tenths the chart is read to, the
// split halves, and the sea-level lines as the flight manual prints them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>

#include "charts/thrust/generated/thrust_tables.h"
#include "charts/thrust/thrust.h"

namespace tarvex {
namespace {

using thrust::Chart;

// One chart and anti-ice setting under test. `joinTolerance` is how far neighbouring pieces may
// differ at a break. `lines` is the number of altitude lines expected in the warm half, and also
// in the cold half when the set is split.
struct SetCase {
  const char* name;
  Chart chart;
  bool antiIce;
  double joinTolerance;  // % N1 at a break
  std::size_t lines;
};

// gtest prints a parameter through this, so failures show the case's name instead of its bytes.
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class ThrustTables : public ::testing::TestWithParam<SetCase> {
 protected:
  // The line set for the parameter's chart and anti-ice setting; every test reads its halves,
  // `split` and `splitTemp` from here.
  const thrust::LineSet& Set() const { return thrust::Lines(GetParam().chart, GetParam().antiIce); }
  // Altitude of line k from the chart's knots; used only in failure messages as "ft line".
  double Knot(std::size_t k) const { return thrust::Knots(GetParam().chart)[k]; }
};

// Temperature interval [lo, hi] over which `piece` applies. `piece` points into the line's own
// `pieces`, so it is valid only while that line lives.
struct ClosedBand {
  double lo, hi;
  const Piece* piece;
};

// The closed bands of one chain: every band but the open top band of a warm (or only) chain
// and the open bottom band of a cold (or only) chain; a split closes the bands next to it.
template <typename F>
void ForEachClosedBand(const PiecewiseLine& line, bool warmHalf, bool split, double splitTemp,
                       F f) {
  // A line with m breaks has m + 1 pieces; band j lies between breaks[j - 1] and breaks[j]. An end
  // band with no break is open unless the split closes it. Example: a warm half with splitTemp 0
  // and breaks {10, 30} gives 0..10 and 10..30 and skips the open top band.
  const std::size_t m = line.breaks.size();
  for (std::size_t j = 0; j <= m; ++j) {
    const bool bottomOpen = j == 0 && !(split && warmHalf);
    const bool topOpen = j == m && !(split && !warmHalf);
    if (bottomOpen || topOpen) continue;
    // Only the warm half's bottom band reaches here with j == 0, so splitTemp is its lower end;
    // likewise splitTemp is the cold half's upper end for j == m.
    const double lo = j > 0 ? line.breaks[j - 1] : splitTemp;
    const double hi = j < m ? line.breaks[j] : splitTemp;
    f(ClosedBand{lo, hi, &line.pieces[j]});
  }
}

// Finds the row for this chart, anti-ice flag, altitude and band. Matching is exact on all five
// keys, and column 5 of the row is returned as the tolerance.
double LongQuarticTolerance(Chart chart, bool antiIce, double altitude, double lo, double hi) {
  for (const auto& q : thrust_tables::kLongQuartics)
    if (q[0] == static_cast<int>(chart) && q[1] == (antiIce ? 1 : 0) && q[2] == altitude &&
        q[3] == lo && q[4] == hi)
      return q[5];
  // -1 means no row matches; the caller then uses its default tolerance.
  return -1;
}

TEST_P(ThrustTables, EveryLineIsWellFormedWithDescendingTests) {
  const auto& set = Set();
  // Both halves must hold the same number of lines as the case expects, or none at all for an
  // unsplit set; later tests index warm[k] and cold[k] together.
  ASSERT_EQ(set.warm.size(), GetParam().lines);
  ASSERT_EQ(set.cold.size(), set.split ? GetParam().lines : 0u);
  for (const auto* half : {&set.warm, &set.cold})
    for (const PiecewiseLine& line : *half) {
      EXPECT_TRUE(IsWellFormed(line));
      EXPECT_EQ(line.test, BreakTest::Descending);
      // Each split half's breaks stay on its own side of splitTemp, so no band crosses the split.
      if (set.split && half == &set.warm) {
        EXPECT_GT(line.breaks.front(), set.splitTemp);
      }
      if (set.split && half == &set.cold) {
        EXPECT_LT(line.breaks.back(), set.splitTemp);
      }
    }
}

TEST_P(ThrustTables, NeighbouringPiecesMeetAtEveryBreak) {
  const auto& set = Set();
  for (const auto* half : {&set.warm, &set.cold})
    for (std::size_t k = 0; k < half->size(); ++k) {
      const PiecewiseLine& line = (*half)[k];
      for (std::size_t j = 0; j < line.breaks.size(); ++j) {
        const double b = line.breaks[j];
        // Piece j ends at break j and piece j + 1 starts there; both are evaluated at the break.
        EXPECT_NEAR(EvaluatePiece(line.pieces[j], b), EvaluatePiece(line.pieces[j + 1], b),
                    GetParam().joinTolerance)
            << Knot(k) << " ft line, break " << b;
      }
    }
}

TEST_P(ThrustTables, ClosedBandsRunThroughTenthsAtEveryEvenTemperature) {
  const auto& set = Set();
  int bands = 0;
  for (const auto* half : {&set.warm, &set.cold})
    for (std::size_t k = 0; k < half->size(); ++k)
      ForEachClosedBand((*half)[k], half == &set.warm, set.split, set.splitTemp,
                        [&](const ClosedBand& band) {
                          ++bands;
                          // Bands with a long quartic carry their own looser tolerance from the
                          // table; all other bands must lie within 0.001 of a tenth.
                          double tol = LongQuarticTolerance(GetParam().chart, GetParam().antiIce,
                                                            Knot(k), band.lo, band.hi);
                          if (tol < 0) tol = 0.001;
                          // The steps start at band.lo, so hi is sampled only when hi - lo is a
                          // multiple of 2.
                          for (double t = band.lo; t <= band.hi; t += 2) {
                            const double v = EvaluatePiece(*band.piece, t);
                            // Example: v = 94.1004 rounds to 94.1; the difference of 0.0004 passes
                            // the default tolerance.
                            EXPECT_NEAR(v, std::round(v * 10) / 10, tol)
                                << Knot(k) << " ft line, band " << band.lo << " to " << band.hi
                                << ", " << t << " deg C";
                          }
                        });
  // Guards against the loop passing vacuously because too few bands were visited.
  EXPECT_GT(bands, 100);
}

TEST_P(ThrustTables, SplitHalvesMeetAtTheSplitTemperature) {
  const auto& set = Set();
  if (!set.split) GTEST_SKIP() << "no split";
  for (std::size_t k = 0; k < set.warm.size(); ++k)
    EXPECT_NEAR(EvaluateLine(set.warm[k], set.splitTemp), EvaluateLine(set.cold[k], set.splitTemp),
                1e-4)
        << Knot(k) << " ft line";
}

// Takeoff and APR have 13 altitude lines and MCT has 8; MCT's joins are allowed 0.01 instead of
// 0.006.
INSTANTIATE_TEST_SUITE_P(
    Thrust, ThrustTables,
    ::testing::Values(SetCase{"TakeoffAntiIceOff", Chart::Takeoff, false, 0.006, 13},
                      SetCase{"TakeoffAntiIceOn", Chart::Takeoff, true, 0.006, 13},
                      SetCase{"AprAntiIceOff", Chart::TakeoffAPR, false, 0.006, 13},
                      SetCase{"AprAntiIceOn", Chart::TakeoffAPR, true, 0.006, 13},
                      SetCase{"MaxContinuousAntiIceOff", Chart::MaxContinuous, false, 0.01, 8},
                      SetCase{"MaxContinuousAntiIceOn", Chart::MaxContinuous, true, 0.01, 8}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

// The sea-level lines are the flight manual's, coefficient for coefficient: their warmest and
// coldest pieces as printed.
struct GivenEnds {
  const char* name;
  Chart chart;
  bool antiIce;
  Piece warmest;
  Piece coldest;
};

void PrintTo(const GivenEnds& c, std::ostream* os) { *os << c.name; }

class SeaLevelLines : public ::testing::TestWithParam<GivenEnds> {};

void ExpectSamePiece(const Piece& got, const Piece& want) {
  // ASSERT_EQ returns only from this helper; on a degree mismatch the coefficients are simply not
  // compared.
  ASSERT_EQ(got.degree, want.degree);
  // The coefficients are compared exactly, so they must equal the literals below bit for bit.
  for (int k = 0; k <= want.degree; ++k) EXPECT_EQ(got.c[k], want.c[k]) << "x^" << k;
}

TEST_P(SeaLevelLines, EndPiecesAreThePrintedOnes) {
  const auto& c = GetParam();
  const auto& set = thrust::Lines(c.chart, c.antiIce);
  const PiecewiseLine& warm = set.warm[0];
  const PiecewiseLine& cold = set.split ? set.cold[0] : set.warm[0];
  ExpectSamePiece(warm.pieces.back(), c.warmest);
  ExpectSamePiece(cold.pieces.front(), c.coldest);
}

INSTANTIATE_TEST_SUITE_P(
    Thrust, SeaLevelLines,
    ::testing::Values(GivenEnds{"TakeoffAntiIceOff", Chart::Takeoff, false,
                                Linear(-0.199999999999818, 103.4), Linear(0.149999999999636, 90.2)},
                      GivenEnds{"TakeoffAntiIceOn", Chart::Takeoff, true,
                                Linear(0.149999999999977, 91.8), Linear(0.199999999999818, 92.4)},
                      GivenEnds{"AprAntiIceOff", Chart::TakeoffAPR, false,
                                Linear(-0.149999999999636, 103.2), Linear(0.149999999999636, 90.2)},
                      GivenEnds{"AprAntiIceOn", Chart::TakeoffAPR, true,
                                Linear(0.149999999999977, 91.8), Linear(0.149999999999636, 90.2)},
                      GivenEnds{"MaxContinuousAntiIceOff", Chart::MaxContinuous, false,
                                Linear(-0.199999999999818, 102.6),
                                Cubic(-0.00208333335309484, -0.275000002610468, -11.8916667813444,
                                      -84.9)},
                      GivenEnds{"MaxContinuousAntiIceOn", Chart::MaxContinuous, true,
                                Linear(0.149999999999977, 91.2), Linear(0.199999999999818, 92.3)}),
    [](const ::testing::TestParamInfo<GivenEnds>& info) { return std::string(info.param.name); });

// At a break the colder band applies; the flight manual also gives what the warmer band would
// have given there, which pins the sea-level pieces on both sides of the break.
struct BreakNeighbours {
  const char* name;
  Chart chart;
  double breakTemp;
  double colder;  // the band the tests choose
  double warmer;  // the band above the break, continued down to it
  double tolerance;
};

void PrintTo(const BreakNeighbours& c, std::ostream* os) { *os << c.name; }

class SeaLevelBreaks : public ::testing::TestWithParam<BreakNeighbours> {};

TEST_P(SeaLevelBreaks, BothNeighboursGiveTheStatedValues) {
  const auto& c = GetParam();
  // Reads the cold half's sea-level line of the anti-ice-off set, so each chart listed must split
  // that set.
  const PiecewiseLine& line = thrust::Lines(c.chart, false).cold[0];
  // EXPECT_EQ on the next line requires that PieceIndex at a break returns the piece just below
  // it, the colder band. ASSERT_LT makes sure a warmer piece exists above it.
  const std::size_t j = PieceIndex(line, c.breakTemp);
  ASSERT_LT(j + 1, line.pieces.size());
  EXPECT_EQ(line.breaks[j], c.breakTemp);
  EXPECT_NEAR(EvaluatePiece(line.pieces[j], c.breakTemp), c.colder, c.tolerance);
  // The warmer piece, continued down to the break, must give the warmer stated value.
  EXPECT_NEAR(EvaluatePiece(line.pieces[j + 1], c.breakTemp), c.warmer, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Thrust, SeaLevelBreaks,
    ::testing::Values(BreakNeighbours{"TakeoffMinus28", Chart::Takeoff, -28, 86.7972674882053,
                                      86.800780510059, 1e-9},
                      BreakNeighbours{"AprMinus34", Chart::TakeoffAPR, -34, 85.7000009216168,
                                      85.7030479833502, 1e-9},
                      BreakNeighbours{"MaxContinuousMinus40", Chart::MaxContinuous, -40, 84.1000017,
                                      84.0973346, 5e-8},
                      BreakNeighbours{"MaxContinuousMinus10", Chart::MaxContinuous, -10, 89.4009524,
                                      89.4, 5e-8}),
    [](const ::testing::TestParamInfo<BreakNeighbours>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace tarvex
