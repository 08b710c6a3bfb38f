// Wind and bank-angle correction of the second-segment gradient (both flap settings): the
// flight manual's worked values, calm wind, the bank decrements, the documented direction of
// every correction, the lines' joins and still-air values, and a replay of the generator's probe
// points to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/secondsegwind_probes.h"
#include "charts/common/generated/secondsegwind_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/wind_correction_lookup.h"
#include "support/alloc_counter.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

double Correct(double v2, double headwind, double gradient, int bank = 0, int flaps = 2) {
  gs.V2 = v2;
  gs.HeadwindKt = headwind;
  gs.SecondSegGrad = gradient;
  gs.TurnBankAngle = static_cast<Int16>(bank);
  gs.FlapsSel = static_cast<Int16>(flaps);
  CorrectSecondSegGrad();
  return gs.SecondSegGrad;
}

// The wind term as the chart forms it: P(V2) times the wind, a tailwind counted twice.
double WindTerm(double v2, double headwind) {
  constexpr Piece kP = Quartic(1.73333333396417e-09, -1.32133333371265e-06, 0.000397916666750455,
                               -0.0591291666747138, 4.33125);
  return EvaluatePiece(kP, v2) * (headwind > 0 ? headwind : 2 * headwind);
}

struct WorkedWind {
  const char* name;
  double headwind;
  double term;       // X, as printed
  double corrected;  // %, as printed
  friend void PrintTo(const WorkedWind& c, std::ostream* os) { *os << c.name; }
};

class SecondSegWindWorked : public tarvex::testing::SharedStateTestWithParam<WorkedWind> {};

// V2 = 120 kt and the still-air gradient of line 4, so the lookup returns line 4 itself.
TEST_P(SecondSegWindWorked, GivesThePrintedDigits) {
  const auto& c = GetParam();
  EXPECT_NEAR(WindTerm(120, c.headwind), c.term, 5e-5);
  EXPECT_NEAR(Correct(120, c.headwind, 3.9403), c.corrected, 5e-5);
  EXPECT_EQ(gs.ChartResult, gs.SecondSegGrad);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, SecondSegWindWorked,
    ::testing::Values(WorkedWind{"Headwind10Kt", 10, 10.4191, 4.1515},
                      WorkedWind{"Tailwind5KtCountsTwice", -5, -10.4191, 3.7499},
                      WorkedWind{"Tailwind10KtOnTheLowLinearPiece", -10, -20.8382, 3.5613}),
    [](const auto& info) { return std::string(info.param.name); });

class SecondSegWind : public tarvex::testing::SharedStateTest {};

TEST_F(SecondSegWind, WindFactorAsPrinted) {
  EXPECT_NEAR(WindTerm(120, 1), 1.041910, 5e-7);
  EXPECT_NEAR(WindTerm(100, 1), 1.25, 0.005);
  EXPECT_NEAR(WindTerm(140, 1), 0.89, 0.005);
}

TEST_F(SecondSegWind, CalmWindReadsNoLineAndChangesNothing) {
  for (int k = 0; k < 18; ++k) gs.ChartLine[k] = -1;
  EXPECT_EQ(Correct(125, 0, 4.567), 4.567);
  for (int k = 0; k < 18; ++k) EXPECT_EQ(gs.ChartLine[k], -1) << k;
}

struct BankCase {
  const char* name;
  int bank;
  int flaps;
  double decrement;  // %
  friend void PrintTo(const BankCase& c, std::ostream* os) { *os << c.name; }
};

class SecondSegBank : public tarvex::testing::SharedStateTestWithParam<BankCase> {};

TEST_P(SecondSegBank, SubtractsTheDecrementOfTheFlapSettingAfterTheWind) {
  const auto& c = GetParam();
  EXPECT_EQ(Correct(125, 0, 5, c.bank, c.flaps), 5 - c.decrement);
  const double windOnly = Correct(118, 15, 6.2, 0, c.flaps);
  EXPECT_EQ(Correct(118, 15, 6.2, c.bank, c.flaps), windOnly - c.decrement);
}

