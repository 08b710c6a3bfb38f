// Deep dry snow and deep slush limit charts: the lines given in full keep their printed pieces,
// and every line's pieces join at their breaks.
#include <gtest/gtest.h>

#include <cstddef>

#include "charts/lookup/fitted_line.h"
#include "charts/wet/generated/contaminant_tables.h"

namespace tarvex {
namespace {

TEST(DeepContaminantChart, LinesKeepTheGivenPiecesAndJoin) {
  using namespace deep_contaminant;
  // Given in full: dry snow anti-ice off, 8000 ft; slush anti-ice off, sea level.
  EXPECT_DOUBLE_EQ(EvaluateLine(kDrySnowAntiIceOff[4], -3),
                   -18.40640634 * 9 - 421.358584 * -3 + 43216.204);
  EXPECT_DOUBLE_EQ(EvaluateLine(kSlushAntiIceOff[0], 46),
                   -82.27142099 * (46.0 * 46.0) + 6154.324894 * 46 - 67216.978);
  EXPECT_DOUBLE_EQ(EvaluateLine(kSlushAntiIceOn[2], 10), -320.640977 * 10 + 45827.926);
  for (const auto* set :
       {&kDrySnowAntiIceOff, &kDrySnowAntiIceOn, &kSlushAntiIceOff, &kSlushAntiIceOn}) {
    for (const PiecewiseLine& line : *set) {
      ASSERT_TRUE(IsWellFormed(line));
      for (std::size_t j = 0; j < line.breaks.size(); ++j) {
        const double b = line.breaks[j];
        EXPECT_NEAR(EvaluatePiece(line.pieces[j], b), EvaluatePiece(line.pieces[j + 1], b), 30);
      }
    }
  }
}

}  // namespace
}  // namespace tarvex
