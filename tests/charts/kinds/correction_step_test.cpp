// The correction step on terms small enough to work out by hand: anti-ice adds 100, a downhill
// slope's factor is a quarter of the running value, an uphill slope's 50, a tailwind's an
// eighth of the running value, a headwind's -10.
#include "charts/kinds/correction_step.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/kinds/tiny_lines.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::Straight;

constexpr Piece kAntiIce = Linear(1, 100);    // the value with anti-ice on: value + 100
constexpr Piece kDownhill = Linear(0.25, 0);  // factor: value / 4
constexpr Piece kUphill = Constant(50);
constexpr Piece kTailwind = Linear(0.125, 0);  // factor: value / 8
constexpr Piece kHeadwind = Constant(-10);
constexpr Piece kNoNumber = Constant(std::numeric_limits<double>::infinity());

const PiecewiseLine kAntiIceLine = Straight(kAntiIce);
const PiecewiseLine kDownhillLine = Straight(kDownhill);
const PiecewiseLine kUphillLine = Straight(kUphill);
const PiecewiseLine kTailwindLine = Straight(kTailwind);
const PiecewiseLine kHeadwindLine = Straight(kHeadwind);
const PiecewiseLine kNoNumberLine = Straight(kNoNumber);

const CorrectionTerms kTerms{&kAntiIceLine, kDownhillLine, kUphillLine, kTailwindLine,
                             kHeadwindLine};

struct CorrectionCase {
  const char* name;
  double value;  // ChartResult before the step
  Int16 antiIce;
  double slope;
  double wind;
  double expected;
  friend void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }
};

class CorrectionStep : public testing::SharedStateTestWithParam<CorrectionCase> {};
class CorrectionStepTerms : public testing::SharedStateTest {};

TEST_P(CorrectionStep, CorrectsTheRunningValueInOrder) {
  const CorrectionCase& c = GetParam();
  gs.ChartResult = c.value;
  gs.AntiIce = c.antiIce;
  gs.RwySlope = c.slope;
  gs.HeadwindKt = c.wind;
  ApplyCorrections(kTerms);
  EXPECT_EQ(gs.ChartResult, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, CorrectionStep,
    ::testing::Values(
        CorrectionCase{"NoCorrection", 1000, 0, 0, 0, 1000},
        CorrectionCase{"AntiIceOn", 1000, 1, 0, 0, 1100},
        // Only the code 1 is anti-ice on for the correction step.
        CorrectionCase{"AntiIceCode2", 1000, 2, 0, 0, 1000},
        CorrectionCase{"AntiIceCodeMinus1", 1000, -1, 0, 0, 1000},
        CorrectionCase{"Downhill", 1000, 0, -2, 0, 500},  // 1000 - 2 x 250
        CorrectionCase{"Uphill", 1000, 0, 1.5, 0, 1075},  // 1000 + 1.5 x 50
        CorrectionCase{"Tailwind", 1000, 0, 0, -4, 500},  // 1000 - 4 x 125
        CorrectionCase{"Headwind", 1000, 0, 0, 3, 970},   // 1000 + 3 x -10
        // Each term at the value the steps before it left: 1100, then 1100 - 2 x 275 = 550,
        // then 550 - 4 x 68.75 = 275 (in any other order the factors would differ).
        CorrectionCase{"AntiIceDownhillTailwind", 1000, 1, -2, -4, 275},
        CorrectionCase{"AntiIceUphillHeadwind", 1000, 1, 1.5, 3, 1145},  // 1175, then - 30
        // Nothing is clamped: the value may go below zero.
        CorrectionCase{"BelowZero", 100, 0, 0, 20, -100}),
    [](const auto& info) { return std::string(info.param.name); });

// A chart without an anti-ice term keeps its value with anti-ice on.
TEST_F(CorrectionStepTerms, WithoutAnAntiIceTermAntiIceChangesNothing) {
  const CorrectionTerms noAntiIce{nullptr, kDownhillLine, kUphillLine, kTailwindLine,
                                  kHeadwindLine};
  gs.ChartResult = 1000;
  gs.AntiIce = 1;
  ApplyCorrections(noAntiIce);
  EXPECT_EQ(gs.ChartResult, 1000);
  gs.HeadwindKt = 3;
  ApplyCorrections(noAntiIce);
  EXPECT_EQ(gs.ChartResult, 970);
}

// A slope or wind of exactly 0 runs no step: factors that are no number leave the value alone.
TEST_F(CorrectionStepTerms, ZeroSlopeAndWindReadNoFactor) {
  const CorrectionTerms noNumbers{nullptr, kNoNumberLine, kNoNumberLine, kNoNumberLine,
                                  kNoNumberLine};
  gs.ChartResult = 1234.5;
  gs.AntiIce = 1;
  gs.RwySlope = 0;
  gs.HeadwindKt = 0;
  ApplyCorrections(noNumbers);
  EXPECT_EQ(gs.ChartResult, 1234.5);
}

}  // namespace
}  // namespace tarvex
