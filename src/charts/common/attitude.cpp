// Recommended takeoff attitude (pitch, deg) for both flap settings, from the initial
// second-segment gradient and the takeoff weight. Each weight line is linear in the gradient
// (in one or more pieces); a lookup over the weight interpolates between the lines and holds
// the top line from the top weight up, so at ordinary takeoff weights the top line decides.
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/common/common.h"
#include "charts/common/generated/attitude_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex {

namespace {

// The band widths of the two weight lookups: 2000 lb, the last band 1400 lb in both.
constexpr auto kFlaps20WeightWidths = KnotWidths(attitude::kFlaps20WeightKnots);
constexpr auto kFlaps10WeightWidths = KnotWidths(attitude::kFlaps10WeightKnots);
const KnotTable kFlaps20Weights{attitude::kFlaps20WeightKnots, kFlaps20WeightWidths};
const KnotTable kFlaps10Weights{attitude::kFlaps10WeightKnots, kFlaps10WeightWidths};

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

}  // namespace

void LookupAttitudeByWeightFlaps20() { LookupAttitudeByWeight(kFlaps20Weights); }
void LookupAttitudeByWeightFlaps10() { LookupAttitudeByWeight(kFlaps10Weights); }

void AttitudeFlaps20() {
  FillLines(attitude::kFlaps20Lines);
  LookupAttitudeByWeightFlaps20();
  gs.RecommendedAttitude = gs.ChartResult;
}

void AttitudeFlaps10() {
  FillLines(attitude::kFlaps10Lines);
  LookupAttitudeByWeightFlaps10();
  if (gs.ChartResult > attitude::kMaxAttitudeFlaps10)
    gs.ChartResult = attitude::kMaxAttitudeFlaps10;
  gs.RecommendedAttitude = gs.ChartResult;
}

}  // namespace tarvex
