// The landing computation: the limit weights, the distance-limited weight searches, and the
// distances, gradients and speeds at the working landing weight.
#include "landing/landing.h"

#include <cmath>

#include "app/numbers.h"
#include "app/shared_state.h"
#include "charts/chart_table.h"

namespace tarvex {

namespace {

// Enough halvings for any finite weight range (the range 20000 to 39300 lb needs 15); only a
// weight limit that is not finite could need more, and the search then stops here.
constexpr int kMaxIterations = 64;

// The compared quantities of the four searches, each right after its distance procedure.
double LandingDistance() { return gs.LandingDist; }
double FactoredContam() {
  gs.FactoredLandingDist = RoundHalfUp(gs.LandingDist * 1.15);
  return gs.FactoredLandingDist;
}
double FactoredDryWet() {
  gs.FactoredLandingDist = RoundHalfUp(gs.LandingDist / 0.6);
  return gs.FactoredLandingDist;
}

// Bisection between MinLDW and MLW for the weight at which the compared distance D just fits
// RwyLength: MLW when D(MLW) fits; 0 when even D(MinLDW) does not fit (with OffChartFlag -1
// when raiseOffChart); otherwise the trial weight once the step has fallen below 0.5 lb, or
// the trial weight at which D equals RwyLength exactly. CalcWeight is left at the last trial.
double SearchLimitWeight(void (*distance)(), double (*compared)(), bool raiseOffChart) {
  const double runway = gs.RwyLength;
  auto d = [&](double w) {
    gs.CalcWeight = w;
    distance();
    return compared();
  };

  if (!(d(gs.MLW) > runway)) return gs.MLW;
  if (d(gs.MinLDW) > runway) {
    if (raiseOffChart) gs.OffChartFlag = kTrue;
    return 0;
  }

  double step = (gs.MLW - gs.MinLDW) / 2;
  double w = gs.MLW - step;
  step = step / 2;
  double result = w;
  for (int iteration = 1; iteration <= kMaxIterations; ++iteration) {
    // The last iteration still evaluates its trial weight. "Not at least 0.5" also ends a
    // step that is not a number.
    const bool last = !(step >= 0.5) || iteration == kMaxIterations;
    result = w;
    const double dist = d(w);
    if (last || dist == runway) break;
    if (dist < runway) {
      w = w + step;
      step = step / 2;
    } else if (dist > runway) {
      w = w - step;
      step = step / 2;
    } else {
      step = step / 2;  // a distance that is not a number moves nothing
    }
  }
  if (result > gs.MLW) result = gs.MLW;
  return result;
}

}  // namespace

void FindLDdistWeight() {
  gs.LDdistLimitWeight =
      SearchLimitWeight(Charts().ComputeDryWetLandingDist, LandingDistance, true);
}

void FindLDfactoredWeight() {
  gs.LDfactoredLimitWeight =
      SearchLimitWeight(Charts().ComputeDryWetLandingDist, FactoredDryWet, false);
}

void FindLDdistWeightContam() {
  gs.LDdistLimitWeight =
      SearchLimitWeight(Charts().ComputeContamLandingDist, LandingDistance, true);
}

void FindLDfactoredWeightContam() {
  gs.LDfactoredLimitWeight =
      SearchLimitWeight(Charts().ComputeContamLandingDist, FactoredContam, false);
}

void ComputeLanding() {
  const bool contaminated = gs.RwyCondition >= 2;

  Charts().ComputeLDclimbLimitWeight();
  Charts().ComputeLDbrakeLimitWeight();
  gs.LDclimbLimitWeight = RoundHalfUp(gs.LDclimbLimitWeight);

  if (contaminated) {
    FindLDdistWeightContam();
    FindLDfactoredWeightContam();
  } else {
    FindLDdistWeight();
    FindLDfactoredWeight();
  }
  gs.LDdistLimitWeight = RoundHalfUp(gs.LDdistLimitWeight);
  gs.LDfactoredLimitWeight = RoundHalfUp(gs.LDfactoredLimitWeight);

  // Working weight: the landing weight typed, or MLW when none (0) is given.
  gs.CalcWeight = gs.ProposedWeight >= gs.MinLDW ? gs.ProposedWeight : gs.MLW;

  if (contaminated) {
    Charts().ComputeContamLandingDist();
    gs.FactoredLandingDist = gs.LandingDist * 1.15;
  } else {
    // The wet distance already carries its own factor 1.15.
    Charts().ComputeDryWetLandingDist();
    gs.FactoredLandingDist = gs.LandingDist / 0.6;
  }
  gs.FactoredLandingDist = RoundHalfUp(gs.FactoredLandingDist);

  Charts().ComputeApprClimbGradient();
  Charts().ComputeLDclimbGradient();
  gs.ApprClimbGradient = RoundHalfUpTenth(gs.ApprClimbGradient);
  gs.LDclimbGradient = RoundHalfUpTenth(gs.LDclimbGradient);

  Charts().ComputeVref();
  gs.Vref = RoundHalfUpTenth(gs.Vref);

  Charts().VenrChart();
}

}  // namespace tarvex
