// Vref and the landing-climb- and brake-energy-limited landing weights.
#include <array>
#include <span>

#include "app/shared_state.h"
#include "charts/kinds/limit_weight_chart.h"
#include "charts/landing/landing_charts.h"
#include "charts/landing/landing_tables.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace lt = landing_tables;

namespace {

// The eight altitude lines of a landing table (indexed like ChartLine: element 0 is empty).
limit_weight::AltitudeLines EightLines(const std::array<PiecewiseLine, 9>& table) {
  return std::span<const PiecewiseLine, 9>(table).subspan<1>();
}

}  // namespace

void ComputeVref() {
  gs.ChartResult = EvaluateLine(lt::kVrefLine, gs.CalcWeight);
  gs.Vref = gs.ChartResult;
}

void ComputeLDclimbLimitWeight() {
  // A limit-weight chart (charts/kinds/limit_weight_chart.h). It runs far above the aircraft's
  // weights at low, cool airports; it is held at the maximum takeoff weight.
  limit_weight::Read({EightLines(lt::kLDclimbLimitOffLines), EightLines(lt::kLDclimbLimitOnLines)},
                     gs.MTOW);
  gs.LDclimbLimitWeight = gs.ChartResult;
}

void ComputeLDbrakeLimitWeight() {
  // The lines of a limit-weight chart, corrected before they are held.
  limit_weight::ReadLines(EightLines(lt::kLDbrakeLimitLines));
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
