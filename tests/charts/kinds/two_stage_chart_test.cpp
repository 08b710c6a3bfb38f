// The two-stage chart on tiny tables. Stage 1: altitude lines at 0, 4096 and 8192 ft of
// 150 - T, 140 - T and 130 - T (anti-ice on: 5 less), so 135 at 10 deg C and 2048 ft. Stage 2:
// the guide lines labelled 100, 120 and 140 at the reference weight of 30000 lb rise 1, 2 and
// 4 per 256 lb, so at 32560 lb they read 110, 140 and 180.
#include "charts/kinds/two_stage_chart.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "app/shared_state.h"
#include "charts/kinds/tiny_lines.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::Straight;
using testing::Straights;

constexpr std::array<double, 3> kAltitudeKnots{0, 4096, 8192};
constexpr auto kAltitudeWidths = KnotWidths(kAltitudeKnots);
const KnotTable kAltitudes{kAltitudeKnots, kAltitudeWidths};
constexpr std::array<double, 3> kLabelKnots{100, 120, 140};
constexpr auto kLabelWidths = KnotWidths(kLabelKnots);
const KnotTable kLabels{kLabelKnots, kLabelWidths};

constexpr std::array<Piece, 3> kOffPieces{Linear(-1, 150), Linear(-1, 140), Linear(-1, 130)};
constexpr std::array<Piece, 3> kOnPieces{Linear(-1, 145), Linear(-1, 135), Linear(-1, 125)};
// Through 100, 120 and 140 at 30000 lb.
constexpr std::array<Piece, 3> kGuidePieces{Linear(1.0 / 256, -17.1875),
                                            Linear(1.0 / 128, -114.375), Linear(1.0 / 64, -328.75)};
const std::array<PiecewiseLine, 3> kOffLines = Straights(kOffPieces);
const std::array<PiecewiseLine, 3> kOnLines = Straights(kOnPieces);
const std::array<PiecewiseLine, 3> kGuides = Straights(kGuidePieces);

constexpr double kReferenceWeight = 30000;
constexpr double kUntouched = -1;

const two_stage::Tables kTables{
    {.lines = kOffLines}, {.lines = kOnLines}, kGuides, kReferenceWeight, nullptr};

class TwoStageChart : public testing::SharedStateTest {
 protected:
  void SetUp() override {
    testing::SharedStateTest::SetUp();
    gs.ChartLine.fill(kUntouched);
    gs.ChartBoundary = kUntouched;
    // The chart reads the temperature and altitude it is given, never these.
    gs.OAT = -50;
    gs.PressAlt = 7000;
  }

  static double Read(const two_stage::Tables& tables, double temperature, double altitude,
                     double weight) {
    gs.CalcWeight = weight;
    two_stage::Read({tables, kAltitudes, kLabels}, temperature, altitude);
    return gs.ChartResult;
  }
};

// At exactly the reference weight the altitude lookup is the answer: the guide lines are not
// read and ChartLine keeps the altitude lines.
TEST_F(TwoStageChart, AtTheReferenceWeightStageOneIsTheAnswer) {
  EXPECT_EQ(Read(kTables, 10, 2048, kReferenceWeight), 135);
  EXPECT_EQ(gs.ChartLine[1], 140);
  EXPECT_EQ(gs.ChartLine[2], 130);
  EXPECT_EQ(gs.ChartLine[3], 120);
  EXPECT_EQ(gs.ChartBoundary, kUntouched);  // no corner
  EXPECT_EQ(Read(kTables, 10, 8192, kReferenceWeight), 120);
  EXPECT_EQ(Read(kTables, 10, 10240, kReferenceWeight), 115);  // the end band runs on
  // Nothing is rounded or limited: a value below zero stands.
  EXPECT_EQ(Read(kTables, 200, 2048, kReferenceWeight), -55);
}

// Away from it the stage-1 value is carried along the guide lines: 135 lies a quarter of the
// way from the label 140 back to 120, so at 32560 lb it reads 180 - (180 - 140) / 4.
TEST_F(TwoStageChart, AwayFromItTheGuideLinesCarryTheValueToTheWeight) {
  EXPECT_EQ(Read(kTables, 10, 2048, 32560), 170);
  EXPECT_EQ(gs.ChartLine[1], 110);
  EXPECT_EQ(gs.ChartLine[2], 140);
  EXPECT_EQ(gs.ChartLine[3], 180);
  // 130 lies halfway from 120 to 140: halfway from 140 to 180.
  EXPECT_EQ(Read(kTables, 15, 2048, 32560), 160);
}

