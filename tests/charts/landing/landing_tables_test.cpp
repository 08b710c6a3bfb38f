// The shape of the landing chart tables: every line well formed, neighbouring pieces meeting
// at their breaks, warm and cold sides meeting at the corner temperature, and the guide lines
// of the two climb-gradient charts passing through their grid values.
#include "charts/landing/landing_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <span>

namespace tarvex {
namespace {

namespace lt = landing_tables;

struct LineSet {
  const char* name;
  std::span<const PiecewiseLine> lines;  // element 0 and any line the chart lacks are empty
  double joinTolerance;                  // largest step allowed where two pieces meet
  friend void PrintTo(const LineSet& s, std::ostream* os) { *os << s.name; }
};

std::span<const PiecewiseLine> One(const PiecewiseLine& line) { return {&line, 1}; }

class ChartTables : public ::testing::TestWithParam<LineSet> {};

TEST_P(ChartTables, AreWellFormedAndTheirPiecesMeet) {
  const LineSet& s = GetParam();
  int lines = 0;
  for (std::size_t k = 0; k < s.lines.size(); ++k) {
    const PiecewiseLine& line = s.lines[k];
    if (line.pieces.empty()) continue;
    ++lines;
    EXPECT_TRUE(IsWellFormed(line)) << "line " << k;
    for (std::size_t i = 0; i < line.breaks.size(); ++i) {
      const double b = line.breaks[i];
      EXPECT_NEAR(EvaluatePiece(line.pieces[i + 1], b), EvaluatePiece(line.pieces[i], b),
                  s.joinTolerance)
          << "line " << k << " at " << b;
    }
  }
  EXPECT_GT(lines, 0);
}

// The tolerances are what the printed fits give: the gradient charts meet within 0.002 %;
// the corner temperatures are continuous to the printed digits (within 0.01 deg C); the
// landing distance lines step by up to 0.37 ft (4000 ft line at 38967 lb); the anti-ice-off
// landing-climb limit steps by 4.93 lb on its 10000 ft line at 10.22 deg C; the Vref bands
// step by up to 0.057 kt (at 30167.4 lb).
INSTANTIATE_TEST_SUITE_P(
    Landing, ChartTables,
    ::testing::Values(LineSet{"DryLandingDist", lt::kDryLandingDistLines, 0.4},
                      LineSet{"LandingDistTailwindTerm", One(lt::kLandingDistTailwindTerm), 1e-6},
                      LineSet{"LandingDistHeadwindTerm", One(lt::kLandingDistHeadwindTerm), 1e-6},
                      LineSet{"Vref", One(lt::kVrefLine), 0.06},
                      LineSet{"LDclimbLimitOff", lt::kLDclimbLimitOffLines, 5},
                      LineSet{"LDclimbLimitOn", lt::kLDclimbLimitOnLines, 0.001},
                      LineSet{"LDbrakeLimit", lt::kLDbrakeLimitLines, 0.001},
                      LineSet{"LDbrakeDownhillTerm", One(lt::kLDbrakeDownhillTerm), 0.001},
                      LineSet{"LDbrakeUphillTerm", One(lt::kLDbrakeUphillTerm), 0.001},
                      LineSet{"LDbrakeTailwindTerm", One(lt::kLDbrakeTailwindTerm), 0.001},
                      LineSet{"LDbrakeHeadwindTerm", One(lt::kLDbrakeHeadwindTerm), 0.001},
                      LineSet{"LDclimbCornerOff", One(lt::kLDclimbCornerOff), 0.01},
                      LineSet{"LDclimbCornerOn", One(lt::kLDclimbCornerOn), 0.01},
                      LineSet{"LDclimbColdOff", lt::kLDclimbColdOffLines, 0.002},
                      LineSet{"LDclimbColdOn", lt::kLDclimbColdOnLines, 0.002},
                      LineSet{"LDclimbWarmOff", lt::kLDclimbWarmOffLines, 0.002},
                      LineSet{"LDclimbWarmOn", lt::kLDclimbWarmOnLines, 0.002},
                      LineSet{"LDclimbGuide", lt::kLDclimbGuideLines, 0.002},
                      LineSet{"ApprClimbCornerOff", One(lt::kApprClimbCornerOff), 0.01},
                      LineSet{"ApprClimbCornerOn", One(lt::kApprClimbCornerOn), 0.01},
                      LineSet{"ApprClimbColdOff", lt::kApprClimbColdOffLines, 0.002},
                      LineSet{"ApprClimbColdOn", lt::kApprClimbColdOnLines, 0.002},
                      LineSet{"ApprClimbWarmOff", lt::kApprClimbWarmOffLines, 0.002},
                      LineSet{"ApprClimbWarmOn", lt::kApprClimbWarmOnLines, 0.002},
                      LineSet{"ApprClimbGuide", lt::kApprClimbGuideLines, 0.002}));

TEST(ChartTables, LineCountsMatchTheCharts) {
  auto count = [](std::span<const PiecewiseLine> lines) {
    int n = 0;
    for (const auto& l : lines) n += l.pieces.empty() ? 0 : 1;
    return n;
  };
  EXPECT_EQ(count(lt::kDryLandingDistLines), 8);
  EXPECT_EQ(count(lt::kLDclimbLimitOffLines), 8);
  EXPECT_EQ(count(lt::kLDclimbLimitOnLines), 8);
  EXPECT_EQ(count(lt::kLDbrakeLimitLines), 8);
  EXPECT_EQ(count(lt::kLDclimbColdOffLines), 8);
  EXPECT_EQ(count(lt::kLDclimbWarmOffLines), 8);
  // The anti-ice-on landing-climb data start at 4000 ft.
  EXPECT_EQ(count(lt::kLDclimbColdOnLines), 6);
  EXPECT_EQ(count(lt::kLDclimbWarmOnLines), 6);
  EXPECT_TRUE(lt::kLDclimbWarmOnLines[2].pieces.empty());
  EXPECT_EQ(count(lt::kLDclimbGuideLines), 9);
  EXPECT_EQ(count(lt::kApprClimbColdOffLines), 8);
  EXPECT_EQ(count(lt::kApprClimbColdOnLines), 8);
  EXPECT_EQ(count(lt::kApprClimbWarmOffLines), 8);
  EXPECT_EQ(count(lt::kApprClimbWarmOnLines), 8);
  EXPECT_EQ(count(lt::kApprClimbGuideLines), 6);
  for (const auto& entry : lt::kContamFactor) {
    for (const auto* lines : {&entry.withTR, &entry.withoutTR}) {
      EXPECT_TRUE(IsWellFormed(lines->us));
      EXPECT_TRUE(IsWellFormed(lines->eu));
    }
  }
}

// At its own altitude's corner temperature each warm-side line meets the cold-side line of
// the same set within 0.002 %, so that stage 1 is continuous across the corner.
struct CornerSet {
  const char* name;
  const PiecewiseLine* corner;
  std::span<const PiecewiseLine> cold;
  std::span<const PiecewiseLine> warm;
  friend void PrintTo(const CornerSet& s, std::ostream* os) { *os << s.name; }
};

class Corners : public ::testing::TestWithParam<CornerSet> {};

TEST_P(Corners, WarmMeetsColdAtTheCornerTemperature) {
  const CornerSet& s = GetParam();
  for (int k = 1; k <= 8; ++k) {
    if (s.cold[k].pieces.empty()) continue;
    const double t = EvaluateLine(*s.corner, 2000.0 * (k - 1));
    EXPECT_NEAR(EvaluateLine(s.warm[k], t), EvaluateLine(s.cold[k], t), 0.002)
        << "line " << k << " at " << t << " deg C";
  }
}

INSTANTIATE_TEST_SUITE_P(
    ClimbGradients, Corners,
    ::testing::Values(CornerSet{"LandingClimbAntiIceOff", &lt::kLDclimbCornerOff,
                                lt::kLDclimbColdOffLines, lt::kLDclimbWarmOffLines},
                      CornerSet{"LandingClimbAntiIceOn", &lt::kLDclimbCornerOn,
                                lt::kLDclimbColdOnLines, lt::kLDclimbWarmOnLines},
                      CornerSet{"ApproachClimbAntiIceOff", &lt::kApprClimbCornerOff,
                                lt::kApprClimbColdOffLines, lt::kApprClimbWarmOffLines},
                      CornerSet{"ApproachClimbAntiIceOn", &lt::kApprClimbCornerOn,
                                lt::kApprClimbColdOnLines, lt::kApprClimbWarmOnLines}));

struct GuideSet {
  const char* name;
  std::span<const PiecewiseLine> lines;
  std::span<const double> grid;  // gradient at 32000 lb of guide line 1, 2, ...
  double tolerance;
  friend void PrintTo(const GuideSet& s, std::ostream* os) { *os << s.name; }
};

constexpr double kLDclimbGrid[] = {5, 7, 9, 11, 13, 15, 17, 19, 22};
constexpr double kApprClimbGrid[] = {2, 4, 6, 8, 10, 11};

class GuideLines : public ::testing::TestWithParam<GuideSet> {};

TEST_P(GuideLines, PassThroughTheirGridFallWithWeightAndRiseWithTheGrid) {
  const GuideSet& s = GetParam();
  const std::size_t n = s.grid.size();
  for (std::size_t j = 1; j <= n; ++j)
    EXPECT_NEAR(EvaluateLine(s.lines[j], 32000), s.grid[j - 1], s.tolerance) << "line " << j;
  for (double w = 18000; w <= 46000; w += 25) {
    for (std::size_t j = 1; j <= n; ++j) {
      EXPECT_LT(EvaluateLine(s.lines[j], w + 25), EvaluateLine(s.lines[j], w))
          << "line " << j << " at " << w << " lb";
      if (j > 1) {
        EXPECT_GT(EvaluateLine(s.lines[j], w), EvaluateLine(s.lines[j - 1], w))
            << "line " << j << " at " << w << " lb";
      }
    }
  }
}

// Line 8 of the landing-climb grid gives 19.011 % at 32000 lb, line 6 of the approach grid
// 11.02 %.
INSTANTIATE_TEST_SUITE_P(
    ClimbGradients, GuideLines,
    ::testing::Values(GuideSet{"LandingClimb", lt::kLDclimbGuideLines, kLDclimbGrid, 0.012},
                      GuideSet{"ApproachClimb", lt::kApprClimbGuideLines, kApprClimbGrid, 0.021}));

}  // namespace
}  // namespace tarvex