INSTANTIATE_TEST_SUITE_P(
    FlightManual, SecondSegBank,
    ::testing::Values(BankCase{"Flaps10Bank5", 5, 1, 0.06}, BankCase{"Flaps10Bank10", 10, 1, 0.2},
                      BankCase{"Flaps10Bank15", 15, 1, 0.46}, BankCase{"Flaps20Bank5", 5, 2, 0.05},
                      BankCase{"Flaps20Bank10", 10, 2, 0.19},
                      BankCase{"Flaps20Bank15", 15, 2, 0.44},
                      BankCase{"OtherFlapCodeTakesFlaps20", 15, 0, 0.44},
                      BankCase{"LevelFlaps10", 0, 1, 0}, BankCase{"LevelFlaps20", 0, 2, 0},
                      BankCase{"OtherBankAngleCostsNothing", 3, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondSegWind, AGradientOnAKnotReadsThatLine) {
  const double x = WindTerm(130, 25);
  for (std::size_t k = 0; k < 15; ++k) {
    const double g = wind_correction::kKnots[k];
    EXPECT_NEAR(Correct(130, 25, g), EvaluateLine(second_seg_wind::kLines[k], x), 1e-12) << k + 1;
  }
}

// For any climb (a gradient above 0): headwind raises the gradient, tailwind lowers it, more
// wind more so; a tailwind costs more than the same headwind gains; a steeper still-air gradient
// stays steeper after correction. (The correction goes nearly with the gradient itself, so the
// lookup's extrapolation below the first line turns it round for a gradient below 0, as the
// ratio of airspeed to groundspeed does.)
TEST_F(SecondSegWind, CorrectsInTheDocumentedDirectionOverTheTakeoffRange) {
  for (double v2 = 105; v2 <= 145; v2 += 5) {
    for (double g = 0.25; g <= 16.5; g += 0.25) {
      double previous = -1e9;
      for (double wind = -10; wind <= 50; wind += 0.5) {
        const double c = Correct(v2, wind, g);
        if (wind > 0) {
          EXPECT_GT(c, g) << v2 << " " << g << " " << wind;
        } else if (wind < 0) {
          EXPECT_LT(c, g) << v2 << " " << g << " " << wind;
        } else {
          EXPECT_EQ(c, g);
        }
        EXPECT_GT(c, previous) << v2 << " " << g << " " << wind;
        previous = c;
      }
      for (double wind = 1; wind <= 10; wind += 1)
        EXPECT_GT(g - Correct(v2, -wind, g), Correct(v2, wind, g) - g) << v2 << " " << g;
    }
    for (double wind : {-10.0, -3.0, 5.0, 20.0, 50.0}) {
      double previous = -1e9;
      for (double g = -2; g <= 17; g += 0.05) {
        const double c = Correct(v2, wind, g);
        EXPECT_GT(c, previous) << v2 << " " << g << " " << wind;
        previous = c;
      }
    }
  }
}

// The lines: still-air gradient at X = 0 within 0.0004 %, pieces meeting within 0.0007 %, a
// value on a break taking the piece above, rising with X without a turn, neighbours apart.
TEST(SecondSegWindLines, PassThroughTheirStillAirGradientsAndJoin) {
  for (std::size_t k = 0; k < 15; ++k) {
    const PiecewiseLine& line = second_seg_wind::kLines[k];
    ASSERT_TRUE(IsWellFormed(line)) << k + 1;
    EXPECT_NEAR(EvaluateLine(line, 0), wind_correction::kKnots[k], 0.0004) << k + 1;
    for (std::size_t j = 0; j < line.breaks.size(); ++j) {
      const double b = line.breaks[j];
      EXPECT_NEAR(EvaluatePiece(line.pieces[j], b), EvaluatePiece(line.pieces[j + 1], b), 0.0007)
          << "line " << k + 1 << " at " << b;
      EXPECT_EQ(EvaluateLine(line, b), EvaluatePiece(line.pieces[j + 1], b)) << k + 1;
    }
  }
}

TEST(SecondSegWindLines, RiseWithTheWindTermAndKeepApart) {
  for (double x = -65; x <= 70; x += 0.05) {
    for (std::size_t k = 0; k < 15; ++k) {
      const PiecewiseLine& line = second_seg_wind::kLines[k];
      EXPECT_GT(EvaluateLine(line, x + 0.05), EvaluateLine(line, x)) << k + 1 << " X " << x;
      if (k + 1 < 15) {
        EXPECT_GT(EvaluateLine(second_seg_wind::kLines[k + 1], x), EvaluateLine(line, x) + 0.5)
            << k + 1 << " X " << x;
      }
    }
  }
}

TEST_F(SecondSegWind, ReplaysTheGeneratorsProbePointsToTheBit) {
  for (const auto& p : second_seg_wind::kProbes) {
    EXPECT_EQ(Correct(p[0], p[1], p[2], static_cast<int>(p[3]), static_cast<int>(p[4])), p[5])
        << "V2 " << p[0] << " wind " << p[1] << " gradient " << p[2] << " bank " << p[3]
        << " flaps " << p[4];
  }
}

TEST_F(SecondSegWind, AllocatesNothing) {
  const auto count = testing::CountAllocations([] {
    for (int i = 0; i < 200; ++i)
      Correct(105 + 0.2 * i, -10 + 0.3 * i, 0.08 * i, i % 20, 1 + i % 2);
  });
  EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace tarvex