// Any anti-ice code but 0 reads the anti-ice-on lines (130 at 10 deg C and 2048 ft).
TEST_F(TwoStageChart, AntiIceCodesOtherThanZeroReadTheAntiIceOnLines) {
  for (const Int16 code : {1, 2, -1}) {
    gs.AntiIce = code;
    EXPECT_EQ(Read(kTables, 10, 2048, kReferenceWeight), 130) << code;
    EXPECT_EQ(Read(kTables, 10, 2048, 32560), 160) << code;
  }
}

// A set on either side of a corner temperature read at the altitude (30 - altitude / 1024:
// 28 deg C at 2048 ft). Above it the lines are 190 - 2T, 180 - 2T and 170 - 2T.
TEST_F(TwoStageChart, ACornerTemperatureChoosesTheSetAndItsOwnSideTakesTheCornerItself) {
  static constexpr std::array<Piece, 3> kAbovePieces{Linear(-2, 190), Linear(-2, 180),
                                                     Linear(-2, 170)};
  static const std::array<PiecewiseLine, 3> kAbove = Straights(kAbovePieces);
  static constexpr Piece kCornerPiece = Linear(-1.0 / 1024, 30);
  static const PiecewiseLine kCorner = Straight(kCornerPiece);
  struct Case {
    bool cornerTakesAbove;
    double temperature;
    double value;
  };
  for (const Case& c : {Case{true, 26, 119}, Case{true, 28, 129}, Case{true, 30, 125},
                        Case{false, 26, 119}, Case{false, 28, 117}, Case{false, 30, 125}}) {
    const two_stage::LineSet set{.lines = kOffLines,
                                 .aboveCorner = kAbove,
                                 .corner = &kCorner,
                                 .cornerTakesAbove = c.cornerTakesAbove};
    const two_stage::Tables tables{set, set, kGuides, kReferenceWeight, nullptr};
    EXPECT_EQ(Read(tables, c.temperature, 2048, kReferenceWeight), c.value)
        << c.cornerTakesAbove << " " << c.temperature;
    EXPECT_EQ(gs.ChartBoundary, 28) << c.cornerTakesAbove << " " << c.temperature;
  }
}

// A set that starts higher up (two lines at 4096 and 8192 ft) reads its own altitudes and
// keeps its lines in their places, ChartLine(2..3).
TEST_F(TwoStageChart, ASetThatStartsHigherUpReadsItsOwnAltitudes) {
  static constexpr std::array<double, 2> kUpperKnots{4096, 8192};
  static constexpr auto kUpperWidths = KnotWidths(kUpperKnots);
  static const KnotTable kUpper{kUpperKnots, kUpperWidths};
  const two_stage::LineSet set{
      .lines = std::span(kOffLines).subspan(1), .altitudeKnots = &kUpper, .firstLine = 2};
  const two_stage::Tables tables{set, set, kGuides, kReferenceWeight, nullptr};
  EXPECT_EQ(Read(tables, 10, 6144, kReferenceWeight), 125);  // halfway from 130 to 120
  EXPECT_EQ(gs.ChartLine[1], kUntouched);
  EXPECT_EQ(gs.ChartLine[2], 130);
  EXPECT_EQ(gs.ChartLine[3], 120);
}

// The corrections correct the value after stage 2: 170 plus 4 kt of headwind at 0.25 per kt.
// (Corrected before stage 2, 136 would carry to 172.)
TEST_F(TwoStageChart, TheCorrectionsCorrectTheCarriedValue) {
  static constexpr Piece kZeroPiece = Constant(0);
  static constexpr Piece kHeadwindPiece = Constant(0.25);
  static const PiecewiseLine kZero = Straight(kZeroPiece);
  static const PiecewiseLine kHeadwind = Straight(kHeadwindPiece);
  static const CorrectionTerms kTerms{nullptr, kZero, kZero, kZero, kHeadwind};
  const two_stage::Tables tables{
      {.lines = kOffLines}, {.lines = kOnLines}, kGuides, kReferenceWeight, &kTerms};
  gs.HeadwindKt = 4;
  EXPECT_EQ(Read(tables, 10, 2048, 32560), 171);
  EXPECT_EQ(Read(tables, 10, 2048, kReferenceWeight), 136);
}

}  // namespace
}  // namespace tarvex
