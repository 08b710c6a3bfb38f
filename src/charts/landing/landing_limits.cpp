// Vref and the landing-climb- and brake-energy-limited landing weights.
#include "app/shared_state.h"
#include "charts/landing/landing_charts.h"
#include "charts/landing/landing_tables.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"

namespace tarvex {

namespace lt = landing_tables;

void ComputeVref() {
  gs.ChartResult = EvaluateLine(lt::kVrefLine, gs.CalcWeight);
  gs.Vref = gs.ChartResult;
}

void ComputeLDclimbLimitWeight() {
  const auto& lines = gs.AntiIce == 0 ? lt::kLDclimbLimitOffLines : lt::kLDclimbLimitOnLines;
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(lines[k], gs.OAT);
  LookupByPA();
  // The chart runs far above the aircraft's weights at low, cool airports; it is held at
  // the maximum takeoff weight.
  if (gs.ChartResult > gs.MTOW) gs.ChartResult = gs.MTOW;
  gs.LDclimbLimitWeight = gs.ChartResult;
}

void ComputeLDbrakeLimitWeight() {
  for (int k = 1; k <= 8; ++k) gs.ChartLine[k] = EvaluateLine(lt::kLDbrakeLimitLines[k], gs.OAT);
  LookupByPA();
  double w = gs.ChartResult;

  // Slope term read at the chart weight, wind term at the slope-corrected weight.
  if (gs.RwySlope < 0) w = w + EvaluateLine(lt::kLDbrakeDownhillTerm, w) * gs.RwySlope;
  if (gs.RwySlope > 0) w = w + EvaluateLine(lt::kLDbrakeUphillTerm, w) * gs.RwySlope;
  if (gs.HeadwindKt < 0) w = w + EvaluateLine(lt::kLDbrakeTailwindTerm, w) * gs.HeadwindKt;
  if (gs.HeadwindKt > 0) w = w + EvaluateLine(lt::kLDbrakeHeadwindTerm, w) * gs.HeadwindKt;

  if (w > gs.MTOW) w = gs.MTOW;
  gs.ChartResult = w;
  gs.LDbrakeLimitWeight = w;
}

}  // namespace tarvex
