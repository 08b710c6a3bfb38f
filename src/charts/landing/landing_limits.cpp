// Vref and the landing-climb- and brake-energy-limited landing weights.
#include <array>
#include <span>

#include "app/shared_state.h"
#include "charts/kinds/correction_step.h"
#include "charts/kinds/limit_weight_chart.h"
#include "charts/landing/landing_charts.h"
#include "charts/landing/landing_tables.h"
#include "charts/lookup/fitted_line.h"

namespace tarvex {

namespace lt = landing_tables;

void ComputeVref() {
  gs.ChartResult = EvaluateLine(lt::kVrefLine, gs.CalcWeight);
  gs.Vref = gs.ChartResult;
}

void ComputeLDclimbLimitWeight() {
  // A limit-weight chart (charts/kinds/limit_weight_chart.h). It runs far above the aircraft's
  // weights at low, cool airports; it is held at the maximum takeoff weight.
  limit_weight::Read(
      {lt::LinesFrom(lt::kLDclimbLimitOffLines), lt::LinesFrom(lt::kLDclimbLimitOnLines)}, gs.MTOW);
  gs.LDclimbLimitWeight = gs.ChartResult;
}

void ComputeLDbrakeLimitWeight() {
  // The lines of a limit-weight chart, then the correction step (the slope term read at the
  // chart weight, the wind term at the slope-corrected weight), then held at MTOW.
  limit_weight::ReadLines(lt::LinesFrom(lt::kLDbrakeLimitLines));
  ApplyCorrections({nullptr, lt::kLDbrakeDownhillTerm, lt::kLDbrakeUphillTerm,
                    lt::kLDbrakeTailwindTerm, lt::kLDbrakeHeadwindTerm});
  if (gs.ChartResult > gs.MTOW) gs.ChartResult = gs.MTOW;
  gs.LDbrakeLimitWeight = gs.ChartResult;
}

}  // namespace tarvex
