// The limit-weight chart on tiny tables: the anti-ice-off line at altitude 2000 (k - 1) ft
// (k = 1 to 8) is 40000 - 1000 (k - 1) - 100 OAT lb, the anti-ice-on line 2000 lb less. At
// 10 deg C the off lines are 39000, 38000, ... 32000 lb at 0, 2000, ... 14000 ft.
#include "charts/kinds/limit_weight_chart.h"

#include <gtest/gtest.h>

#include <array>

#include "app/shared_state.h"
#include "charts/kinds/tiny_lines.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

using testing::Straights;

constexpr std::array<Piece, 8> kOffPieces{
    Linear(-100, 40000), Linear(-100, 39000), Linear(-100, 38000), Linear(-100, 37000),
    Linear(-100, 36000), Linear(-100, 35000), Linear(-100, 34000), Linear(-100, 33000)};
constexpr std::array<Piece, 8> kOnPieces{
    Linear(-100, 38000), Linear(-100, 37000), Linear(-100, 36000), Linear(-100, 35000),
    Linear(-100, 34000), Linear(-100, 33000), Linear(-100, 32000), Linear(-100, 31000)};
const std::array<PiecewiseLine, 8> kOffLines = Straights(kOffPieces);
const std::array<PiecewiseLine, 8> kOnLines = Straights(kOnPieces);
const limit_weight::Tables kTables{kOffLines, kOnLines};

constexpr double kNoLimit = 1e9;

class LimitWeightChart : public testing::SharedStateTest {
 protected:
  double ReadAt(double oat, double pressAlt, Int16 antiIce, double limit) {
    gs.OAT = oat;
    gs.PressAlt = pressAlt;
    gs.AntiIce = antiIce;
    limit_weight::Read(kTables, limit);
    return gs.ChartResult;
  }
};

// Each line at OAT into ChartLine(1..8), interpolated at PressAlt.
TEST_F(LimitWeightChart, ReadsEachLineAtOATAndInterpolatesInPressureAltitude) {
  EXPECT_EQ(ReadAt(10, 3000, 0, kNoLimit), 37500);  // halfway from 38000 to 37000
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(gs.ChartLine[k], 39000 - 1000.0 * (k - 1)) << k;
  EXPECT_EQ(ReadAt(10, 0, 0, kNoLimit), 39000);
  EXPECT_EQ(ReadAt(10, 4000, 0, kNoLimit), 37000);    // on a line
  EXPECT_EQ(ReadAt(-20, 13000, 0, kNoLimit), 35500);  // 36000 to 35000 at 14000 ft
  // Above the top line and below the bottom one the end bands run on.
  EXPECT_EQ(ReadAt(0, 15000, 0, kNoLimit), 32500);
  EXPECT_EQ(ReadAt(0, -1000, 0, kNoLimit), 40500);
}

// Any anti-ice code but 0 reads the anti-ice-on lines.
TEST_F(LimitWeightChart, AntiIceCodesOtherThanZeroReadTheAntiIceOnLines) {
  for (const Int16 code : {1, 2, -1}) {
    EXPECT_EQ(ReadAt(10, 3000, code, kNoLimit), 35500) << code;
    EXPECT_EQ(gs.ChartLine[1], 37000) << code;
  }
}

// The weight is held at the limit, never raised to it.
TEST_F(LimitWeightChart, HoldsTheWeightAtTheLimit) {
  EXPECT_EQ(ReadAt(-30, 0, 0, 42200), 42200);  // the line gives 43000
  EXPECT_EQ(ReadAt(-30, 0, 0, 43000), 43000);  // at the limit itself
  EXPECT_EQ(ReadAt(10, 3000, 0, 42200), 37500);
}

// The lines alone (as the brake-energy chart reads them): no limit.
TEST_F(LimitWeightChart, TheLinesAloneHoldNothing) {
  gs.OAT = -100;
  gs.PressAlt = 1000;
  limit_weight::ReadLines(kOffLines);
  EXPECT_EQ(gs.ChartResult, 49500);  // 50000 to 49000
  EXPECT_EQ(gs.ChartLine[8], 43000);
}

}  // namespace
}  // namespace tarvex
