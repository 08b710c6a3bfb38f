// Landing distance: the dry-runway chart by weight, pressure altitude and wind, the wet-runway
// factor, and the contaminated-runway and Vref-increment factors.
#include <limits>

#include "app/shared_state.h"
#include "charts/landing/landing_charts.h"
#include "charts/landing/landing_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex {

namespace lt = landing_tables;

void ComputeDryWetLandingDist() {
  const double w = gs.CalcWeight;
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(lt::kDryLandingDistLines[k], w);
  LookupByPA();  // no-wind dry distance D0

  // The wind term per knot is read in the band of D0, the distance before the wind.
  const double d0 = gs.ChartResult;
  if (gs.HeadwindKt < 0)
    gs.ChartResult = d0 + EvaluateLine(lt::kLandingDistTailwindTerm, d0) * gs.HeadwindKt;
  if (gs.HeadwindKt > 0)
    gs.ChartResult = d0 + EvaluateLine(lt::kLandingDistHeadwindTerm, d0) * gs.HeadwindKt;

  gs.LandingDist = gs.ChartResult;
  gs.DryLandingDist = gs.ChartResult;
  if (gs.RwyCondition == 1) gs.LandingDist = gs.ChartResult * 1.15;  // wet runway
}

void ComputeContamLandingDist() {
  ComputeDryWetLandingDist();
  const double dry = gs.DryLandingDist;

  const int condition = gs.RwyCondition;
  if (condition < 2 || condition > 7) {
    // No contamination factor exists for this condition: no distance is found, so the
    // distance searches report the case off the chart instead of reading past the table.
    gs.LandingDist = std::numeric_limits<double>::infinity();
    return;
  }
  const lt::ContamFactorEntry& entry = lt::kContamFactor[condition - 2];
  const bool withTR = gs.WithTR == 1;
  const lt::ContamFactorLines& lines = withTR ? entry.withTR : entry.withoutTR;
  // Compacted snow and ice have one factor at any depth; their lines are constants.
  const PiecewiseLine& factorLine = gs.UnitSystem == "EU" ? lines.eu : lines.us;
  const double factor = EvaluateLine(factorLine, gs.ContamDepth);

  const double vrefCoef = withTR ? entry.vrefCoefWithTR : entry.vrefCoefWithoutTR;
  const double vrefFactor = 1 + vrefCoef * gs.VrefIncrement;

  gs.LandingDist = dry * factor;
  gs.LandingDist = gs.LandingDist * vrefFactor;
}

}  // namespace tarvex
