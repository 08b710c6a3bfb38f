// The distance chart on tiny tables. Altitude lines at 0, 1000, 2000 and 4000 ft (every 1000 ft
// below 2000, every 2000 ft from there); each holds three temperature lines (0, 20 and 40 deg C)
// of c + W / 8 ft at the weight W, with c:
//   0 ft     1000, 2000, 3000
//   1000 ft  1400, 2400, 3400
//   2000 ft  1800, 2800, 3800 below the boundary weight, 2200, 3200, 4200 at or above it; the
//            boundary weight is 30000 + 100 OAT lb
//   4000 ft  2600, 3600, 4600
// and a headwind factor of -10, -20, -30 and -40 ft per kt (no other correction). At 10 deg C
// and 32000 lb the lines read 5500, 5900, 6700 (heavy set) and 7100 ft.
#include "charts/kinds/distance_chart.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "app/shared_state.h"
#include "charts/kinds/tiny_lines.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::Straight;
using testing::Straights;

constexpr std::array<double, 3> kOATKnots{0, 20, 40};
constexpr auto kOATWidths = KnotWidths(kOATKnots);
const KnotTable kOAT{kOATKnots, kOATWidths};
void LookupByTinyOAT() { gs.ChartResult = InterpolateKnots(kOAT, gs.ChartLine.data(), gs.OAT); }

constexpr std::array<Piece, 3> kAlt0Pieces{Linear(0.125, 1000), Linear(0.125, 2000),
                                           Linear(0.125, 3000)};
constexpr std::array<Piece, 3> kAlt1000Pieces{Linear(0.125, 1400), Linear(0.125, 2400),
                                              Linear(0.125, 3400)};
constexpr std::array<Piece, 3> kAlt2000LightPieces{Linear(0.125, 1800), Linear(0.125, 2800),
                                                   Linear(0.125, 3800)};
constexpr std::array<Piece, 3> kAlt2000HeavyPieces{Linear(0.125, 2200), Linear(0.125, 3200),
                                                   Linear(0.125, 4200)};
constexpr std::array<Piece, 3> kAlt4000Pieces{Linear(0.125, 2600), Linear(0.125, 3600),
                                              Linear(0.125, 4600)};
const std::array<PiecewiseLine, 3> kAlt0 = Straights(kAlt0Pieces);
const std::array<PiecewiseLine, 3> kAlt1000 = Straights(kAlt1000Pieces);
const std::array<PiecewiseLine, 3> kAlt2000Light = Straights(kAlt2000LightPieces);
const std::array<PiecewiseLine, 3> kAlt2000Heavy = Straights(kAlt2000HeavyPieces);
const std::array<PiecewiseLine, 3> kAlt4000 = Straights(kAlt4000Pieces);

constexpr Piece kBoundaryPiece = Linear(100, 30000);
const PiecewiseLine kBoundary = Straight(kBoundaryPiece);

constexpr Piece kZeroPiece = Constant(0);
constexpr std::array<Piece, 4> kHeadwindPieces{Constant(-10), Constant(-20), Constant(-30),
                                               Constant(-40)};
const PiecewiseLine kZero = Straight(kZeroPiece);
const std::array<PiecewiseLine, 4> kHeadwind = Straights(kHeadwindPieces);
const std::array<CorrectionTerms, 4> kCorrections{
    CorrectionTerms{nullptr, kZero, kZero, kZero, kHeadwind[0]},
    CorrectionTerms{nullptr, kZero, kZero, kZero, kHeadwind[1]},
    CorrectionTerms{nullptr, kZero, kZero, kZero, kHeadwind[2]},
    CorrectionTerms{nullptr, kZero, kZero, kZero, kHeadwind[3]}};

const std::array<distance_chart::AltitudeLine, 4> kLines{
    distance_chart::AltitudeLine{0, &LookupByTinyOAT, kAlt0, {}, nullptr, kCorrections[0]},
    distance_chart::AltitudeLine{1000, &LookupByTinyOAT, kAlt1000, {}, nullptr, kCorrections[1]},
    distance_chart::AltitudeLine{2000, &LookupByTinyOAT, kAlt2000Light, kAlt2000Heavy, &kBoundary,
                                 kCorrections[2]},
    distance_chart::AltitudeLine{4000, &LookupByTinyOAT, kAlt4000, {}, nullptr, kCorrections[3]}};

const distance_chart::Chart kChart{kLines, &gs.ChartBoundary, {1000, 2000, 2000}};
const distance_chart::Chart kChartKeepingNoBoundary{kLines, nullptr, {1000, 2000, 2000}};

constexpr double kUntouched = -1;

class DistanceChart : public testing::SharedStateTest {
 protected:
  void SetUp() override {
    testing::SharedStateTest::SetUp();
    gs.OAT = 10;
    gs.CalcWeight = 32000;
    gs.ChartLine.fill(kUntouched);
    gs.ChartBoundary = kUntouched;
  }
};

