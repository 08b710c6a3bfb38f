// Recommended takeoff attitude (pitch, deg) for both flap settings, from the initial
// second-segment gradient and the takeoff weight. Each weight line is linear in the gradient
// (in one or more pieces); a lookup over the weight interpolates between the lines and holds
// the top line from the top weight up, so at ordinary takeoff weights the top line decides.
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace {

// The printed tables, one piece a line (kept out of automatic formatting).
// clang-format off
// Flaps 20: lines for 20000, 22000, 24000, 26000 and 27400 lb, attitude (deg) over the
// gradient (%), breaks tested G < break from the bottom.
constexpr std::array<double, 1> kF20Line1Breaks{14.1547};
constexpr std::array<Piece, 2> kF20Line1Pieces{Linear(0.54247161071434, 4.6559),
                                               Linear(0.542132767208293, 4.6607)};
constexpr std::array<double, 1> kF20Line2Breaks{12.4834};
constexpr std::array<Piece, 2> kF20Line2Pieces{Linear(0.545485503016152, 5.5446),
                                               Linear(0.543611329788088, 5.568)};
constexpr std::array<double, 1> kF20Line3Breaks{11.4844};
constexpr std::array<Piece, 2> kF20Line3Pieces{Linear(0.542993009510665, 6.551),
                                               Linear(0.542755715783473, 6.5537)};
constexpr std::array<double, 2> kF20Line4Breaks{6, 9.7746};
constexpr std::array<Piece, 3> kF20Line4Pieces{Linear(0.517143603327981, 7.6471),
                                               Linear(0.560483230011126, 7.3871),
                                               Linear(0.539716245419524, 7.5901)};
constexpr std::array<double, 1> kF20Line5Breaks{9};
constexpr std::array<Piece, 2> kF20Line5Pieces{Linear(0.522727272727272, 8.1455),
                                               Linear(0.543891221755646, 7.955)};

// Flaps 10: lines for 20000, 22000, 24000 and 25400 lb.
constexpr std::array<double, 0> kNoBreaks{};
constexpr std::array<Piece, 1> kF10Line1Pieces{Linear(0.523303499681343, 6.7227)};
constexpr std::array<Piece, 1> kF10Line2Pieces{Linear(0.527380323951878, 7.5898)};
constexpr std::array<Piece, 1> kF10Line3Pieces{Linear(0.526470005378932, 8.5316)};
constexpr std::array<double, 1> kF10Line4Breaks{8.1843};
constexpr std::array<Piece, 2> kF10Line4Pieces{Linear(0.521792296270419, 9.0342),
                                               Linear(0.528161741340963, 8.9821)};

// clang-format on

// Every table: one more piece than breaks, breaks strictly ascending.
template <std::size_t B, std::size_t P>
constexpr bool WellFormed(const std::array<double, B>& breaks, const std::array<Piece, P>&) {
  for (std::size_t k = 1; k < B; ++k)
    if (!(breaks[k - 1] < breaks[k])) return false;
  return P == B + 1;
}
static_assert(WellFormed(kF20Line1Breaks, kF20Line1Pieces));
static_assert(WellFormed(kF20Line2Breaks, kF20Line2Pieces));
static_assert(WellFormed(kF20Line3Breaks, kF20Line3Pieces));
static_assert(WellFormed(kF20Line4Breaks, kF20Line4Pieces));
static_assert(WellFormed(kF20Line5Breaks, kF20Line5Pieces));
static_assert(WellFormed(kNoBreaks, kF10Line1Pieces));
static_assert(WellFormed(kNoBreaks, kF10Line2Pieces));
static_assert(WellFormed(kNoBreaks, kF10Line3Pieces));
static_assert(WellFormed(kF10Line4Breaks, kF10Line4Pieces));

// Lines in ChartLine order 1..n.
constexpr std::array<PiecewiseLine, 5> kFlaps20Lines{
    PiecewiseLine{kF20Line1Breaks, kF20Line1Pieces},
    PiecewiseLine{kF20Line2Breaks, kF20Line2Pieces},
    PiecewiseLine{kF20Line3Breaks, kF20Line3Pieces},
    PiecewiseLine{kF20Line4Breaks, kF20Line4Pieces},
    PiecewiseLine{kF20Line5Breaks, kF20Line5Pieces}};
constexpr std::array<PiecewiseLine, 4> kFlaps10Lines{
    PiecewiseLine{kNoBreaks, kF10Line1Pieces}, PiecewiseLine{kNoBreaks, kF10Line2Pieces},
    PiecewiseLine{kNoBreaks, kF10Line3Pieces}, PiecewiseLine{kF10Line4Breaks, kF10Line4Pieces}};

// The weight knots of the two lookups (lb) and their band widths: 2000 lb, the last band
// 1400 lb in both.
constexpr std::array<double, 5> kFlaps20WeightKnots{20000, 22000, 24000, 26000, 27400};
constexpr std::array<double, 4> kFlaps10WeightKnots{20000, 22000, 24000, 25400};
constexpr auto kFlaps20WeightWidths = KnotWidths(kFlaps20WeightKnots);
constexpr auto kFlaps10WeightWidths = KnotWidths(kFlaps10WeightKnots);
const KnotTable kFlaps20Weights{kFlaps20WeightKnots, kFlaps20WeightWidths};
const KnotTable kFlaps10Weights{kFlaps10WeightKnots, kFlaps10WeightWidths};

// The shared band rule below the top knot (the first band extrapolating below the lowest
// weight); from the top knot up the top line itself.
void LookupAttitudeByWeight(const KnotTable& table) {
  const std::size_t n = table.knots.size();
  if (gs.CalcWeight < table.knots[n - 1])
    gs.ChartResult = InterpolateKnots(table, gs.ChartLine.data(), gs.CalcWeight);
  else
    gs.ChartResult = gs.ChartLine[n];
}

template <std::size_t N>
void FillLines(const std::array<PiecewiseLine, N>& lines) {
  for (std::size_t k = 0; k < N; ++k)
    gs.ChartLine[k + 1] = EvaluateLine(lines[k], gs.SecondSegGrad);
}

constexpr double kMaxAttitudeFlaps10 = 16;  // deg

}  // namespace

void LookupAttitudeByWeightFlaps20() { LookupAttitudeByWeight(kFlaps20Weights); }
void LookupAttitudeByWeightFlaps10() { LookupAttitudeByWeight(kFlaps10Weights); }

void AttitudeFlaps20() {
  FillLines(kFlaps20Lines);
  LookupAttitudeByWeightFlaps20();
  gs.RecommendedAttitude = gs.ChartResult;
}

void AttitudeFlaps10() {
  FillLines(kFlaps10Lines);
  LookupAttitudeByWeightFlaps10();
  if (gs.ChartResult > kMaxAttitudeFlaps10) gs.ChartResult = kMaxAttitudeFlaps10;
  gs.RecommendedAttitude = gs.ChartResult;
}

}  // namespace tarvex
