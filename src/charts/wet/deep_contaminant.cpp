// Takeoff limit weights on deep contaminants: dry snow (runway condition 7) and slush
// (conditions 3 and 5), each a limit-weight chart (charts/kinds/limit_weight_chart.h) held at
// 44800 lb. The lines are generated tables (generated/contaminant_tables.h).
#include "app/shared_state.h"
#include "charts/kinds/limit_weight_chart.h"
#include "charts/wet/generated/contaminant_tables.h"
#include "charts/wet/wet.h"

namespace tarvex {

namespace {

constexpr double kDeepContaminantCap = 44800;  // lb

}  // namespace

void ComputeDeepDrySnowLimit() {
  limit_weight::Read(deep_contaminant::kDrySnowTables, kDeepContaminantCap);
  gs.TOcontamLimitWeight = gs.ChartResult;
}

void ComputeDeepSlushLimit() {
  limit_weight::Read(deep_contaminant::kSlushTables, kDeepContaminantCap);
  gs.TOcontamLimitWeight = gs.ChartResult;
}

}  // namespace tarvex
