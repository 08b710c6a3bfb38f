// Takeoff limit weights on deep contaminants: dry snow (runway condition 7) and slush
// (conditions 3 and 5). Each chart has eight pressure-altitude lines (0 to 14000 ft by 2000)
// of the limit weight in the outside air temperature, one set with engine anti-ice off and one
// with it on, interpolated in pressure altitude and held at 44800 lb. The lines are generated
// tables (generated/contaminant_tables.h).
#include <array>
#include <cstddef>

#include "app/shared_state.h"
#include "charts/lookup/fitted_line.h"
#include "charts/lookup/lookups.h"
#include "charts/wet/generated/contaminant_tables.h"
#include "charts/wet/wet.h"

namespace tarvex {

namespace {

constexpr double kDeepContaminantCap = 44800;  // lb

void DeepContaminantLimit(const std::array<PiecewiseLine, 8>& antiIceOff,
                          const std::array<PiecewiseLine, 8>& antiIceOn) {
  const std::array<PiecewiseLine, 8>& lines = gs.AntiIce == 0 ? antiIceOff : antiIceOn;
  for (std::size_t k = 0; k < 8; ++k) gs.ChartLine[k + 1] = EvaluateLine(lines[k], gs.OAT);
  LookupByPA();
  if (gs.ChartResult > kDeepContaminantCap) gs.ChartResult = kDeepContaminantCap;
  gs.TOcontamLimitWeight = gs.ChartResult;
}

}  // namespace

void ComputeDeepDrySnowLimit() {
  DeepContaminantLimit(deep_contaminant::kDrySnowAntiIceOff, deep_contaminant::kDrySnowAntiIceOn);
}

void ComputeDeepSlushLimit() {
  DeepContaminantLimit(deep_contaminant::kSlushAntiIceOff, deep_contaminant::kSlushAntiIceOn);
}

}  // namespace tarvex
