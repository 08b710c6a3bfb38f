// The wet-runway V1 chart procedure shared by flaps 10 and flaps 20: a two-stage chart whose
// stage-1 lines come from one of four sets, chosen by engine anti-ice and by the outside air
// temperature against a corner temperature of the pressure altitude.
//
// Stage 1 reads V1 at 32000 lb from eight pressure-altitude lines in temperature; stage 2
// carries it to the weight along eight guide lines labelled by their V1 at 32000 lb; then the
// slope and the wind correct it, each factor read at the running value. Nothing is rounded or
// limited here: holding V1 between V1mini, VR and Vmbe is the takeoff computation's business.
#pragma once

#include <array>

#include "app/shared_state.h"
#include "charts/lookup/lookups.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex::wet_v1 {

// One flap setting's tables.
struct Tables {
  const PiecewiseLine& cornerOff;  // corner temperature (deg C) against PressAlt, anti-ice off
  const PiecewiseLine& cornerOn;   // the same with anti-ice on
  const std::array<PiecewiseLine, 8>& offBelow;
  const std::array<PiecewiseLine, 8>& offAbove;
  const std::array<PiecewiseLine, 8>& onBelow;
  const std::array<PiecewiseLine, 8>& onAbove;
  const std::array<PiecewiseLine, 8>& guides;
  const PiecewiseLine& downhill;
  const PiecewiseLine& uphill;
  const PiecewiseLine& tailwind;
  const PiecewiseLine& headwind;
  // The weight (lb) at which the stage-1 lines give V1; compared exactly, with no tolerance.
  double referenceWeight;
};

inline void Run(const Tables& t, void (*lookupByRef)()) {
  // Anti-ice off is 0, on is any value above 0. The screens give only 0 or 1; a negative code,
  // which no screen produces, is read as anti-ice on as well, so that every input has a value.
  const bool antiIceOn = gs.AntiIce != 0;
  gs.ChartBoundary = EvaluateLine(antiIceOn ? t.cornerOn : t.cornerOff, gs.PressAlt);
  // A temperature equal to the corner takes the set above it.
  const bool below = gs.OAT < gs.ChartBoundary;
  const auto& lines = antiIceOn ? (below ? t.onBelow : t.onAbove)
                                : (below ? t.offBelow : t.offAbove);
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(lines[k - 1], gs.OAT);
  LookupByPA();

  if (gs.CalcWeight != t.referenceWeight) {
    for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(t.guides[k - 1], gs.CalcWeight);
    lookupByRef();
  }

  // Slope, then wind, each factor read at the value before its step.
  if (gs.RwySlope < 0)
    gs.ChartResult = gs.ChartResult + EvaluateLine(t.downhill, gs.ChartResult) * gs.RwySlope;
  if (gs.RwySlope > 0)
    gs.ChartResult = gs.ChartResult + EvaluateLine(t.uphill, gs.ChartResult) * gs.RwySlope;
  if (gs.HeadwindKt < 0)
    gs.ChartResult = gs.ChartResult + EvaluateLine(t.tailwind, gs.ChartResult) * gs.HeadwindKt;
  if (gs.HeadwindKt > 0)
    gs.ChartResult = gs.ChartResult + EvaluateLine(t.headwind, gs.ChartResult) * gs.HeadwindKt;

  gs.V1 = gs.ChartResult;
}

}  // namespace tarvex::wet_v1