TEST_F(DistanceChart, AnAltitudeLineReadsItsSetAtTheWeightAndItsLookupAtOAT) {
  distance_chart::ReadAltitudeLine(kChart, 0);
  EXPECT_EQ(gs.ChartResult, 5500);  // halfway from 5000 to 6000
  EXPECT_EQ(gs.ChartLine[1], 5000);
  EXPECT_EQ(gs.ChartLine[2], 6000);
  EXPECT_EQ(gs.ChartLine[3], 7000);
  EXPECT_EQ(gs.ChartBoundary, kUntouched);  // a line of one set has no boundary weight
  gs.HeadwindKt = 2;
  distance_chart::ReadAltitudeLine(kChart, 0);
  EXPECT_EQ(gs.ChartResult, 5480);  // corrected by the line's own terms
}

TEST_F(DistanceChart, AnAltitudeTheChartHasNoLineForGivesZeroAndTouchesNothingElse) {
  for (const double altitude : {500.0, 3000.0, 6000.0, -1000.0}) {
    gs.ChartResult = 1234;
    distance_chart::ReadAltitudeLine(kChart, altitude);
    EXPECT_EQ(gs.ChartResult, 0) << altitude;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(gs.ChartLine[k], kUntouched) << altitude;
    EXPECT_EQ(gs.ChartBoundary, kUntouched) << altitude;
  }
}

// The boundary weight at OAT (31000 lb at 10 deg C) chooses the set: below it the light set,
// at or above it the heavy one. It is left where the chart says, or nowhere.
TEST_F(DistanceChart, TheBoundaryWeightChoosesTheSet) {
  struct Case {
    double weight;
    double distance;
  };
  for (const Case& c : {Case{30000, 6050}, Case{31000, 6575}, Case{32000, 6700}}) {
    gs.CalcWeight = c.weight;
    gs.ChartBoundary = kUntouched;
    distance_chart::ReadAltitudeLine(kChart, 2000);
    EXPECT_EQ(gs.ChartResult, c.distance) << c.weight;
    EXPECT_EQ(gs.ChartBoundary, 31000) << c.weight;
    gs.ChartBoundary = kUntouched;
    distance_chart::ReadAltitudeLine(kChartKeepingNoBoundary, 2000);
    EXPECT_EQ(gs.ChartResult, c.distance) << c.weight;
    EXPECT_EQ(gs.ChartBoundary, kUntouched) << c.weight;
  }
}

struct PressAltCase {
  const char* name;
  double pressAlt;
  double headwind;
  double distance;
  friend void PrintTo(const PressAltCase& c, std::ostream* os) { *os << c.name; }
};

class DistanceChartAtPressAlt : public testing::SharedStateTestWithParam<PressAltCase> {};

// Between the two corrected altitude lines around PressAlt, 1000 ft apart below 2000 ft and
// 2000 ft apart from there.
TEST_P(DistanceChartAtPressAlt, InterpolatesBetweenTheCorrectedLinesAround) {
  const PressAltCase& c = GetParam();
  gs.OAT = 10;
  gs.CalcWeight = 32000;
  gs.PressAlt = c.pressAlt;
  gs.HeadwindKt = c.headwind;
  distance_chart::ReadAtPressAlt(kChart);
  EXPECT_NEAR(gs.ChartResult, c.distance, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, DistanceChartAtPressAlt,
    ::testing::Values(PressAltCase{"OnTheBottomLine", 0, 0, 5500},
                      PressAltCase{"HalfwayFrom0To1000", 500, 0, 5700},
                      PressAltCase{"HalfwayFrom1000To2000", 1500, 0, 6300},
                      PressAltCase{"JustBelow2000", 1999, 0, 6699.2},  // 5900 + 0.999 x 800
                      PressAltCase{"On2000", 2000, 0, 6700},
                      PressAltCase{"AQuarterFrom2000To4000", 2500, 0, 6800},
                      PressAltCase{"HalfwayFrom2000To4000", 3000, 0, 6900},
                      // On the top line the line above it, which the chart has not, reads 0
                      // but weighs nothing.
                      PressAltCase{"OnTheTopLine", 4000, 0, 7100},
                      // Each line corrected by its own terms (-10 and -20 ft per kt), then
                      // interpolated: (5490 + 5880) / 2.
                      PressAltCase{"HeadwindHalfwayFrom0To1000", 500, 1, 5685},
                      PressAltCase{"HeadwindHalfwayFrom2000To4000", 3000, 1, 6865}),
    [](const auto& info) { return std::string(info.param.name); });

// Both lines are read in full even when PressAlt lies on the lower one: ChartLine holds the
// upper line's temperature lines after.
TEST_F(DistanceChart, BothLinesAreReadOnTheLowerOne) {
  gs.PressAlt = 2000;
  distance_chart::ReadAtPressAlt(kChart);
  EXPECT_EQ(gs.ChartResult, 6700);
  EXPECT_EQ(gs.ChartLine[1], 6600);
  EXPECT_EQ(gs.ChartLine[2], 7600);
  EXPECT_EQ(gs.ChartLine[3], 8600);
}

}  // namespace
}  // namespace tarvex
