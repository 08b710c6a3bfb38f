// Final-segment gradient wind correction chart (both flap settings): the wind factor P(Venr),
// the fifteen wind-correction lines (each passes its zero-wind gradient, joins at its breaks,
// rises with the wind and stays below the next line) and the lookup across them.
#include <gtest/gtest.h>

#include <cstddef>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/windcorr_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/wind_correction_lookup.h"
#include "support/shared_state_test.h"

namespace tarvex {
namespace {

class FinalSegWindChart : public tarvex::testing::SharedStateTest {};

TEST_F(FinalSegWindChart, WindFactor) {
  EXPECT_NEAR(WindFactor(125), 1, 1e-6);
  EXPECT_NEAR(WindFactor(150), 0.8330, 0.00005);
  EXPECT_NEAR(WindFactor(172), 0.7265, 0.00005);
  gs.CalcWeight = 30000;
  VenrChart();
  EXPECT_NEAR(WindFactor(gs.Venr), 0.816693, 0.0000005);
}

TEST_F(FinalSegWindChart, WindCorrectionLinesPassTheirZeroWindGradientsAndJoin) {
  using final_seg_wind::kLines;
  for (std::size_t k = 0; k < kLines.size(); ++k) {
    ASSERT_TRUE(IsWellFormed(kLines[k]));
    EXPECT_NEAR(EvaluateLine(kLines[k], 0), wind_correction::kKnots[k], 0.001) << k + 1;
    for (std::size_t j = 0; j < kLines[k].breaks.size(); ++j) {
      const double b = kLines[k].breaks[j];
      EXPECT_NEAR(EvaluatePiece(kLines[k].pieces[j], b), EvaluatePiece(kLines[k].pieces[j + 1], b),
                  0.001)
          << "line " << k + 1 << " break " << b;
    }
  }
  // Lines 5 and 14 as given.
  EXPECT_DOUBLE_EQ(EvaluateLine(kLines[4], 30),
                   4.91324 + 0.0257162 * 30 + 0.0000211414936565705 * 900);
  EXPECT_DOUBLE_EQ(EvaluateLine(kLines[13], -10),
                   13.9363 + 0.0666342 * -10 + 0.0000482109214243202 * 100);
}

TEST_F(FinalSegWindChart, WindCorrectionLinesRiseWithWindAndNeverCross) {
  using final_seg_wind::kLines;
  for (double w = -65; w <= 70; w += 0.05) {
    for (std::size_t k = 0; k < kLines.size(); ++k) {
      EXPECT_GE(EvaluateLine(kLines[k], w + 0.05), EvaluateLine(kLines[k], w)) << k + 1 << " " << w;
      if (k + 1 < kLines.size()) {
        EXPECT_LT(EvaluateLine(kLines[k], w), EvaluateLine(kLines[k + 1], w)) << k + 1 << " " << w;
      }
    }
  }
}

TEST_F(FinalSegWindChart, WindCorrectionLookup) {
  for (std::size_t k = 1; k <= 15; ++k) gs.ChartLine[k] = 10.0 * k;
  gs.ChartResult = 4.9363;  // a knot takes the band above and gives its line
  LookupWindCorrByGrad();
  EXPECT_DOUBLE_EQ(gs.ChartResult, 50);
  gs.ChartResult = 0.9785 - 0.9872;  // one band width below the first knot
  LookupWindCorrByGrad();
  EXPECT_NEAR(gs.ChartResult, 0, 1e-12);
  gs.ChartResult = 14.9589 + 1.0226;  // one band width above the last
  LookupWindCorrByGrad();
  EXPECT_NEAR(gs.ChartResult, 160, 1e-12);
}

}  // namespace
}  // namespace tarvex
